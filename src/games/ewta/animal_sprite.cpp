/*
 * Runs one animal from its hidden start to the centre: setup places it, touches move it or make it
 * act, and tagged frame shows play on its sheet. isActing is the shared gate: the start methods do
 * nothing while it is set, and a delayed callback clears it. currentStatus decides what a tap
 * means and whether a show mirrors the frame. setup must come before the moves and barks, since it
 * fills in the positions and sound names they use.
 */
#include "games/ewta/animal_sprite.hpp"

#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/ewta/catalogue.hpp"
#include "games/ewta/game.hpp"
#include "games/ewta/rules.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kAtlas = "ewta_sa_background.png";
// In seconds. kShowHalf is both the length of each half of a show and the wait before a plain show
// releases isActing, so changing it shifts both.
constexpr float kShowHalf = 0.5f, kPeekMove = 0.3f, kCentreMove = 0.2f;
EWTASoundManager& sounds() {
  return *EWTASoundManager::instance();
}
}  // namespace

Ptr<_ewta_sa_AnimalSprite> _ewta_sa_AnimalSprite::createWithTexture(Ptr<engine::Texture> texture, Rect rect) {
  if (!texture) return nullptr;
  auto s = engine::make<_ewta_sa_AnimalSprite>();
  // Kept as the cell size of the sheet: _createShow multiplies its width and height to find the
  // other frames.
  s->textureRect = rect;
  s->artBox_ = ewta::artBox(texture->image(), rect, texture->pointScale());
  if (s->artBox_.size.height <= 0) s->artBox_ = {0, 0, rect.size.width, rect.size.height};
  s->setTexture(texture);
  s->setTextureRect(rect);
  return s;
}

bool _ewta_sa_AnimalSprite::setup(int key, int place, const std::string& soundName,
                                  const std::string& voiceName, Vec2 offset, Vec2 barkMarkPosition) {
  animalKey = key;
  currentStatus = place;
  barkSoundFileName_ = soundName + ".mp3";
  narrationFileName_ = voiceName + ".mp3";
  sounds().preloadEffect(EWTAUtil::sound(barkSoundFileName_));
  sounds().preloadEffect(EWTAUtil::sound(narrationFileName_));
  auto positions = ewta::positionsFor(place, offset, Director::instance().getVisibleSize());
  initialPosition = positions.initial;
  hidePosition = positions.hide;
  // Both sides share one side picture, so the right edge shows it mirrored.
  if (place == ewta::kRight) setFlippedX(true);
  setPosition(hidePosition);
  // The atlas stays cached: the search scene keeps it for the whole game.
  auto atlas = Director::instance().textureCache().addImage(EWTAUtil::image(kAtlas));
  // Stops before the mark exists; createAnimalByKey then drops the animal.
  if (!atlas) return false;
  auto mark = engine::Sprite::createWithTexture(atlas, kBarkMark);
  mark->setPosition(barkMarkPosition);
  if (place == ewta::kTop || place == ewta::kLeft) mark->setRotation(-90);
  if (place == ewta::kRight) mark->setRotation(90);
  mark->setVisible(false);
  // A plain pointer that owns nothing: the child list keeps the mark alive, and being a child it
  // also moves with the animal.
  barkMark = mark.get();
  addChild(mark, 0);
  isActing = false;
  return true;
}

// Changes the status alone; moveCenterPosition does the moving. From here on taps go through
// centredTap, and new shows no longer set the right-edge mirroring themselves.
void _ewta_sa_AnimalSprite::changeStatusCenter() {
  currentStatus = ewta::kCentre;
}

void _ewta_sa_AnimalSprite::moveInitialPosition() {
  runAction(engine::moveTo(kPeekMove, initialPosition));
}
void _ewta_sa_AnimalSprite::moveHidePosition() {
  runAction(engine::moveTo(kPeekMove, hidePosition));
}
void _ewta_sa_AnimalSprite::moveCenterPosition() {
  runAction(engine::moveTo(kCentreMove, getCenterPosition()));
}

Vec2 _ewta_sa_AnimalSprite::getCenterPosition() const {
  auto size = Director::instance().getVisibleSize();
  // The lower edge of the word card that createAnimalEnglishName places, from the same constants.
  // With a visible height of 320 it is 160 - 59 - 45 = 56.
  float cardBottom = size.height / 2 - ewta::kWordCardDrop - ewta::kWordCard.size.height / 2;
  return ewta::standingAt(artBox_, textureRect.size, isFlippedX(), 1, size.width / 2,
                          cardBottom + ewta::kPlateTop - ewta::kStandSink);
}

bool _ewta_sa_AnimalSprite::containsTouchLocation(const engine::Touch& touch) const {
  return ewta::inFrame(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

// dragStep decides both how far to move and whether the animal came loose. The move is applied
// even on the step that reports the pull, and the status is left for the caller to change.
bool _ewta_sa_AnimalSprite::performDragBeforeFrom(Vec2 previous, Vec2 current, Vec2 start) {
  auto step = ewta::dragStep(currentStatus, initialPosition, previous, current, start);
  setPosition(getPosition() + step.move);
  return step.pulled;
}

// At an edge a tap gives only the cry and leaves tapCount alone; in the centre the count chooses
// between displeasure and the spoken name followed by the cry.
void _ewta_sa_AnimalSprite::performTap(const engine::Touch&) {
  if (currentStatus != ewta::kCentre) {
    startBark(false);
    return;
  }
  if (ewta::centredTap(tapCount) == ewta::CentredTap::Displeasure)
    startUnPleasure();
  else
    startBark(true);
}

// A show: its frames over half a second, then back the same way, ending on the rest frame.
Ptr<engine::ActionInterval> _ewta_sa_AnimalSprite::_createShow(
    std::initializer_list<std::pair<int, int>> cells, int tag) {
  std::vector<Ptr<engine::SpriteFrame>> frames;
  float w = textureRect.size.width, h = textureRect.size.height;
  for (auto [c, r] : cells)
    frames.push_back(engine::make<engine::SpriteFrame>(getTexture(), Rect{c * w, r * h, w, h}));
  // Copied before frames is moved into the forward animation below, which would leave nothing to
  // reverse.
  std::vector<Ptr<engine::SpriteFrame>> back(frames.rbegin(), frames.rend());
  auto forward = VCommonUtil::ccAnimate(kShowHalf, engine::Animation::create(std::move(frames), 0), false);
  auto backward = VCommonUtil::ccAnimate(kShowHalf, engine::Animation::create(std::move(back), 0), false);
  std::vector<engine::ActionPtr> steps;
  // An instant first step, so the mirroring is in place before the first frame and adds no time.
  if (currentStatus == ewta::kRight) steps.push_back(engine::callFunc([this] { setFlippedX(true); }));
  steps.push_back(forward);
  steps.push_back(backward);
  auto show = engine::sequence(std::move(steps));
  show->setTag(tag);
  return show;
}

// Cells are column, then row. For a 183 by 169 rest frame, {2, 3} is cut at x 366, y 507.
Ptr<engine::ActionInterval> _ewta_sa_AnimalSprite::_createActionPleasure() {
  return _createShow({{0, 0}, {0, 3}, {1, 3}, {2, 3}}, kPleasureTag);
}
Ptr<engine::ActionInterval> _ewta_sa_AnimalSprite::_createActionUnPleasure() {
  return _createShow({{0, 0}, {0, 2}, {1, 2}}, kUnPleasureTag);
}
Ptr<engine::ActionInterval> _ewta_sa_AnimalSprite::_createActionShakeTail() {
  return _createShow({{0, 0}, {1, 0}, {2, 0}}, kShakeTailTag);
}
Ptr<engine::ActionInterval> _ewta_sa_AnimalSprite::_createActionBark() {
  return _createShow({{0, 0}, {0, 1}, {1, 1}}, kBarkTag);
}

void _ewta_sa_AnimalSprite::_startPlainShow(Ptr<engine::ActionInterval> show, int tag) {
  if (isActing) return;
  isActing = true;
  // isActing clears after half a second while the show runs for a full one, so the same show may
  // still be on its way back when it is started again.
  stopActionByTag(tag);
  runAction(show);
  runAction(
      engine::sequence({engine::delay(kShowHalf), engine::callFunc([this] { _startActionCallback(); })}));
}

void _ewta_sa_AnimalSprite::startPleasure() {
  // Tested here as well as in _startPlainShow, so that no show is built only to be dropped.
  if (!isActing) _startPlainShow(_createActionPleasure(), kPleasureTag);
}
void _ewta_sa_AnimalSprite::startUnPleasure() {
  if (!isActing) _startPlainShow(_createActionUnPleasure(), kUnPleasureTag);
}
void _ewta_sa_AnimalSprite::startShakeTail() {
  if (!isActing) _startPlainShow(_createActionShakeTail(), kShakeTailTag);
}

void _ewta_sa_AnimalSprite::startPleasureWithBark() {
  if (isActing) return;
  isActing = true;
  if (barkMark) barkMark->setVisible(true);
  stopActionByTag(kPleasureTag);
  runAction(_createActionPleasure());
  playBarkSound();
  // Ends the gate and hides the mark together, when the joy show turns back.
  runAction(engine::sequence(
      {engine::delay(kShowHalf), engine::callFunc([this] { _startActionBarkCallback2(); })}));
}

// Neither takes the gate nor hides the mark again: the caller must hold isActing and have
// _startActionBarkCallback2 scheduled.
void _ewta_sa_AnimalSprite::_bark() {
  if (barkMark) barkMark->setVisible(true);
  runAction(_createActionBark());
  playBarkSound();
}

// Holds the gate for 1.5 seconds either way. With narration the name plays at once and the cry,
// mark and show follow at 1 second; without it they come at once and the middle callback does
// nothing.
void _ewta_sa_AnimalSprite::startBark(bool withNarration) {
  if (isActing) return;
  isActing = true;
  stopActionByTag(kBarkTag);
  if (withNarration)
    playNarration();
  else
    _bark();
  runAction(engine::sequence(
      {engine::delay(1.0f),
       engine::callFunc([this, withNarration] { _startActionBarkCallback(withNarration); }),
       engine::delay(kShowHalf), engine::callFunc([this] { _startActionBarkCallback2(); })}));
}

void _ewta_sa_AnimalSprite::_startActionBarkCallback(bool withNarration) {
  if (withNarration) _bark();
}

void _ewta_sa_AnimalSprite::_startActionBarkCallback2() {
  isActing = false;
  if (barkMark) barkMark->setVisible(false);
}

std::uint32_t _ewta_sa_AnimalSprite::playBarkSound() {
  return sounds().playEffect(EWTAUtil::sound(barkSoundFileName_));
}
std::uint32_t _ewta_sa_AnimalSprite::playNarration() {
  return sounds().playEffect(EWTAUtil::sound(narrationFileName_));
}
// Nothing in this class calls it, so whoever retires the animal has to.
void _ewta_sa_AnimalSprite::unloadSounds() {
  sounds().unloadEffect(EWTAUtil::sound(barkSoundFileName_));
  sounds().unloadEffect(EWTAUtil::sound(narrationFileName_));
}
