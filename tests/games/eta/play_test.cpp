// Letters traced by touch alone on a stepped clock, over the built pack: all 52 letters to their
// reward, a stroke that strays or is cancelled rolled back, the seven contents opened, the settings,
// selection, help and pause screens, and home and the back key. Screens are kept as screenshots at a
// phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <filesystem>
#include <fstream>

#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/scene_switch.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/table_transport.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "engine/zip.hpp"
#include "games/eta/help_screen.hpp"
#include "games/eta/select_screen.hpp"
#include "games/eta/title_screen.hpp"
#include "games/eta/trace_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

namespace {

struct Frame {
  int width, height;
  float designW, designH;
  Vec2 touchDiff;  // where the 320 by 480 design area lies in the visible area
};
constexpr Frame kPhone{720, 1280, 320, 568, {0, 44}};
constexpr Frame kTablet{1536, 2048, 360, 480, {20, 0}};

fs::path root() {
  static fs::path dir = game_test::root("eta");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

class Play : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() {
    transport_ = new bridge::TableTransport();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    bridge::setTransport(transport_);
    packReady_ = unpack("ETA");
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packReady_) << "the letter-tracing pack is built by tools/content/build.sh";
    frame_ = GetParam();
    Director::reset();
    device_ = engine::sdl::Device::offscreen(frame_.width, frame_.height);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(frame_.width), float(frame_.height)});
    d.setDesignResolutionSize(frame_.designW, frame_.designH, engine::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    VDataStore::instance()->setTouchDiff(frame_.touchDiff);
    engine::clearMissingAssets();
    engine::seedRandom(2024);
    ETADataStore::purgeInstance();
  }
  void TearDown() override {
    ETASoundManager::purgeInstance();
    Director::reset();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void step() { Director::instance().step(kStep); }
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) step();
  }
  template <class T>
  T* until(float limit = 10) {
    for (float t = 0; t < limit; t += kStep) {
      auto* scene = Director::instance().getRunningScene();
      if (scene && !dynamic_cast<engine::TransitionScene*>(scene))
        if (auto* screen = find<T>(scene)) return screen;
      step();
    }
    return nullptr;
  }
  bool waitFor(const std::function<bool()>& done, float limit = 15) {
    for (float t = 0; t < limit; t += kStep) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void touch(TouchPhase phase, Vec2 p, int finger = 1) {
    Director::instance().eventDispatcher().dispatchTouch(phase, finger, p);
    step();
  }
  // A tap of its own finger, so that it may come while another finger traces.
  void tap(Vec2 p) {
    touch(TouchPhase::Began, p, 2);
    touch(TouchPhase::Ended, p, 2);
  }
  Vec2 size() const {
    return {Director::instance().getVisibleSize().width, Director::instance().getVisibleSize().height};
  }
  void shot(const std::string& name) {
    Director::instance().drawScene();
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(device_->readPixels(), (dir / (name + ".png")).string()));
  }
  // The screen stands at the origin, so a star's place in its batch is where the finger goes.
  static Vec2 at(const _eta_mj_Star* star) { return star->getPosition(); }

  // Traces every stroke of the open letter from its first star over each of its stars.
  void traceLetter(ETAMojiLayer* screen) {
    ASSERT_TRUE(waitFor([&] { return !screen->trace().locked() && !screen->strokeStars().empty(); }))
        << "letter " << screen->mojiCode() << " never offered its guide " << screen->isPreviewing() << " "
        << screen->strokeStars().size() << screen->trace().locked();
    auto strokes = screen->strokeStars().size();
    for (std::size_t s = 0; s < strokes; ++s) {
      ASSERT_TRUE(waitFor([&] { return !screen->trace().locked() && screen->trace().stroke() == int(s); }))
          << "letter " << screen->mojiCode() << " stroke " << s;
      const auto& stars = screen->strokeStars()[s];
      touch(TouchPhase::Began, at(stars[0]));
      for (std::size_t p = 1; p < stars.size(); ++p) touch(TouchPhase::Moved, at(stars[p]));
      ASSERT_TRUE(screen->trace().strokeDone()) << "letter " << screen->mojiCode() << " stroke " << s;
      touch(TouchPhase::Ended, at(stars.back()));
    }
    EXPECT_TRUE(screen->trace().letterDone());
  }
  ETAMojiLayer* openLetter(int code, int mode = ETAMojiLayer::kChosenLetter) {
    Director::instance().replaceScene(ETAMojiLayer::sceneWith(mode, 0, code >= 26, code));
    step();  // the replacement takes effect on the next step
    return until<ETAMojiLayer>();
  }
  bool rewarded(ETAMojiLayer* screen) {
    return waitFor([&] { return screen->isResultShown; }, 10);
  }

  static constexpr float kStep = 1.0f / 20;
  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packReady_ = false;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Play, EveryLetterIsTracedToItsReward) {
  Director::instance().runWithScene(engine::Scene::create());
  // The first letter with its demonstration, the rest straight from the guide.
  auto* screen = openLetter(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitFor([&] { return screen->isPreviewing(); }, 2));
  wait(1.0f);
  shot("demonstration");
  traceLetter(screen);
  wait(0.3f);
  shot("traced");
  ASSERT_TRUE(rewarded(screen)) << screen->trace().letterDone() << screen->isButtonBusy;
  shot("reward");
  ETADataStore::instance()->setIsDispOtehon(false);
  for (int code = 1; code < eta::kLetters; ++code) {
    screen = openLetter(code);
    ASSERT_NE(screen, nullptr) << code;
    EXPECT_FALSE(screen->isPreviewing());
    if (code == 12) {
      ASSERT_TRUE(waitFor([&] { return !screen->trace().locked(); }, 2));
      shot("guide_M");
    }
    traceLetter(screen);
    ASSERT_TRUE(rewarded(screen)) << code;
    EXPECT_EQ(screen->wordSoundName(), ETASetting::getQuestionDef(code)->getSoundFileName());
  }
}

TEST_P(Play, AStrayedOrCancelledStrokeDimsAgainAndStaysStill) {
  Director::instance().runWithScene(engine::Scene::create());
  ETADataStore::instance()->setIsDispOtehon(false);
  auto* screen = openLetter(2);  // C: one long stroke
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitFor([&] { return !screen->trace().locked(); }, 3));
  const auto& stars = screen->strokeStars()[0];
  touch(TouchPhase::Began, at(stars[0]) + Vec2{60, 0});  // beside the star: nothing
  touch(TouchPhase::Moved, at(stars[0]));
  EXPECT_FALSE(screen->trace().tracing());
  touch(TouchPhase::Ended, at(stars[0]));
  for (int attempt = 0; attempt < 2; ++attempt) {
    touch(TouchPhase::Began, at(stars[0]));
    touch(TouchPhase::Moved, at(stars[1]));
    touch(TouchPhase::Moved, at(stars[2]));
    EXPECT_EQ(screen->trace().point(), 3);
    EXPECT_EQ(stars[1]->getOpacity(), 255);
    touch(TouchPhase::Moved, at(stars[2]) + Vec2{0, -120});  // strays off the letter
    if (attempt == 0) {
      shot("strayed");
      touch(TouchPhase::Ended, at(stars[2]) + Vec2{0, -120});
    } else {
      touch(TouchPhase::Cancelled, at(stars[2]) + Vec2{0, -120});
    }
    EXPECT_EQ(screen->trace().point(), 0);
    EXPECT_FALSE(screen->trace().tracing());
    wait(6.5f);  // longer than any twinkle's wait: nothing of the stroke lights up again
    for (std::size_t p = 0; p < stars.size(); ++p) {
      if (p > 0) {
        EXPECT_EQ(stars[p]->getOpacity(), 64) << p;
      }
      EXPECT_EQ(stars[p]->getActionByTag(_eta_mj_Star::kTwinkleTag), nullptr) << p;
      EXPECT_EQ(stars[p]->getRotation(), 0) << p;
      for (auto* small : screen->linkStars()[0][p]) EXPECT_EQ(small->getOpacity(), 64);
    }
    EXPECT_NE(stars[0]->getActionByTag(_eta_mj_Star::kBlinkTag), nullptr);  // the start still blinks
  }
  shot("rolled_back");
  traceLetter(screen);
  EXPECT_TRUE(rewarded(screen));
}

TEST_P(Play, FromTheTitleThroughSettingsSelectionRewardAndResultMenu) {
  Director::instance().runWithScene(ETALoadingLayer::sceneWith(0, false));
  auto* title = until<ETATitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  Vec2 s = size();
  wait(3.4f);
  shot("title_opening");
  tap({s.x / 2 + 3, 155});  // before the menu: nothing
  EXPECT_TRUE(title->isEntering);
  wait(2.5f);
  EXPECT_FALSE(title->isEntering);
  wait(0.8f);  // the menu's fade, so that the picture is the one a child looks at
  shot("title");
  tap({s.x - 32, 32});  // settings
  auto* dialog = find<ETASettingDialogLayer>(title);
  ASSERT_NE(dialog, nullptr);
  step();
  shot("settings");
  tap({s.x / 2, s.y / 2 - 6});  // the guide off
  EXPECT_FALSE(ETADataStore::instance()->getIsDispOtehon());
  EXPECT_TRUE(dialog->guideOn()->isVisible());
  tap({s.x / 2, s.y / 2 - 76});  // the music off, then on again at once
  tap({s.x / 2, s.y / 2 - 76});
  EXPECT_TRUE(ETADataStore::instance()->getIsPlayBGMOn());
  tap({20, 20});  // the dimmed area: nothing reaches the title
  EXPECT_TRUE(title->isButtonBusy);
  tap({s.x / 2 + 121, s.y / 2 + 115});  // close
  EXPECT_EQ(find<ETASettingDialogLayer>(title), nullptr);
  EXPECT_FALSE(title->isButtonBusy);

  tap({80, s.y - 19});  // help
  auto* help = until<ETAOuchiLayer>();
  ASSERT_NE(help, nullptr);
  shot("help");
  tap({20, s.y - 20});
  title = until<ETATitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  EXPECT_FALSE(title->isEntering);  // back without the opening

  tap({s.x / 2 + 3, 155});  // select
  auto* select = until<ETASelectLayer>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->isSmall(), 0);
  shot("select_capitals");
  tap({s.x / 2 + 68, s.y - 43});  // the tab: small letters
  wait(0.3f);
  select = until<ETASelectLayer>();
  ASSERT_NE(select, nullptr);
  wait(0.1f);
  ASSERT_EQ(select->isSmall(), 1);
  shot("select_small");
  auto* k = select->letterButton(36);
  ASSERT_NE(k, nullptr);
  tap(k->getPosition());
  auto* screen = until<ETAMojiLayer>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mojiCode(), 36);
  EXPECT_EQ(screen->isSmall(), 1);

  // Pause halfway through a stroke, then go on where it stood.
  ASSERT_TRUE(waitFor([&] { return !screen->trace().locked(); }, 3));
  const auto& stars = screen->strokeStars()[0];
  touch(TouchPhase::Began, at(stars[0]));
  touch(TouchPhase::Moved, at(stars[1]));
  tap({25, 25});
  ASSERT_NE(find<ETAPauseLayer>(screen), nullptr);
  wait(1.0f);
  shot("pause");
  tap({s.x / 2, s.y / 2 - 50});  // no
  EXPECT_EQ(find<ETAPauseLayer>(screen), nullptr);
  EXPECT_TRUE(screen->trace().tracing());
  EXPECT_EQ(screen->trace().point(), 2);
  for (std::size_t p = 2; p < stars.size(); ++p) touch(TouchPhase::Moved, at(stars[p]));
  touch(TouchPhase::Ended, at(stars.back()));
  for (std::size_t stroke = 1; stroke < screen->strokeStars().size(); ++stroke) {
    ASSERT_TRUE(waitFor([&] { return !screen->trace().locked(); }, 3));
    const auto& more = screen->strokeStars()[stroke];
    touch(TouchPhase::Began, at(more[0]));
    for (std::size_t p = 1; p < more.size(); ++p) touch(TouchPhase::Moved, at(more[p]));
    touch(TouchPhase::Ended, at(more.back()));
  }
  EXPECT_TRUE(screen->trace().letterDone());
  ASSERT_TRUE(rewarded(screen));
  auto* picture = screen->constellation();
  ASSERT_NE(picture, nullptr);
  shot("result");
  tap(s * 0.5f + Vec2{0, 60});    // the picture speaks the word again
  tap(s * 0.5f + Vec2{0, -115});  // its strip speaks the letter
  tap({s.x / 2, s.y / 2 - 192});  // next
  tap({s.x / 2, s.y / 2 - 192});  // only once
  wait(0.8f);
  EXPECT_FALSE(screen->isResultShown);
  EXPECT_FALSE(screen->btnNext()->isVisible());
  EXPECT_EQ(screen->btnRetry()->getPosition().y, s.y / 2 + 78);
  wait(1.0f);
  shot("choices_meteor");
  tap({s.x / 2, s.y / 2 - 1});  // other word: back to the selection of the same case
  select = until<ETASelectLayer>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->isSmall(), 1);
  EXPECT_EQ(select->level(), 0);
}

TEST_P(Play, RandomLetterRetriesItselfAndThePauseReturnsToTheTitle) {
  Director::instance().runWithScene(ETATitleCreditLayer::sceneWith(2, true));
  auto* title = until<ETATitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  Vec2 s = size();
  tap({s.x / 2 + 3, 81});  // random
  auto* screen = until<ETAMojiLayer>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mode(), ETAMojiLayer::kRandomLetter);
  int code = screen->mojiCode();
  EXPECT_GE(code, 9);
  EXPECT_LE(code, 17);
  ETADataStore::instance()->setIsDispOtehon(false);
  wait(8.0f);  // the demonstration of this letter
  traceLetter(screen);
  ASSERT_TRUE(rewarded(screen));
  EXPECT_EQ(screen->cornerPanel()->getOpacity(), 0);  // no empty frame is left where the picture was
  tap({s.x / 2, s.y / 2 - 192});
  wait(0.8f);
  tap({s.x / 2, s.y / 2 + 78});  // retry: the same letter again
  screen = until<ETAMojiLayer>();
  wait(0.3f);
  screen = until<ETAMojiLayer>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->mojiCode(), code);
  wait(1.0f);
  tap({25, 25});
  tap({s.x / 2, s.y / 2 + 20});  // yes
  title = until<ETATitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->level(), 2);
  wait(0.3f);
  EXPECT_FALSE(title->isEntering);
}

TEST_P(Play, HomeAndTheBackKeyLeaveNothingRunning) {
  Director::instance().runWithScene(ETATitleCreditLayer::sceneWith(0, true));
  ASSERT_NE(until<ETATitleCreditLayer>(), nullptr);
  wait(0.3f);
  tap({32, 32});  // home from the title
  wait(0.5f);
  EXPECT_NE(find<VSceneSwitchLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(ETASoundManager::hasInstance());

  // Home from the result menu, while a meteor flies.
  auto* screen = openLetter(8);
  ASSERT_NE(screen, nullptr);
  ETADataStore::instance()->setIsDispOtehon(false);
  wait(8.0f);
  traceLetter(screen);
  ASSERT_TRUE(rewarded(screen));
  Vec2 s = size();
  tap({s.x / 2, s.y / 2 - 192});
  wait(1.0f);
  tap({32, 32});
  wait(0.3f);
  EXPECT_NE(find<VSceneSwitchLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_EQ(find<ETAMojiLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(ETASoundManager::hasInstance());
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());

  // The device back key in the middle of a stroke: the answer "yes" stops the game and opens the menu.
  screen = openLetter(30);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(waitFor([&] { return !screen->trace().locked(); }, 3));
  touch(TouchPhase::Began, at(screen->strokeStars()[0][0]));
  auto* keys = VDataStore::instance()->backKeyObject.get();
  keys->backKeyCallback();
  keys->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 0);
  wait(0.5f);
  EXPECT_EQ(find<ETAMojiLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
}

TEST_P(Play, EachOfTheSevenContentCodesOpensTheTitleOfItsLevel) {
  app::screens().loading.eta = [](int level, bool skip) { return ETALoadingLayer::sceneWith(level, skip); };
  Director::instance().runWithScene(engine::Scene::create());
  int level = 0;
  for (const char* code :
       {"ETA", "ETA_BIG1", "ETA_BIG2", "ETA_BIG3", "ETA_SMALL1", "ETA_SMALL2", "ETA_SMALL3"}) {
    auto launch = app::contentLaunchFor(code);
    ASSERT_TRUE(launch) << code;
    Director::instance().replaceScene(app::makeLoadingScene(*launch));
    step();
    auto* title = until<ETATitleCreditLayer>();
    ASSERT_NE(title, nullptr) << code;
    EXPECT_EQ(title->level(), level) << code;
    wait(6.0f);  // the whole opening
    EXPECT_FALSE(title->isEntering) << code;
    if (level == 4) wait(0.8f);  // and the menu's fade, for the picture
    if (level == 4) shot("title_small1");
    ++level;
  }
}

TEST_P(Play, AMissingPictureIsRecordedAndNeverShownEmpty) {
  fs::path images = root() / "Caches" / "apps_resource" / "ETA" / "images";
  auto hide = [&](const char* file) { fs::rename(images / file, images / (std::string(file) + ".away")); };
  auto restore = [&](const char* file) { fs::rename(images / (std::string(file) + ".away"), images / file); };
  Director::instance().runWithScene(engine::Scene::create());
  hide("eta_tc_title.png");
  EXPECT_EQ(ETATitleCreditLayer::sceneWith(0, true), nullptr);
  EXPECT_EQ(ETAMojiLayer::sceneWith(0, 0, 0, 3), nullptr);
  restore("eta_tc_title.png");
  hide("eta_sl_items.png");
  EXPECT_EQ(ETASelectLayer::sceneWith(0, 0), nullptr);
  restore("eta_sl_items.png");
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();

  // Without its word picture a letter is still traced, spoken and rewarded with the menu.
  hide("eta_mj_seiza_big_dog.png");
  ETADataStore::instance()->setIsDispOtehon(false);
  auto* screen = openLetter(3);
  ASSERT_NE(screen, nullptr);
  traceLetter(screen);
  EXPECT_TRUE(rewarded(screen));
  EXPECT_EQ(screen->constellation(), nullptr);
  EXPECT_TRUE(screen->resultMenu()->isVisible());
  restore("eta_mj_seiza_big_dog.png");
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
}

// A screen that cannot be built is never shown: the entry goes back to the shelf, a screen whose next
// screen is missing takes presses again with its sounds loaded, and a stopped one goes to the shelf.
TEST_P(Play, AScreenThatCannotBeBuiltLeavesTheOneBeforeItUsable) {
  fs::path images = root() / "Caches" / "apps_resource" / "ETA" / "images";
  auto hide = [&](const char* file) { fs::rename(images / file, images / (std::string(file) + ".away")); };
  auto restore = [&](const char* file) { fs::rename(images / (std::string(file) + ".away"), images / file); };
  auto shelf = [] { return find<VSceneSwitchLayer>(Director::instance().getRunningScene()) != nullptr; };
  auto click = ETAUtil::sound("eta_buttonclick.mp3");

  hide("eta_tc_title.png");
  Director::instance().runWithScene(ETALoadingLayer::sceneWith(0, false));
  EXPECT_TRUE(waitFor(shelf, 1));
  restore("eta_tc_title.png");

  Director::instance().replaceScene(ETATitleCreditLayer::sceneWith(0, true));
  auto* title = until<ETATitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  Vec2 s = size();
  hide("eta_sl_items.png");
  tap({s.x / 2 + 3, 155});  // the letters
  wait(0.5f);
  EXPECT_EQ(until<ETATitleCreditLayer>(), title);
  EXPECT_FALSE(title->isButtonBusy);
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(click));
  restore("eta_sl_items.png");
  tap({s.x / 2 + 3, 155});
  auto* select = until<ETASelectLayer>();
  ASSERT_NE(select, nullptr);

  // The case tab on the selection: covered for the switch, and back when the switch cannot be made.
  wait(0.6f);
  hide("eta_sl_items.png");
  tap({s.x / 2 + 68, s.y - 43});
  wait(0.5f);
  EXPECT_EQ(until<ETASelectLayer>(), select);
  EXPECT_FALSE(select->isButtonBusy);
  EXPECT_TRUE(select->tabMenu()->isVisible());
  EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());

  // From the pause dialog's yes the letter has stopped already: without its selection it goes home.
  restore("eta_sl_items.png");
  auto* screen = openLetter(4);
  ASSERT_NE(screen, nullptr);
  wait(1.0f);
  tap({25, 25});
  wait(0.1f);
  hide("eta_sl_items.png");
  tap({s.x / 2, s.y / 2 + 20});  // yes
  EXPECT_TRUE(waitFor(shelf, 1));
  restore("eta_sl_items.png");
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
}

INSTANTIATE_TEST_SUITE_P(Frames, Play, ::testing::Values(kPhone, kTablet), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST(Entry, ACodeThatIsNoLetterOpensNoTracing) {
  for (int code : {52, -1, 100}) EXPECT_EQ(ETAMojiLayer::sceneWith(0, 0, 0, code), nullptr);
}

}  // namespace
