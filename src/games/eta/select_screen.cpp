/*
 * Builds and runs the letter selection screen. sceneWith makes the layer in two steps: init loads
 * the pictures and sets up what does not depend on the level, then _initWith adds the case tab and
 * the letter buttons, cut from the sheet that init kept in items_. Button taps share one pattern:
 * beginPress must accept the tap, the click is played, and 0.2 seconds later a second method
 * unloads the sounds and leaves for the next screen. If leaving fails, stayAfterFailedLeave brings
 * back the music and the tab.
 */
#include "games/eta/select_screen.hpp"

#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "games/eta/rules.hpp"
#include "games/eta/stars.hpp"
#include "games/eta/title_screen.hpp"
#include "games/eta/trace_screen.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eta_sl_background.png";
constexpr const char* kItems = "eta_sl_items.png";
constexpr const char* kPlayBack = "eta_mj_play_back.png";
constexpr const char* kSkySheet = "eta_tc_star_background.png";
constexpr const char* kTheme = "eta_sl_theme.mp3";
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr Rect kHeader{420, 35, 288, 63}, kMascotA{288, 0, 65, 65}, kMascotB{353, 0, 65, 65};
constexpr Rect kBigLeft{0, 0, 145, 55}, kBigRight{145, 0, 145, 55}, kSmallLeft{0, 55, 145, 55},
    kSmallRight{145, 55, 145, 55};
constexpr float kCell = 55;
constexpr int kSkyStars = 25;
// Sky stars land between y 175 and 445 (175 + 270), before the design offset is added.
constexpr float kSkyBottom = 175, kSkyHeight = 270;
constexpr float kPressWait = 0.2f, kFade = 0.2f, kLetterFade = 0.5f;

ETASoundManager& sounds() {
  return *ETASoundManager::instance();
}
}  // namespace

Ptr<_eta_sl_Lumeko> _eta_sl_Lumeko::createLumeko(Ptr<engine::Texture> texture, Rect rect) {
  return kit::spriteOf<_eta_sl_Lumeko>(std::move(texture), rect);
}

void _eta_sl_Lumeko::startYurayura() {
  // Stopping first keeps a second call from running two sways at once; it also ends any other
  // action on the sprite.
  stopAllActions();
  std::vector<Ptr<engine::SpriteFrame>> frames;
  for (const Rect& r : {kMascotA, kMascotB})
    frames.push_back(engine::make<engine::SpriteFrame>(Ptr<engine::Texture>(getTexture()), r));
  runAction(engine::repeatForever(
      VCommonUtil::ccAnimate(1.0f, engine::Animation::create(std::move(frames), 0), false)));
}

ETASelectLayer::~ETASelectLayer() {
  // The batch is null when init gave up before creating it, for instance on a missing picture.
  if (starBatch_) starBatch_->removeAllChildren(false);
}

Ptr<engine::Scene> ETASelectLayer::sceneWith(int level, int isSmall) {
  auto layer = kit::createScreen<ETASelectLayer>();
  if (!layer || !layer->_initWith(level, isSmall)) return nullptr;
  return kit::sceneOf(layer);
}

bool ETASelectLayer::init() {
  if (!ETABaseLayer::init()) return false;
  _preLoadSounds();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  cache.prefetch({ETAUtil::image(kBackground), ETAUtil::image(kItems), ETAUtil::image(kPlayBack),
                  ETAUtil::image(kSkySheet)});
  auto background = cache.addImage(ETAUtil::image(kBackground));
  auto items = cache.addImage(ETAUtil::image(kItems));
  auto playBack = cache.addImage(ETAUtil::image(kPlayBack));
  if (!background || !items || !playBack) return false;
  // Kept past init because the cache entry is dropped below, while _initWith still cuts the tab
  // and the letters from this sheet.
  items_ = items;

  if (auto s = createSprite(background, Vec2{W / 2, 284})) addChild(s, 0);
  if (auto s = createSprite(items, kHeader, {W / 2 + 2, H - 44})) addChild(s, 1);
  if (auto s = _eta_sl_Lumeko::createLumeko(items, kMascotA)) {
    s->setPosition(W / 2 + 113, 58);
    mascot_ = s.get();
    addChild(s, 2);
  }
  // Indices 0 and 3 form the small-letter tab, 1 and 2 the capitals tab. _initWith and _switchCase
  // pick the halves by these numbers, so the order must not change. All four start hidden.
  const std::array<std::pair<Rect, float>, 4> halves{
      {{kSmallLeft, W / 2 - 68}, {kBigRight, W / 2 + 68}, {kBigLeft, W / 2 - 68}, {kSmallRight, W / 2 + 68}}};
  for (int i = 0; i < 4; ++i)
    if (auto s = createSprite(items, halves[i].first, {halves[i].second, H - 43})) {
      s->setVisible(false);
      tabHalves_[i] = s.get();
      addChild(s, 3);
    }
  addChild(kit::menuOf({createMenuItem(playBack, Rect{0, 230, 49, 50}, Rect{50, 230, 49, 50}, {25, 25},
                                       [this](engine::MenuItem* i) { _btnBackCallback(i); })}),
           3);
  cache.removeTexture(background.get());
  cache.removeTexture(items.get());
  cache.removeTexture(playBack.get());

  starBatch_ = engine::SpriteBatchNode::create(ETAUtil::image(kSkySheet));
  if (!starBatch_->getTexture()) return false;
  eta::scatterSkyStars(starBatch_.get(), starBatch_->getTexture(), kSkyStars, kSkyBottom, kSkyHeight);
  addChild(starBatch_, 1);
  return true;
}

// Needs the items_ that a successful init leaves behind, and gives up without it.
bool ETASelectLayer::_initWith(int level, int isSmall) {
  level_ = level, isSmall_ = isSmall;
  auto items = items_;
  if (!items) return false;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  bool small = isSmall != 0;
  Rect left = small ? kSmallLeft : kBigLeft, right = small ? kSmallRight : kBigRight;
  // Both halves act as one switch: whichever is tapped, the screen goes to the other case.
  auto tab = [this, small](engine::MenuItem* i) { small ? _btnBigCallback(i) : _btnSmallCallback(i); };
  auto tabs = kit::menuOf({createMenuItem(items, left, left, {W / 2 - 68, H - 43}, tab),
                           createMenuItem(items, right, right, {W / 2 + 68, H - 43}, tab)});
  tabs->setVisible(false);
  tabMenu_ = tabs.get();
  addChild(tabs, 3);
  // Only level 0 shows the tab that can be tapped. The other levels show the plain halves of their
  // case, which are sprites and take no taps.
  if (level == 0) {
    tabs->setVisible(true);
  } else if (isSmall == 1) {
    for (int i : {0, 3})
      if (tabHalves_[i]) tabHalves_[i]->setVisible(true);
  } else if (isSmall == 0) {
    for (int i : {1, 2})
      if (tabHalves_[i]) tabHalves_[i]->setVisible(true);
  }

  auto defs = engine::make<ETAMojiDefs>()->getAllDefs();
  int first = small ? eta::kAlphabet : 0;
  for (int code = first; code < first + eta::kAlphabet; ++code) {
    const auto& def = defs[code];
    // On the sheet the normal picture is offset by 110 and the pressed one by 275, three cells
    // further down: texture cell (2, 1) gives the corners (110, 165) and (110, 330). On the
    // screen, column 1 and row 1 put the button at x W / 2 - 57 and y H - 163.
    float tx = def->getTextureX() * kCell, ty = def->getTextureY() * kCell;
    auto button = createMenuItem(items, Rect{tx, ty + 110, kCell, kCell}, Rect{tx, ty + 275, kCell, kCell},
                                 {W / 2 + def->getX() * kCell - 112, H - (def->getY() * kCell + 108)},
                                 [this](engine::MenuItem* i) { _btnMojiCallback(i); });
    if (!button) continue;
    // The tag carries the letter code: letterButton searches by it and _btnMojiCallback reads it
    // back.
    button->setTag(code);
    // Letters outside the level's group are built too but stay hidden. They still enter letters_,
    // so letterButton can return a button that is not visible.
    button->setVisible(eta::letterShown(level, code));
    letters_.push_back(button.get());
    addChild(kit::menuOf({button}), 3);
  }
  return true;
}

engine::MenuItem* ETASelectLayer::letterButton(int code) const {
  for (auto* b : letters_)
    if (b->getTag() == code) return b;
  return nullptr;
}

// The theme and the sway wait until the transition is over, and isEntering is cleared last.
void ETASelectLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  if (mascot_) mascot_->startYurayura();
  isEntering = false;
}

void ETASelectLayer::_preLoadSounds() {
  sounds().preloadBackgroundMusic(ETAUtil::sound(kTheme));
  sounds().preloadEffect(ETAUtil::sound(kButtonSound));
}

// Also silences a click that is still playing; the 0.2 second wait before the callers get here is
// the time the click has to be heard.
void ETASelectLayer::_unLoadSounds() {
  _stopTheme();
  sounds().stopAllEffects();
  sounds().unloadEffect(ETAUtil::sound(kButtonSound));
}

void ETASelectLayer::_playTheme() {
  sounds().playBackgroundMusic(ETAUtil::sound(kTheme), true);
}

void ETASelectLayer::_stopTheme() {
  sounds().stopBackgroundMusic();
}

void ETASelectLayer::stayAfterFailedLeave() {
  // By the time leaving fails, the theme has already been stopped by _unLoadSounds, so it has to
  // be started again.
  ETABaseLayer::stayAfterFailedLeave();
  _playTheme();
  if (level_ == 0 && tabMenu_) {  // a case switch had covered the tabs
    for (auto* half : tabHalves_)
      if (half) half->setVisible(false);
    tabMenu_->setVisible(true);
  }
}

void ETASelectLayer::_btnBackCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  after(kPressWait, [this] { _btnBackCallbackLater(); });
}

void ETASelectLayer::_btnBackCallbackLater() {
  _unLoadSounds();
  leaveFor(ETATitleCreditLayer::sceneWith(level_, true), kFade);
}

void ETASelectLayer::_switchCase(int toSmall) {
  if (!beginPress()) return;
  // The halves of the new case appear at once, while the scene change still waits. For toSmall 1,
  // halves 0 and 3 are shown and 1 and 2 hidden.
  for (int i = 0; i < 4; ++i) {
    bool smallHalf = i == 0 || i == 3;
    if (tabHalves_[i]) tabHalves_[i]->setVisible(smallHalf == (toSmall == 1));
  }
  // The tab menu still pictures the old case at the same two places, so it has to go.
  if (tabMenu_) tabMenu_->setVisible(false);
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  if (toSmall == 1)
    after(kPressWait, [this] { _btnSmallCallbackLater(); });
  else
    after(kPressWait, [this] { _btnBigCallbackLater(); });
}

void ETASelectLayer::_btnSmallCallback(engine::Ref*) {
  _switchCase(1);
}

void ETASelectLayer::_btnSmallCallbackLater() {
  // Unloading must come before sceneWith: the new layer's init preloads the same click through the
  // same sound manager, and unloading afterwards would take it away again.
  _unLoadSounds();
  leaveFor(ETASelectLayer::sceneWith(level_, 1));
}

void ETASelectLayer::_btnBigCallback(engine::Ref*) {
  _switchCase(0);
}

void ETASelectLayer::_btnBigCallbackLater() {
  _unLoadSounds();
  leaveFor(ETASelectLayer::sceneWith(level_, 0));
}

void ETASelectLayer::_btnMojiCallback(engine::Ref* item) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  int code = static_cast<engine::Node*>(item)->getTag();
  // The code is copied into the closure, so the delayed call does not need the button. The lambda
  // is mutable because &code must point to a non-const int to pass as void*.
  after(kPressWait, [this, code]() mutable { _btnMojiCallbackLater(nullptr, &code); });
}

void ETASelectLayer::_btnMojiCallbackLater(engine::Ref*, void* code) {
  // Copied out at once, since the pointer leads into the closure and must not be kept beyond this
  // call.
  int letter = *static_cast<int*>(code);
  _unLoadSounds();
  leaveFor(ETAMojiLayer::sceneWith(ETAMojiLayer::kChosenLetter, level_, isSmall_, letter), kLetterFade);
}

// The star comes back glowing but without a parent; the caller has to add it.
Ptr<_eta_mj_BackgroundStar> ETASelectLayer::_createBackgroundStar(Vec2 position) {
  return eta::createBackgroundStar(starBatch_ ? starBatch_->getTexture() : nullptr, position);
}
