// The news banner and the news dialog against a real HTTPS server on loopback with a certificate made
// for the test: good answers show the news; a server that is down, slow, untrusted or talking nonsense
// leaves the title as it is; nothing unsafe from the server is opened, fetched or written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/http.hpp"
#include "engine/texture.hpp"
#include "parents/hosts.hpp"
#include "parents/news_common.hpp"
#include "parents_fixture.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One server for the whole suite: the folder it serves, its certificate and its port.
struct Server {
  // Holds the certificate, the key and a www folder. The server is given www as its folder, so the
  // key lies outside what it serves.
  fs::path dir;
  std::string cert;
  int port = 0;
  // Stays -1 until a child is started. stop() checks for a positive value because kill with -1
  // would signal every process that this user may signal.
  pid_t pid = -1;

  // The order matters: the folders and the certificate must exist before the child starts, and the
  // port is known once the child has printed it. The function returns nothing because gtest's
  // ASSERT macros need that.
  void start() {
    dir = fs::temp_directory_path() / ("lumeko_news_" + std::to_string(::getpid()));
    // Process ids are used again, so an earlier run may have left a folder of the same name.
    fs::remove_all(dir);
    fs::create_directories(dir / "www/news");
    cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string();
    // The client connects by number and not by name, so the address has to stand in the
    // certificate as an alternative name. The key has no passphrase, so the server can start
    // unattended.
    std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid = fork();
    if (pid == 0) {
      // The child's standard output becomes the pipe, and that survives the exec, so what the
      // server prints arrives at the parent.
      dup2(out[1], 1);
      close(out[0]);
      std::string www = (dir / "www").string();
      execlp("python3", "python3", LUMEKO_HTTPS_SERVER, www.c_str(), cert.c_str(), key.c_str(), nullptr);
      // Reached just when the exec failed. _exit leaves at once, without running the exit handlers
      // or flushing the buffers copied from the test process.
      _exit(127);
    }
    // The parent must drop its own write end, or a child that died without printing would leave
    // the read below waiting for ever instead of meeting the end of the pipe.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    // Blocks until the server has printed its port, so the tests do not start before there is one
    // to use.
    ASSERT_EQ(std::fscanf(f, "%d", &port), 1);
    std::fclose(f);
  }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      // Collects the ended child, so that none lingers and the folder is not removed under a
      // server still running.
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  std::string url(const std::string& path = "") const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
  }
  // The folders are made on each call because SetUp and some tests remove www/news. A file already
  // there is replaced.
  void put(const std::string& path, const std::string& bytes) const {
    fs::create_directories((dir / "www" / path).parent_path());
    std::ofstream(dir / "www" / path, std::ios::binary) << bytes;
  }
};
// Shared by all tests of the suite and started once, as making a certificate and a process for
// each would be slow.
Server server;

// The encoder writes to a file, so the bytes take a detour through a temporary one that is removed
// again.
std::string png(int w, int h) {
  Image image{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 200)};
  fs::path tmp = fs::temp_directory_path() / ("lumeko_png_" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(encodePng(image, tmp.string()));
  std::ifstream in(tmp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  fs::remove(tmp);
  return bytes;
}

// The banner's list is an array at the top level, while the dialog's list below keeps its array
// under the key "root" in a dictionary.
std::string bannerList(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>" + entries +
         "</array></plist>";
}
// The texts go into the XML as they are, without escaping, so a link or file name given here must
// not hold characters such as & or <.
std::string bannerEntry(const std::string& code, int number, const std::string& link,
                        const std::string& file) {
  return "<dict><key>app_code</key><string>" + code + "</string><key>news_number</key><integer>" +
         std::to_string(number) +
         "</integer><key>is_appstore</key><integer>0</integer><key>link_url</key><string>" + link +
         "</string><key>file_url</key><string>" + file + "</string></dict>";
}
std::string dialogList(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>root</key><array>" +
         entries + "</array></dict></plist>";
}
// Carries a generation number in place of the app store mark, and its link is the same for every
// entry.
std::string dialogEntry(const std::string& code, int number, int gen, const std::string& file) {
  return "<dict><key>app_code</key><string>" + code + "</string><key>news_number</key><integer>" +
         std::to_string(number) + "</integer><key>gen</key><integer>" + std::to_string(gen) +
         "</integer><key>link_url</key><string>https://lumeko.jp/news/</string><key>file_url</key><string>" +
         file + "</string></dict>";
}

class NewsTest : public ParentsTest {
 protected:
  static void SetUpTestSuite() { server.start(); }
  static void TearDownTestSuite() { server.stop(); }
  // Each test starts with nothing served, the test's certificate accepted and the news server set
  // to the local one. A test that wants something else changes it after this.
  void SetUp() override {
    ParentsTest::SetUp();
    fs::remove_all(server.dir / "www/news");
    Network::setCaFile(server.cert);
    Settings::instance().setString(parents::kNewsServerKey, server.url());
  }
  void TearDown() override {
    // Requests still under way are cancelled before the rest is taken down, so that no late answer
    // meets a test that is over.
    HttpClient::instance().cancelAll();
    Network::setCaFile("");
    ParentsTest::TearDown();
  }
  // Asked for anew each time, because a purge of VNSDKCommon between two cases replaces the
  // loader.
  VNSDKLoader* loader() { return VNSDKCommon::instance()->getLoader(); }
  // The title's banner layer, entered; it polls until the loader is done.
  Ptr<VNSDKLayer> banner() {
    auto layer = VNSDKLayer::create(VNSDKLayer::kAppCode, 0);
    scene->addChild(layer, 1);
    // A failure ends the wait as well, since kFailed lies above kReady; the caller has to check
    // which of the two it was.
    EXPECT_TRUE(runUntil([&] { return loader() && loader()->getProccesStatus() >= VNSDKLoader::kReady; }));
    // The layer learns the result by polling, so it gets some frames to notice it and bring in the
    // button.
    play(0.3f);
    return layer;
  }
  fs::path bannerCache() const { return root / "caches" / VNSDKLoader::kCacheFolder; }
};

}  // namespace

TEST_F(NewsTest, BannerSlidesInAndOpensItsLinkOnlyBehindTheLockThenStaysGone) {
  // An entry of another app stands first and two of ours follow, so the 7 expected below shows
  // both that codes are compared and that the first match wins.
  server.put("news/lumeko_meta.php",
             bannerList(bannerEntry("other", 9, "https://x.org", "news/b.png") +
                        bannerEntry("jux_rb_and", 7, "https://lumeko.jp/new/", "news/b.png") +
                        bannerEntry("jux_rb_and", 8, "https://second.org", "news/b.png")));
  server.put("news/b.png", png(120, 40));
  auto layer = banner();
  ASSERT_EQ(loader()->getProccesStatus(), VNSDKLoader::kReady);
  EXPECT_EQ(loader()->getNewsNumber(), 7) << "the first entry of our code";
  // The cached name is put together from the app code and the news number, here jux_rb_and and 7.
  EXPECT_TRUE(fs::exists(bannerCache() / "vnsdk_image_jux_rb_and_7.png"));
  auto* button = layer->getLinkButton();
  ASSERT_NE(button, nullptr);
  // The position is the middle of the picture. It is 120 by 40, so half its height is 20, and half
  // its width puts the middle 60 in from the right edge.
  EXPECT_FLOAT_EQ(button->getPositionY(), 20) << "bottom edge on the screen's bottom";
  EXPECT_FLOAT_EQ(button->getPositionX(), kW - 60);

  tapOn(button);
  auto* lock = find<VNumberLock3GeneLayer>(layer.get());
  ASSERT_NE(lock, nullptr);
  // Gives the lock time to finish coming in before it is tapped.
  play(0.6f);
  tap(5, kH - 5);  // closing the lock keeps the banner
  EXPECT_EQ(find<VNumberLock3GeneLayer>(layer.get()), nullptr);
  // Neither the tap on the banner nor closing the lock has opened the link; that takes the right
  // code.
  EXPECT_TRUE(opened.empty());
  tapOn(button);
  lock = find<VNumberLock3GeneLayer>(layer.get());
  ASSERT_NE(lock, nullptr);
  enterCode(lock, true);
  play(0.4f);
  EXPECT_EQ(opened, std::vector<std::string>{"https://lumeko.jp/new/"});
  EXPECT_EQ(layer->getParent(), nullptr) << "the banner is gone";

  // The next title screen of the run shows it at once, from the cache; no new request is made.
  fs::remove_all(server.dir / "www/news");
  auto again = VNSDKLayer::create(VNSDKLayer::kAppCode, 0);
  scene->addChild(again, 1);
  play(0.1f);
  // The news folder on the server is gone by now, so the button can come just from what the first
  // round kept.
  EXPECT_NE(again->getLinkButton(), nullptr);
}

TEST_F(NewsTest, BannerStaysAwayWhenTheServerFailsOrSendsWhatCannotBeUsed) {
  struct Case {
    const char* what;
    std::string server;  // empty: the fixture's
    std::string list;    // empty: none served
    std::string picture;
    // True unless a row says otherwise, so a single row has to spell it out.
    bool trusted = true;
  };
  // A usable picture, so that in most rows the one thing wrong is the one named in the first
  // column.
  std::string good = png(60, 30);
  std::vector<Case> cases = {
      {"no server set", "-", "", ""},
      {"server down", "https://127.0.0.1:1", "", ""},
      {"untrusted certificate", "", bannerList(bannerEntry("jux_rb_and", 1, "", "news/b.png")), good, false},
      {"metadata missing", "", "", ""},
      {"metadata garbage", server.url("/garbage"), "", ""},
      {"no entry of ours", "", bannerList(bannerEntry("zzz", 1, "", "news/b.png")), good},
      {"number of the wrong kind", "",
       bannerList(
           "<dict><key>app_code</key><string>jux_rb_and</string><key>news_number</key><string>x</string>"
           "<key>is_appstore</key><integer>0</integer><key>link_url</key><string></string></dict>"),
       good},
      {"link to a file", "", bannerList(bannerEntry("jux_rb_and", 2, "file:///etc/passwd", "news/b.png")),
       good},
      {"picture over plain http", "", bannerList(bannerEntry("jux_rb_and", 3, "", "http://127.0.0.1/b.png")),
       good},
      {"picture path climbing out", "", bannerList(bannerEntry("jux_rb_and", 4, "", "../../b.png")), good},
      {"picture that is no picture", "", bannerList(bannerEntry("jux_rb_and", 5, "", "news/b.png")),
       "<html>not found</html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the purge and the emptied cache, the state or the picture of an earlier case could
    // decide this one.
    VNSDKCommon::purgeInstance();
    fs::remove_all(server.dir / "www/news");
    fs::remove_all(bannerCache());
    // A dash means that no server is set, an empty text means the fixture's server, and anything
    // else is used as the address itself.
    Settings::instance().setString(parents::kNewsServerKey, c.server == "-"    ? ""
                                                            : c.server.empty() ? server.url()
                                                                               : c.server);
    // With no CA file named, the test's own certificate is not accepted, and the request has to
    // fail although the server answers.
    Network::setCaFile(c.trusted ? server.cert : "");
    if (!c.list.empty()) server.put("news/lumeko_meta.php", c.list);
    if (!c.picture.empty()) server.put("news/b.png", c.picture);
    auto layer = banner();
    EXPECT_EQ(loader()->getProccesStatus(), VNSDKLoader::kFailed);
    EXPECT_EQ(layer->getLinkButton(), nullptr);
    // The folder itself may have been made; what counts is that no file was left in it.
    EXPECT_TRUE(!fs::exists(bannerCache()) || fs::is_empty(bannerCache())) << "nothing cached";
    scene->removeChild(layer.get());
  }
}

TEST_F(NewsTest, SlowServerTimesOutAndTheTitleGoesOn) {
  Settings::instance().setString(parents::kNewsServerKey, server.url("/slow"));
  auto layer = banner();
  EXPECT_EQ(loader()->getProccesStatus(), VNSDKLoader::kFailed);
  // The client is shared by the whole app, so a shorter time-out left behind by the news would
  // also cut other requests short.
  EXPECT_EQ(HttpClient::instance().connectTimeout(), 30) << "time-outs are set back after a failure";
}

TEST_F(NewsTest, CachedFileThatIsNoPictureIsFetchedAgain) {
  server.put("news/lumeko_meta.php", bannerList(bannerEntry("jux_rb_and", 11, "", "news/b.png")));
  server.put("news/b.png", png(50, 50));
  // The loader has not run yet, so its folder has to be made here for the bad file to be put in.
  fs::create_directories(bannerCache());
  // The name matches entry 11, so the loader finds a file where it expects its picture and must
  // look inside it, not just see that it exists.
  std::ofstream(bannerCache() / "vnsdk_image_jux_rb_and_11.png") << "half a download";
  auto layer = banner();
  ASSERT_EQ(loader()->getProccesStatus(), VNSDKLoader::kReady);
  EXPECT_TRUE(parents::news::isUsablePicture((bannerCache() / "vnsdk_image_jux_rb_and_11.png").string()));
  ASSERT_NE(layer->getLinkButton(), nullptr);
  // No lock comes up here: with no link to protect, the tap itself ends the banner.
  tapOn(layer->getLinkButton());
  EXPECT_EQ(layer->getParent(), nullptr) << "an empty link: the banner just goes";
  EXPECT_TRUE(opened.empty());
}

TEST_F(NewsTest, DialogShowsTheLastEntryOfOursAndForgetsItWhenTheNextListHasNone) {
  // Two entries are ours and the last is not, so the 2 expected below shows that the dialog takes
  // the last match, where the banner takes the first. Just d2.png is put on the server.
  server.put("news/vnewsdialog_meta.php", dialogList(dialogEntry("jux_rb_and", 1, 3, "news/d1.png") +
                                                     dialogEntry("jux_rb_and", 2, 3, "news/d2.png") +
                                                     dialogEntry("other", 3, 3, "news/d1.png")));
  server.put("news/d2.png", png(200, 200));
  int done = 0;
  auto* manager = VNewsDialogManager::getInstance();
  Director::instance().replaceScene(manager->getNewsDialogScene("jux_rb_and", 3, [&] { ++done; }));
  // The list and the picture have to arrive first, so the test waits for the dialog to stand in
  // the running scene.
  ASSERT_TRUE(runUntil(
      [&] { return find<VNewsDialogShowLayer>(Director::instance().getRunningScene()) != nullptr; }));
  EXPECT_EQ(manager->newsNumber(), 2);
  play(0.5f);
  auto* dialog = find<VNewsDialogShowLayer>(Director::instance().getRunningScene());
  ASSERT_NE(dialog, nullptr);

  // The switch hides this news for good; a tap while busy leaves picture and value together.
  tapOn(dialog->toggle());
  // The setting is stored under the news number, so hiding number 2 says nothing about later news.
  EXPECT_TRUE(Settings::instance().getBool(VNewsDialogManager::hideKey(2)));
  EXPECT_EQ(dialog->toggle()->getSelectedIndex(), 1u);
  // Set by hand to act as a press still under way. The next tap must then change neither the
  // picture's index nor the stored value.
  dialog->isButtonBusy = true;
  tapOn(dialog->toggle());
  EXPECT_EQ(dialog->toggle()->getSelectedIndex(), 1u);
  EXPECT_TRUE(Settings::instance().getBool(VNewsDialogManager::hideKey(2)));
  dialog->isButtonBusy = false;

  tapOn(dialog->link());
  auto* lock = find<VNumberLock3GeneLayer>(dialog);
  ASSERT_NE(lock, nullptr) << "generation 3 opens the small lock";
  play(0.6f);
  enterCode(lock, true);
  play(0.3f);
  EXPECT_EQ(opened, std::vector<std::string>{"https://lumeko.jp/news/"});
  // The lock has closed, and the back key must answer to the dialog again and not to the lock.
  EXPECT_EQ(VLib::VDeviceBridgeEngine::sharedEngine()->getBackKeyDelegate(), dialog);
  play(0.5f);
  // The continuation follows the opened link, and it has run exactly once.
  EXPECT_EQ(done, 1);

  // Hidden now: the next round skips the dialog. A list without our news shows nothing old.
  Director::instance().replaceScene(manager->getNewsDialogScene("jux_rb_and", 3, [&] { ++done; }));
  // The dialog is not tapped in this round: the continuation runs by itself because number 2 is
  // stored as hidden.
  ASSERT_TRUE(runUntil([&] { return done == 2; }));
  server.put("news/vnewsdialog_meta.php", dialogList(dialogEntry("other", 5, 3, "news/d1.png")));
  Director::instance().replaceScene(manager->getNewsDialogScene("jux_rb_and", 3, [&] { ++done; }));
  ASSERT_TRUE(runUntil([&] { return done == 3; }));
  // The manager is the same object throughout, so the entry found in the first round must be
  // dropped and not carried over.
  EXPECT_FALSE(manager->getMetaExsits());

  // An opener that gives no continuation is not called into nothing.
  Director::instance().replaceScene(manager->getNewsDialogScene("jux_rb_and", 3, nullptr));
  // A second of frames gives the missing continuation time to come due; getting through them is
  // the check.
  play(1);
}
