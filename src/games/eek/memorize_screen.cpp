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
constexpr Rect kCardFace{0, 0, 59, 75}, kCardWord{0, 75, 255, 37};
constexpr float kLeaveWait = 0.2f, kFade = 0.2f;

EEKSoundManager& sounds() {
  return *EEKSoundManager::instance();
}
}  // namespace

engine::Ptr<_eek_me_Card> _eek_me_Card::createWithTexture(engine::Ptr<engine::Texture> texture,
                                                          engine::Rect rect) {
  if (!texture) return nullptr;
  auto card = engine::make<_eek_me_Card>();
  card->setTexture(texture);
  card->setTextureRect(rect);
  return card;
}

bool _eek_me_Card::containsTouchLocationItem(const engine::Touch& touch) const {
  return eek::onCardFace(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

engine::Ptr<engine::Scene> EEKMemoryLayer::sceneWith(int category) {
  if (!eek::isCategory(category)) return nullptr;
  auto layer = kit::createScreen<EEKMemoryLayer>();
  if (!layer) return nullptr;
  layer->_initWith(category);
  auto scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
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
  if (!background || !items || !dialog) return false;
  addChild(createSprite(background, Vec2{W / 2, H / 2}), 0);
  addChild(createSprite(items, kBanner, {W / 2, H - 35}), 1);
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
  _preLoadSounds();
  order_ = EEKUtil::createRandomIndexs();
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  std::vector<std::string> pictures;
  for (int i = 0; i < eek::kTableCards; ++i)
    pictures.push_back(
        EEKUtil::categoryImage(category_, EEKUtil::createCardImgFileName(category_, order_[i])));
  cache.prefetch(pictures);
  for (int i = 0; i < eek::kTableCards; ++i) {
    eek::Lie lie = eek::randomLie();
    auto texture = cache.addImage(
        EEKUtil::categoryImage(category_, EEKUtil::createCardImgFileName(category_, order_[i])));
    auto card = _eek_me_Card::createWithTexture(texture, kCardFace);
    if (texture) cache.removeTexture(texture.get());
    if (!card) continue;
    Vec2 place = eek::tablePlace(i);
    card->setPosition(size.width / 2 + place.x + lie.dx, size.height / 2 + place.y + lie.dy);
    card->setTag(order_[i]);
    card->setRotation(static_cast<float>(lie.tilt));
    addChild(card, 1);
    cards_.push_back(card.get());
  }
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
  for (auto* card : cards_) {
    if (!card->isVisible()) continue;
    if (card->containsTouchLocationItem(touch)) {
      _doTouchCard(card);
      break;
    }
  }
  return true;
}

void EEKMemoryLayer::_doTouchCard(_eek_me_Card* card) {
  if (isEntering || isButtonBusy || !canTouchCard) return;
  canTouchCard = false;
  int word = card->getTag();
  if (strip_) {
    strip_->removeFromParent(true);
    strip_ = nullptr;
  }
  auto& cache = Director::instance().textureCache();
  auto size = Director::instance().getVisibleSize();
  auto texture =
      cache.addImage(EEKUtil::categoryImage(category_, EEKUtil::createCardImgFileName(category_, word)));
  if (auto strip = createSprite(texture, kCardWord, {size.width / 2 + 6, size.height / 2 + 142})) {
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
  sounds().stopAllEffects();
  sounds().unloadEffect(EEKUtil::commonSound(kButtonSound));
  for (int w = 0; w < eek::kCards; ++w)
    sounds().unloadEffect(EEKUtil::categorySound(category_, EEKUtil::createCardVoiceFileName(category_, w)));
}

void EEKMemoryLayer::_btnBackCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(EEKUtil::commonSound(kButtonSound));
  after(kLeaveWait, [this] { _btnBackCallbackLater(); });
}

void EEKMemoryLayer::_btnBackCallbackLater() {
  _unLoadSounds();
  if (auto title = EEKTitleCreditLayer::sceneWith(category_, true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, title));
}
