/*
 * Drives the bridge calls the app makes against a DesktopHost and checks what comes back as return
 * values, delegate calls, custom events and local files. The fixture clears the process-wide
 * singletons and the test's folder, then installs a host into a transport table, so that calls on
 * the shared engine and managers reach it. Dialog answers, a receiver's back keys and database
 * results are expected only after the director is stepped, so a test acts, steps and then
 * compares. A second run of the app is played by calling start() again on the same folder, where
 * stored data has to survive.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "bridge/activity_bridge.hpp"
#include "bridge/analytics.hpp"
#include "bridge/cloud_database.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/result_callbacks.hpp"
#include "desktop/desktop_host.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/main_thread.hpp"
#include "engine/settings.hpp"

namespace {
namespace fs = std::filesystem;
using engine::Value;

struct Desktop : ::testing::Test {
  // Each test its own folder: the tests run in parallel processes.
  fs::path root =
      fs::temp_directory_path() /
      (std::string("lumeko_desktop_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Declared before host, so it is destroyed after it: members go in reverse order, and the host
  // never outlives the table it was installed into.
  bridge::TableTransport table;
  std::unique_ptr<desktop::DesktopHost> host;
  std::vector<std::string> opened;
  VLib::VDeviceBridgeEngine* f = nullptr;

  // The singletons outlive a test when several run in one process, so they are reset before
  // start(), which comes last because it fetches the shared engine and installs the host on the
  // cleared state.
  void SetUp() override {
    fs::remove_all(root);
    bridge::resetHostHooks();
    VLib::VDeviceBridgeEngine::resetForTesting();
    engine::drainMainThreadQueue();
    engine::Director::reset();
    engine::Settings::instance().clear();
    VFIRUtilCallbackManager::purgeInstance();
    start();
  }
  // The host answers on the main thread: the answers arrive as the app's clock moves on.
  static void step(double seconds = 0) { engine::Director::instance().step(static_cast<float>(seconds)); }
  // May be called again within a test. The new host is built before the assignment destroys the
  // old one, and hooks a test set on the old host, such as soundLengthMs, have to be set again.
  void start() {
    host = std::make_unique<desktop::DesktopHost>();
    host->setDataFolder(root);
    host->install(table);
    // Stands in for a real browser: an accepted address is only recorded, and a refused one
    // returns false and leaves no entry.
    host->openBrowser = [this](const std::string& url) {
      if (!desktop::DesktopHost::isWebAddress(url)) return false;
      opened.push_back(url);
      return true;
    };
    f = VLib::VDeviceBridgeEngine::sharedEngine();
  }
  void TearDown() override {
    // gtest destroys the fixture after TearDown returns, so the transport is cleared while the
    // host and table still exist.
    bridge::setTransport(nullptr);
    fs::remove_all(root);
  }
};

// Records what reaches the delegates; each answer is a pair of the dialog's tag and the button's
// index.
struct Receiver : VDeviceBridgeDialogDelegate, VDeviceBridgeBackKeyDelegate {
  std::vector<std::pair<int, int>> answers;
  int backKeys = 0;
  void dialogButtonCallback(int tag, int index) override { answers.emplace_back(tag, index); }
  void backKeyCallback() override { ++backKeys; }
};
}  // namespace

TEST_F(Desktop, AnswersDeviceQuestionsFromTheDataFolder) {
  EXPECT_EQ(f->getDocumentDirectoryPath(), (root / "Documents").string());
  EXPECT_TRUE(fs::is_directory(root / "Documents"));
  EXPECT_EQ(f->getCachesDirectoryPath(), (root / "Caches").string());
  EXPECT_EQ(f->getAppVer(), "3.0.0");
  std::string id = f->getUUID();
  EXPECT_EQ(id.size(), 36u);
  VLib::VDeviceBridgeEngine::resetForTesting();
  start();  // a new run keeps the stored identifier
  EXPECT_EQ(f->getUUID(), id);
  EXPECT_EQ(f->getVisibleFrameSize(), (bridge::Size{720, 1280}));
  // Counts characters, not storage units: the emoji takes four bytes in UTF-8 and two units in
  // UTF-16, yet the result is 3.
  EXPECT_EQ(f->mbStrLen("あい😀"), 3);
  // The string has four characters, so 5 runs past its end and the result simply stops there; in
  // the next check a start of -1 acts as 0.
  EXPECT_EQ(f->mbSubStr("あい😀う", 2, 5), "😀う");
  EXPECT_EQ(f->mbSubStr("あい", -1, 1), "あ");
  EXPECT_TRUE(f->regexCheck(".*.png", "card.png"));
  EXPECT_FALSE(f->regexCheck(".*.png", "card.mp3"));
  // A malformed pattern counts as no match instead of throwing.
  EXPECT_FALSE(f->regexCheck("([", "x"));
  std::ofstream(root / "a.txt") << "a";
  EXPECT_EQ(f->fileCopy((root / "a.txt").string(), (root / "b.txt").string()), 0);
  // The failed copy must also leave the existing b.txt in place, since the rename that follows
  // needs it.
  EXPECT_EQ(f->fileCopy((root / "none.txt").string(), (root / "b.txt").string()), -1);
  EXPECT_EQ(f->rename((root / "b.txt").string(), (root / "c.txt").string()), 0);
  EXPECT_TRUE(f->deleteDirectoryOrFile((root / "c.txt").string()));
  EXPECT_FALSE(f->fileExists((root / "c.txt").string()));
  EXPECT_TRUE(f->openURI("https://example.org/", "", ""));
  EXPECT_FALSE(f->openURI("file:///etc/passwd", "", ""));
  // A web scheme at the front is not enough: the spaces make this no address, so only the first of
  // the three calls is recorded.
  EXPECT_FALSE(f->openURI("https://a b; rm -rf /", "", ""));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/"}));
  // The hook knows the sound as "se/a.mp3", without the "assets/" the caller passes, and its 1500
  // milliseconds come back as 1.5 seconds.
  host->soundLengthMs = [](const std::string& p) { return p == "se/a.mp3" ? 1500 : -1; };
  EXPECT_DOUBLE_EQ(f->getSoundTime("assets/se/a.mp3"), 1.5);
  host->setFrameSize(1536, 2048);
  EXPECT_TRUE(isTabletJNI());
}

TEST_F(Desktop, TheFrameTurnsWithTheOrientation) {
  engine::Director::instance().setFrameSize({720, 1280});
  f->setOrientation(4);
  EXPECT_EQ(f->getVisibleFrameSize(), (bridge::Size{1280, 720}));
  EXPECT_EQ(f->getSurfaceFrameSize(), (bridge::Size{1280, 720}));
  f->setOrientation(0);
  EXPECT_EQ(f->getVisibleFrameSize(), (bridge::Size{720, 1280}));
}

TEST_F(Desktop, DialogsWaitForTheHostToAnswer) {
  Receiver r;
  f->showDialogWithTarget(&r, 4, "おわる？", "ほんとうに？", "はい", "いいえ");
  ASSERT_NE(host->dialog(), nullptr);
  EXPECT_EQ(host->dialog()->buttons, (std::vector<std::string>{"はい", "いいえ"}));
  // Two buttons have indexes 0 and 1, so 2 is refused and the dialog stays open for the valid
  // answer after it.
  EXPECT_FALSE(host->answer(2));
  EXPECT_TRUE(host->answer(1));
  EXPECT_TRUE(r.answers.empty());
  step();
  EXPECT_EQ(r.answers, (std::vector<std::pair<int, int>>{{4, 1}}));
  EXPECT_EQ(host->dialog(), nullptr);
  EXPECT_FALSE(host->answer(0));
  // An empty text shows no button, and the one after it still answers as itself.
  f->showDialogWithTarget(&r, 5, "", "つづける？", "", "いいえ");
  EXPECT_EQ(host->dialog()->buttons, (std::vector<std::string>{"いいえ"}));
  // The host counts the buttons shown, the receiver the texts passed: shown button 0 is the second
  // text, so index 1 arrives.
  EXPECT_TRUE(host->answer(0));
  step();
  EXPECT_EQ(r.answers.back(), (std::pair<int, int>{5, 1}));

  f->showDialog("おしらせ", "message");
  EXPECT_EQ(host->dialog()->buttons, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(host->answer(0));
  std::vector<std::string> events;
  engine::Director::instance().eventDispatcher().addCustomListener(
      "backkeyDialogClosed_yes", [&](engine::CustomEvent& e) { events.push_back(e.name); });
  VBridge::instance()->showBackDialogWithTarget(nullptr, 0, "やめる？", "");
  EXPECT_TRUE(host->answer(1));
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"backkeyDialogClosed_yes"}));
}

TEST_F(Desktop, EscEndsTheAppUnlessAReceiverTookTheKey) {
  int ended = 0;
  // The hook refers to a local counter; resetHostHooks() in SetUp drops it before another test in
  // the process could call it.
  bridge::hostHooks().endMainLoop = [&] { ++ended; };
  Receiver r;
  host->backKey();
  f->setBackKeyDelegate(&r);
  host->backKey();
  EXPECT_EQ(r.backKeys, 0);  // the key reaches the receiver on the main thread
  step();
  f->setIsHandleBackKeyForAppExit(true);
  host->backKey();
  step();
  // The first key found no receiver and the third came after the exit flag was set, which wins
  // over the receiver still registered; only the second reached the receiver.
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(r.backKeys, 1);
}

// An open dialog takes the back key, on a shell screen (where the key would end the app) and in a game
// (where it would ask to leave) alike: a dialog with an answer that declines closes with that answer,
// one that only tells something closes, and the terms of use, which must be answered, stay open. The
// key goes no further; the next one, with no dialog open, does what it did before.
TEST_F(Desktop, AnOpenDialogTakesTheBackKeyAsItsCancel) {
  int ended = 0;
  bridge::hostHooks().endMainLoop = [&] { ++ended; };
  std::vector<std::string> events;
  for (const char* name : {"backkeyDialogClosed_yes", "backkeyDialogClosed_no"})
    engine::Director::instance().eventDispatcher().addCustomListener(
        name, [&](engine::CustomEvent& e) { events.push_back(e.name); });
  struct Case {
    const char* name;
    bool inAGame;  // a back-key receiver has the key, rather than the app's exit
    std::function<void(Receiver&)> open;
    bool staysOpen;
    std::vector<std::pair<int, int>> answers;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"the game's question whether to leave",
       true,
       [&](Receiver& r) {
         f->showDialogWithTarget(&r, 12345, "", "メニューへもどりますか？", "はい", "いいえ");
       },
       false,
       {{12345, 1}},
       {}},
      {"the terms of use at the title",
       false,
       [&](Receiver& r) { f->showDialogWithTarget(&r, 5512, "利用規約", "本文", "同意しない", "同意する"); },
       true,
       {},
       {}},
      {"a download that failed",
       false,
       [&](Receiver&) { f->showDialog("エラー", "ダウンロードできませんでした"); },
       false,
       {},
       {}},
      {"a pack that could not be installed, offered again",
       false,
       [&](Receiver& r) {
         // The declining answer comes first here, so index 0 is expected, where the game's
         // question above expects 1: position alone does not decide which button the key stands
         // for.
         f->showDialogWithTarget(&r, 31, "インストール失敗", "本文", "やめる", "もう一度");
       },
       false,
       {{31, 0}},
       {}},
      {"the terms of use in the parents' corner",
       false,
       [&](Receiver& r) { f->showDialogWithTarget(&r, 7, "利用規約", "本文"); },
       false,
       {{7, 0}},
       {}},
      {"the activity's own question",
       true,
       [&](Receiver&) { VBridge::instance()->showBackDialogWithTarget(nullptr, 0, "やめる？", ""); },
       false,
       {},
       {"backkeyDialogClosed_no"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Receiver r;
    events.clear();
    ended = 0;
    // Set anew for each case, because the flag lives in the shared engine and would carry over
    // from the case before.
    f->setIsHandleBackKeyForAppExit(!c.inAGame);
    if (c.inAGame) f->setBackKeyDelegate(&r);
    c.open(r);
    ASSERT_NE(host->dialog(), nullptr);
    host->backKey();
    step();
    EXPECT_EQ(host->dialog() != nullptr, c.staysOpen);
    EXPECT_EQ(r.answers, c.answers);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ended, 0) << "the key ended the app from under a dialog";
    EXPECT_EQ(r.backKeys, 0) << "the key reached the screen under a dialog";
    if (c.staysOpen) {
      // Closes the dialog by hand so that the second key below meets no dialog; the recorded
      // answers were compared already.
      ASSERT_TRUE(host->answer(1));
      step();
    }
    host->backKey();
    step();
    EXPECT_EQ(ended, c.inAGame ? 0 : 1);
    EXPECT_EQ(r.backKeys, c.inAGame ? 1 : 0);
    f->setBackKeyDelegate(nullptr);
    while (host->dialog()) host->answer(0);  // the receiver goes now: nothing may answer it later
    // Delivers pending answers while r, local to this pass of the loop, is still alive.
    step();
  }
}

TEST_F(Desktop, AnalyticsAndDatabasesStayInLocalFiles) {
  auto* a = VFIRAnalyticsManager::instance();
  a->logEvent("select_content",
              engine::ValueMap{{"content_type", Value("app_start")}, {"item_id", Value("ios_v3")}});
  a->setAnalyticsCollection(false);
  a->showScreen("hidden");
  a->setAnalyticsCollection(true);
  a->showScreen("menu");
  std::ifstream log(host->analyticsFile());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
  // Three calls give two lines, since the screen shown while collection was off is not logged.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["params"]["item_id"], "ios_v3");
  EXPECT_EQ(lines[1]["event"], "showScreen_menu");

  auto* db = VFIRDatabaseManager::instance();
  std::vector<int> statuses;
  auto status = [&](int s) { statuses.push_back(s); };
  // The two updates before the step use different overloads, a Value and a JSON string, so neither
  // takes the other's answer; the broken string below repeats the second kind and needs the step
  // first.
  db->updateData("users/ゆき/score", Value(12), status);
  db->updateData("users/ゆき", std::string(R"({"name": "ゆき", "stars": [1, 2]})"), status);
  step(0.1);  // one request of an operation waits at a time: a second one would take the first's answer
  db->updateData("users/x", std::string("{broken"), status);
  db->updateDataDic("users/ゆき", {{"score", Value(30)}, {"ok", Value(true)}}, status);
  engine::ValueMap read;
  db->getData("users/ゆき", [&](int s, auto data) {
    statuses.push_back(s);
    read = data;
  });
  step(0.1);
  EXPECT_EQ(statuses, (std::vector<int>{0, 0, -1, 0, 0}));
  // Updates merge into the node: name and stars outlive the later dictionary, which replaces the
  // score of 12 with 30. Types change on the way back: true reads as 1 and the array as its JSON
  // text.
  EXPECT_EQ(read,
            (engine::ValueMap{
                {"name", Value("ゆき")}, {"ok", Value(1)}, {"score", Value(30)}, {"stars", Value("[1,2]")}}));
  // Another run reads the same file; a delete removes the node.
  start();
  // The delete and the read wait for the same step, and the read must already see the node without
  // its stars.
  db->deleteData("users/ゆき/stars", nullptr);
  db->getData("users/ゆき", [&](int, auto data) { read = data; });
  step(0.1);
  EXPECT_EQ(read.count("stars"), 0u);
  EXPECT_EQ(read.at("score"), Value(30));
}
