#include "parents/number_lock.hpp"

#include <algorithm>

#include "app/sound_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/random.hpp"

using namespace engine;

namespace {

constexpr int kDigits = 10;
constexpr int kTargets = 3;
constexpr int kKeysPerRow = 5;
constexpr std::uint8_t kDimAlpha = 50;
constexpr float kShakeDistance = 5;

VLib::VDeviceBridgeEngine* device() {
  return VLib::VDeviceBridgeEngine::sharedEngine();
}

// The sheets hold the digits in the order 1 to 9, then 0.
int sheetIndex(int digit) {
  return (digit + 9) % kDigits;
}

VNumberLockBase::Style makeSmall() {
  VNumberLockBase::Style s{};
  s.sheet = "images/v_no_lock.png";
  for (int d = 0; d < kDigits; ++d) {
    float i = static_cast<float>(sheetIndex(d));
    int col = sheetIndex(d) % kKeysPerRow, row = sheetIndex(d) / kKeysPerRow;
    s.cells[d] = {Rect(50 * i, 320, 50, 50), Rect(50 * i, 370, 50, 50), Rect(40 * i, 420, 40, 40),
                  Rect(64.0f * col, 460.0f + 20.0f * row, 64, 20)};
  }
  s.panel = Rect(0, 0, 320, 319);
  s.close = Rect(320, 0, 50, 50);
  s.closePressed = Rect(370, 0, 50, 50);
  s.keysOnPanel = true;
  return s;
}

VNumberLockBase::Style makeLarge() {
  VNumberLockBase::Style s{};
  s.sheet = "images/v_no_lock_4th.png";
  for (int d = 0; d < kDigits; ++d) {
    float i = static_cast<float>(sheetIndex(d));
    int col = sheetIndex(d) % kKeysPerRow, row = sheetIndex(d) / kKeysPerRow;
    s.cells[d] = {Rect(773 + 125 * i, 0, 120, 120), Rect(773 + 125 * i, 125, 120, 120),
                  Rect(773 + 96 * i, 250, 96, 96),
                  Rect(773.0f + 154.0f * col, 346.0f + 48.0f * row, 154, 48)};
  }
  s.panel = Rect(0, 0, 768, 768);
  s.close = Rect(773, 442, 100, 100);
  s.closePressed = Rect(773, 542, 100, 100);
  s.keysOnPanel = false;
  return s;
}

}  // namespace

// Positions: panel coordinates for the small look, offsets from the visible centre for the large one.
Vec2 VNumberLockBase::Style::key(int index) const {
  float col = static_cast<float>(index % kKeysPerRow), row = static_cast<float>(index / kKeysPerRow);
  return keysOnPanel ? Vec2(60 + 50 * col, 110 - 50 * row) : Vec2(-240 + 120 * col, -120 - 120 * row);
}
Vec2 VNumberLockBase::Style::target(int k) const {
  float f = static_cast<float>(k);
  return keysOnPanel ? Vec2(94 + 66 * f, 214) : Vec2(-159 + 159 * f, 130);
}
Vec2 VNumberLockBase::Style::entered(int k) const {
  float f = static_cast<float>(k);
  return keysOnPanel ? Vec2(116 + 44 * f, 172) : Vec2(-106 + 106 * f, 29);
}
Vec2 VNumberLockBase::Style::closeAt() const {
  return keysOnPanel ? Vec2(295, 295) : Vec2(325, 325);
}

const VNumberLockBase::Style& VNumberLockBase::smallStyle() {
  static const Style s = makeSmall();
  return s;
}
const VNumberLockBase::Style& VNumberLockBase::largeStyle() {
  static const Style s = makeLarge();
  return s;
}
VNumberLockBase::Style VNumberLockBase::smallSheetAsLarge() {
  Style s = smallStyle();
  s.panelScale = largeStyle().panel.size.width / s.panel.size.width;
  return s;
}

VNumberLockBase::~VNumberLockBase() {
  // The device keeps a plain pointer to its back-key receiver: never leave it pointing here.
  if (device()->getBackKeyDelegate() == this) device()->setIsHandleBackKeyForAppExit(true);
}

void VNumberLockBase::setProtocol(Ref* target, LockListener complete, void* cd, LockListener close,
                                  void* cld) {
  setCallbackTarget(target);
  setCompleteEventListener(std::move(complete));
  setCompletedData(cd);
  setCloseEventListener(std::move(close));
  setCloseData(cld);
}

Ptr<Sprite> VNumberLockBase::cut(const Rect& rect) const {
  if (!sheet_) return Sprite::createBox(rect.size, colors::kWhite);
  return Sprite::createWithTexture(sheet_, rect);
}

Node* VNumberLockBase::digitParent() const {
  return style_.keysOnPanel ? static_cast<Node*>(panelSprite.get()) : const_cast<VNumberLockBase*>(this);
}

Vec2 VNumberLockBase::place(Vec2 p) const {
  if (style_.keysOnPanel) return p;
  auto& director = Director::instance();
  Size vs = director.getVisibleSize();
  Vec2 o = director.getVisibleOrigin();
  return {o.x + vs.width / 2 + p.x * fit_, o.y + vs.height / 2 + p.y * fit_};
}

float VNumberLockBase::artScale() const {
  // Pieces on the panel are scaled with it.
  return style_.keysOnPanel ? 1.0f : style_.panelScale * fit_;
}

bool VNumberLockBase::initWithStyle(const Style& style) {
  device()->setBackKeyDelegate(this);
  isButtonBusy = false;
  isEntering = true;
  style_ = style;
  digitCells = style.cells;
  sheet_ = Director::instance().textureCache().addImage(style.sheet);

  VSoundManager::instance()->preloadEffect(kSound);
  enteredDigits.clear();

  auto& director = Director::instance();
  Size vs = director.getVisibleSize();
  Vec2 origin = director.getVisibleOrigin();
  Vec2 centre{origin.x + vs.width / 2, origin.y + vs.height / 2};
  const bool large = !style.keysOnPanel;
  // A panel larger than the visible area (the large look, or the small sheet standing in for it) keeps
  // its layout and is drawn smaller as a whole, at most as wide as the narrower side of the visible
  // area, as the small look is on a phone; the small look fits the shell's visible area as it is.
  float drawn = std::max(style.panel.size.width, style.panel.size.height) * style.panelScale;
  fit_ = std::min(1.0f, std::min(vs.width, vs.height) / drawn);

  auto dim = LayerColor::create(Color4B{0, 0, 0, kDimAlpha}, vs.width, vs.height);
  dim->setPosition(origin);
  addChild(dim, 0);

  panelSprite = cut(style.panel);
  panelSprite->setPosition(centre);
  panelSprite->setScale(style.panelScale * fit_);

  // A tap outside the panel closes the lock; a tap on the panel between the keys does nothing.
  auto outside = MenuItem::createInvisible(vs, [this](MenuItem* s) { btnCloseCallback(s); });
  outside->setPosition(centre);
  float panelScale = panelSprite->getScale();
  Size panelSize{style.panel.size.width * panelScale, style.panel.size.height * panelScale};
  auto onPanel = MenuItem::createInvisible(panelSize, [this](MenuItem* s) { dammyCallback(s); });
  onPanel->setPosition(centre);
  auto shield = Menu::create(std::vector<Ptr<MenuItem>>{outside, onPanel});
  shield->setPosition(0, 0);
  addChild(shield, large ? 1 : 0);
  addChild(panelSprite, large ? 2 : 0);

  digitList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  std::vector<Ptr<MenuItem>> items;
  for (int i = 0; i < kDigits; ++i) {
    int d = digitList[i];
    auto key = MenuItemSprite::create(cut(digitCells[d].keyRect), cut(digitCells[d].keyPressedRect),
                                      [this](MenuItem* s) { btnNumberCallback(s); });
    key->setTag(d);
    key->setScale(artScale());
    key->setPosition(place(style.key(i)));
    keys_.push_back(key);
    items.push_back(key);
  }
  closeItem = MenuItemSprite::create(cut(style.close), cut(style.closePressed),
                                     [this](MenuItem* s) { btnCloseCallback(s); });
  closeItem->setScale(artScale());
  closeItem->setPosition(place(style.closeAt()));
  items.push_back(closeItem);
  auto keys = Menu::create(items);
  keys->setPosition(0, 0);
  digitParent()->addChild(keys, large ? 3 : 0);

  changeNumber();
  return true;
}

bool VNumberLockLayer::init() {
  // The large sheet when it is there; otherwise the small one, cut with its own cells.
  const Style& large = largeStyle();
  if (!Files::instance().fullPathFor(large.sheet).empty() &&
      Director::instance().textureCache().addImage(large.sheet)) {
    sheetPath = large.sheet;
    return initWithStyle(large);
  }
  sheetPath = smallStyle().sheet;
  return initWithStyle(smallSheetAsLarge());
}

Ptr<Sprite> VNumberLockLayer::_createSprite(const std::string& file, const Rect& rect, Vec2 position) const {
  auto sprite = Sprite::create(file, rect);
  if (sprite) sprite->setPosition(position);
  return sprite;
}

void VNumberLockBase::changeNumber() {
  // The first three of a shuffled list of the ten digits: three different digits.
  auto& rng = randomEngine();
  for (int k = 0; k < kDigits - 1; ++k) {
    int j = std::uniform_int_distribution<int>(0, kDigits - 1 - k)(rng);
    if (j != 0) std::swap(digitList[k], digitList[k + j]);
  }
  const bool large = !style_.keysOnPanel;
  for (int k = 0; k < kTargets; ++k) {
    int d = digitList[k];
    if (!targetSprites[k]) {
      targetSprites[k] = cut(digitCells[d].targetRect);
      targetSprites[k]->setPosition(place(style_.target(k)));
      targetSprites[k]->setScale(artScale());
      enteredSprites[k] = cut(digitCells[d].enteredRect);
      enteredSprites[k]->setPosition(place(style_.entered(k)));
      enteredSprites[k]->setScale(artScale());
      enteredSprites[k]->setOpacity(0);
      digitParent()->addChild(targetSprites[k], large ? 3 : 0);
      digitParent()->addChild(enteredSprites[k], large ? 3 : 0);
    } else {
      if (sheet_) targetSprites[k]->setTexture(sheet_);
      targetSprites[k]->setTextureRect(digitCells[d].targetRect);
      enteredSprites[k]->setOpacity(0);
    }
    targetSprites[k]->setTag(d);
  }
  enteredDigits.clear();
  isButtonBusy = false;
}

void VNumberLockBase::btnNumberCallback(Ref* sender) {
  if (isButtonBusy) return;
  isButtonBusy = true;
  VSoundManager::instance()->playEffect(kSound);
  int digit = static_cast<Node*>(sender)->getTag();
  enteredDigits.push_back(digit);
  auto& shown = enteredSprites[enteredDigits.size() - 1];
  if (sheet_) shown->setTexture(sheet_);
  shown->setTextureRect(digitCells[digit].enteredRect);
  shown->setOpacity(255);
  if (enteredDigits.size() < kTargets) {
    isButtonBusy = false;
    return;
  }
  bool right = true;
  for (int k = 0; k < kTargets; ++k) right = right && targetSprites[k]->getTag() == enteredDigits[k];
  if (right) {
    panelSprite->runAction(sequence({delay(kSuccessWait), callFunc([this] { btnCompletedCallback(); })}));
    return;
  }
  const float d = kShakeDistance;
  panelSprite->runAction(sequence({moveBy(kShakeStep, {d, 0}), moveBy(kShakeStep, {-2 * d, 0}),
                                   moveBy(kShakeStep, {2 * d, 0}), moveBy(kShakeStep, {-2 * d, 0}),
                                   moveBy(kShakeStep, {d, 0}), callFunc([this] { changeNumber(); })}));
}

void VNumberLockBase::btnCompletedCallback() {
  Ptr<Node> keep(this);
  device()->setIsHandleBackKeyForAppExit(true);
  if (completeEventListener) completeEventListener(this, completedData);
}

void VNumberLockBase::btnCloseCallback(Ref*) {
  if (isButtonBusy || isEntering) return;
  Ptr<Node> keep(this);
  isButtonBusy = true;
  device()->setIsHandleBackKeyForAppExit(true);
  if (closeEventListener) closeEventListener(this, closeData);
}

void VNumberLockBase::backKeyCallback() {
  btnCloseCallback(this);
}

void VNumberLockBase::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  runAction(sequence({delay(kEnterWait), callFunc([this] { onEnter2(); })}));
}

void VNumberLockBase::onExit() {
  if (device()->getBackKeyDelegate() == this) device()->setIsHandleBackKeyForAppExit(true);
  VSoundManager::instance()->unloadEffect(kSound);
  Director::instance().textureCache().removeUnusedTextures();
  Layer::onExit();
}

std::array<int, 3> VNumberLockBase::targetDigits() const {
  return {targetSprites[0]->getTag(), targetSprites[1]->getTag(), targetSprites[2]->getTag()};
}

MenuItem* VNumberLockBase::keyFor(int digit) const {
  for (auto& k : keys_)
    if (k->getTag() == digit) return k.get();
  return nullptr;
}
