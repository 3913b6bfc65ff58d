// The content download against a real HTTP server on loopback: packs fetched in order, unpacked,
// marked and recorded; a missing pack, a dropped connection and a damaged archive each end with their
// coded message and record nothing, and the next try succeeds.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/plist.hpp"
#include "shell/download_dialog.hpp"
#include "shell_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

unsigned crc32Of(const std::string& s) {
  unsigned c = 0xffffffffu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
  }
  return ~c;
}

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
  for (auto& [name, data] : entries) {
    unsigned offset = static_cast<unsigned>(out.size()), crc = crc32Of(data),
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

using Entries = std::vector<std::pair<std::string, std::string>>;

// The pack's manifest as the builder writes it: a line a file, with its checksum, size and name.
std::string manifestOf(const std::string& code, const Entries& files) {
  std::string text = "# " + code + " pack manifest: crc32 size name\n";
  for (auto& [name, data] : files)
    if (name.back() != '/') text += fmt::format("{:08x} {} {}\n", crc32Of(data), data.size(), name);
  return text;
}

// A pack as the builder makes it: the files and, at the top, the manifest that lists them.
std::vector<std::uint8_t> packZip(const std::string& code, Entries files) {
  files.emplace_back(code + ".manifest.txt", manifestOf(code, files));
  return storedZip(files);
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

  // Runs one dialog to its end: "complete", "close" or "" when it did not end in time. Each time it
  // says that a pack could not be installed, `answer` gives the button pressed (giving up when empty).
  std::string run(const std::string& code, const std::function<int()>& answer = {}) {
    std::string outcome;
    auto dialog = ECMResourceDownloadLayer::create(
        code, scene.get(), [&](Node* d, void*) { outcome = "complete", scene->removeChild(d); }, nullptr,
        [&](Node* d, void*) { outcome = "close", scene->removeChild(d); }, nullptr);
    scene->addChild(dialog, 20);
    auto* dialogs = VAlertDialogManager::sharedManager();
    runUntil([&] {
      if (dialogs->isShowing() && dialogs->tag() == ECMResourceDownloadLayer::kInstallDialogTag) {
        ++installAsks;
        dialogs->alertViewCallback(answer ? answer() : ECMResourceDownloadLayer::kGiveUp);
      }
      return !outcome.empty();
    });
    return outcome;
  }
  // The title and message of the last native dialog, answered or not.
  std::pair<std::string, std::string> lastMessage() const {
    for (auto it = device.calls.rbegin(); it != device.calls.rend(); ++it)
      if (it->method.rfind("showDialog", 0) == 0 && it->texts.size() >= 2)
        return {it->texts[0], it->texts[1]};
    return {};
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
  int installAsks = 0;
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
    // Only a failed transfer blames the signal; a pack that came damaged could not be installed.
    bool install = ECMResourceDownloadLayer::isInstallFailure(c.failCode);
    EXPECT_EQ(lastMessage().first,
              install ? ECMResourceDownloadLayer::kInstallFailTitle : ECMResourceDownloadLayer::kFailTitle)
        << c.code;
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

// A pack is checked whole against its manifest before it is recorded. Each of these comes over the
// network without a fault, so the message says the content could not be installed and offers to try
// again; giving up records nothing, the next start fetches the pack again, and trying again once the
// server has the good pack installs it.
TEST_F(DownloadTest, APackThatIsNotWholeIsNeverRecordedAndTryingAgainFetchesItAfresh) {
  const Entries good = {
      {"ETA/images/a.png", "letters"}, {"ETA/images/b.png", "more letters"}, {"ETA/sounds/a.mp3", "ay"}};
  auto goodZip = packZip("ETA", good);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> served;
    int failCode;
  };
  Entries lost = good, changed = good;
  lost.erase(lost.begin() + 1);
  changed[2].second = "bee";  // same size, another checksum
  auto withManifest = [](Entries files, const std::string& manifest) {
    files.emplace_back("ETA.manifest.txt", manifest);
    return storedZip(files);
  };
  auto garbled = goodZip;
  for (std::size_t at = 40; at < garbled.size(); at += 37) garbled[at] ^= 0x5a;
  const Case cases[] = {
      {"a picture missing", withManifest(lost, manifestOf("ETA", good)), 6},
      {"a sound that differs", withManifest(changed, manifestOf("ETA", good)), 6},
      {"an unreadable manifest", withManifest(good, "not a manifest\n"), 5},
      {"a truncated archive",
       std::vector<std::uint8_t>(goodZip.begin(), goodZip.begin() + goodZip.size() / 2), 5},
      {"a garbled archive", garbled, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* left : {"ETA", "ETA.dat", "ETA.manifest.txt"}) fs::remove_all(packs() / left);
    writeFile(served / "ETA.zip", c.served);
    installAsks = 0;
    device.calls.clear();
    ASSERT_EQ(run("ETA"), "close");
    EXPECT_EQ(installAsks, 1);
    EXPECT_EQ(lastMessage(), std::make_pair(std::string(ECMResourceDownloadLayer::kInstallFailTitle),
                                            ECMResourceDownloadLayer::installFailMessage(c.failCode)));
    EXPECT_EQ(lastMessage().second.find("電波"), std::string::npos) << "the signal is not to blame";
    EXPECT_TRUE(device.logged({"dl_failed", "ETA"}));
    EXPECT_EQ(device.count("enableIndicator"), device.count("disableIndicator"));
    EXPECT_EQ(versions().find("\"ETA\""), std::string::npos) << "a pack that is not whole is recorded";
    EXPECT_FALSE(fs::exists(packs() / "ETA.zip"));
    EXPECT_FALSE(fs::exists(packs() / "ETA.dat"));
    EXPECT_FALSE(fs::exists(packs() / "ETA.manifest.txt"));

    // The next start fetches it again; the server has mended it when the child tries again.
    installAsks = 0;
    ASSERT_EQ(run("ETA",
                  [&] {
                    writeFile(served / "ETA.zip", goodZip);
                    return ECMResourceDownloadLayer::kTryAgain;
                  }),
              "complete");
    EXPECT_EQ(installAsks, 1) << "the pack was not fetched again at the next start";
    EXPECT_EQ(device.count("enableIndicator"), device.count("disableIndicator"));
    for (auto& [name, data] : good) EXPECT_EQ(readFile(packs() / name), data) << name;
    EXPECT_EQ(readFile(packs() / "ETA.dat"), "downloaded\n");
    EXPECT_EQ(readFile(packs() / "ETA.manifest.txt"), manifestOf("ETA", good));
    EXPECT_NE(versions().find("app_code=\"ETA\" client_version=\"3.0.0\""), std::string::npos);
    // Recorded and whole: the next start fetches nothing.
    fs::remove(served / "ETA.zip");
    device.calls.clear();
    EXPECT_EQ(run("ETA"), "complete");
    EXPECT_FALSE(device.logged({"dl_done"}));
    // Unrecorded again for the next case.
    ASSERT_TRUE(packs::newManager()->forgetInfo("ETA"));
  }
}

// Where the device cannot put the question, the failure is still said and the dialog still ends: a
// dialog waiting for an answer that never comes would leave the child on a dimmed shelf.
TEST_F(DownloadTest, AnInstallFailureTheDeviceCannotAskAboutIsSaidAndEndsThroughClose) {
  device.missing = {"showDialogWithTitle"};
  ASSERT_EQ(run("ETA"), "close");
  EXPECT_EQ(installAsks, 0);
  EXPECT_EQ(lastMessage(), std::make_pair(std::string(ECMResourceDownloadLayer::kInstallFailTitle),
                                          ECMResourceDownloadLayer::installFailMessage(5)));
  EXPECT_EQ(lastMessage().first, device.named("showDialogRenzoku").back().texts[0]);
  EXPECT_EQ(device.count("enableIndicator"), device.count("disableIndicator"));
}

// Files that go missing or are cut short after a good install are found at the next start of the
// content, and the pack is fetched again; a pack unpacked before manifests were kept has nothing to
// be checked against and is left as it is.
TEST_F(DownloadTest, APackWhoseFilesWentMissingSinceIsFetchedAgainAtTheNextStart) {
  const Entries family = {{"EEK/images/card.png", "card"}, {"EEK/images/dog.png", "dog"}};
  writeFile(served / "EEK.zip", packZip("EEK", family));
  ASSERT_EQ(run("EEK3"), "complete");
  EXPECT_EQ(readFile(packs() / "EEK.manifest.txt"), manifestOf("EEK", family));
  EXPECT_EQ(readFile(packs() / "EEK3.manifest.txt"), manifestOf("EEK3", {{"EEK3/sounds/cat.mp3", "meow"}}))
      << "a pack served without a manifest is listed from its own directory";

  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"a picture deleted", [&] { fs::remove(packs() / "EEK/images/dog.png"); }},
      {"a picture cut short", [&] { fs::resize_file(packs() / "EEK/images/card.png", 2); }},
      {"a picture garbled in place at the same size",
       [&] { std::ofstream(packs() / "EEK/images/dog.png", std::ios::binary | std::ios::in) << "d0g"; }},
      {"the whole folder deleted", [&] { fs::remove_all(packs() / "EEK"); }},
      {"the folder deleted with its manifest",
       [&] { fs::remove_all(packs() / "EEK"), fs::remove(packs() / "EEK.manifest.txt"); }},
      {"the folder deleted with its manifest and its marker",
       [&] {
         for (const char* left : {"EEK", "EEK.manifest.txt", "EEK.dat"}) fs::remove_all(packs() / left);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    device.calls.clear();
    ASSERT_EQ(run("EEK3"), "complete");
    EXPECT_TRUE(device.logged({"dl_done", "EEK3"})) << "nothing was fetched";
    for (auto& [name, data] : family) EXPECT_EQ(readFile(packs() / name), data) << name;
    EXPECT_EQ(readFile(packs() / "EEK.dat"), "downloaded\n");
  }

  // Damaged again while the server serves a pack that is not whole: the pack stays unrecorded, and
  // comes whole once the server has it so.
  fs::remove(packs() / "EEK/images/dog.png");
  writeFile(served / "EEK.zip", storedZip({family[0], {"EEK.manifest.txt", manifestOf("EEK", family)}}));
  ASSERT_EQ(run("EEK3"), "close");
  EXPECT_EQ(versions().find("\"EEK\""), std::string::npos);
  EXPECT_FALSE(fs::exists(packs() / "EEK.dat"));
  writeFile(served / "EEK.zip", packZip("EEK", family));
  ASSERT_EQ(run("EEK3"), "complete");
  EXPECT_EQ(readFile(packs() / "EEK/images/dog.png"), "dog");
  EXPECT_NE(versions().find("\"EEK\""), std::string::npos);

  // Unpacked before manifests were kept, there is no list to check: the pack stays as it is while its
  // marker and files are there, and comes again once they have gone.
  fs::remove(packs() / "EEK3.manifest.txt");
  writeFile(served / "EEK3.zip", packZip("EEK3", {{"EEK3/sounds/cat.mp3", "meow"}}));
  device.calls.clear();
  EXPECT_EQ(run("EEK3"), "complete");
  EXPECT_FALSE(device.logged({"dl_done"}));
  for (auto damage : std::vector<std::function<void()>>{
           [&] { fs::remove(packs() / "EEK3/sounds/cat.mp3"); },  // its folders stay, empty
           [&] { fs::remove(packs() / "EEK3.dat"); }}) {
    fs::remove(packs() / "EEK3.manifest.txt");
    damage();
    device.calls.clear();
    EXPECT_EQ(run("EEK3"), "complete");
    EXPECT_TRUE(device.logged({"dl_done", "EEK3"})) << "nothing was fetched";
    EXPECT_EQ(readFile(packs() / "EEK3/sounds/cat.mp3"), "meow");
  }
}

// What an earlier run left behind goes when the folder is next used: the archives of packs that were
// never unpacked, their partial transfers, and the file writer's temporaries of a process that is gone;
// a live process's write under way, and files the app does not make, stay.
TEST_F(DownloadTest, LeftoversOfAnEarlierRunGoWhenTheFolderIsNextUsed) {
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  std::string dead = std::to_string(gone), live = std::to_string(::getppid());
  const std::vector<std::string> left = {"EWTA.zip", "EHMB.zip.tmp",
                                         "EEK/images/card.png.part-" + dead + "-3",
                                         "dlversionv2.xml.part-" + dead + "-0"};
  const std::vector<std::string> kept = {"EEK/images/card.png.part-" + live + "-1", "notes.zip",
                                         "EEK/images/x.part-1-2-3", "EEK/images/y.part-" + dead + "-"};
  for (auto& name : left) writeFile(packs() / name, {1, 2, 3});
  for (auto& name : kept) writeFile(packs() / name, {1, 2, 3});
  ASSERT_EQ(run("ETA"), "close");  // a damaged pack: its archive is deleted as it fails
  for (auto& name : left) EXPECT_FALSE(fs::exists(packs() / name)) << name;
  for (auto& name : kept) EXPECT_TRUE(fs::exists(packs() / name)) << name;
  EXPECT_FALSE(fs::exists(packs() / "ETA.zip"));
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
