// A content whose pack is recorded but whose files have gone, were garbled, or never came whole: the
// child's touch on its icon on the games shelf ends in the game, its pack fetched again, or in a
// message, and never in nothing at all.
#include <fstream>
#include <functional>

#include "app/app_common_util.hpp"
#include "engine/log.hpp"
#include "play.hpp"
#include "shell/download_dialog.hpp"

namespace {

using play::Child;
using play::json;
namespace fs = std::filesystem;

constexpr const char* kContent = "ETA";
constexpr const char* kTitle = "ETATitleCreditLayer";

fs::path freshDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("lumeko-recorded-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The build's pack of the content without the title's picture `gone`, written by Python's zipfile.
// `manifest` is a Python expression for the manifest's new text, given its text `m`; None leaves the
// manifest out.
void servePackWithout(const fs::path& to, const std::string& gone, const std::string& manifest) {
  constexpr const char* kScript = R"(import sys, zipfile
src, out, gone = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2], 'w'), sys.argv[3]
for i in src.infolist():
    if i.filename == gone:
        continue
    data = src.read(i.filename)
    if i.filename.endswith('.manifest.txt'):
        m = data.decode()
        data = {}
        if data is None:
            continue
    out.writestr(i, data)
out.close()
)";
  fs::path script = to.parent_path() / "without.py";
  std::string text = kScript;
  text.replace(text.find("{}"), 2, manifest);
  std::ofstream(script) << text;
  std::string cmd = "python3 " + script.string() + " " +
                    (fs::path(LUMEKO_PACK_DIR) / (std::string(kContent) + ".zip")).string() + " " +
                    to.string() + " " + gone;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Where the installed pack lives, and the title's first picture that came with it ("ETA/images/…").
fs::path packs() {
  return VAppCommonUtil::getAppResourcesDirectoryPath();
}
std::string titlePicture(const Child& child) {
  std::string marker = "apps_resource/";
  for (auto& s : child.state()["sprites"]) {
    std::string file = s["file"];
    auto at = file.find(marker + kContent + "/");
    if (at != std::string::npos) return file.substr(at + marker.size());
  }
  return {};
}

// Whatever the touch ends in: the game's title, or a native dialog over the shelf.
void touchAndWait(Child& child) {
  ASSERT_TRUE(child.touchOnGamesShelf(kContent));
  for (double t = 0; t < 30 && child.screen() != kTitle && child.state()["dialog"].is_null(); t += 0.1)
    child.wait(0.1);
}

struct Case {
  const char* name;
  bool installedFirst;  // the pack is installed whole and the game played once before the damage
  // Breaks the installed pack or the one served, given the title's picture.
  std::function<void(const fs::path& served, const std::string& picture)> damage;
  bool offline;  // the server is out of reach when the child touches the icon
  int failCode;  // 0: the touch ends in the game; otherwise the message's code
};

TEST(RecordedPacks, ATouchOnAContentWhosePackIsNotWholeEndsInTheGameOrInAMessage) {
  const std::string zip = std::string(kContent) + ".zip";
  auto removeAll = [](std::initializer_list<std::string> names) {
    for (auto& n : names) fs::remove_all(packs() / n);
  };
  const Case cases[] = {
      {"the folder deleted with its manifest", true,
       [&](const fs::path&, const std::string&) {
         removeAll({"ETA", "ETA.manifest.txt"});
       },
       false, 0},
      {"the folder deleted with its manifest and its marker", true,
       [&](const fs::path&, const std::string&) {
         removeAll({"ETA", "ETA.manifest.txt", "ETA.dat"});
       },
       false, 0},
      {"a picture garbled in place at the same size", true,
       [&](const fs::path&, const std::string& picture) {
         std::fstream f(packs() / picture, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(100);
         f.write("garbled!", 8);
       },
       false, 0},
      {"the folder deleted, and no connection", true,
       [&](const fs::path&, const std::string&) {
         removeAll({"ETA", "ETA.manifest.txt"});
       },
       true, ECMResourceDownloadLayer::kTransferFailed},
      {"served without its manifest and with the title's picture missing", false,
       [&](const fs::path& served, const std::string& picture) {
         servePackWithout(served / zip, picture, "None");
       },
       false, ECMResourceDownloadLayer::kPackIncomplete},
      {"served with a manifest that leaves the missing picture out", false,
       [&](const fs::path& served, const std::string& picture) {
         servePackWithout(served / zip, picture,
                          "''.join(l for l in m.splitlines(True) if not l.endswith(' ' + gone + '\\n'))");
       },
       false, ECMResourceDownloadLayer::kPackIncomplete},
  };
  // The title's picture, found once on a good install.
  std::string picture;
  {
    Child child("720x1280", 3);
    child.intoMenu();
    touchAndWait(child);
    ASSERT_EQ(child.screen(), kTitle);
    picture = titlePicture(child);
    ASSERT_FALSE(picture.empty()) << "the title shows no picture of its pack";
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::clearMissingAssets();
    fs::path served = freshDir("served");
    fs::copy_file(fs::path(LUMEKO_PACK_DIR) / zip, served / zip);
    std::string url = "file://" + served.string() + "/";
    Child child("720x1280", 3, {}, [&](desktop::Options& o) { o.contentUrl = url; });
    child.intoMenu();
    if (c.installedFirst) {
      touchAndWait(child);
      ASSERT_EQ(child.screen(), kTitle);
      ASSERT_TRUE(child.leaveFor("ECMGamesLayer"));
      ASSERT_TRUE(child.home());
    }
    c.damage(served, picture);
    // Nothing listens on the discard port of the loopback.
    if (c.offline) ECMResourceDownloadLayer::setServerOverride("http://127.0.0.1:9/");
    touchAndWait(child);
    if (c.failCode == 0) {
      EXPECT_EQ(child.screen(), kTitle) << "the touch ended in nothing";
      EXPECT_TRUE(child.state()["dialog"].is_null());
      EXPECT_EQ(titlePicture(child), picture);
      child.expectNothingMissing();
      continue;
    }
    ASSERT_TRUE(child.state()["dialog"].is_object()) << "no message, on " << child.screen();
    bool install = ECMResourceDownloadLayer::isInstallFailure(c.failCode);
    EXPECT_EQ(child.state()["dialog"]["title"],
              install ? ECMResourceDownloadLayer::kInstallFailTitle : ECMResourceDownloadLayer::kFailTitle);
    EXPECT_EQ(child.state()["dialog"]["message"],
              install ? ECMResourceDownloadLayer::installFailMessage(c.failCode)
                      : ECMResourceDownloadLayer::failMessage(c.failCode));
    // These packs pass the check against their own manifests: the message comes from the shelf, after
    // the game could not open on the packs just fetched, and only says so; the download's own question
    // would offer to try again.
    if (install) {
      EXPECT_EQ(child.state()["dialog"]["buttons"].size(), 1u);
    }
    // The message answered, the child is on the shelf; once the server has the pack whole again, the
    // next touch fetches it and starts the game.
    while (child.state()["dialog"].is_object()) child.answerDialog(0);
    ASSERT_TRUE(child.waitFor("ECMGamesLayer", 20));
    fs::copy_file(fs::path(LUMEKO_PACK_DIR) / zip, served / zip, fs::copy_options::overwrite_existing);
    ECMResourceDownloadLayer::setServerOverride(url);
    child.wait(1);
    ASSERT_TRUE(child.scrollToAndTap(std::string("ecm_appicon_") + kContent + ".png"));
    ASSERT_TRUE(child.waitFor(kTitle, 30)) << "the pack, whole again, was not fetched";
    EXPECT_EQ(titlePicture(child), picture);
    fs::remove_all(served);
  }
}

}  // namespace
