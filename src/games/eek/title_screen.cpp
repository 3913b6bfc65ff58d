/*
 * Builds the title screen of one category, plays its opening and sends the player on to another
 * screen. The init step cuts the common parts from three picture sheets, and _initWith adds what
 * depends on the category. Once the scene transition ends, a chain of timed steps reveals the
 * logo, the figures and the menu, or a single step shows them together when the opening is
 * skipped. Two flags guard the buttons: isButtonBusy is cleared when the title is free for another
 * press, and isConfigLocked keeps the settings panel from acting while it is closed.
 */
#include "games/eek/title_screen.hpp"

#include "app/layers.hpp"
#include "engine/director.hpp"
#include "games/eek/help_screen.hpp"
#include "games/eek/memorize_screen.hpp"
#include "games/eek/play_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eek_tc_background.png";
constexpr const char* kTitleSheet = "eek_tc_title.png";
constexpr const char* kPanelSheet = "eek_tc_settei.png";
constexpr const char* kOpeningSound = "eek_se_04.mp3";
constexpr const char* kTitleCall = "eek_tc_titlecall.mp3";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";
// The waits add up: in a full opening the menu appears 0.2 + 0.2 + 3.7 = 4.1 after the transition
// ends, in a skipped one after 0.2.
constexpr float kPressWait = 0.2f, kFade = 0.2f, kEnterWait = 0.2f, kTitleCallWait = 3.7f;
// The jump times differ slightly, so the two figures start together and drift out of step; 49
// jumps of 0.51 and 51 jumps of 0.49 both take 24.99, when they land together again.
constexpr float kRightJump = 0.51f, kLeftJump = 0.49f, kJumpHeight = 10;

EEKSoundManager& sounds() {
  return *EEKSoundManager::instance();
}

}  // namespace

// The category is checked before anything is built. The title sits in a plain layer inside the
// scene, and the result is also null when the title itself could not be created, so callers have
// to test it.
engine::Ptr<engine::Scene> EEKTitleCreditLayer::sceneWith(int category, bool skipOpening) {
  if (!eek::isCategory(category)) return nullptr;
  auto title = kit::createScreen<EEKTitleCreditLayer>();
  if (!title) return nullptr;
  title->_initWith(category, skipOpening);
  auto scene = engine::Scene::create();
  auto holder = engine::Layer::create();
  scene->addChild(holder);
  holder->addChild(title);
  return scene;
}

// Goes straight to the play screen and creates no title, unlike sceneWith with skipOpening set,
// which still builds the title and leaves out only its opening.
engine::Ptr<engine::Scene> EEKTitleCreditLayer::sceneWithSkipTitle(int category) {
  return EEKMainLayer::sceneWith(category);
}

// Runs before _initWith has stored the category, so nothing here may depend on category_, which is
// still 0.
bool EEKTitleCreditLayer::init() {
  if (!EEKBaseLayer::init()) return false;
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  cache.prefetch({EEKUtil::commonImage(kBackground), EEKUtil::commonImage(kTitleSheet),
                  EEKUtil::commonImage(kPanelSheet)});
  auto background = cache.addImage(EEKUtil::commonImage(kBackground));
  auto title = cache.addImage(EEKUtil::commonImage(kTitleSheet));
  auto panel = cache.addImage(EEKUtil::commonImage(kPanelSheet));
  // A missing sheet fails the whole screen, since every button and figure is cut from these three.
  if (!background || !title || !panel) return false;

  // Hands back a raw pointer for the fields; the layer's child list is what keeps the sprite alive
  // after s goes out of scope. A sprite that could not be created comes back as null, which is why
  // later steps test each field before using it.
  auto add = [this](engine::Ptr<engine::Sprite> s, int z, bool shown) -> engine::Sprite* {
    if (!s) return nullptr;
    s->setVisible(shown);
    addChild(s, z);
    return s.get();
  };
  add(createSprite(background, Vec2{W / 2, H / 2}), 0, true);
  logo_ = add(createSprite(title, Rect{590, 340, 370, 320}, {W / 2 - 2, H / 2 + 29}), 2, false);
  add(createSprite(title, Rect{753, 660, 42, 28}, {W - 24, H - 17}), 1, true);
  right_ = add(createSprite(title, Rect{320, 808, 237, 202}, {W / 2 + 105, 60}), 3, false);
  left_ = add(createSprite(title, Rect{320, 572, 210, 236}, {W / 2 - 74, 54}), 3, false);

  auto menu = kit::menuOf({
      createMenuItem(panel, Rect{0, 180, 163, 65}, Rect{163, 180, 163, 65}, {W / 2 + 4, 125},
                     [this](engine::MenuItem* i) { _btnStartCallback(i); }),
      createMenuItem(panel, Rect{0, 245, 163, 65}, Rect{163, 245, 163, 65}, {W / 2 + 4, 61},
                     [this](engine::MenuItem* i) { _btnOboeruCallback(i); }),
      createMenuItem(title, Rect{590, 790, 50, 50}, Rect{640, 790, 50, 50}, {31, 31},
                     [this](engine::MenuItem* i) { _btnHomeCallback(i); }),
      createMenuItem(title, Rect{590, 840, 148, 30}, Rect{590, 870, 148, 30}, {80, H - 19},
                     [this](engine::MenuItem* i) { _btnHelpCallback(i); }),
      createMenuItem(panel, Rect{0, 310, 50, 50}, Rect{50, 310, 50, 50}, {W - 31, 32},
                     [this](engine::MenuItem* i) { _btnConfigCallback(i); }),
  });
  // Hidden until the opening is over; _onEnterLater8 or _onEnterWithoutAnimation shows it.
  menu->setVisible(false);
  mainMenu_ = menu.get();
  addChild(menu, 5);

  panel_ = add(createSprite(panel, Rect{0, 0, 260, 180}, {W / 2, H / 2 + 12}), 10, false);
  // The four switch buttons share two places: onPlus and onMinus at W/2 - 51, offPlus and offMinus
  // at W/2 + 50. _controllConfigButtons must leave just one visible at each place, or two buttons
  // would lie on top of each other.
  auto onPlus =
      createMenuItem(panel, Rect{260, 40, 101, 32}, Rect{260, 72, 101, 32}, {W / 2 - 51, H / 2 - 21},
                     [this](engine::MenuItem* i) { _btnConfigBGMONPlusCallback(i); });
  auto onMinus =
      createMenuItem(panel, Rect{361, 40, 101, 32}, Rect{361, 72, 101, 32}, {W / 2 - 51, H / 2 - 21},
                     [this](engine::MenuItem* i) { _btnConfigBGMONMinusCallback(i); });
  auto offPlus =
      createMenuItem(panel, Rect{361, 104, 101, 32}, Rect{361, 136, 101, 32}, {W / 2 + 50, H / 2 - 21},
                     [this](engine::MenuItem* i) { _btnConfigBGMOFFPlusCallback(i); });
  auto offMinus =
      createMenuItem(panel, Rect{260, 104, 101, 32}, Rect{260, 136, 101, 32}, {W / 2 + 50, H / 2 - 21},
                     [this](engine::MenuItem* i) { _btnConfigBGMOFFMinusCallback(i); });
  auto close = createMenuItem(panel, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {W / 2 + 121, H / 2 + 88},
                              [this](engine::MenuItem* i) { _btnConfigCloseCallback(i); });
  onPlus_ = onPlus.get(), onMinus_ = onMinus.get(), offPlus_ = offPlus.get(), offMinus_ = offMinus.get();
  auto panelMenu = kit::menuOf({onPlus, onMinus, offPlus, offMinus, close});
  panelMenu->setVisible(false);
  panelMenu_ = panelMenu.get();
  addChild(panelMenu, 11);

  // Comes last because all the sprites and menu items above are made from these textures.
  cache.removeTexture(background.get());
  cache.removeTexture(title.get());
  cache.removeTexture(panel.get());
  return true;
}

std::string EEKTitleCreditLayer::_createSubtitleImgFileName() const {
  return "eek_" + EEKUtil::getCategoryName(category_) + "_subtitle.png";
}
std::string EEKTitleCreditLayer::_createSubtitleVoiceFileName() const {
  return "eek_" + EEKUtil::getCategoryName(category_) + "_subtitlecall.mp3";
}

// Must follow init, and must run before the scene is shown, because the opening reads skipOpening_
// and plays the voice preloaded here.
void EEKTitleCreditLayer::_initWith(int category, bool skipOpening) {
  category_ = category;
  skipOpening_ = skipOpening;
  sounds().preloadEffect(EEKUtil::categorySound(category_, _createSubtitleVoiceFileName()));
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  auto texture = cache.addImage(EEKUtil::categoryImage(category_, _createSubtitleImgFileName()));
  // The subtitle is optional: without its sprite, subtitle_ stays null and the opening runs on
  // without it.
  if (auto s = createSprite(texture, Rect{0, 0, 185, 140}, {size.width / 2 + 89, size.height / 2 + 152})) {
    s->setVisible(false);
    subtitle_ = s.get();
    addChild(s, 1);
  }
  if (texture) cache.removeTexture(texture.get());
}

// The panel's buttons are matched to the stored music setting here, before the panel can be
// opened.
void EEKTitleCreditLayer::onEnterTransitionDidFinish() {
  EEKBaseLayer::onEnterTransitionDidFinish();
  _controllConfigButtons();
  after(kEnterWait, [this] { _onEnterLater(); });
}

void EEKTitleCreditLayer::_onEnterLater() {
  if (skipOpening_) {
    _onEnterWithoutAnimation();
    return;
  }
  // Step 6 runs at once and only step 7 waits, so the opening sound and the logo come 0.2 ahead of
  // the title call.
  _onEnterLater6();
  after(kEnterWait, [this] { _onEnterLater7(); });
}

void EEKTitleCreditLayer::_onEnterLater6() {
  sounds().playEffect(EEKUtil::commonSound(kOpeningSound));
  for (auto* n : {static_cast<engine::Node*>(logo_), static_cast<engine::Node*>(subtitle_),
                  static_cast<engine::Node*>(right_), static_cast<engine::Node*>(left_)})
    if (n) n->setVisible(true);
  if (logo_) {
    // The scale is set to 3 before the action starts, so that scaleTo shrinks the logo from there
    // to its normal size.
    logo_->setScale(3.0f);
    logo_->runAction(engine::ease::elasticIn(engine::scaleTo(0.1f, 1.0f), 0.3f));
  }
}

void EEKTitleCreditLayer::_onEnterLater7() {
  sounds().playEffect(EEKUtil::commonSound(kTitleCall));
  after(kTitleCallWait, [this] { _onEnterLater8(); });
}

// Last step of the full opening. The menu and the jumping figures start together with the spoken
// subtitle, and isEntering is cleared only once the menu is there.
void EEKTitleCreditLayer::_onEnterLater8() {
  sounds().playEffect(EEKUtil::categorySound(category_, _createSubtitleVoiceFileName()));
  if (mainMenu_) mainMenu_->setVisible(true);
  _jumpNorvikAndLumeko();
  isEntering = false;
}

void EEKTitleCreditLayer::_onEnterWithoutAnimation() {
  // The casts give the list one element type, as mainMenu_ is a Menu and the others are Sprites.
  for (auto* n : {static_cast<engine::Node*>(logo_), static_cast<engine::Node*>(subtitle_),
                  static_cast<engine::Node*>(right_), static_cast<engine::Node*>(left_),
                  static_cast<engine::Node*>(mainMenu_)})
    if (n) n->setVisible(true);
  _jumpNorvikAndLumeko();
  isEntering = false;
}

// Each jump has no net movement, so a figure lands where it started and can repeat forever without
// wandering off. Call it once per title, since another call would add a second endless jump to
// each figure.
void EEKTitleCreditLayer::_jumpNorvikAndLumeko() {
  if (right_) right_->runAction(engine::repeatForever(engine::jumpBy(kRightJump, {0, 0}, kJumpHeight, 1)));
  if (left_) left_->runAction(engine::repeatForever(engine::jumpBy(kLeftJump, {0, 0}, kJumpHeight, 1)));
}

// Shows the pair that fits the setting: onPlus and offMinus while music is on, onMinus and offPlus
// while it is off. Both visible buttons call _switchMusic with the opposite value, so a tap on
// either one flips the setting.
void EEKTitleCreditLayer::_controllConfigButtons() {
  bool on = EEKDataStore::instance()->isBgmOn;
  if (onPlus_) onPlus_->setVisible(on);
  if (offMinus_) offMinus_->setVisible(on);
  if (onMinus_) onMinus_->setVisible(!on);
  if (offPlus_) offPlus_->setVisible(!on);
}

void EEKTitleCreditLayer::_preLoadSounds() {
  for (const char* s : {kOpeningSound, kTitleCall, kButtonSound})
    sounds().preloadEffect(EEKUtil::commonSound(s));
}

// Stops whatever is still playing before unloading. It also drops the category's voice, which
// _preLoadSounds does not load, so whoever restores the sounds must preload that one separately.
void EEKTitleCreditLayer::_unLoadSounds() {
  sounds().stopAllEffects();
  sounds().unloadEffect(EEKUtil::commonSound(kOpeningSound));
  sounds().unloadEffect(EEKUtil::commonSound(kTitleCall));
  sounds().unloadEffect(EEKUtil::categorySound(category_, _createSubtitleVoiceFileName()));
  sounds().unloadEffect(EEKUtil::commonSound(kButtonSound));
}

// Shared start of the play, memorize and home buttons. The wait lets the click be heard, because
// each of the next steps begins with _unLoadSounds, which would cut it off at once.
void EEKTitleCreditLayer::_leaveAfterClick(void (EEKTitleCreditLayer::*next)()) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  after(kPressWait, [this, next] { (this->*next)(); });
}

void EEKTitleCreditLayer::_fadeIntoOrStay(engine::Ptr<engine::Scene> next) {
  if (kit::holdsScreen(next.get())) {
    leaveFor(next, kFade);
    return;
  }
  // The next screen could not be built: the press is dropped, and the title takes presses again with
  // its sounds loaded as they were before it.
  _preLoadSounds();
  sounds().preloadEffect(EEKUtil::categorySound(category_, _createSubtitleVoiceFileName()));
  isButtonBusy = false;
}

void EEKTitleCreditLayer::_btnStartCallback(engine::Ref*) {
  _leaveAfterClick(&EEKTitleCreditLayer::_btnStartCallbackLater);
}
// The title's sounds go before the next scene is built; if that scene fails, _fadeIntoOrStay loads
// them again.
void EEKTitleCreditLayer::_btnStartCallbackLater() {
  _unLoadSounds();
  _fadeIntoOrStay(EEKMainLayer::sceneWith(category_));
}

void EEKTitleCreditLayer::_btnOboeruCallback(engine::Ref*) {
  _leaveAfterClick(&EEKTitleCreditLayer::_btnOboeruCallbackLater);
}
void EEKTitleCreditLayer::_btnOboeruCallbackLater() {
  _unLoadSounds();
  _fadeIntoOrStay(EEKMemoryLayer::sceneWith(category_));
}

void EEKTitleCreditLayer::_btnHomeCallback(engine::Ref*) {
  _leaveAfterClick(&EEKTitleCreditLayer::_btnHomeCallbackLater);
}
// The unloading goes through the sound manager, so it has to come before the purge. The scene is
// replaced directly, without the fade the other buttons use.
void EEKTitleCreditLayer::_btnHomeCallbackLater() {
  _unLoadSounds();
  EEKSoundManager::purgeInstance();
  if (auto home = VHomeLayer::scene()) Director::instance().replaceScene(home);
}

// Leaves without the wait, and unloads nothing here, so stopAllEffects does not cut the click
// short.
void EEKTitleCreditLayer::_btnHelpCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  _fadeIntoOrStay(EEKOuchiLayer::sceneWith(category_));
}

// Takes the press and does not give it back: isButtonBusy is released only by the panel's close
// button, so the main menu does not answer behind the open panel.
void EEKTitleCreditLayer::_btnConfigCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  if (panel_) panel_->setVisible(true);
  if (panelMenu_) panelMenu_->setVisible(true);
  isConfigLocked = false;
}

// The setting is stored before the buttons are refreshed, because _controllConfigButtons reads it
// back from the store. The lock is held during the change and released after it, so the panel can
// be switched again.
void EEKTitleCreditLayer::_switchMusic(bool on) {
  if (isConfigLocked) return;
  isConfigLocked = true;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  EEKDataStore::instance()->isBgmOn = on;
  _controllConfigButtons();
  isConfigLocked = false;
}

// Leaves isConfigLocked set, so the panel's buttons stay dead until _btnConfigCallback opens it
// again, and frees the main menu last.
void EEKTitleCreditLayer::_btnConfigCloseCallback(engine::Ref*) {
  if (isConfigLocked) return;
  isConfigLocked = true;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  if (panel_) panel_->setVisible(false);
  if (panelMenu_) panelMenu_->setVisible(false);
  isButtonBusy = false;
}
