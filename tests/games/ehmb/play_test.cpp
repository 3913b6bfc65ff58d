// Whole games played by touch alone on a stepped clock, over the built pack: the title's menus to
// every range and its clear show, the blow heard from a WAV file (and silence not heard), the settings
// panel, the parents' page, the pause dialog, home and the back key. Each screen is drawn as a child
// sees it and kept as a screenshot, at a phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/scene_switch.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/table_transport.hpp"
#include "desktop/recorder.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/log.hpp"
#include "engine/particle_presets.hpp"
#include "engine/particles.hpp"
#include "engine/random.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sdl/device.hpp"
#include "engine/texture.hpp"
#include "engine/zip.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/parents_page.hpp"
#include "games/ehmb/title_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

struct Frame {
  int width, height;
  float designW, designH;
  Vec2 touchDiff;  // where the 320x480 design area lies in the visible screen
};
constexpr Frame kPhone{720, 1280, 320, 568, {0, 44}};
constexpr Frame kTablet{1536, 2048, 360, 480, {20, 0}};

fs::path root() {
  static fs::path dir = game_test::root("ehmb");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

// A WAV file of `quiet` seconds of room noise followed by `loud` seconds of blowing.
fs::path blowFile(const std::string& name, float quiet, float loud) {
  std::vector<std::int16_t> samples;
  engine::seedRandom(5);
  for (int i = 0; i < int(quiet * 8000); ++i) samples.push_back(std::int16_t(engine::randomInt(-60, 60)));
  for (int i = 0; i < int(loud * 8000); ++i)
    samples.push_back(std::int16_t(engine::randomInt(-12000, 12000)));
  fs::path file = root() / name;
  fs::create_directories(root());
  EXPECT_TRUE(desktop::writeWavMono8k(file, samples));
  return file;
}

class Play : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() { packsReady_ = unpack("EHMB"); }
  static void TearDownTestSuite() { fs::remove_all(root()); }

  void SetUp() override {
    ASSERT_TRUE(packsReady_) << "the bubble game's pack is built by tools/content/build.sh";
    transport_ = std::make_unique<bridge::TableTransport>();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    transport_->set(bridge::kDeviceBridge, "shortVibrate", "()I", [this](auto) {
      ++vibrations_;
      return bridge::Reply{};
    });
    const char* N = bridge::kNoiseManager;
    transport_->set(N, "recordStart", "()V", [this](auto) {
      recorder_.start();
      return bridge::Reply{};
    });
    transport_->set(N, "recordStop", "()V", [this](auto) {
      recorder_.stop();
      return bridge::Reply{};
    });
    transport_->set(N, "recordEnd", "()V", [this](auto) {
      recorder_.end();
      return bridge::Reply{};
    });
    transport_->set(N, "isTalking", "()Z", [this](auto) { return bridge::Reply{recorder_.isTalking()}; });
    bridge::setTransport(transport_.get());
    recorder_.setCaptureEnabled(false);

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
  }
  void TearDown() override {
    EHMBSoundManager::purgeInstance();
    EHMBDataStore::purgeInstance();
    Director::reset();
    bridge::setTransport(nullptr);
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void step() {
    recorder_.advance(kStep);
    Director::instance().step(kStep);
  }
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) step();
  }
  bool until(const std::function<bool()>& done, float limit = 20) {
    for (float t = 0; t < limit; t += kStep) {
      if (done()) return true;
      step();
    }
    return done();
  }
  template <class T>
  T* screen(float limit = 10) {
    T* found = nullptr;
    until(
        [&] {
          auto* scene = Director::instance().getRunningScene();
          if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return false;
          found = find<T>(scene);
          return found != nullptr;
        },
        limit);
    return found;
  }
  void tap(Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(engine::TouchPhase::Began, 1, p);
    step();
    e.dispatchTouch(engine::TouchPhase::Ended, 1, p);
    step();
  }
  // A point of the 320x480 design area, on the screen.
  Vec2 design(float x, float y) const { return frame_.touchDiff + Vec2{x, y}; }
  Vec2 size() const {
    auto s = Director::instance().getVisibleSize();
    return {s.width, s.height};
  }
  void shot(const std::string& name) {
    Director::instance().drawScene();
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(device_->readPixels(), (dir / (name + ".png")).string()));
  }

  EHMBTopLayer* enterGame(int code) {
    Director::instance().runWithScene(EHMBLoadingLayer::sceneWith(code, false));
    auto* title = screen<EHMBTopLayer>();
    if (title) until([&] { return !title->isEntering; }, 6);
    return title;
  }
  // From the title's first-level menu to a range of the full menu.
  EHMBCountLayer* chooseRange(EHMBTopLayer* title, int mode) {
    static const Vec2 kGroupAt[] = {{70, 99}, {160, 99}, {250, 99}};
    static const Vec2 kRangeAt[] = {{72, 121}, {162, 121}, {252, 121}, {90, 145}, {230, 145},
                                    {90, 92},  {230, 92},  {91, 105},  {229, 105}};
    int group = ehmb::modeOf(mode).group;
    tap(design(kGroupAt[group - 1].x, kGroupAt[group - 1].y));
    if (!until([&] { return title->secondMenu() && !title->isButtonBusy; }, 3)) return nullptr;
    tap(design(kRangeAt[mode - 1].x, kRangeAt[mode - 1].y));
    return screen<EHMBCountLayer>(5);
  }
  bool waitForBlow(EHMBCountLayer* play) {
    return until([&] { return play->sceneState == EHMBCountLayer::kWaitingForBlow; }, 8);
  }
  void tapHiddenSpot(int times) {
    for (int i = 0; i < times; ++i) tap(design(165, 152));
  }
  Vec2 onScreen(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
  bool waitForTaps(EHMBCountLayer* play) {
    return until([&] { return play->sceneState == EHMBCountLayer::kPlaying && play->isTapEnabled; }, 10);
  }
  // Pops every bubble of the stages, the rider last; returns the numbers shown in the order popped.
  std::vector<int> popEverything(EHMBCountLayer* play, const std::function<void(int stage)>& onStage = {}) {
    std::vector<int> shown;
    while (play->sceneState != EHMBCountLayer::kCleared) {
      if (!waitForTaps(play)) break;
      if (onStage) onStage(play->count().stage());
      auto bubbles = play->stageBubbles();
      std::vector<EHMBAwaSprite*> order;
      EHMBAwaSprite* rider = nullptr;
      for (auto* b : bubbles) {
        if (play->count().hasRider() && b->getTag() == ehmb::kRiderTag)
          rider = b;
        else
          order.push_back(b);
      }
      if (rider) order.push_back(rider);
      for (auto* b : order) {
        if (!waitForTaps(play) && play->sceneState != EHMBCountLayer::kPlaying) break;
        shown.push_back(play->count().current());
        tap(onScreen(b));
        EXPECT_TRUE(b->isPopped()) << "number " << shown.back();
      }
    }
    return shown;
  }

  static constexpr float kStep = 1.0f / 20;
  static inline bool packsReady_ = false;
  std::unique_ptr<bridge::TableTransport> transport_;
  desktop::Recorder recorder_;
  int vibrations_ = 0;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Play, EveryRangeIsCountedToItsClearShowFromTheTitlesMenus) {
  auto* title = enterGame(EHMBLoadingLayer::kFullMenu);
  ASSERT_NE(title, nullptr);
  shot("title");
  std::set<int> shows;
  for (int mode = 1; mode <= ehmb::kModes; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    auto* play = chooseRange(title, mode);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(EHMBDataStore::instance()->mode, mode);
    ASSERT_TRUE(waitForBlow(play));
    if (mode == 1) shot("blow_request");
    tapHiddenSpot(5);
    EXPECT_EQ(play->sceneState, EHMBCountLayer::kBlown);
    if (mode == 1) {
      wait(1.0f);
      shot("bubble_burst");
    }
    auto shown = popEverything(play, [&](int stage) {
      if (mode == 2 && stage == 2) shot("last_stage_with_rider");
    });
    std::vector<int> expected;
    for (int n = ehmb::modeOf(mode).first; n <= ehmb::modeOf(mode).last; n += ehmb::modeOf(mode).step)
      expected.push_back(n);
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(play->sceneState, EHMBCountLayer::kCleared);
    if (mode <= 2) {
      wait(3.5f);
      shot("clear_show_mode" + std::to_string(mode));
    }
    ASSERT_TRUE(until([&] { return !play->isEntering; }, 15));
    EXPECT_EQ(play->endMenu()->getOpacity(), 255);
    if (mode != 1) shows.insert(play->clearShowNumber);
    if (mode == 1) shot("end_menu");
    tap(design(160, 231));  // to the title, which shows its menu at once
    title = screen<EHMBTopLayer>(5);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(until([&] { return !title->isEntering; }, 1));
  }
  EXPECT_GE(shows.size(), 2u);  // the falling shows are drawn, not fixed
}

TEST_P(Play, TheRiderWaitsItsTurnAndOneMoreReplaysTheRange) {
  auto* title = enterGame(2);  // a single start button for 1 to 20
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->firstMenu()->getChildrenCount(), 1u);
  shot("title_start_button");
  tap(design(160, 132));
  auto* play = screen<EHMBCountLayer>(5);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  tapHiddenSpot(5);
  popEverything(play, [&](int stage) {
    if (stage != 2) return;
    EHMBAwaSprite* rider = nullptr;
    for (auto* b : play->stageBubbles())
      if (b->getTag() == ehmb::kRiderTag) rider = b;
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(play->lastBubbleMascot(), nullptr);
    tap(onScreen(rider));  // out of turn: refused, nothing counted
    EXPECT_FALSE(rider->isPopped());
    EXPECT_EQ(play->count().current(), 11);
    EXPECT_TRUE(play->isTapEnabled);
  });
  // The rider is moved, not rebuilt: on its flight to the middle it flaps and still floats as it rode.
  ASSERT_TRUE(until(
      [&] {
        auto* rider = play->lastBubbleMascot();
        return rider && rider->getParent() == play->frontLayer();
      },
      3));
  EXPECT_EQ(play->lastBubbleMascot()->getNumberOfRunningActions(), 3u);  // float, flaps, flight
  ASSERT_TRUE(until([&] { return !play->isEntering; }, 15));
  tap(design(160, 309));  // one more: the same range again, without the title
  EHMBCountLayer* again = nullptr;
  ASSERT_TRUE(until([&] { return (again = screen<EHMBCountLayer>(0)) && again != play; }, 3));
  ASSERT_TRUE(waitForBlow(again));
  tapHiddenSpot(5);
  ASSERT_TRUE(waitForTaps(again));
  EXPECT_EQ(again->count().current(), 1);
  EXPECT_EQ(again->count().mode(), 2);
}

TEST_P(Play, ABlowFromAWavFileStartsTheBubblesAndSilenceDoesNot) {
  EHMBDataStore::instance()->mode = 1;
  ASSERT_TRUE(recorder_.setMicFile(blowFile("quiet.wav", 12, 0)));
  Director::instance().runWithScene(EHMBCountLayer::scene());
  auto* play = screen<EHMBCountLayer>();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  EXPECT_TRUE(recorder_.isRecord());
  wait(6);
  EXPECT_EQ(play->sceneState, EHMBCountLayer::kWaitingForBlow);  // the room's noise is no blow

  // A blow after a moment of quiet, and one loud from its first sample: the child already blowing as
  // listening starts, with no quiet to learn the room from.
  for (float quiet : {1.f, 0.f}) {
    SCOPED_TRACE(quiet);
    ASSERT_TRUE(recorder_.setMicFile(blowFile("blow.wav", quiet, 3)));
    Director::instance().replaceScene(EHMBCountLayer::scene());
    step();
    play = screen<EHMBCountLayer>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(waitForBlow(play));
    ASSERT_TRUE(until([&] { return play->sceneState == EHMBCountLayer::kBlown; }, 4));
    EXPECT_FALSE(recorder_.isRecord());  // listening ends with the accepted blow
    ASSERT_TRUE(waitForTaps(play));
    EXPECT_EQ(play->stageBubbles().size(), 10u);
  }
  shot("first_stage");
}

// The parents' page tells a child who cannot blow to touch the mascot five times: the hidden spot lies
// on the mascot's picture in every frame it shows while it waits, the almost-there frames included.
TEST_P(Play, TheHiddenBlowSpotLiesOnTheMascot) {
  EHMBDataStore::instance()->mode = 1;
  Director::instance().runWithScene(EHMBCountLayer::scene());
  auto* play = screen<EHMBCountLayer>();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  auto* mascot = play->mascotSprite();
  auto* spot = play->hiddenSpot();
  ASSERT_NE(spot, nullptr);
  // The share of the spot's points, a point apart, over the mascot's opaque pixels in its frame now.
  auto covered = [&] {
    auto box = spot->getBoundingBox();
    int on = 0, all = 0;
    for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1)
      for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1, ++all) {
        Vec2 world = spot->getParent()->convertToWorldSpace({x, y});
        on += mascot->alphaAt(mascot->convertToNodeSpace(world)) >= 128;
      }
    return float(on) / float(all);
  };
  std::set<std::pair<float, float>> frames;
  auto expectCovered = [&] {
    auto r = mascot->getTextureRect();
    if (!frames.insert({r.origin.x, r.origin.y}).second) return;
    EXPECT_GE(covered(), 0.95f) << "frame at " << r.origin.x << ", " << r.origin.y;
  };
  expectCovered();
  for (int taps = 1; taps < 5; ++taps) {
    tapHiddenSpot(1);
    for (float t = 0; t < 0.7f; t += kStep) {
      expectCovered();
      step();
    }
  }
  EXPECT_EQ(play->sceneState, EHMBCountLayer::kWaitingForBlow);
  EXPECT_GE(frames.size(), 3u) << "the waiting frame and the almost-there frames";
}

TEST_P(Play, PausedWhileListeningTheReturnLeavesNoMicrophoneRecording) {
  EHMBDataStore::instance()->mode = 1;
  EHMBDataStore::instance()->isTitleShown = true;
  Director::instance().runWithScene(EHMBCountLayer::scene());
  auto* play = screen<EHMBCountLayer>();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  tapHiddenSpot(2);
  tap({24, size().y - 25});  // pause
  auto* dialog = find<EHMBPauseLayer>(play);
  ASSERT_NE(dialog, nullptr);
  shot("pause");
  tapHiddenSpot(3);  // the dialog takes every touch: these are not blows
  EXPECT_EQ(play->blow().hiddenTapCount(), 2);
  Vec2 centre = size() / 2;
  tap(centre + Vec2{0, -50});  // no: go on
  EXPECT_FALSE(play->isEntering);
  tapHiddenSpot(1);
  EXPECT_EQ(play->blow().hiddenTapCount(), 3);  // the count was kept across the pause
  tap({24, size().y - 25});
  tap(centre + Vec2{0, 20});  // yes: back to the title
  auto* title = screen<EHMBTopLayer>(3);
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(recorder_.isRecord());
}

TEST_P(Play, SettingsPanelParentsPageAndHome) {
  auto* title = enterGame(EHMBLoadingLayer::kFullMenu);
  ASSERT_NE(title, nullptr);
  tap({size().x - 28, 28});  // settings
  wait(0.4f);
  auto* panel = title->settingsPanel();
  ASSERT_NE(panel, nullptr);
  shot("settings");
  auto* store = EHMBDataStore::instance();
  EXPECT_EQ(panel->voiceToggle()->getSelectedIndex(), 0u);  // defaults: voice on, vibration off
  EXPECT_EQ(panel->vibrateToggle()->getSelectedIndex(), 1u);
  tap(design(160, 254));
  tap(design(160, 154));
  EXPECT_FALSE(store->isNumberVoice);
  EXPECT_TRUE(store->isVibrate);
  tap(design(70, 99));  // the title under the panel takes nothing
  EXPECT_EQ(title->selectedGroup, 0);
  tap(design(281, 385));  // close; a switch tapped while the panel slides out changes nothing
  tap(design(160, 154));
  EXPECT_TRUE(store->isVibrate);
  EXPECT_EQ(panel->vibrateToggle()->getSelectedIndex(), 0u);
  wait(0.4f);
  EXPECT_EQ(title->settingsPanel(), nullptr);

  // With the voice off and vibration on, a pop vibrates without a voice.
  auto* play = chooseRange(title, 1);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  tapHiddenSpot(5);
  ASSERT_TRUE(waitForTaps(play));
  tap(onScreen(play->stageBubbles()[0]));
  EXPECT_EQ(vibrations_, 1);
  wait(1);
  shot("first_pop");

  tap({24, size().y - 25});
  tap(size() / 2 + Vec2{0, 20});
  title = screen<EHMBTopLayer>(3);
  ASSERT_NE(title, nullptr);
  until([&] { return !title->isEntering; }, 1);
  tap({77, size().y - 18});  // the parents' page
  auto* page = screen<EHMBOuchiLayer>(3);
  ASSERT_NE(page, nullptr);
  shot("parents");
  // The page cannot be scrolled: its picture shows whole, on a tablet's 3:4 screen as on a phone's.
  auto* view = find<engine::ScrollView>(page);
  ASSERT_NE(view, nullptr);
  EXPECT_LE(view->getContainer()->getContentSize().height, size().y);
  tap({20, size().y - 20});
  title = screen<EHMBTopLayer>(3);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->firstMenu()->getOpacity(), 255);  // the menu at once, without the opening
  until([&] { return !title->isEntering; }, 1);

  tap({28, 28});  // home
  wait(1);
  EXPECT_FALSE(EHMBSoundManager::hasInstance());
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
  EXPECT_EQ(find<EHMBTopLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_TRUE(EHMBDataStore::instance()->isNumberVoice);  // a fresh store
}

// Without its sheet the settings panel would be a cover with no close button: the title stays usable.
TEST_P(Play, ASettingsPanelWithoutItsSheetLeavesTheTitleUsable) {
  fs::path images = root() / "Caches" / "apps_resource" / "EHMB" / "images";
  fs::rename(images / "ehmb_settings.png", images / "ehmb_settings.png.away");
  auto* title = enterGame(EHMBLoadingLayer::kFullMenu);
  ASSERT_NE(title, nullptr);
  tap({size().x - 28, 28});  // settings
  wait(0.4f);
  fs::rename(images / "ehmb_settings.png.away", images / "ehmb_settings.png");
  EXPECT_EQ(title->settingsPanel(), nullptr);
  EXPECT_FALSE(title->isButtonBusy);
  tap(design(70, 99));  // the group bubbles still answer
  EXPECT_EQ(title->selectedGroup, 1);
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
}

// A screen whose pictures are gone is never shown empty: the entry goes back to the shelf, and the
// title's start, when the counting screen cannot be built, leaves the title as it was.
TEST_P(Play, AGameWithoutItsPicturesGoesBackOrStays) {
  fs::path images = root() / "Caches" / "apps_resource" / "EHMB" / "images";
  auto shelf = [] { return find<VSceneSwitchLayer>(Director::instance().getRunningScene()) != nullptr; };
  fs::rename(images / "ehmb_title.png", images / "ehmb_title.png.away");
  Director::instance().runWithScene(EHMBLoadingLayer::sceneWith(2, false));
  EXPECT_TRUE(until(shelf, 1));
  fs::rename(images / "ehmb_title.png.away", images / "ehmb_title.png");

  auto* title = enterGame(2);
  ASSERT_NE(title, nullptr);
  fs::rename(images / "ehmb_lumeko_lv10.png", images / "ehmb_lumeko_lv10.png.away");
  tap(design(160, 132));  // start
  wait(1);
  fs::rename(images / "ehmb_lumeko_lv10.png.away", images / "ehmb_lumeko_lv10.png");
  EXPECT_EQ(screen<EHMBTopLayer>(0), title);
  EXPECT_FALSE(title->isButtonBusy);
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EHMBUtil::sound("ehmb_buttonclick.mp3")));
  tap(design(160, 132));
  EXPECT_NE(screen<EHMBCountLayer>(3), nullptr);
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
}

TEST_P(Play, TheBackKeyWhileListeningLeavesNothingRunning) {
  EHMBDataStore::instance()->mode = 1;
  ASSERT_TRUE(recorder_.setMicFile(blowFile("quiet2.wav", 12, 0)));
  Director::instance().runWithScene(EHMBCountLayer::scene());
  auto* play = screen<EHMBCountLayer>();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(waitForBlow(play));
  ASSERT_TRUE(recorder_.isRecord());
  auto backKey = engine::make<VBackKeyDelegateObj>();
  auto* bridgeEngine = VLib::VDeviceBridgeEngine::sharedEngine();
  bridgeEngine->setBackKeyDelegate(backKey.get());
  bridgeEngine->deviceBackKeyCallback();
  backKey->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 0);  // はい
  wait(1);
  EXPECT_EQ(find<EHMBCountLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(recorder_.isRecord());
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
  bridgeEngine->setBackKeyDelegate(nullptr);
}

// The pop's burst is the engine's explosion with the game's own few settings; of the start colour's
// variance only the blue is the game's, red, green and alpha stay the preset's.
TEST_P(Play, APopBurstsWithThePresetsColourVarianceButForBlue) {
  Director::instance().runWithScene(engine::Scene::create());
  step();
  auto bubble = EHMBAwaSprite::createWithDelegate(nullptr, ehmb::bubbleRect(1));
  ASSERT_TRUE(bubble);
  Director::instance().getRunningScene()->addChild(bubble);
  bubble->doHazikeWithShabonCount(7);
  auto* burst = dynamic_cast<engine::ParticleSystem*>(bubble->getChildByTag(EHMBAwaSprite::kBurstTag));
  ASSERT_NE(burst, nullptr);
  auto preset = engine::particle_presets::explosion(EHMBAwaSprite::kBurstParticles);
  const auto& variance = burst->settings().startColorVar;
  EXPECT_FLOAT_EQ(variance.r, preset.startColorVar.r);
  EXPECT_FLOAT_EQ(variance.g, preset.startColorVar.g);
  EXPECT_FLOAT_EQ(variance.a, preset.startColorVar.a);
  EXPECT_FLOAT_EQ(variance.b, 0.1f);
}

// A finger that drags, more than a hundredth of the screen or so, is told from one that taps.
TEST_P(Play, TheCountingScreenTellsADragFromATap) {
  auto* title = enterGame(1);
  ASSERT_NE(title, nullptr);
  tap(design(160, 132));
  auto* play = screen<EHMBCountLayer>(5);
  ASSERT_NE(play, nullptr);
  auto& e = Director::instance().eventDispatcher();
  auto visible = Director::instance().getVisibleSize();
  Vec2 at = design(160, 300);
  e.dispatchTouch(engine::TouchPhase::Began, 1, at);
  e.dispatchTouch(engine::TouchPhase::Moved, 1, at + Vec2{visible.width * 0.008f, 0});
  EXPECT_FALSE(play->isTouchMoving);
  e.dispatchTouch(engine::TouchPhase::Moved, 1, at + Vec2{0, visible.height * 0.02f});
  EXPECT_TRUE(play->isTouchMoving);
  e.dispatchTouch(engine::TouchPhase::Ended, 1, at);
  EXPECT_FALSE(play->isTouchMoving);
  e.dispatchTouch(engine::TouchPhase::Began, 1, at);
  e.dispatchTouch(engine::TouchPhase::Moved, 1, at + Vec2{visible.width * 0.05f, 0});
  EXPECT_TRUE(play->isTouchMoving);
  e.dispatchTouch(engine::TouchPhase::Cancelled, 1, at);
  EXPECT_FALSE(play->isTouchMoving);
}

INSTANTIATE_TEST_SUITE_P(Frames, Play, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return info.param.width == 720 ? "Phone" : "Tablet"; });

}  // namespace
