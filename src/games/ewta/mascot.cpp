/*
 * Takes one sprite through barking, waiting and replaying by means of tagged and timed actions.
 * setup() has to run before the other movements, as it creates the two child sprites and the two
 * positions they use. The wait animation runs until its tag is stopped, while the hint is shown by
 * a separate delayed call. A tap taken while the hint is visible starts a bark and, one second
 * later, the wait again; playingVoice is true in between.
 */
#include "games/ewta/mascot.hpp"

#include "app/util/common_util.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/ewta/rules.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kMove = 0.2f, kBarkHalf = 0.5f, kBark = 1.0f, kHintWait = 0.5f, kSpeaking = 1.0f;
constexpr float kShownY = 50, kHiddenY = -50;
constexpr Vec2 kChildPosition{66, 141};
}  // namespace

Ptr<_ewta_sa_LumekoSprite> _ewta_sa_LumekoSprite::createWithTexture(Ptr<engine::Texture> texture, Rect rect) {
  if (!texture) return nullptr;
  auto s = engine::make<_ewta_sa_LumekoSprite>(rect);
  s->setTexture(texture);
  s->setTextureRect(rect);
  return s;
}

void _ewta_sa_LumekoSprite::setup() {
  auto size = Director::instance().getVisibleSize();
  initialPosition = {size.width / 2, kShownY};
  hidePosition = {size.width / 2, kHiddenY};
  auto mark = engine::Sprite::createWithTexture(getTexture(), kBarkMark);
  mark->setPosition(kChildPosition);
  mark->setVisible(false);
  barkMark = mark.get();
  addChild(mark, 0);
  auto hint = engine::Sprite::createWithTexture(getTexture(), kReplayHint);
  hint->setPosition(kChildPosition);
  hint->setVisible(false);
  replayHint = hint.get();
  addChild(hint, 0);
  setPosition(initialPosition);
}

// Cell k of a row is the base rectangle moved k widths right and `row` heights down: from {480,
// 203, 132, 141}, row 1 and k = 1 give {612, 344, 132, 141}.
Ptr<engine::Animation> _ewta_sa_LumekoSprite::framesOfRow(int row, int count) const {
  std::vector<Ptr<engine::SpriteFrame>> frames;
  const auto& b = baseFrameRect;
  for (int k = 0; k < count; ++k)
    frames.push_back(engine::make<engine::SpriteFrame>(
        getTexture(),
        Rect{b.origin.x + k * b.size.width, b.origin.y + row * b.size.height, b.size.width, b.size.height}));
  return engine::Animation::create(std::move(frames), 0);
}

void _ewta_sa_LumekoSprite::startActionBark() {
  stopActionByTag(kBarkTag);
  barkMark->setVisible(true);
  // The three frames run forward and then back, kBarkHalf for each way; kBark, which hides the
  // mark, is the sum of both.
  auto forward = VCommonUtil::ccAnimate(kBarkHalf, framesOfRow(0, 3), false);
  auto frames = framesOfRow(0, 3)->frames();
  std::vector<Ptr<engine::SpriteFrame>> back(frames.rbegin(), frames.rend());
  auto backward = VCommonUtil::ccAnimate(kBarkHalf, engine::Animation::create(std::move(back), 0), false);
  auto bark = engine::sequence({forward, backward});
  bark->setTag(kBarkTag);
  runAction(bark);
  runAction(engine::sequence({engine::delay(kBark), engine::callFunc([this] { _startActionBarkLater(); })}));
}

void _ewta_sa_LumekoSprite::_startActionBarkLater() {
  barkMark->setVisible(false);
}

void _ewta_sa_LumekoSprite::startActionWait() {
  // Stopping by tag first keeps a repeated call from leaving two endless animations running
  // together.
  stopActionByTag(kWaitTag);
  auto wait = engine::repeatForever(VCommonUtil::ccAnimate(kBarkHalf, framesOfRow(1, 2), false));
  wait->setTag(kWaitTag);
  runAction(wait);
  stopActionByTag(kHintTag);
  auto later =
      engine::sequence({engine::delay(kHintWait), engine::callFunc([this] { _startActionWaitLater(); })});
  later->setTag(kHintTag);
  runAction(later);
}

void _ewta_sa_LumekoSprite::_startActionWaitLater() {
  replayHint->setVisible(true);
}

void _ewta_sa_LumekoSprite::moveInitialPosition(bool withHint) {
  replayHint->setVisible(withHint);
  runAction(engine::moveTo(kMove, initialPosition));
}

void _ewta_sa_LumekoSprite::moveHidePosition() {
  replayHint->setVisible(false);
  stopActionByTag(kWaitTag);
  stopActionByTag(kHintTag);
  runAction(engine::moveTo(kMove, hidePosition));
}

bool _ewta_sa_LumekoSprite::containsTouchLocation(const engine::Touch& touch) const {
  Vec2 p = convertToNodeSpaceAR(touch.getLocation());
  if (ewta::inFrame(p, getContentSize())) return true;
  return replayHint->isVisible() && ewta::inHint(p);
}

// Only the hint's visibility is tested here, so the caller checks the position first. The hint
// comes back kSpeaking plus kHintWait, 1.5 seconds, after the tap.
bool _ewta_sa_LumekoSprite::performTap(const engine::Touch&) {
  if (!replayHint->isVisible()) return false;
  replayHint->setVisible(false);
  playingVoice = true;
  startActionBark();
  runAction(engine::sequence({engine::delay(kSpeaking), engine::callFunc([this] { _performTapLater(); })}));
  return true;
}

void _ewta_sa_LumekoSprite::_performTapLater() {
  startActionWait();
  playingVoice = false;
}
