/*
 * Builds the title screen and runs its opening as a chain of timed steps. init puts the parts at
 * their starting positions with a transparent menu, or straight into the finished layout when
 * isOpeningPlayed is set in the store. Otherwise onEnterTransitionDidFinish leads to onEnter2, and
 * each step calls the next when its action ends, until onEnter5 sets isOpeningPlayed and clears
 * isEntering. Start and help wait after the click before they build the next scene, while settings
 * adds its panel on top of this layer and closeSettingsCallBack2 removes it.
 */
#include "games/epc/top_screen.hpp"

#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/epc/parents_page.hpp"
#include "games/epc/question_screen.hpp"
#include "games/kit/frames.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;
namespace a = engine;

namespace {
constexpr const char* kSheet = "epc_title.png";
constexpr const char* kBackground = "epc_title_bg.png";
constexpr const char* kJingle = "epc_bgm_01.mp3";
constexpr const char* kTitleVoice = "epc_na_title.mp3";
constexpr const char* kSubTitleVoice = "epc_na_sub_title.mp3";
constexpr const char* kClick = "epc_buttonclick.mp3";

constexpr float kOpeningWait = 0.4f, kSignDrop = 1.5f, kRise = 1.1f, kMenuFade = 0.8f;
constexpr float kPressWait = 0.5f, kFade = 0.5f, kSlide = 0.3f, kMascotFrames = 0.8f;
// The finished drop is the fall less the rise: 568 - 282 = 286. The sign starts 831 above the
// design area's origin, falls to 263 and rises to 545, which is also 831 - 286. If one of the
// three changes alone, the opening and later visits end in different places.
constexpr float kSignFall = 568, kRiseBy = 282, kSignFinishedDrop = 286;
const Rect kMascotIdle[] = {{321, 0, 212, 203}, {321, 203, 212, 203}};
constexpr Rect kMascotCheer{643, 168, 278, 182}, kMascotStand{643, 350, 210, 170};

// A level button, its cells, where it stands on the design area, and its sway.
struct LevelButton {
  Rect normal, pressed;
  Vec2 at;
  float step, first;
};
const LevelButton kLevels[] = {
    {{0, 481, 82, 81}, {82, 481, 82, 81}, {70, 120}, 0.5f, -10},
    {{0, 562, 82, 82}, {82, 562, 82, 82}, {160, 119}, 0.51f, 10},
    {{0, 644, 82, 82}, {82, 644, 82, 82}, {250, 119}, 0.49f, -10},
};

EPCSoundManager& sounds() {
  return *EPCSoundManager::instance();
}
std::string sound(const char* file) {
  return EPCUtil::sound(file);
}
// The four turns add up to zero, so the button does not drift: with first at -10 it stands at -10,
// 0, 10 and 0 degrees. The slightly different steps in kLevels keep the three buttons from
// swinging in time.
Ptr<a::Action> sway(float step, float first) {
  return a::repeatForever(a::sequence({a::rotateBy(step, first), a::rotateBy(step, -first),
                                       a::rotateBy(step, -first), a::rotateBy(step, first)}));
}
}  // namespace

Ptr<a::Scene> EPCTopLayer::scene() {
  auto layer = a::make<EPCTopLayer>();
  return kit::sceneOf(layer->init() ? layer : nullptr);
}

bool EPCTopLayer::init() {
  if (!EPCLayer::init()) return false;
  auto& director = Director::instance();
  auto size = director.getVisibleSize();
  float W = size.width, H = size.height;
  Vec2 d = VDataStore::instance()->getTouchDiff();
  auto* store = EPCDataStore::instance();

  auto board = a::Layer::create();
  board_ = board.get();
  addChild(board);
  sounds().preloadBackgroundMusic(sound(kJingle));
  for (auto* f : {kClick, kTitleVoice, kSubTitleVoice}) sounds().preloadEffect(sound(f));
  auto& cache = director.textureCache();
  sheet_ = cache.addImage(EPCUtil::image(kSheet));
  auto background = cache.addImage(EPCUtil::image(kBackground));
  if (!sheet_) return false;
  auto item = [this](Rect normal, Rect pressed, Vec2 at, void (EPCTopLayer::*handler)(a::Ref*)) {
    return kit::BaseLayer::createMenuItem(sheet_, normal, pressed, at,
                                          [this, handler](a::MenuItem* i) { (this->*handler)(i); });
  };

  if (auto back = kit::BaseLayer::createSprite(background, {W / 2, H / 2})) board->addChild(back, 1);
  // At depth 4 the strip lies over the plate at 2 and the sign at 3, so both pass behind it as
  // they move, and under the mascot at 5 and the menu at 6.
  if (auto strip = kit::BaseLayer::createSprite(background, Rect{0, 457, 360, 111}, {W / 2, d.y + 11}))
    board->addChild(strip, 4);
  std::vector<Ptr<a::MenuItem>> levels;
  for (int k = 0; k < 3; ++k) {
    const auto& l = kLevels[k];
    auto button = item(l.normal, l.pressed, d + l.at, &EPCTopLayer::startButtonCallback);
    if (!button) return false;
    // The tags run from 1 to 3 and are what startButtonCallback stores as the level: the middle
    // button, k = 1, gives level 2.
    button->setTag(k + 1);
    button->runAction(sway(l.step, l.first));
    levelButtons_[k] = button.get();
    levels.push_back(button);
  }
  auto startButton =
      item({164, 540, 163, 65}, {164, 605, 163, 65}, d + Vec2{163, 140}, &EPCTopLayer::startButtonCallback);
  auto mascot = kit::BaseLayer::createSprite(sheet_, kMascotIdle[0], {d.x + 167, 20});
  auto plate = kit::BaseLayer::createSprite(sheet_, Rect{643, 0, 302, 168}, d + Vec2{161, -17});
  auto sign = kit::BaseLayer::createSprite(sheet_, Rect{533, 0, 110, 434}, d + Vec2{160, 831});
  if (!mascot || !plate || !sign) return false;
  mascot->runAction(
      a::repeatForever(kit::framesFor(sheet_, {kMascotIdle[0], kMascotIdle[1]}, kMascotFrames)));
  mascotSprite_ = mascot.get(), titlePlate_ = plate.get(), titleSign_ = sign.get();
  board->addChild(mascot, 5);
  board->addChild(plate, 2);
  board->addChild(sign, 3);
  // A child of the sign, so it moves along with it. The piece is 50 high and centred at 459, so
  // its lower edge meets the top of the 434 high sign: 459 - 25 = 434.
  if (auto top = kit::BaseLayer::createSprite(sheet_, Rect{533, 439, 110, 50}, {55, 459}))
    sign->addChild(top, 0);
  auto helpButton =
      item({164, 481, 148, 29}, {164, 511, 148, 29}, {80, H - 18}, &EPCTopLayer::btnHelpCallback);
  auto homeButton = item({321, 406, 49, 50}, {371, 406, 49, 50}, {32, 32}, &EPCTopLayer::homeButtonCallback);
  auto settingsButton =
      item({321, 456, 49, 50}, {371, 456, 49, 50}, {W - 30, 32}, &EPCTopLayer::btnSettingsCallback);
  auto menu = store->isFreeMode
                  ? kit::menuOf({levels[0], levels[1], levels[2], homeButton, helpButton, settingsButton})
                  : kit::menuOf({startButton, homeButton, helpButton, settingsButton});
  // Transparent until onEnter4 fades it in, or until the finished layout below sets it to 255.
  menu->setOpacity(0);
  topMenu_ = menu.get();
  board->addChild(menu, 6);

  if (store->isOpeningPlayed) {
    titlePlate_->setPosition(titlePlate_->getPosition() + Vec2{0, kRiseBy});
    titleSign_->setPosition(titleSign_->getPosition() - Vec2{0, kSignFinishedDrop});
    _standMascot();
    topMenu_->setOpacity(255);
  }
  if (auto corner = kit::BaseLayer::createSprite(sheet_, Rect{420, 456, 42, 28}, {W - 24, H - 17}))
    board->addChild(corner, 1);
  return true;
}

// The mascot follows the design area in the opening as in the finished layout, so that it stands on
// the strip wherever the design area lies in the screen.
void EPCTopLayer::_standMascot() {
  // The idle pictures repeat without end and would replace the standing one if they kept running.
  mascotSprite_->stopAllActions();
  mascotSprite_->setTextureRect(kMascotStand);
  mascotSprite_->setPosition(VDataStore::instance()->getTouchDiff().x + 165, 56);
}

void EPCTopLayer::onEnterTransitionDidFinish() {
  EPCLayer::onEnterTransitionDidFinish();
  // After a finished opening isEntering is cleared at once and the jingle is not started;
  // otherwise it stays set until onEnter5.
  if (EPCDataStore::instance()->isOpeningPlayed) {
    isEntering = false;
    return;
  }
  sounds().playBackgroundMusic(sound(kJingle), false);
  after(kOpeningWait, [this] { onEnter2(); });
}

// Counted from the end of the transition, the sign starts to fall at 0.4 s, lands at 1.9 s and is
// up again at 3.0 s; the menu is fully visible at 3.8 s, when onEnter5 runs.
void EPCTopLayer::onEnter2() {
  titleSign_->runAction(
      a::sequence({a::moveBy(kSignDrop, {0, -kSignFall}), a::callFunc([this] { onEnter3(); })}));
}

void EPCTopLayer::onEnter3() {
  sounds().playEffect(sound(kTitleVoice));
  mascotSprite_->stopAllActions();
  mascotSprite_->setTextureRect(kMascotCheer);
  mascotSprite_->setPosition(VDataStore::instance()->getTouchDiff().x + 161, 9);
  titlePlate_->runAction(a::moveBy(kRise, {0, kRiseBy}));
  titleSign_->runAction(a::sequence({a::moveBy(kRise, {0, kRiseBy}), a::callFunc([this] { onEnter4(); })}));
}

void EPCTopLayer::onEnter4() {
  _standMascot();
  topMenu_->runAction(a::sequence({a::fadeIn(kMenuFade), a::callFunc([this] { onEnter5(); })}));
}

void EPCTopLayer::onEnter5() {
  sounds().playEffect(sound(kSubTitleVoice));
  // Set in the last step, so a screen that is left earlier does not mark its opening as played.
  EPCDataStore::instance()->isOpeningPlayed = true;
  isEntering = false;
}

void EPCTopLayer::startButtonCallback(a::Ref* sender) {
  if (!beginPress()) return;
  auto* store = EPCDataStore::instance();
  // Outside free mode the stored level is left alone. In free mode a sender without a tag from 1
  // to 3 does not change it either.
  if (store->isFreeMode)
    if (auto* button = dynamic_cast<a::Node*>(sender);
        button && button->getTag() >= 1 && button->getTag() <= 3)
      store->level = button->getTag();
  sounds().playEffect(sound(kClick));
  after(kPressWait, [this] { startButtonCallback2(); });
}

// The music stops only when the question screen is there to follow: one that cannot be built leaves
// the top screen as it was, its jingle playing on.
void EPCTopLayer::startButtonCallback2() {
  auto next = EPCGameLayer::scene();
  if (kit::holdsScreen(next.get())) sounds().stopBackgroundMusic();
  leaveFor(std::move(next), kFade);
}

void EPCTopLayer::btnHelpCallback(a::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(sound(kClick));
  board_->runAction(a::sequence({a::delay(kPressWait), a::callFunc([this] { btnHelpCallback2(); })}));
}

void EPCTopLayer::btnHelpCallback2() {
  leaveFor(EPCOuchiLayer::scene(), kFade);
}

void EPCTopLayer::homeButtonCallback(a::Ref*) {
  if (!beginPress()) return;
  sounds().stopBackgroundMusic();
  sounds().playEffect(sound(kClick));
  goHome();
}

void EPCTopLayer::btnSettingsCallback(a::Ref*) {
  if (!beginPress()) return;
  // The menu is switched off for as long as the panel is there, so isButtonBusy can be cleared at
  // the end of this method. closeSettingsCallBack2 switches the menu on again, and so does the
  // branch for a panel that could not be built.
  topMenu_->setEnabled(false);
  sounds().playEffect(sound(kClick));
  auto panel = EPCSettingsLayer::create(this);
  if (panel) {
    float H = Director::instance().getVisibleSize().height;
    panel->setPosition(0, -H);
    settingsLayer_ = panel.get();
    addChild(panel);
    panel->runAction(a::moveTo(kSlide, {0, 0}));
  } else {
    topMenu_->setEnabled(true);
  }
  isButtonBusy = false;
}

void EPCTopLayer::closeSettingsCallBack() {
  if (!settingsLayer_) return;
  float H = Director::instance().getVisibleSize().height;
  settingsLayer_->runAction(
      a::sequence({a::moveTo(kSlide, {0, -H}), a::callFunc([this] { closeSettingsCallBack2(); })}));
}

void EPCTopLayer::closeSettingsCallBack2() {
  // This is called from an action of the panel itself. keep holds the panel to the end of the
  // method, so that removing it from its parent does not destroy it during the call.
  // settingsLayer_ is cleared as well, so a further close finds nothing to do.
  Ptr<EPCSettingsLayer> keep(settingsLayer_);
  settingsLayer_ = nullptr;
  if (keep) keep->removeFromParent(true);
  topMenu_->setEnabled(true);
  isButtonBusy = false;
}

// The two voices are unloaded with the screen and preloaded again by the next init; the click
// stays loaded.
void EPCTopLayer::onExit() {
  sounds().unloadEffect(sound(kTitleVoice));
  sounds().unloadEffect(sound(kSubTitleVoice));
  EPCLayer::onExit();
}
