/*
 * Builds the title from four pictures and runs it from its opening to the screen it leaves for.
 * The buttons start hidden and presses are refused until the entrance ends, at once or after the
 * opening wait; only then does the screen listen for touches on the tails. A press claims the
 * shared busy flag and keeps it until the screen is replaced, the settings panel closes or a
 * failed leave gives it back. The sounds are loaded while the screen is built and dropped before
 * the search scene or the shelf takes over.
 */
#include "games/ewta/title_screen.hpp"

#include "app/layers.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/ewta/help_screen.hpp"
#include "games/ewta/rules.hpp"
#include "games/ewta/search_screen.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "ewta_sa_haikei.png";
constexpr const char* kAtlas = "ewta_sa_background.png";
constexpr const char* kBoard = "ewta_tc_title.png";
constexpr const char* kPanel = "ewta_tc_settings.png";
constexpr const char* kButtonSound = "ewta_buttonclick.mp3";
constexpr const char* kJingle = "ewta_tc_jingle.mp3";
constexpr const char* kTitleCall = "ewta_tc_titlecall.mp3";
// Loading and unloading both walk this list, so a sound the title plays belongs here to be loaded
// ahead and dropped on leaving.
constexpr std::array kSounds{kButtonSound, kJingle, kTitleCall};

struct Tail {
  Rect rect;
  Vec2 anchor, offset;  // offset from the middle of the screen
};
// With a visible size of 480 by 320, the first tail's anchor lands at 240 - 145 = 95 and 160 + 25
// = 185.
constexpr std::array<Tail, 5> kTails{{{{355, 0, 76, 53}, {1, 0}, {-145, 25}},
                                      {{355, 53, 100, 71}, {1, 1}, {-120, -10}},
                                      {{355, 124, 73, 81}, {0, 1}, {60, -30}},
                                      {{355, 205, 68, 69}, {0, 1}, {120, -5}},
                                      {{355, 274, 68, 61}, {0, 0}, {130, 20}}}};
constexpr float kOpeningWait = 1.2f, kStartFade = 0.5f, kHelpFade = 0.2f, kHomeWait = 1.0f;

EWTASoundManager& sounds() {
  return *EWTASoundManager::instance();
}
void click() {
  sounds().playEffect(EWTAUtil::sound(kButtonSound));
}
}  // namespace

// --- tails

Ptr<_ewta_tc_TailSprite> _ewta_tc_TailSprite::createWithTexture(Ptr<engine::Texture> texture, Rect rect) {
  return kit::spriteOf<_ewta_tc_TailSprite>(std::move(texture), rect);
}

void _ewta_tc_TailSprite::startShakeTail() {
  // Two wags running together would add up their turns, so the old one ends before the new one
  // starts.
  stopActionByTag(kShakeTag);
  // One pass turns +10, -10, -10 and +10, a sum of 0 in 0.4 s; the two passes take 0.8 s, and only
  // a wag left to finish brings the tail back to the angle it began at.
  auto wag = engine::repeat(engine::sequence({engine::rotateBy(0.1f, 10), engine::rotateBy(0.1f, -10),
                                              engine::rotateBy(0.1f, -10), engine::rotateBy(0.1f, 10)}),
                            2);
  wag->setTag(kShakeTag);
  runAction(wag);
}

bool _ewta_tc_TailSprite::containsTouchLocation(const engine::Touch& touch) const {
  // The touch is turned into the tail's own coordinates first, so the test follows the tail as it
  // moves or turns.
  return ewta::inTail(convertToNodeSpace(touch.getLocation()), getContentSize());
}

// --- the title

Ptr<engine::Scene> EWTATitleCreditLayer::sceneWith(bool skipOpening) {
  auto layer = kit::createScreen<EWTATitleCreditLayer>();
  // The flag is set after init has run, so init can't depend on it; it is read when the entrance
  // transition finishes.
  if (layer) layer->_initWith(skipOpening);
  return kit::sceneOf(layer);
}

Ptr<engine::Scene> EWTATitleCreditLayer::sceneWithSkipTitle() {
  return EWTASearchAnimalLayer::scene();
}

bool EWTATitleCreditLayer::init() {
  if (!EWTABaseLayer::init()) return false;
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto background = cache.addImage(EWTAUtil::image(kBackground));
  auto atlas = cache.addImage(EWTAUtil::image(kAtlas));
  auto board = cache.addImage(EWTAUtil::image(kBoard));
  auto panel = cache.addImage(EWTAUtil::image(kPanel));
  // The sprites below are used without null checks, so all four pictures must be there before the
  // first one is built.
  if (!background || !atlas || !board || !panel) return false;  // recorded as missing
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;

  addChild(createSprite(background, {W / 2, H / 2}), 0);
  addChild(createSprite(board, Rect{0, 0, 355, 240}, {W / 2, H / 2 + 10}), 2);
  // The tails and the peeking figure stand on layer 1, behind the board on layer 2, which covers
  // the parts that overlap it.
  for (std::size_t i = 0; i < kTails.size(); ++i) {
    auto tail = _ewta_tc_TailSprite::createWithTexture(board, kTails[i].rect);
    tail->setAnchorPoint(kTails[i].anchor);
    tail->setPosition(W / 2 + kTails[i].offset.x, H / 2 + kTails[i].offset.y);
    tailSprites[i] = tail.get();
    addChild(tail, 1);
  }
  auto peek = createSprite(board, Rect{355, 335, 105, 108}, {W / 2 + 20, H / 2 + 95});
  peekSprite = peek.get();
  // Kept before anything moves the figure, so that a start that fails can put it back.
  peekRest_ = peek->getPosition();
  addChild(peek, 1);
  addChild(createSprite(board, Rect{0, 300, 55, 35}, {W - 28, H - 17}), 1);

  auto start =
      createMenuItem(board, Rect{148, 240, 163, 65}, Rect{148, 305, 163, 65}, {W / 2 + 3, H / 2 - 117},
                     [this](engine::MenuItem* i) { _btnStartCallback(i); });
  auto help = createMenuItem(board, Rect{0, 240, 148, 30}, Rect{0, 270, 148, 30}, {80, H - 19},
                             [this](engine::MenuItem* i) { _btnHelpCallback(i); });
  auto home = createMenuItem(atlas, Rect{876, 416, 50, 50}, Rect{926, 416, 50, 50}, {31, 31},
                             [this](engine::MenuItem* i) { _btnHomeCallback(i); });
  auto settings = createMenuItem(atlas, Rect{776, 416, 50, 50}, Rect{826, 416, 50, 50}, {W - 31, 31},
                                 [this](engine::MenuItem* i) { _btnSettingsCallback(i); });
  start_ = start.get(), help_ = help.get(), home_ = home.get(), settings_ = settings.get();
  auto menu = kit::menuOf({start, help, home, settings});
  menu->setVisible(false);
  mainMenu = menu.get();
  addChild(menu, 3);

  auto panelSprite = createSprite(panel, Rect{0, 0, 260, 200}, {W / 2, H / 2});
  panelSprite->setVisible(false);
  configPanelSprite = panelSprite.get();
  addChild(panelSprite, 10);
  Vec2 left{W / 2 - 50, H / 2 - 20}, right{W / 2 + 50, H / 2 - 20};
  // The four music buttons share two places, a pair at the left and a pair at the right;
  // _controllConfigButtons shows one of each pair at a time.
  auto onPlus = createMenuItem(panel, Rect{260, 45, 101, 32}, Rect{260, 82, 101, 32}, left,
                               [this](engine::MenuItem* i) { _btnConfigBGMONPlusCallback(i); });
  auto onMinus = createMenuItem(panel, Rect{361, 45, 101, 32}, Rect{361, 82, 101, 32}, left,
                                [this](engine::MenuItem* i) { _btnConfigBGMONMinusCallback(i); });
  auto offPlus = createMenuItem(panel, Rect{361, 119, 101, 32}, Rect{361, 156, 101, 32}, right,
                                [this](engine::MenuItem* i) { _btnConfigBGMOFFPlusCallback(i); });
  auto offMinus = createMenuItem(panel, Rect{260, 119, 101, 32}, Rect{260, 156, 101, 32}, right,
                                 [this](engine::MenuItem* i) { _btnConfigBGMOFFMinusCallback(i); });
  auto close = createMenuItem(panel, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {W / 2 + 121, H / 2 + 85},
                              [this](engine::MenuItem* i) { _btnConfigCloseCallback(i); });
  btnConfigBGMONPlus = onPlus.get(), btnConfigBGMONMinus = onMinus.get(), btnConfigBGMOFFPlus = offPlus.get(),
  btnConfigBGMOFFMinus = offMinus.get(), btnConfigClose = close.get();
  auto config = kit::menuOf({onPlus, onMinus, offPlus, offMinus, close});
  config->setVisible(false);
  configMenu = config.get();
  addChild(config, 11);

  // Only the cache lets go of the pictures here; the sprites built above go on showing them.
  for (auto* t : {background.get(), atlas.get(), board.get(), panel.get()}) cache.removeTexture(t);
  return true;
}

void EWTATitleCreditLayer::onEnterTransitionDidFinish() {
  EWTABaseLayer::onEnterTransitionDidFinish();
  // Brings the panel's buttons in line with the stored setting before the panel can be opened.
  _controllConfigButtons();
  if (isSkipOpening) {
    _onEnterWithoutAnimation();
    return;
  }
  sounds().playEffect(EWTAUtil::sound(kJingle));
  // Until the wait ends the menu stays hidden and isEntering stays true, so beginPress refuses
  // every press.
  after(kOpeningWait, [this] { _onEnterLater(); });
}

void EWTATitleCreditLayer::_onEnterLater() {
  sounds().playEffect(EWTAUtil::sound(kTitleCall));
  mainMenu->setVisible(true);
  _onEnterWithoutAnimation();
}

void EWTATitleCreditLayer::_onEnterWithoutAnimation() {
  mainMenu->setVisible(true);
  // The entrance can finish more than once for the same layer; the flag keeps a second listener
  // from handling each touch twice.
  if (!listening_) {
    listening_ = true;
    auto listener = std::make_shared<engine::TouchAllAtOnceListener>();
    listener->onTouchesBegan = [this](std::vector<engine::Touch*>& t) { onTouchesBegan(t); };
    Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, this);
  }
  isEntering = false;
}

void EWTATitleCreditLayer::onTouchesBegan(std::vector<engine::Touch*> touches) {
  for (auto* touch : touches) {
    // This ends the whole batch, not just one touch: with ids 0 and 1 the first still wags a tail,
    // with 1 before 0 neither does.
    if (!touch || touch->id > 0) return;
    for (auto* tail : tailSprites)
      if (tail->containsTouchLocation(*touch)) tail->startShakeTail();
  }
}

void EWTATitleCreditLayer::_preLoadSounds() {
  for (const char* s : kSounds) sounds().preloadEffect(EWTAUtil::sound(s));
}

void EWTATitleCreditLayer::_unLoadSounds() {
  // Silences every effect before unloading, the click of the current press included, which is why
  // home waits before it comes here.
  sounds().stopAllEffects();
  for (const char* s : kSounds) sounds().unloadEffect(EWTAUtil::sound(s));
}

// --- buttons

void EWTATitleCreditLayer::_btnStartCallback(engine::Ref*) {
  if (!beginPress()) return;
  click();
  // The lift of 35 also serves as the wait: the search scene is built only when the half second is
  // over, and the busy flag refuses other presses meanwhile.
  peekSprite->runAction(engine::sequence(
      {engine::moveBy(0.5f, {0, 35}), engine::callFunc([this] { _btnStartCallbackLater(); })}));
}

void EWTATitleCreditLayer::_btnStartCallbackLater() {
  // The title's sounds go first: the search scene loads its own, the click among them, and an unload
  // after it was built would take that click away from it.
  _unLoadSounds();
  auto next = EWTASearchAnimalLayer::scene();
  if (!kit::holdsScreen(next.get())) {  // its pictures are missing (recorded): the title takes its sounds
                                        // back and stays usable
    _preLoadSounds();
    peekSprite->stopAllActions();
    // The lift is relative, so without this a second start would raise the figure to 70 above its
    // rest.
    peekSprite->setPosition(peekRest_);
    isButtonBusy = false;
    return;
  }
  leaveFor(next, kStartFade);
}

void EWTATitleCreditLayer::_btnHelpCallback(engine::Ref*) {
  if (!beginPress()) return;
  click();
  auto help = EWTAOuchiLayer::sceneWith();
  // A null scene ends the press here; one that exists but holds no screen is turned down by
  // leaveFor. The title's sounds were not unloaded, so there is nothing to load again.
  if (!help) {
    isButtonBusy = false;
    return;
  }
  leaveFor(help, kHelpFade);
}

void EWTATitleCreditLayer::_btnHomeCallback(engine::Ref*) {
  if (!beginPress()) return;
  click();
  after(kHomeWait, [this] { _btnHomeCallbackLater(); });
}

void EWTATitleCreditLayer::_btnHomeCallbackLater() {
  // The unload works through the sound manager, so it comes before the purge. The textures are
  // cleared before the shelf is built, so that nothing the shelf loads is thrown away.
  _unLoadSounds();
  EWTASoundManager::purgeInstance();
  Director::instance().textureCache().removeAllTextures();
  Director::instance().replaceScene(VHomeLayer::scene());
}

void EWTATitleCreditLayer::_btnSettingsCallback(engine::Ref*) {
  if (!beginPress()) return;
  click();
  configPanelSprite->setVisible(true);
  configMenu->setVisible(true);
  mainMenu->setEnabled(false);
  // The panel's own guard is closed from the start and opens only here. isButtonBusy stays set as
  // long as the panel is open, which holds back the main buttons.
  isConfigBusy = false;
}

void EWTATitleCreditLayer::_setMusic(bool on) {
  if (isConfigBusy) return;
  isConfigBusy = true;
  click();
  EWTADataStore::instance()->setIsPlayBGMOn(on);
  _controllConfigButtons();
  isConfigBusy = false;
}

// With music on, the left plus and the right minus show, and both switch it off; with music off,
// the other two show, and both switch it on. Either visible button therefore flips the setting.
void EWTATitleCreditLayer::_controllConfigButtons() {
  bool on = EWTADataStore::instance()->getIsPlayBGMOn();
  btnConfigBGMONPlus->setVisible(on);
  btnConfigBGMOFFMinus->setVisible(on);
  btnConfigBGMONMinus->setVisible(!on);
  btnConfigBGMOFFPlus->setVisible(!on);
}

// isConfigBusy is left set, so the panel's buttons do nothing until settings opens it again, while
// clearing isButtonBusy gives the main buttons back.
void EWTATitleCreditLayer::_btnConfigCloseCallback(engine::Ref*) {
  if (isConfigBusy) return;
  isConfigBusy = true;
  click();
  configPanelSprite->setVisible(false);
  configMenu->setVisible(false);
  mainMenu->setEnabled(true);
  isButtonBusy = false;
}
