// Whole rounds played by touch alone on a stepped clock, over the built packs: from the entry scene to
// the clear and back home, a lost round, the pause dialog, memorize mode and the help page. Each screen
// is drawn as a child sees it and kept as a screenshot, at a phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/scene_switch.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/table_transport.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "engine/texture.hpp"
#include "engine/zip.hpp"
#include "games/eek/help_screen.hpp"
#include "games/eek/memorize_screen.hpp"
#include "games/eek/play_screen.hpp"
#include "games/eek/title_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

constexpr int kCategory = 3;

struct Frame {
  int width, height;
  float designW, designH;  // the game's portrait designs for a tall and a squarer screen
};
constexpr Frame kPhone{720, 1280, 320, 568};
constexpr Frame kTablet{1536, 2048, 360, 480};

fs::path root() {
  static fs::path dir = game_test::root("eek");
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
    packsReady_ = unpack("EEK") && unpack("EEK" + std::to_string(kCategory));
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packsReady_) << "the word-card packs are built by tools/content/build.sh";
    frame_ = GetParam();
    Director::reset();
    device_ = engine::sdl::Device::offscreen(frame_.width, frame_.height);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(frame_.width), float(frame_.height)});
    d.setDesignResolutionSize(frame_.designW, frame_.designH, engine::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    engine::clearMissingAssets();
    engine::seedRandom(2024);
    EEKDataStore::instance()->isBgmOn = true;
  }
  void TearDown() override {
    EEKSoundManager::purgeInstance();
    Director::reset();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Director::instance().step(kStep);
  }
  // Steps until the screen of type T runs, with no fade in front of it.
  template <class T>
  T* until(float limit = 10) {
    for (float t = 0; t < limit; t += kStep) {
      auto* scene = Director::instance().getRunningScene();
      if (scene && !dynamic_cast<engine::TransitionScene*>(scene))
        if (auto* screen = find<T>(scene)) return screen;
      Director::instance().step(kStep);
    }
    return nullptr;
  }
  void tap(Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(engine::TouchPhase::Began, 1, p);
    Director::instance().step(kStep);
    e.dispatchTouch(engine::TouchPhase::Ended, 1, p);
    Director::instance().step(kStep);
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
  // Card i lies at table position i with number numbers[i], shifted and tilted within the jitter.
  void expectTable(const std::vector<EEKTableCard*>& cards,
                   const std::array<int, eek::kTableCards>& numbers) {
    ASSERT_EQ(cards.size(), numbers.size());
    for (int i = 0; i < eek::kTableCards; ++i) {
      Vec2 off = cards[i]->getPosition() - (size() / 2 + eek::tablePlace(i));
      EXPECT_EQ(cards[i]->getTag(), numbers[i]);
      for (float v : {off.x, off.y, cards[i]->getRotation()}) EXPECT_LE(std::abs(v), eek::kMaxJitter);
    }
  }
  _eek_ma_Card* cardOf(EEKMainLayer* play, int card) {
    for (auto* c : play->cards())
      if (c->getTag() == card) return c;
    return nullptr;
  }
  // Waits until the open question takes taps, then taps the card: the asked one or another.
  void answer(EEKMainLayer* play, bool right) {
    for (float t = 0; t < 10 && !play->canTouchCard; t += kStep) Director::instance().step(kStep);
    ASSERT_TRUE(play->canTouchCard);
    int asked = play->round().asked();
    auto* card = cardOf(play, right ? asked : (asked + 1) % 16);
    ASSERT_NE(card, nullptr);
    tap(card->getPosition());
  }
  // A sprite of a screen by its picture and the rectangle it cuts from it.
  static engine::Sprite* spriteOf(engine::Node* screen, const std::string& file, engine::Rect cut) {
    for (const auto& child : screen->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
      if (!sprite || !sprite->getTexture() || !sprite->getTexture()->key().ends_with(file)) continue;
      engine::Rect r = sprite->getTextureRect();
      if (r.origin.x == cut.origin.x && r.origin.y == cut.origin.y && r.size.width == cut.size.width &&
          r.size.height == cut.size.height)
        return sprite;
    }
    return nullptr;
  }
  // The screen rows, counted from the top, that a sprite's own art lights when it is drawn alone.
  struct Lit {
    int top = -1, bottom = -1;
    std::size_t pixels = 0;
  };
  Lit litAlone(engine::Node* screen, engine::Sprite* sprite) {
    std::vector<std::pair<engine::Node*, bool>> shown;
    for (const auto& child : screen->getChildren()) {
      shown.emplace_back(child.get(), child->isVisible());
      child->setVisible(child.get() == sprite);
    }
    Director::instance().drawScene();
    auto image = device_->readPixels();
    for (auto [node, visible] : shown) node->setVisible(visible);
    Lit lit;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        if (p[0] + p[1] + p[2] <= 30) continue;
        if (lit.top < 0) lit.top = y;
        lit.bottom = y;
        ++lit.pixels;
      }
    return lit;
  }
  EEKTitleCreditLayer* openTitle() {
    Director::instance().runWithScene(EEKLoadingLayer::sceneWith(kCategory, false));
    auto* title = until<EEKTitleCreditLayer>();
    if (title) wait(4.3f);  // the opening: sound, logo, title call, then the subtitle call and the buttons
    return title;
  }

  static constexpr float kStep = 1.0f / 20;
  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packsReady_ = false;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Play, ARoundWonFromTheEntrySceneToTheClearAndBackHome) {
  auto* title = openTitle();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->isEntering);
  shot("title");
  Vec2 s = size();
  tap({s.x / 2 + 4, 125});  // start
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  expectTable(play->cards(), play->dealt().layout);
  for (int i = 0; i < eek::kTableCards; ++i)
    EXPECT_EQ(play->cards()[i]->getRotation(), play->dealt().lies[i].tilt);
  std::set<int> asked;
  for (int q = 0; q < 16; ++q) {
    if (q == 0) {
      wait(11.5f);  // the word board has slid out with the written word
      shot("play_hints");
    }
    asked.insert(play->round().asked());
    answer(play, true);
    if (q == 0) {
      wait(0.45f);
      shot("play_right");
    }
    wait(1.2f);
  }
  EXPECT_EQ(asked.size(), 16u);
  EXPECT_TRUE(play->round().cleared());
  EXPECT_TRUE(play->isGameEnded);
  wait(2.2f);
  EXPECT_TRUE(play->isClearAnimating);
  shot("clear");
  tap({s.x / 2, 40});  // any tap stops the dance and offers the buttons
  EXPECT_TRUE(play->endMenu()->isVisible());
  shot("clear_buttons");
  tap({31, 31});  // home
  wait(0.5f);
  EXPECT_NE(find<VSceneSwitchLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(EEKSoundManager::hasInstance());
}

TEST_P(Play, TheFourthMissLosesAndTheTitleButtonReturnsWithoutTheOpening) {
  Director::instance().runWithScene(EEKMainLayer::sceneWith(kCategory));
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  answer(play, true);
  wait(1.5f);
  for (int miss = 1; miss <= 3; ++miss) {
    answer(play, false);
    wait(1.2f);
    EXPECT_EQ(play->round().misses(), miss);
    EXPECT_FALSE(play->isGameEnded);
  }
  shot("play_three_misses");
  int stillAsked = play->round().asked();
  answer(play, false);
  wait(1.2f);
  EXPECT_TRUE(play->isGameEnded);
  EXPECT_EQ(play->round().answered(), 1);
  EXPECT_EQ(play->round().asked(), -1);
  EXPECT_NE(stillAsked, -1);
  wait(2.0f);
  EXPECT_TRUE(play->isGameOverAnimating);
  shot("gameover");
  Vec2 s = size();
  tap({10, s.y / 2});
  tap({s.x / 2 + 3, s.y / 2 + 8});  // title
  auto* title = until<EEKTitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  EXPECT_FALSE(title->isEntering);  // the opening was skipped
}

TEST_P(Play, PauseStandsTheClockStillAndCancelGoesOnWhereItStood) {
  Director::instance().runWithScene(EEKMainLayer::sceneWith(kCategory));
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  wait(2.0f);
  Vec2 s = size();
  tap({25, s.y - 25});
  auto* dialog = find<EEKPauseLayer>(play);
  ASSERT_NE(dialog, nullptr);
  float clock = play->elapsed();
  bool couldTouch = play->canTouchCard;
  wait(5.0f);
  EXPECT_EQ(play->elapsed(), clock);
  EXPECT_EQ(play->canTouchCard, couldTouch);  // the question's steps wait too
  shot("pause");
  tap({s.x / 2, s.y / 2 - 50});  // no
  EXPECT_EQ(find<EEKPauseLayer>(play), nullptr);
  wait(2.0f);
  EXPECT_GT(play->elapsed(), clock);
  EXPECT_TRUE(play->canTouchCard);
  EXPECT_FALSE(play->isButtonBusy);
  tap({25, s.y - 25});
  ASSERT_NE(find<EEKPauseLayer>(play), nullptr);
  tap({s.x / 2, s.y / 2 + 20});  // yes: back to the title, its opening skipped
  auto* title = until<EEKTitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  EXPECT_FALSE(title->isEntering);
}

TEST_P(Play, MemorizeShowsAndSpeaksTheTappedWordAndHelpReturnsToTheTitle) {
  auto* title = openTitle();
  ASSERT_NE(title, nullptr);
  Vec2 s = size();
  tap({s.x - 31, 32});  // the music panel
  EXPECT_TRUE(title->isButtonBusy);
  shot("title_music_panel");
  tap({s.x / 2 - 51, s.y / 2 - 21});  // music off
  EXPECT_FALSE(EEKDataStore::instance()->isBgmOn);
  tap({s.x / 2 + 121, s.y / 2 + 88});  // close
  EXPECT_FALSE(title->isButtonBusy);
  tap({s.x / 2 + 4, 61});  // memorize
  auto* memory = until<EEKMemoryLayer>();
  ASSERT_NE(memory, nullptr);
  expectTable(memory->cards(), memory->order());
  for (int i : {0, 9}) {
    auto* card = memory->cards()[i];
    tap(card->getPosition());
    ASSERT_NE(memory->wordStrip(), nullptr);
    EXPECT_EQ(memory->wordStrip()->getTexture()->key(),
              EEKUtil::categoryImage(kCategory, EEKUtil::createCardImgFileName(kCategory, card->getTag())));
  }
  shot("memorize");
  tap({25, s.y - 25});  // back
  title = until<EEKTitleCreditLayer>();
  ASSERT_NE(title, nullptr);
  wait(0.3f);
  tap({80, s.y - 19});  // help
  auto* help = until<EEKOuchiLayer>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->category(), kCategory);
  shot("help");
  tap({20, s.y - 20});
  ASSERT_NE(until<EEKTitleCreditLayer>(), nullptr);
}

// Where the screen a title button leads to cannot be built (the game's pack has lost the play table's
// picture), the press is dropped: the title stays, keeps its sounds loaded and answers the next press,
// which goes through once the picture is back.
TEST_P(Play, APressWhoseScreenCannotBeBuiltIsDroppedAndTheTitleAnswersAgainWithItsSounds) {
  auto* title = openTitle();
  ASSERT_NE(title, nullptr);
  auto& audio = engine::Audio::instance();
  const std::vector<std::string> titleSounds{
      EEKUtil::commonSound("eek_se_04.mp3"), EEKUtil::commonSound("eek_tc_titlecall.mp3"),
      EEKUtil::commonSound("eek_buttonclick.mp3"),
      EEKUtil::categorySound(kCategory, "eek_" + EEKUtil::getCategoryName(kCategory) + "_subtitlecall.mp3")};
  auto soundsLoaded = [&] {
    for (auto& sound : titleSounds)
      if (!audio.isEffectLoaded(sound)) return ::testing::AssertionFailure() << sound << " is not loaded";
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_TRUE(soundsLoaded());
  std::string items = engine::Files::instance().fullPathFor(EEKUtil::commonImage("eek_ma_items.png"));
  ASSERT_FALSE(items.empty());
  fs::rename(items, items + ".away");
  Vec2 s = size();
  struct Button {
    const char* name;
    Vec2 at;
  };
  for (auto [name, at] : {Button{"start", {s.x / 2 + 4, 125}}, Button{"memorize", {s.x / 2 + 4, 61}}}) {
    SCOPED_TRACE(name);
    tap(at);
    EXPECT_TRUE(title->isButtonBusy) << "the press is taken";
    wait(0.5f);  // the click's wait, and the time a fade would take
    EXPECT_EQ(until<EEKTitleCreditLayer>(1), title) << "the title is still the screen";
    EXPECT_FALSE(title->isButtonBusy) << "the title answers again";
    EXPECT_TRUE(soundsLoaded());
  }
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{EEKUtil::commonImage("eek_ma_items.png")});
  engine::clearMissingAssets();
  fs::rename(items + ".away", items);
  tap({s.x / 2 + 4, 125});
  EXPECT_NE(until<EEKMainLayer>(), nullptr) << "the start goes through once the picture is back";
}

// A card whose picture has gone from the pack lies on the table blank, in its place and of its size;
// the round asks it like any other, it is answered with a tap on the blank, and the round is won.
TEST_P(Play, ACardWithoutItsPictureLiesBlankAndTheRoundCanStillBeWon) {
  const std::string picture = EEKUtil::createCardImgFileName(kCategory, 0);
  game_test::PutAside away(root() / "Caches" / "apps_resource" / ("EEK" + std::to_string(kCategory)) /
                           "images");
  ASSERT_TRUE(away.add(picture));
  Director::instance().runWithScene(EEKMainLayer::sceneWith(kCategory));
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  expectTable(play->cards(), play->dealt().layout);
  auto* blank = cardOf(play, 0);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->getTexture(), nullptr);
  EXPECT_TRUE(blank->isVisible());
  EXPECT_EQ(blank->getContentSize().width, eek::kCardFace.size.width);
  EXPECT_EQ(blank->getContentSize().height, eek::kCardFace.size.height);
  shot("play_blank_card");
  for (int q = 0; q < 16; ++q) {
    answer(play, true);
    wait(1.2f);
  }
  EXPECT_TRUE(play->round().cleared());
  EXPECT_TRUE(play->isGameEnded);
  EXPECT_FALSE(blank->isVisible());
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{EEKUtil::categoryImage(kCategory, picture)});
}

// On the squarer screen the word board's place runs under the top banner and the clear screen's
// character's place runs off the screen's bottom: the art within their pictures keeps the board and its
// end pieces below the banner's art, on the memorize table and in a round, and the character whole.
TEST_P(Play, TheWordBoardStandsBelowTheBannerAndTheClearCharacterStandsWhole) {
  constexpr engine::Rect kBanner{325, 284, 360, 70}, kBoard{360, 108, 287, 77}, kBoardEnd{340, 108, 20, 78},
      kClosedEnd{320, 108, 20, 78}, kDancer{800, 0, 210, 187};
  Director::instance().runWithScene(EEKMemoryLayer::sceneWith(kCategory));
  auto* memory = until<EEKMemoryLayer>();
  ASSERT_NE(memory, nullptr);
  auto* banner = spriteOf(memory, "eek_ma_items.png", kBanner);
  ASSERT_NE(banner, nullptr);
  int bannerBottom = litAlone(memory, banner).bottom;
  for (engine::Rect cut : {kBoard, kBoardEnd}) {
    auto* piece = spriteOf(memory, "eek_ma_items.png", cut);
    ASSERT_NE(piece, nullptr);
    EXPECT_GT(litAlone(memory, piece).top, bannerBottom) << "memorize piece at x " << cut.origin.x;
  }
  Director::instance().runWithScene(EEKMainLayer::sceneWith(kCategory));
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  for (engine::Rect cut : {kBoard, kBoardEnd, kClosedEnd}) {
    auto* piece = spriteOf(play, "eek_ma_items.png", cut);
    ASSERT_NE(piece, nullptr);
    piece->setVisible(true);
    if (cut.origin.x == kBoard.origin.x)
      piece->setPosition(size().x / 2 + 6, size().y / 2 + 147);  // slid out
    EXPECT_GT(litAlone(play, piece).top, bannerBottom) << "round piece at x " << cut.origin.x;
  }
  for (int q = 0; q < 16; ++q) {
    answer(play, true);
    wait(1.2f);
  }
  wait(2.2f);
  ASSERT_TRUE(play->isClearAnimating);
  auto* dancer = spriteOf(play, "eek_ma_cleared.png", kDancer);
  ASSERT_NE(dancer, nullptr);
  dancer->stopAllActions();
  Vec2 place = dancer->getPosition();
  std::size_t shown = litAlone(play, dancer).pixels;
  dancer->setPosition(size().x / 2, size().y / 2);
  std::size_t whole = litAlone(play, dancer).pixels;
  dancer->setPosition(place);
  ASSERT_GT(whole, 0u);
  EXPECT_EQ(shown, whole) << "the clear screen's character is cut by the screen's edge";
}

TEST_P(Play, TheClockReadsMinutesColonSecondsAndGoesWithTheRound) {
  constexpr engine::Rect kColon{665, 33, 13, 18}, kZero{485, 33, 18, 18};
  Director::instance().runWithScene(EEKMainLayer::sceneWith(kCategory));
  auto* play = until<EEKMainLayer>();
  ASSERT_NE(play, nullptr);
  auto* colon = spriteOf(play, "eek_ma_items.png", kColon);
  ASSERT_NE(colon, nullptr);
  EXPECT_TRUE(colon->isVisible());
  EXPECT_GT(litAlone(play, colon).pixels, 0u) << "the colon draws nothing";
  // Between the minutes' second digit and the seconds' first, at their height.
  auto* digit = spriteOf(play, "eek_ma_items.png", kZero);  // every digit shows 0 at the start
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(colon->getPosition().y, digit->getPosition().y);
  EXPECT_GT(colon->getPosition().x, size().x / 2 - 76);
  EXPECT_LT(colon->getPosition().x, size().x / 2 - 45);
  for (int miss = 0; miss < 4; ++miss) {
    answer(play, false);
    wait(1.5f);
  }
  wait(1.0f);
  EXPECT_FALSE(colon->isVisible()) << "the game-over screen still shows the clock's colon";
}

INSTANTIATE_TEST_SUITE_P(Frames, Play, ::testing::Values(kPhone, kTablet), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

TEST(Entry, ACategoryTheGameDoesNotHaveOpensNothing) {
  for (int category : {-1, 12, 100}) {
    EXPECT_EQ(EEKLoadingLayer::sceneWith(category, false), nullptr);
    EXPECT_EQ(EEKTitleCreditLayer::sceneWith(category, true), nullptr);
    EXPECT_EQ(EEKMainLayer::sceneWith(category), nullptr);
  }
}

}  // namespace
