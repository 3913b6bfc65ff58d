/*
 * Builds the title layer, runs its timed opening and sends the player on to another screen. init()
 * builds the nodes with the menu hidden, _initWith() then stores the level and the skip flag, and
 * the end of the scene transition starts either the timed callbacks or their finished state at
 * once. The logo, mascot, shooting star and menu are plain pointers to children the layer owns, so
 * the steps check them for null. Buttons pass through beginPress(), and isButtonBusy must be
 * cleared again whenever the title stays on screen.
 */
#include "games/eta/title_screen.hpp"

#include "app/layers.hpp"
#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "engine/particles.hpp"
#include "games/eta/help_screen.hpp"
#include "games/eta/rules.hpp"
#include "games/eta/select_screen.hpp"
#include "games/eta/stars.hpp"
#include "games/eta/trace_screen.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eta_tc_background.png";
constexpr const char* kTitleSheet = "eta_tc_title.png";
constexpr const char* kSkySheet = "eta_tc_star_background.png";
constexpr const char* kSparkles = "eta_tc_particlestars.png";
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr const char* kJingle = "eta_tc_jingle.mp3";
constexpr const char* kTitleCall = "eta_tc_titlecall.mp3";

// The frames lie side by side in the title sheet: frame n starts at x = 318 * n, so the last one
// starts at 636.
constexpr std::array<Rect, 3> kLogoFrames{{{0, 0, 318, 205}, {318, 0, 318, 205}, {636, 0, 318, 205}}};
constexpr std::array<Rect, 3> kHeadFrames{{{163, 315, 86, 86}, {249, 315, 86, 86}, {335, 315, 86, 86}}};
constexpr Rect kCorner{311, 205, 42, 28}, kShootingStar{163, 400, 23, 23};
constexpr int kSkyStars = 25;
constexpr float kSkyBottom = 175, kSkyHeight = 270;
// kPressWait is the time between a click and leaving, kFade the length handed to leaveFor().
constexpr float kPressWait = 0.2f, kFade = 0.2f;

ETASoundManager& sounds() {
  return *ETASoundManager::instance();
}
// Plays three frames once over a second and stays on the last.
void playThree(engine::Sprite* sprite, const std::array<Rect, 3>& rects) {
  // A second call while the frames still run would leave two animations changing the same sprite,
  // so the old one goes first. This stops every other action of the sprite too.
  sprite->stopAllActions();
  std::vector<Ptr<engine::SpriteFrame>> frames;
  for (const Rect& r : rects)
    frames.push_back(engine::make<engine::SpriteFrame>(Ptr<engine::Texture>(sprite->getTexture()), r));
  sprite->runAction(VCommonUtil::ccAnimate(1.0f, engine::Animation::create(std::move(frames), 0), false));
}
}  // namespace

Ptr<_eta_tc_Logo> _eta_tc_Logo::createLogo(Ptr<engine::Texture> texture, Rect rect) {
  return kit::spriteOf<_eta_tc_Logo>(std::move(texture), rect);
}
void _eta_tc_Logo::flash() {
  playThree(this, kLogoFrames);
}
// Shows the frame on which flash() ends. Stopping the actions first keeps a running animation from
// replacing that frame again.
void _eta_tc_Logo::flashWithoutAnimation() {
  stopAllActions();
  setTextureRect(kLogoFrames[2]);
}
Ptr<_eta_tc_Lumeko> _eta_tc_Lumeko::createLumeko(Ptr<engine::Texture> texture, Rect rect) {
  return kit::spriteOf<_eta_tc_Lumeko>(std::move(texture), rect);
}
void _eta_tc_Lumeko::upHead() {
  playThree(this, kHeadFrames);
}
void _eta_tc_Lumeko::upHeadWithoutAnimation() {
  stopAllActions();
  setTextureRect(kHeadFrames[2]);
}

// The batch is null when init() failed before reaching it, for example because the background
// could not be loaded.
ETATitleCreditLayer::~ETATitleCreditLayer() {
  if (starBatch_) starBatch_->removeAllChildren(false);
}

// The level and flag arrive only after createScreen() has returned, so init() must not depend on
// them; they are first read after the transition.
Ptr<engine::Scene> ETATitleCreditLayer::sceneWith(int level, bool skipOpening) {
  auto layer = kit::createScreen<ETATitleCreditLayer>();
  if (layer) layer->_initWith(level, skipOpening);
  return kit::sceneOf(layer);
}

// Goes straight to the letter choice, so no title layer is built and none of its sounds are loaded
// here.
Ptr<engine::Scene> ETATitleCreditLayer::sceneWithSkipTitle(int level, int isSmall) {
  return ETASelectLayer::sceneWith(level, isSmall);
}

bool ETATitleCreditLayer::init() {
  if (!ETABaseLayer::init()) return false;
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto background = cache.addImage(ETAUtil::image(kBackground));
  auto sheet = cache.addImage(ETAUtil::image(kTitleSheet));
  if (!background || !sheet) return false;

  if (auto s = createSprite(background, Vec2{W / 2, 284})) addChild(s, 0);
  if (auto s = createSprite(sheet, kCorner, {W - 24, H - 17})) addChild(s, 1);
  // The logo stays hidden until the opening reaches _onEnterCallbackB2(), or until the skipped
  // opening shows it in its last frame.
  if (auto s = _eta_tc_Logo::createLogo(sheet, kLogoFrames[0])) {
    s->setPosition(W / 2, H / 2 + 87);
    s->setVisible(false);
    logo_ = s.get();
    addChild(s, 1);
  }
  if (auto s = _eta_tc_Lumeko::createLumeko(sheet, kHeadFrames[0])) {
    s->setPosition(W / 2 + 110, 200);
    mascot_ = s.get();
    addChild(s, 2);
  }
  // Waits just beyond the left edge, at x = -20, until the logo flashes.
  if (auto s = createSprite(sheet, kShootingStar, {-20, H / 2 + 60})) {
    shootingStar_ = s.get();
    addChild(s, 1);
  }
  auto menu = kit::menuOf({
      createMenuItem(sheet, Rect{0, 205, 163, 65}, Rect{0, 270, 163, 65}, {W / 2 + 3, 155},
                     [this](engine::MenuItem* i) { _btnSelectCallback(i); }),
      createMenuItem(sheet, Rect{0, 335, 163, 65}, Rect{0, 400, 163, 65}, {W / 2 + 3, 81},
                     [this](engine::MenuItem* i) { _btnOmakaseCallback(i); }),
      createMenuItem(sheet, Rect{163, 265, 50, 50}, Rect{213, 265, 50, 50}, {32, 32},
                     [this](engine::MenuItem* i) { _btnHomeCallback(i); }),
      createMenuItem(sheet, Rect{263, 265, 50, 50}, Rect{313, 265, 50, 50}, {W - 32, 32},
                     [this](engine::MenuItem* i) { _btnSettingsCallback(i); }),
      createMenuItem(sheet, Rect{163, 205, 148, 30}, Rect{163, 235, 148, 30}, {80, H - 19},
                     [this](engine::MenuItem* i) { _btnHelpCallback(i); }),
  });
  // Opacity 0 is the starting point for the fadeIn() in _onEnterCallbackA2(). The skipped opening
  // has no fade and must set 255 itself.
  menu->setOpacity(0);
  menu->setVisible(false);
  menu_ = menu.get();
  addChild(menu, 3);
  // Only the cache entries go: the sprites keep their textures, and playThree() takes the texture
  // from its sprite, not from the cache.
  cache.removeTexture(background.get());
  cache.removeTexture(sheet.get());

  starBatch_ = engine::SpriteBatchNode::create(ETAUtil::image(kSkySheet));
  if (!starBatch_->getTexture()) return false;
  eta::scatterSkyStars(starBatch_.get(), starBatch_->getTexture(), kSkyStars, kSkyBottom, kSkyHeight);
  addChild(starBatch_, 1);
  return true;
}

void ETATitleCreditLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  after(0.2f, [this] { _onEnterWait(); });
}

// Counted from here, the mascot moves at 2.0 s, the logo and shooting star at 3.0 s, the spoken
// title comes at 4.0 s and the menu at 5.5 s. The callback named A is queued first but runs after
// B.
void ETATitleCreditLayer::_onEnterWait() {
  if (skipOpening_) {
    _onEnterWithoutAnimation();
    return;
  }
  sounds().playEffect(ETAUtil::sound(kJingle));
  after(4.0f, [this] { _onEnterCallbackA(); });
  after(2.0f, [this] { _onEnterCallbackB(); });
}

// Sets at once what the timed opening ends with: mascot and logo in their last frames and the menu
// fully opaque. A new element in the opening needs its final state here as well.
void ETATitleCreditLayer::_onEnterWithoutAnimation() {
  if (mascot_) mascot_->upHeadWithoutAnimation();
  if (logo_) {
    logo_->setVisible(true);
    logo_->flashWithoutAnimation();
  }
  if (menu_) {
    menu_->setOpacity(255);
    menu_->setVisible(true);
  }
  isEntering = false;
}

void ETATitleCreditLayer::_onEnterCallbackB() {
  if (mascot_) mascot_->upHead();
  after(1.0f, [this] { _onEnterCallbackB2(); });
}

void ETATitleCreditLayer::_onEnterCallbackB2() {
  if (logo_) {
    logo_->setVisible(true);
    logo_->flash();
  }
  if (!shootingStar_) return;
  auto size = Director::instance().getVisibleSize();
  // The path ends beyond the right edge. On a 320 by 480 view the star goes from (-20, 300) to
  // (500, 160).
  Vec2 end{size.width + 180, size.height / 2 - 80};
  auto texture = Director::instance().textureCache().addImage(ETAUtil::image(kSparkles));
  auto trail = engine::ParticleSystem::create(eta::sparkleTrail(), texture);
  trail->setPosition(shootingStar_->getPosition());
  addChild(trail, 0);
  // Star and trail start at the same point and share end and duration, which keeps them together
  // although neither is a child of the other.
  shootingStar_->runAction(engine::moveTo(1.0f, end));
  trail->runAction(engine::moveTo(1.0f, end));
}

void ETATitleCreditLayer::_onEnterCallbackA() {
  sounds().playEffect(ETAUtil::sound(kTitleCall));
  after(1.5f, [this] { _onEnterCallbackA2(); });
}

void ETATitleCreditLayer::_onEnterCallbackA2() {
  if (menu_) {
    menu_->setVisible(true);
    menu_->runAction(engine::fadeIn(0.8f));
  }
  // Cleared as the menu starts its 0.8 s fade, not when the fade is over.
  isEntering = false;
}

void ETATitleCreditLayer::_preLoadSounds() {
  for (const char* s : {kButtonSound, kJingle, kTitleCall}) sounds().preloadEffect(ETAUtil::sound(s));
}

// Effects are stopped before they are unloaded. The list must match the one in _preLoadSounds(),
// or a sound would stay loaded.
void ETATitleCreditLayer::_unLoadSounds() {
  _stopTheme();
  sounds().stopAllEffects();
  for (const char* s : {kButtonSound, kJingle, kTitleCall}) sounds().unloadEffect(ETAUtil::sound(s));
}

// The wait lets the click be heard, because the later steps call _unLoadSounds(), which stops all
// effects. A press refused by beginPress() does nothing, so two quick taps do not leave twice.
void ETATitleCreditLayer::_leaveAfterClick(std::function<void()> next) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  after(kPressWait, std::move(next));
}

void ETATitleCreditLayer::_btnSelectCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnSelectCallbackLater(); });
}

void ETATitleCreditLayer::_btnSelectCallbackLater() {
  _unLoadSounds();
  leaveFor(ETASelectLayer::sceneWith(level_, eta::selectIsSmall(level_)), kFade);
}

void ETATitleCreditLayer::_btnOmakaseCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnOmakaseCallbackLater(); });
}

// kRandomLetter makes the tracing screen return to this title, with the opening skipped, when its
// pause dialog is left with return; a chosen letter returns to the letter choice.
void ETATitleCreditLayer::_btnOmakaseCallbackLater() {
  _unLoadSounds();
  int code = ETAUtil::createRandomMojiCode(level_);
  leaveFor(ETAMojiLayer::sceneWith(ETAMojiLayer::kRandomLetter, level_, 0, code), kFade);
}

void ETATitleCreditLayer::_btnHomeCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnHomeCallbackLater(); });
}

void ETATitleCreditLayer::_btnHomeCallbackLater() {
  _unLoadSounds();
  // The purge comes after the last use of sounds() on this path, since unloading still needs the
  // instance.
  ETASoundManager::purgeInstance();
  stopRunning();
  kit::backToShelf();
}

Ptr<_eta_mj_BackgroundStar> ETATitleCreditLayer::_createBackgroundStar(Vec2 position) {
  return eta::createBackgroundStar(starBatch_ ? starBatch_->getTexture() : nullptr, position);
}

// The title stays on screen below the dialog, so there is no wait and no unloading. isButtonBusy
// stays set until one of the dismiss methods clears it.
void ETATitleCreditLayer::_btnSettingsCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  auto dialog = ETASettingDialogLayer::create(this);
  if (!dialog) {  // its sheet is missing (recorded): the title stays usable
    isButtonBusy = false;
    return;
  }
  // The order of 10000 puts the dialog above the title's own children, which go up to 3.
  addChild(dialog, 10000);
}

// Leaves without the press wait, and this path does not call _unLoadSounds() itself.
void ETATitleCreditLayer::_btnHelpCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  leaveFor(ETAOuchiLayer::sceneWith(level_), kFade);
}

// Called by the dialog through the delegate interface. Without clearing the flag the title's
// buttons would stay dead after the dialog.
void ETATitleCreditLayer::dismissSettingWithCancel() {
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  isButtonBusy = false;
}

void ETATitleCreditLayer::dismissSettingWithReturn() {
  dismissSettingWithCancel();
}
