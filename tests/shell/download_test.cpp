// The content download against a real HTTP server on loopback: packs fetched in order, unpacked,
// marked and recorded; a missing pack, a dropped connection and a damaged archive each end with their
// coded message and record nothing, and the next try succeeds.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/plist.hpp"
#include "shell/download_dialog.hpp"
#include "shell_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A zip of stored entries, written by hand so that the test owns every byte.
std::vector<std::uint8_t> storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::uint8_t> out, central;
  auto u16 = [](std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(x & 0xff);
    v.push_back((x >> 8) & 0xff);
  };
  auto u32 = [&](std::vector<std::uint8_t>& v, unsigned x) {
    u16(v, x & 0xffff);
    u16(v, x >> 16);
  };
  auto crc32 = [](const std::string& s) {
    unsigned c = 0xffffffffu;
    for (unsigned char b : s) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
  };
  for (auto& [name, data] : entries) {
    unsigned offset = static_cast<unsigned>(out.size()), crc = crc32(data),
             size = static_cast<unsigned>(data.size());
    u32(out, 0x04034b50);
    u16(out, 20), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0);
    u32(out, crc), u32(out, size), u32(out, size);
    u16(out, static_cast<unsigned>(name.size())), u16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    u32(central, 0x02014b50);
    u16(central, 20), u16(central, 20), u16(central, 0), u16(central, 0), u16(central, 0), u16(central, 0);
    u32(central, crc), u32(central, size), u32(central, size);
    u16(central, static_cast<unsigned>(name.size())), u16(central, 0), u16(central, 0), u16(central, 0),
        u16(central, 0);
    u32(central, 0), u32(central, offset);
    central.insert(central.end(), name.begin(), name.end());
  }
  unsigned centralAt = static_cast<unsigned>(out.size());
  out.insert(out.end(), central.begin(), central.end());
  u32(out, 0x06054b50);
  u16(out, 0), u16(out, 0), u16(out, static_cast<unsigned>(entries.size())),
      u16(out, static_cast<unsigned>(entries.size()));
  u32(out, static_cast<unsigned>(central.size())), u32(out, centralAt), u16(out, 0);
  return out;
}

void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DownloadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    served = root / "served";
    fs::create_directories(served);
    writeFile(served / "EEK.zip", storedZip({{"EEK/images/card.png", "card"}, {"EEK/sounds/", ""}}));
    writeFile(served / "EEK3.zip", storedZip({{"EEK3/sounds/cat.mp3", "meow"}}));
    auto damaged = storedZip({{"ETA/images/a.png", "letters"}});
    damaged[30 + 16 + 2] ^=
        0x5a;  // a flipped byte inside the entry's data, after its 30-byte header and name
    writeFile(served / "ETA.zip", damaged);
    std::string cmd =
        "python3 -u " + std::string(SHELL_TEST_DIR) + "/pack_server.py " + served.string() + " & echo $!";
    pipe = popen(cmd.c_str(), "r");
    ASSERT_TRUE(pipe);
    ASSERT_EQ(std::fscanf(pipe, "%d %d", &serverPid, &port), 2);
    ECMResourceDownloadLayer::setServerOverride(fmt::format("http://127.0.0.1:{}/", port));

    ValueVector metadata;
    auto record = [&](const char* code, const char* version, const char* url) {
      metadata.push_back(Value(ValueMap{{"app_code", Value(code)},
                                        {"client_version", Value(version)},
                                        {"update_yn", Value("1")},
                                        {"file_url", Value(url)}}));
    };
    record("EEK", "2.0.0", "old/EEK.zip");
    record("EEK", "3.0.0", "EEK.zip");
    record("EEK3", "3.0.0", "EEK3.zip");
    record("ETA", "3.0.0", "ETA.zip");
    record("EHMB", "3.0.0", "cut/EHMB.zip");
    record("EWTA", "3.0.0", "EWTA.zip");  // not on the server
    plist::writeVector(metadata, (root / "resources/plists/apps_resource_metadata.plist").string());
    addGame("EEK3", 203, "EEK");
    addGame("ETA", 300, "ETA");
    addGame("EHMB", 400, "EHMB");
    addGame("EWTA", 500, "EWTA");
  }
  void TearDown() override {
    if (serverPid > 0) ::kill(serverPid, SIGTERM);
    if (pipe) pclose(pipe);
    ECMResourceDownloadLayer::setServerOverride("");
    ShellTest::TearDown();
  }

  // Runs one dialog to its end: "complete", "close" or "" when it did not end in time.
  std::string run(const std::string& code) {
    std::string outcome;
    auto dialog = ECMResourceDownloadLayer::create(
        code, scene.get(), [&](Node* d, void*) { outcome = "complete", scene->removeChild(d); }, nullptr,
        [&](Node* d, void*) { outcome = "close", scene->removeChild(d); }, nullptr);
    scene->addChild(dialog, 20);
    runUntil([&] { return !outcome.empty(); });
    return outcome;
  }
  bool messageShown(int code) {
    for (auto& c : device.calls)
      for (auto& t : c.texts)
        if (t.find(fmt::format("コード:{}", code)) != std::string::npos) return true;
    return false;
  }
  fs::path packs() const { return root / "caches/apps_resource"; }
  std::string versions() const { return readFile(packs() / "dlversionv2.xml"); }

  fs::path served;
  FILE* pipe = nullptr;
  int serverPid = -1, port = 0;
};

}  // namespace

TEST_F(DownloadTest, FetchesTheFamilyPackThenTheContentPackAndRecordsBoth) {
  ASSERT_EQ(run("EEK3"), "complete");
  EXPECT_EQ(readFile(packs() / "EEK/images/card.png"), "card");
  EXPECT_EQ(readFile(packs() / "EEK3/sounds/cat.mp3"), "meow");
  EXPECT_EQ(readFile(packs() / "EEK.dat"), "downloaded\n");
  EXPECT_EQ(readFile(packs() / "EEK3.dat"), "downloaded\n");
  EXPECT_FALSE(fs::exists(packs() / "EEK.zip"));
  EXPECT_FALSE(fs::exists(packs() / "EEK3.zip"));
  EXPECT_NE(versions().find("app_code=\"EEK\" client_version=\"3.0.0\""), std::string::npos);
  EXPECT_NE(versions().find("app_code=\"EEK3\" client_version=\"3.0.0\""), std::string::npos);
  EXPECT_TRUE(device.logged({"select_content", "dl_done", "EEK3"}));
  EXPECT_EQ(device.count("enableIndicator"), device.count("disableIndicator"));

  // Recorded at this version: the next start fetches nothing.
  fs::remove(served / "EEK.zip");
  device.calls.clear();
  EXPECT_EQ(run("EEK3"), "complete");
  EXPECT_FALSE(device.logged({"dl_done"}));
}

TEST_F(DownloadTest, EachFailureShowsItsCodeRecordsNothingAndTheNextTryWorks) {
  struct Case {
    std::string code, file;
    int failCode;
    std::string fixedUrl;
  };
  for (const Case& c : {Case{"ETA", "ETA.zip", 5, ""}, Case{"EWTA", "EWTA.zip", 2, ""},
                        Case{"EHMB", "EHMB.zip", 2, "cut/"}}) {
    device.calls.clear();
    ASSERT_EQ(run(c.code), "close") << c.code;
    EXPECT_TRUE(messageShown(c.failCode)) << c.code;
    EXPECT_TRUE(device.logged({"dl_failed", c.code})) << c.code;
    EXPECT_EQ(versions().find("\"" + c.code + "\""), std::string::npos) << c.code << " must not be recorded";
    EXPECT_FALSE(fs::exists(packs() / (c.code + ".zip"))) << c.code;
    EXPECT_FALSE(fs::exists(packs() / (c.code + ".dat"))) << c.code;

    // The server mends the pack (the cut one now comes whole from the same place).
    writeFile(served / c.file, storedZip({{c.code + "/images/ok.png", "ok"}}));
    if (!c.fixedUrl.empty()) {
      ValueVector metadata =
          plist::vectorFromFile((root / "resources/plists/apps_resource_metadata.plist").string());
      for (auto& m : metadata) {
        ValueMap r = m.asValueMap();
        if (r["app_code"].asString() == c.code) r["file_url"] = Value(c.file);
        m = Value(r);
      }
      plist::writeVector(metadata, (root / "resources/plists/apps_resource_metadata.plist").string());
    }
    EXPECT_EQ(run(c.code), "complete") << c.code;
    EXPECT_EQ(readFile(packs() / c.code / "images/ok.png"), "ok") << c.code;
    EXPECT_NE(versions().find("\"" + c.code + "\""), std::string::npos) << c.code;
  }
}

TEST_F(DownloadTest, UnusableShippedListsAndUnknownContentsEndThroughClose) {
  ECMResourceDownloadLayer::setServerOverride("");
  EXPECT_EQ(run("EEK3"), "close") << "an empty server list is a failure, not a division by zero";
  EXPECT_TRUE(messageShown(ECMResourceDownloadLayer::kShippedListBad));
  device.calls.clear();
  EXPECT_EQ(run("NOPE"), "close");
  EXPECT_FALSE(messageShown(2));
  EXPECT_TRUE(device.logged({"dl_failed"}));
}

TEST_F(DownloadTest, ADialogRemovedMidTransferHearsNothingMore) {
  bool called = false;
  auto dialog = ECMResourceDownloadLayer::create(
      "EEK3", scene.get(), [&](Node*, void*) { called = true; }, nullptr,
      [&](Node*, void*) { called = true; }, nullptr);
  scene->addChild(dialog, 20);
  ASSERT_TRUE(runUntil([&] { return dialog->state() == ECMResourceDownloadLayer::kTransferring; }));
  scene->removeChild(dialog.get());
  dialog = nullptr;
  play(1.0f);
  TaskPool::instance().waitIdle();
  play(0.5f);
  EXPECT_FALSE(called);
}

TEST(DownloadProgress, PercentIsRightAlignedAndNeverInfinite) {
  EXPECT_EQ(ECMResourceDownloadLayer::progressText(1048576, 2097152), "downloading... 50%");
  EXPECT_EQ(ECMResourceDownloadLayer::progressText(5, 100), "downloading...  5%");
  EXPECT_EQ(ECMResourceDownloadLayer::progressText(100, 100), "downloading...100%");
  EXPECT_EQ(ECMResourceDownloadLayer::progressText(100, -1), "downloading...");
  EXPECT_EQ(ECMResourceDownloadLayer::progressText(100, 0), "downloading...");
}
