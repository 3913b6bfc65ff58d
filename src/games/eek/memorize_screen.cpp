/*
 * Lays a category's cards on a table and, at each accepted tap, swaps the word strip on the board
 * and plays the card's voice. init builds the fixed scenery, _initWith then needs the category to
 * load voices and lay the cards, and the touch listener is added only once the entering transition
 * has finished. Leaving goes through a short wait, then unloads the sounds before the fade to the
 * title.
 */
#include "games/eek/memorize_screen.hpp"

#include "engine/director.hpp"
#include "engine/events.hpp"
#include "games/eek/title_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kBackground = "eek_tc_background.png";
constexpr const char* kItems = "eek_ma_items.png";
constexpr const char* kDialog = "eek_ma_dialog_back.png";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";
constexpr Rect kBanner{325, 284, 360, 70}, kBoard{360, 108, 287, 77}, kBoardEnd{340, 108, 20, 78},
    kFace{321, 53, 55, 55}, kBackNormal{0, 230, 49, 50}, kBackPressed{50, 230, 49, 50};
constexpr float kLeaveWait = 0.2f, kFade = 0.2f;

EEKSoundManager& sounds() {
  return *EEKSoundManager::instance();
}
}  // namespace

engine::Ptr<engine::Scene> EEKMemoryLayer::sceneWith(int category) {
  return eek::tableScene<EEKMemoryLayer>(category);
}

bool EEKMemoryLayer::init() {
  if (!EEKBaseLayer::init()) return false;
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  cache.prefetch(
      {EEKUtil::commonImage(kBackground), EEKUtil::commonImage(kItems), EEKUtil::commonImage(kDialog)});
  auto background = cache.addImage(EEKUtil::commonImage(kBackground));
  auto items = cache.addImage(EEKUtil::commonImage(kItems));
  auto dialog = cache.addImage(EEKUtil::commonImage(kDialog));
  // A missing sheet fails the whole screen before any of these sprites is added.
  if (!background || !items || !dialog) return false;
  addChild(createSprite(background, Vec2{W / 2, H / 2}), 0);
  addChild(createSprite(items, kBanner, {W / 2, H - 35}), 1);
  // Board at z 1, word strip at z 2, board end at z 3: the word lies on the board, whose left edge
  // at W/2 - 137.5 is covered by the end piece.
  auto board = createSprite(items, kBoard, {W / 2 + 6, H / 2 + 147});
  board_ = board.get();
  addChild(board, 1);
  auto end = createSprite(items, kBoardEnd, {W / 2 - 140, H / 2 + 144});
  boardEnd_ = end.get();
  addChild(end, 3);
  addChild(createSprite(items, kFace, {W / 2 + 132, H - 24}), 1);
  addChild(kit::menuOf({createMenuItem(dialog, kBackNormal, kBackPressed, {25, H - 25},
                                       [this](engine::MenuItem* i) { _btnBackCallback(i); })}),
           1);
  cache.removeTexture(background.get());
  cache.removeTexture(items.get());
  cache.removeTexture(dialog.get());
  return true;
}

void EEKMemoryLayer::_initWith(int category) {
  category_ = category;
  // Needs category_ set first, as the voice file names are built from it.
  _preLoadSounds();
  order_ = EEKUtil::createRandomIndexs();
  cards_ = eek::layCards(*this, category_, order_, eek::randomLies());
}

void EEKMemoryLayer::onEnterTransitionDidFinish() {
  EEKBaseLayer::onEnterTransitionDidFinish();
  auto listener = std::make_shared<engine::TouchOneByOneListener>();
  listener->onTouchBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
  Director::instance().eventDispatcher().addWithSceneGraphPriority(listener, this);
  isEntering = false;
  canTouchCard = true;
}

bool EEKMemoryLayer::onTouchBegan(engine::Touch& touch) {
  if (auto* card = eek::cardAt(cards_, touch)) _doTouchCard(card);
  return true;
}

void EEKMemoryLayer::_doTouchCard(_eek_me_Card* card) {
  // Taps are also dropped while a button press is in progress, so no voice starts once the screen
  // is leaving.
  if (isEntering || isButtonBusy || !canTouchCard) return;
  canTouchCard = false;
  int word = card->getTag();
  // The old strip goes first and its pointer is cleared, so if no new sprite can be made the board
  // stays empty instead of strip_ pointing at a removed node.
  if (strip_) {
    strip_->removeFromParent(true);
    strip_ = nullptr;
  }
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  auto texture =
      cache.addImage(EEKUtil::categoryImage(category_, EEKUtil::createCardImgFileName(category_, word)));
  if (auto strip = createSprite(texture, eek::kCardWord, {size.width / 2 + 6, size.height / 2 + 142})) {
    strip_ = strip.get();
    addChild(strip, 2);
  }
  if (texture) cache.removeTexture(texture.get());
  sounds().playEffect(EEKUtil::categorySound(category_, EEKUtil::createCardVoiceFileName(category_, word)));
  canTouchCard = true;
}

void EEKMemoryLayer::_preLoadSounds() {
  sounds().preloadEffect(EEKUtil::commonSound(kButtonSound));
  for (int w = 0; w < eek::kCards; ++w)
    sounds().preloadEffect(EEKUtil::categorySound(category_, EEKUtil::createCardVoiceFileName(category_, w)));
}

void EEKMemoryLayer::_unLoadSounds() {
  // Playing effects are stopped before their files are unloaded.
  sounds().stopAllEffects();
  sounds().unloadEffect(EEKUtil::commonSound(kButtonSound));
  for (int w = 0; w < eek::kCards; ++w)
    sounds().unloadEffect(EEKUtil::categorySound(category_, EEKUtil::createCardVoiceFileName(category_, w)));
}

void EEKMemoryLayer::_btnBackCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  // The wait gives the click time to sound, since the unloading step begins by stopping all
  // effects.
  after(kLeaveWait, [this] { _btnBackCallbackLater(); });
}

void EEKMemoryLayer::_btnBackCallbackLater() {
  _unLoadSounds();
  leaveFor(EEKTitleCreditLayer::sceneWith(category_, true), kFade);
}
