// The kit's pieces on a stepped clock, with small pictures written for the test.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_store.hpp"
#include "app/scene_switch.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/table_transport.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/texture.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/game_util.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"
#include "games/kit/sound_set.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

// The name is built once per process, and the process id in it keeps test runs at the same time
// apart. The folder itself is not made here: picture() or the test has to create it before
// writing.
fs::path dir() {
  static fs::path d = fs::temp_directory_path() / ("lumeko-kit-" + std::to_string(::getpid()));
  return d;
}

// Writes a plain PNG, every byte of every channel 200, and returns its path. Just dir() is
// created, so a name with a subfolder in it, such as "sheets/atlas.png", needs that subfolder made
// beforehand.
std::string picture(const std::string& name, int w, int h) {
  engine::Image image;
  image.width = w, image.height = h;
  // Four bytes a pixel, so an 8 by 8 picture takes 256. The cast comes first so that the whole
  // product is worked out in size_t and not in int.
  image.rgba.assign(std::size_t(w) * h * 4, 200);
  fs::create_directories(dir());
  std::string path = (dir() / name).string();
  engine::encodePng(image, path);
  return path;
}

class Kit : public ::testing::Test {
 protected:
  // Each test gets a fresh director with an empty scene already running. With a design size of 320
  // by 568 the middle of the screen is (160, 284), which the dialog tests use as their centre.
  void SetUp() override {
    Director::reset();
    Director::instance().setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
    scene = engine::Scene::create();
    Director::instance().runWithScene(scene);
    // A turn of zero length lets the director run once before the test body without moving its
    // clock.
    Director::instance().step(0);
    engine::clearMissingAssets();
  }
  // The fixture lets go of its own reference first, so that it does not keep the scene alive past
  // the director's reset.
  void TearDown() override {
    scene = nullptr;
    Director::reset();
  }
  // Time passes in frames of 0.05 s and not in one jump, so what one frame sets off can be carried
  // on by the next. step(0.05f) is one frame and step(0.1f) is two.
  void step(float s) {
    for (float t = 0; t < s; t += 0.05f) Director::instance().step(0.05f);
  }
  // A whole press: both phases carry the same touch id and the same point, and no frame runs
  // between them. Whatever a button does at once is therefore visible on the next line of the
  // test.
  void tap(Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(engine::TouchPhase::Began, 1, p);
    e.dispatchTouch(engine::TouchPhase::Ended, 1, p);
  }
  engine::Ptr<engine::Scene> scene;
};

// A new layer counts as entering until told otherwise, so the first press is refused. Once it has
// entered, an accepted press sets isButtonBusy itself, and further presses are refused until
// something clears that flag.
TEST_F(Kit, TheGuardTakesNoPressWhileEnteringOrBusy) {
  kit::BaseLayer layer;
  EXPECT_FALSE(layer.beginPress());
  EXPECT_FALSE(layer.isButtonBusy);  // a press during the entrance leaves no mark
  layer.isEntering = false;
  EXPECT_TRUE(layer.beginPress());
  EXPECT_FALSE(layer.beginPress());
  layer.isButtonBusy = false;  // the press ended and the screen stayed
  EXPECT_TRUE(layer.beginPress());
}

// sceneOf wraps a screen in a new scene as its child. Null gives null and not an empty scene, so
// the caller can tell that there was nothing to open.
TEST_F(Kit, AScreenStandsInASceneOfItsOwnAndNoScreenInNone) {
  auto screen = engine::make<kit::BaseLayer>();
  auto own = kit::sceneOf(screen);
  ASSERT_TRUE(own);
  EXPECT_EQ(screen->getParent(), own.get());
  EXPECT_EQ(kit::sceneOf(nullptr), nullptr);
}

struct Options : kit::Singleton<Options> {
  // The default is the opposite of what the test sets, which is how a rebuilt object is told from
  // a kept one.
  bool musicOn = true;
};

TEST_F(Kit, AGameWideObjectLastsUntilPurgedAndComesBackFresh) {
  Options::instance()->musicOn = false;
  EXPECT_EQ(Options::instance(), Options::instance());
  EXPECT_FALSE(Options::instance()->musicOn);
  Options::purgeInstance();
  // The purge threw away the object that held false. Asking again builds another, and its default
  // of true shows through.
  EXPECT_TRUE(Options::instance()->musicOn);
  Options::purgeInstance();
  Options::purgeInstance();  // purging none is harmless
}

TEST_F(Kit, ButtonsTakeTheirPicturesFromTheRightPlaces) {
  // The sheet is 100 wide, so the two 40 wide frames cut from it below, starting at x 0 and x 40,
  // both lie inside it.
  auto sheet = Director::instance().textureCache().addImage(picture("sheet.png", 100, 50));
  ASSERT_TRUE(sheet);
  // The rectangles are the normal frame and then the selected one, followed by the position and
  // the callback.
  auto two = kit::BaseLayer::createMenuItem(sheet, {0, 0, 40, 20}, {40, 0, 40, 20}, Vec2{10, 20}, nullptr);
  ASSERT_TRUE(two);
  auto* s = dynamic_cast<engine::MenuItemSprite*>(two.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(two->getPosition(), (Vec2{10, 20}));
  // The origin (40, 0) belongs to the second rectangle, so the selected state did not simply reuse
  // the normal frame.
  EXPECT_EQ(static_cast<engine::Sprite*>(s->getSelectedImage())->getTextureRect().origin, (Vec2{40, 0}));
  two->activate();  // an empty callback calls nothing
  std::string a = picture("a.png", 8, 8), b = picture("b.png", 8, 8), c = picture("c.png", 8, 8);
  // With files in place of rectangles the order is normal, selected, disabled, and each state has
  // a picture of its own.
  auto three = kit::BaseLayer::createMenuItem(a, b, c, nullptr);
  ASSERT_TRUE(three);
  // Disabling swaps the pictures: the disabled one is shown and the normal one hidden, not drawn
  // on top of each other.
  three->setEnabled(false);
  auto* t = dynamic_cast<engine::MenuItemSprite*>(three.get());
  EXPECT_TRUE(t->getDisabledImage()->isVisible());
  EXPECT_FALSE(t->getNormalImage()->isVisible());
  // Without its normal picture there is no button to show.
  EXPECT_FALSE(kit::BaseLayer::createMenuItem((dir() / "missing.png").string(), b, nullptr));
  // The failed load was put on record. It is provoked on purpose here, so the record is emptied
  // again right after the check.
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
}

// The texture is looked for beside the description. A textureFileName in the metadata decides its
// name; without one, the description's own name is taken with .png at the end. A description that
// does not exist gives an empty string.
TEST_F(Kit, ASheetDescriptionNamesItsTexture) {
  fs::create_directories(dir() / "sheets");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before anything reads it.
  std::ofstream((dir() / "sheets" / "plain.plist"))
      << R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict/></dict></plist>)";
  std::ofstream((dir() / "sheets" / "named.plist"))
      << R"(<?xml version="1.0"?><plist version="1.0"><dict><key>metadata</key><dict>)"
      << R"(<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>)";
  picture("sheets/atlas.png", 4, 4);
  std::string plain = (dir() / "sheets" / "plain.plist").string();
  // No plain.png was ever written, so the answer is worked out from the names and does not depend
  // on the picture being there.
  EXPECT_EQ(kit::BaseLayer::textureFileOfSheet(plain), (dir() / "sheets" / "plain.png").string());
  EXPECT_EQ(kit::BaseLayer::textureFileOfSheet((dir() / "sheets" / "named.plist").string()),
            (dir() / "sheets" / "atlas.png").string());
  EXPECT_EQ(kit::BaseLayer::textureFileOfSheet((dir() / "none.plist").string()), "");
  int calls = 0;
  // This callback raises the count only when it is handed a texture; an answer of null would leave
  // the total as it was.
  kit::BaseLayer::addSpriteFramesWithFileAsync((dir() / "sheets" / "named.plist").string(),
                                               [&](engine::Texture* t) { calls += t != nullptr; });
  // Here any call counts, with a texture or without, so an answer for the missing sheet would show
  // in the total.
  kit::BaseLayer::addSpriteFramesWithFileAsync((dir() / "none.plist").string(),
                                               [&](engine::Texture*) { ++calls; });
  EXPECT_EQ(calls, 0);  // never during the call
  // The answer waits in the main thread's queue, and draining it by hand stands in for the frame
  // that would deliver it.
  engine::drainMainThreadQueue();
  EXPECT_EQ(calls, 1);
}

TEST_F(Kit, TheEntrySceneWaitsFromItsEntryThenOpensTheFirstScreenWithItsArguments) {
  // Both start values differ from the 7 and false handed over below, so the later checks cannot
  // pass unless the opener was really called with its arguments.
  int code = -1;
  bool skip = true;
  // The next scene is built beforehand so that the test keeps a pointer to compare with the
  // running scene at the end.
  auto next = kit::sceneOf(engine::make<kit::BaseLayer>());
  auto layer = engine::make<kit::LoadingLayer>([&](int c, bool s) {
    code = c, skip = s;
    return next;
  });
  Director::instance().replaceScene(kit::LoadingLayer::sceneWith(layer, 7, false));
  // The opener has not been called 0.15 s after the entry and has been called by 0.3 s, so the
  // wait ends between the two.
  step(0.15f);
  EXPECT_EQ(code, -1);
  step(0.15f);
  EXPECT_EQ(code, 7);
  EXPECT_FALSE(skip);
  // One more frame gives the director time to make the returned scene the running one.
  step(0.05f);
  EXPECT_EQ(Director::instance().getRunningScene(), next.get());
}

// The scene the home step opens: the switch that goes back to the shelf the child came from.
bool isBackToShelf(engine::Scene* scene) {
  // Just the first child is looked at. No scene, or a scene without children, counts as not being
  // back at the shelf.
  if (!scene || scene->getChildren().empty()) return false;
  return dynamic_cast<VSceneSwitchLayer*>(scene->getChildren()[0].get()) != nullptr;
}

TEST_F(Kit, AnEntryWhoseFirstScreenCannotBeBuiltGoesBackToTheShelf) {
  // A first screen whose pictures are gone comes back as nothing, or as a scene with no screen in it.
  // Either goes back to the shelf and names the content that could not open, for its packs to come
  // again; a screen that is built opens and names nothing.
  auto* store = VDataStore::instance();
  // This name has to be set before the layer opens anything, as it is the one expected in
  // unopenedContent after a failure.
  store->setSelectedGameName("ETA_BIG1");
  enum Built { kNothing, kNoScreen, kScreen };
  for (Built built : {kNothing, kNoScreen, kScreen}) {
    // Emptied in each round, or the name left by a failed round would still be there when the good
    // one is checked.
    store->unopenedContent.clear();
    auto layer = engine::make<kit::LoadingLayer>([built](int, bool) -> engine::Ptr<engine::Scene> {
      if (built == kNothing) return nullptr;
      auto next = engine::Scene::create();
      // The two scenes differ in this child alone: without it the scene exists but has no screen,
      // which has to count as a failure too.
      if (built == kScreen) next->addChild(engine::make<kit::BaseLayer>());
      return next;
    });
    Director::instance().replaceScene(kit::LoadingLayer::sceneWith(layer, 3, false));
    // Long enough for the wait, which is over within 0.3 s of the entry, and for the change of
    // scene after it.
    step(0.4f);
    EXPECT_EQ(isBackToShelf(Director::instance().getRunningScene()), built != kScreen) << built;
    EXPECT_EQ(store->unopenedContent, built == kScreen ? "" : "ETA_BIG1") << built;
  }
  store->unopenedContent.clear();
  // The store's loading layer takes an opener without arguments. One that returns null must end in
  // the same place, with the same name noted.
  Director::instance().replaceScene(kit::StoreLoadingLayer::sceneWith([] { return nullptr; }, 0.4f, 0.5f));
  step(0.6f);
  EXPECT_TRUE(isBackToShelf(Director::instance().getRunningScene()));
  EXPECT_EQ(store->unopenedContent, "ETA_BIG1");
}

// A screen that counts what it runs and loads, to see what a leave stops and what a failed one restores.
struct Leaving : kit::BaseLayer {
  // Plain counters, read from outside by the tests: sound loads asked for, the single delayed
  // step, and the repeating tick.
  int loads = 0, steps = 0, ticks = 0;
  void _preLoadSounds() override { ++loads; }
  void onEnter() override {
    BaseLayer::onEnter();
    // Due 0.3 s after the entry. The leave that succeeds begins about 0.15 s in, so this step is
    // still waiting then, and a count of zero afterwards means that it was cancelled.
    after(0.3f, [this] { ++steps; });
    // The repeating kind of timer, every 0.1 s, since a leave has to stop both kinds.
    schedule([this](float) { ++ticks; }, "tick", 0.1f);
  }
};

TEST_F(Kit, ALeaveStopsTheScreenAtOnceAndAFailedOneLeavesItUsable) {
  auto screen = engine::make<Leaving>();
  scene->addChild(screen);
  step(0.05f);
  // The next screen could not be built: nothing is replaced, the press is over, the sounds come back.
  screen->isEntering = false;
  // The press is really taken here, so that the cleared isButtonBusy further down is the work of
  // the failed leave.
  ASSERT_TRUE(screen->beginPress());
  EXPECT_FALSE(screen->leaveFor(nullptr, 0.2f));
  // A scene with no screen in it is refused just as null is, although the scene itself exists.
  EXPECT_FALSE(screen->leaveFor(engine::Scene::create(), 0.2f));
  EXPECT_EQ(Director::instance().getRunningScene(), scene.get());
  EXPECT_FALSE(screen->isButtonBusy);
  EXPECT_EQ(screen->loads, 2);
  step(0.1f);
  EXPECT_GT(screen->ticks, 0);  // it still runs

  // Through a fade the screen stays in sight a moment longer, but no step of it runs any more.
  auto next = kit::sceneOf(engine::make<kit::BaseLayer>());
  // The screen has ticked by now, so the count is noted and compared after the fade; any tick
  // during it would show as a difference.
  int ticks = screen->ticks;
  EXPECT_TRUE(screen->leaveFor(next, 1.0f));
  // 0.6 s falls inside the fade of 1 s. The second 0.6 s makes 1.2 s in all, which is past its
  // end.
  step(0.6f);
  EXPECT_NE(Director::instance().getRunningScene(), next.get());  // still fading
  EXPECT_EQ(screen->steps, 0);
  EXPECT_EQ(screen->ticks, ticks);
  step(0.6f);
  EXPECT_EQ(Director::instance().getRunningScene(), next.get());
}

TEST_F(Kit, AStoppedScreenWhoseNextScreenCannotBeBuiltGoesBackToTheShelf) {
  auto screen = engine::make<Leaving>();
  scene->addChild(screen);
  step(0.05f);
  screen->stopRunning();  // as a pause dialog's yes does before its short wait
  EXPECT_TRUE(screen->hasStopped());
  // The answer is false, as for a screen still running, but one that has been stopped does not
  // stay: a frame later the shelf is there instead.
  EXPECT_FALSE(screen->leaveFor(nullptr, 0.2f));
  step(0.05f);
  EXPECT_TRUE(isBackToShelf(Director::instance().getRunningScene()));
}

struct Answers : kit::PauseDelegate {
  // Counts and not flags, so that an answer reported twice is noticed.
  int cancel = 0, leave = 0;
  void dismissPauseWithCancel() override { ++cancel; }
  void dismissPauseWithReturn() override { ++leave; }
};

TEST_F(Kit, ThePauseDialogReportsOneAnswerAndSwallowsOtherTaps) {
  std::string sheet = picture("dialog.png", 560, 280);
  auto screen = engine::Layer::create();
  int below = 0;
  auto listener = std::make_shared<engine::TouchOneByOneListener>();
  // The comma counts the touch and then returns true, which claims it. The listener is tied to the
  // screen, so a dialog drawn above it is asked first.
  listener->onTouchBegan = [&](engine::Touch&) { return ++below, true; };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, screen.get());
  scene->addChild(screen);
  Vec2 centre{160, 284};
  // Two ways to cancel: the no button at (160, 234) and the close button at (275, 384).
  for (bool viaNo : {true, false}) {
    // Declared before the dialog, which is given its address, so it outlives the test's hold on
    // the dialog in each round.
    Answers answers;
    // The second tap of a round comes after the dialog has gone and may reach the screen, so the
    // count starts again from zero.
    below = 0;
    auto dialog =
        kit::PauseLayer::createWith<kit::PauseLayer>(&answers, kit::pause_layouts::kStandard, sheet);
    ASSERT_TRUE(dialog);
    screen->addChild(dialog, 10000);
    dialog->isEntering = true;  // as while an enter transition still runs
    // This lands on the no button but must be ignored, as the dialog is still entering.
    tap(centre + Vec2{0, -50});
    EXPECT_EQ(answers.cancel, 0);
    dialog->onEnterTransitionDidFinish();
    tap({10, 10});  // outside every button: reaches nothing below
    EXPECT_EQ(below, 0);
    tap(centre + (viaNo ? Vec2{0, -50} : Vec2{115, 100}));
    // The yes button's place, tapped after the answer was given. It must add no second answer, so
    // leave stays at zero.
    tap(centre + Vec2{0, 20});
    EXPECT_EQ(answers.cancel, 1);
    EXPECT_EQ(answers.leave, 0);
    // The dialog has taken itself off the screen; the test's own pointer keeps it alive to be
    // asked.
    EXPECT_EQ(dialog->getParent(), nullptr);
  }
  Answers answers;
  auto dialog = kit::PauseLayer::createWith<kit::PauseLayer>(&answers, kit::pause_layouts::kStandard, sheet);
  screen->addChild(dialog, 10000);
  dialog->onEnterTransitionDidFinish();
  tap(centre + Vec2{0, 20});
  EXPECT_EQ(answers.leave, 1);
  EXPECT_EQ(dialog->getParent(), nullptr);
  // A dialog whose sheet is missing is not made, so the screen is never left paused under nothing.
  EXPECT_FALSE(kit::PauseLayer::createWith<kit::PauseLayer>(&answers, kit::pause_layouts::kStandard,
                                                            (dir() / "nope.png").string()));
  engine::clearMissingAssets();
}

// The thin dialog's full-size item lies under its buttons: it takes the taps that miss them, and the
// buttons still answer above it.
TEST_F(Kit, TheThinPauseDialogsButtonsAnswerAboveItsFullSizeCover) {
  std::string sheet = picture("thin_dialog.png", 560, 280);
  auto screen = engine::Layer::create();
  int below = 0;
  auto listener = std::make_shared<engine::TouchOneByOneListener>();
  listener->onTouchBegan = [&](engine::Touch&) { return ++below, true; };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, screen.get());
  scene->addChild(screen);
  Vec2 centre{160, 284};
  for (Vec2 button : {Vec2{115, 100}, Vec2{0, -50}}) {  // close, then no
    Answers answers;
    below = 0;
    auto dialog =
        kit::ThinPauseLayer::createWith<kit::ThinPauseLayer>(&answers, kit::pause_layouts::kStacked, sheet);
    ASSERT_TRUE(dialog);
    screen->addChild(dialog, 10000);
    dialog->onEnterTransitionDidFinish();
    // A corner away from the buttons: the cover takes the tap, so it neither reaches the screen
    // below nor counts as an answer.
    tap({10, 10});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(answers.cancel, 0);
    tap(centre + button);
    EXPECT_EQ(answers.cancel, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
  }
  Answers answers;
  auto dialog =
      kit::ThinPauseLayer::createWith<kit::ThinPauseLayer>(&answers, kit::pause_layouts::kStacked, sheet);
  screen->addChild(dialog, 10000);
  dialog->onEnterTransitionDidFinish();
  tap(centre + Vec2{0, 20});
  // The dialog is still on the screen, so this second tap can reach it; the count of one shows
  // that a given answer is not repeated.
  tap(centre + Vec2{0, 20});
  EXPECT_EQ(answers.leave, 1);
  EXPECT_EQ(dialog->getParent(), screen.get());  // yes leaves it for the screen that goes
}

struct Game {
  // The word that a number is added to for a pack's folder: EEK and 3 give EEK3. The other two are
  // whole folders, used without a number.
  static constexpr const char* kWord = "EEK";
  static constexpr const char* kImages = "EEK/images/";
  static constexpr const char* kSounds = "EEK/sounds/";
};

TEST_F(Kit, PathsLieUnderTheDownloadedRootWithOneSlash) {
  bridge::TableTransport table;
  // Stands in for the Java side. The signature means no arguments and a String back, and the
  // answer puts the caches folder inside the test's own.
  table.set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
            [](auto) { return bridge::Reply{(dir() / "Caches").string()}; });
  bridge::setTransport(&table);
  std::string root = kit::downloadedRoot();
  EXPECT_EQ(root, (dir() / "Caches" / "apps_resource").string());
  using P = kit::PackPaths<Game>;
  // Root, word with number, folder and file are joined in that order. Zero and negative numbers
  // are written out as they are, giving EEK0 and EEK-2.
  EXPECT_EQ(P::getResourcesPathByDownload("sounds/", 3, "a.mp3"), root + "/EEK3/sounds/a.mp3");
  EXPECT_EQ(P::getResourcesPathByDownload("images/", 0, "b.png"), root + "/EEK0/images/b.png");
  EXPECT_EQ(P::getResourcesPathByDownload("images/", -2, "b.png"), root + "/EEK-2/images/b.png");
  EXPECT_EQ(P::getCommonResourcesPathByDownload("EEK/images/", "c.png"), root + "/EEK/images/c.png");
  // A local path has the same shape but starts at the pack's folder, without the downloaded root.
  EXPECT_EQ(P::getResourcesPathByLocal("images/", 5, "d.png"), "EEK5/images/d.png");
  EXPECT_EQ(P::commonImage("c.png"), root + "/EEK/images/c.png");
  EXPECT_EQ(P::commonSound("a.mp3"), root + "/EEK/sounds/a.mp3");
  using F = kit::FlatPaths<Game>;
  // The flat form takes the folder as given, with no number, and it need not be the game's own:
  // ETA here, while Game says EEK.
  EXPECT_EQ(F::getResourcesPathByDownload("ETA/images/", "e.png"), root + "/ETA/images/e.png");
  EXPECT_EQ(F::image("e.png"), root + "/EEK/images/e.png");
  EXPECT_EQ(F::sound("f.mp3"), root + "/EEK/sounds/f.mp3");
  // The table is a local of this test, so the transport must stop pointing at it before it goes.
  // The checks above do not end the test early, so this line is reached even when one of them
  // fails.
  bridge::setTransport(nullptr);
}

// A sound manager that writes down what it is asked.
struct SoundLog {
  static SoundLog* instance() {
    static SoundLog log;
    return &log;
  }
  void preloadBackgroundMusic(std::string path) { calls.push_back("load theme " + path); }
  void playBackgroundMusic(std::string path, bool loop) {
    // The ending is added just for a looped theme, so the expected text also checks the flag.
    calls.push_back("play theme " + path + (loop ? " looped" : ""));
  }
  void stopBackgroundMusic() { calls.push_back("stop theme"); }
  void preloadEffect(std::string path) { calls.push_back("load " + path); }
  void unloadEffect(std::string path) { calls.push_back("free " + path); }
  void stopAllEffects() { calls.push_back("stop effects"); }
  // Kept in the order of the calls, so comparing the whole list checks the sequence as well as the
  // contents.
  std::vector<std::string> calls;
};

// Outside the test because the set's functions capture nothing; it is read at each call, so one
// constant set follows both rounds.
bool musicSwitch = true;

TEST_F(Kit, ASoundSetLeavesTheThemeAloneWhileTheMusicIsOff) {
  static constexpr std::array effects{"a.mp3", "b.mp3"};
  constexpr kit::SoundSet<SoundLog> set{
      "theme.mp3", effects, [](const std::string& file) { return "s/" + file; }, [] { return musicSwitch; }};
  using Calls = std::vector<std::string>;
  // All effects are stopped first and then freed one by one, in the order of the array.
  const Calls effectsFreed{"stop effects", "free s/a.mp3", "free s/b.mp3"};
  auto& log = SoundLog::instance()->calls;
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "music on" : "music off");
    musicSwitch = on;
    log.clear();
    set.preload();
    set.playTheme();
    set.stopTheme();
    // With the music off none of the three theme calls may reach the manager, not even the stop.
    Calls played{"load s/a.mp3", "load s/b.mp3"};
    if (on)
      played = {"load theme s/theme.mp3", "load s/a.mp3", "load s/b.mp3", "play theme s/theme.mp3 looped",
                "stop theme"};
    EXPECT_EQ(log, played);
    log.clear();
    set.unload();  // the theme stops before the effects
    Calls unloaded = effectsFreed;
    if (on) unloaded.insert(unloaded.begin(), "stop theme");
    EXPECT_EQ(log, unloaded);
    log.clear();
    // Freeing the effects alone gives the same list in both rounds: the theme is not stopped even
    // with the music on.
    set.unloadEffects();
    EXPECT_EQ(log, effectsFreed);
  }
  // Set back because the switch outlives this test.
  musicSwitch = true;
}

}  // namespace
