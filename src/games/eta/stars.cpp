/*
 * Cuts the stars, the mascot and the reward picture from their sheets and gives them their motion.
 * A traced star has two separate sides: its light level, which _lighting turns into an opacity,
 * and its twinkle, made of actions that are started and stopped by tag. The star's type and colour
 * decide which frames it uses, so setup has to run before twincle. Touch tests pass points
 * relative to the sprite's centre on to the rules, and scatterSkyStars fills a batch with
 * background stars that already glow.
 */
#include "games/eta/stars.hpp"

#include "app/data_store.hpp"
#include "app/util/common_util.hpp"
#include "engine/events.hpp"
#include "engine/random.hpp"
#include "games/eta/rules.hpp"
#include "games/kit/base_layer.hpp"

using engine::Ptr;
using engine::Rect;

namespace {

constexpr std::uint8_t opacityOf(int level) {
  return level == _eta_mj_Star::kOff ? 0 : level == _eta_mj_Star::kDim ? 64 : 255;
}

struct Geometry {
  float side, column, row;
};
// Frames lie side by side from column on, each side units wide. Big stars have one row a colour,
// so colour 2 starts at y 144. Middle stars begin at x 288, right after four big frames of 72, and
// ignore the colour. Other types get a zero size, so callers rule them out with animated().
Geometry geometryOf(int type, int colour) {
  switch (type) {
    case _eta_mj_Star::kBig:
      return {72, 0, 72.0f * colour};
    case _eta_mj_Star::kMiddle:
      return {43, 288, 0};
    default:
      return {0, 0, 0};
  }
}

Ptr<engine::Animation> animationOf(engine::Texture* texture, std::initializer_list<Rect> rects) {
  std::vector<Ptr<engine::SpriteFrame>> frames;
  for (const Rect& r : rects)
    frames.push_back(engine::make<engine::SpriteFrame>(Ptr<engine::Texture>(texture), r));
  return engine::Animation::create(std::move(frames), 0);
}

}  // namespace

// --- the star of a letter

Ptr<_eta_mj_Star> _eta_mj_Star::createStar(engine::Texture* sheet, Rect rect) {
  return kit::spriteOf<_eta_mj_Star>(Ptr<engine::Texture>(sheet), rect);
}

// Frame 3 is the resting picture: a big star of colour 1 rests on the corner (216, 72), a middle
// star on (417, 0). Any other star shows one texel from the middle of the first big frame.
Rect _eta_mj_Star::restingRect() const {
  if (!animated()) return {36, 36, 1, 1};
  Geometry g = geometryOf(starType, colorIndex);
  return {g.column + 3 * g.side, g.row, g.side, g.side};
}

void _eta_mj_Star::lightUp(int level) {
  lightLevel = level;
  _lighting();
}

void _eta_mj_Star::_lighting() {
  // A level outside kOff to kLit is remembered but leaves the opacity as it was.
  if (lightLevel >= kOff && lightLevel <= kLit) setOpacity(opacityOf(lightLevel));
}

bool _eta_mj_Star::containsTouchLocationItem(const engine::Touch& touch) const {
  // With a content size of 72, a touch counts up to 46 units from the centre on each axis (36 +
  // 10).
  return eta::onStar(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

void _eta_mj_Star::glowForever(bool on) {
  if (starType == kMini) return;
  if (on) {
    auto blink = engine::repeatForever(engine::sequence({engine::fadeIn(0.35f), engine::fadeOut(0.35f)}));
    blink->setTag(kBlinkTag);
    runAction(blink);
  } else {
    stopActionByTag(kBlinkTag);
    // The blink can be cut off at any opacity, so the stored light level is applied again.
    _lighting();
  }
}

// Only the opacity changes here and in glowDownLater, not lightLevel, so a later _lighting returns
// the star to its stored level.
void _eta_mj_Star::glowUpLater(float delay) {
  if (starType == kMini) return;
  runAction(engine::sequence({engine::delay(delay), engine::fadeIn(0.25f)}));
}

void _eta_mj_Star::glowDownLater(float delay) {
  if (starType == kMini) return;
  runAction(engine::sequence({engine::delay(delay), engine::fadeOut(1.0f)}));
}

Ptr<engine::Animation> _eta_mj_Star::framesAt(std::initializer_list<int> steps) const {
  Geometry g = geometryOf(starType, colorIndex);
  std::vector<Ptr<engine::SpriteFrame>> frames;
  for (int s : steps)
    frames.push_back(engine::make<engine::SpriteFrame>(Ptr<engine::Texture>(getTexture()),
                                                       Rect{g.column + s * g.side, g.row, g.side, g.side}));
  return engine::Animation::create(std::move(frames), 0);
}

// Runs from the resting frame 3 down to frame 0 and back. The random delay, up to 0.1 seconds, and
// the random length keep stars that start together from flashing in step.
Ptr<engine::ActionInterval> _eta_mj_Star::_createActionFlash() {
  float a = engine::random01();
  float b = engine::random01();
  auto flash = engine::sequence(
      {engine::delay(0.1f * a), VCommonUtil::ccAnimate(b + 0.5f, framesAt({3, 2, 1, 0, 1, 2, 3}), false)});
  flash->setTag(kFlashTag);
  return flash;
}

// The delay and h are drawn once and stay the same for the life of the loop. Each round turns the
// star by 45 degrees, so eight rounds make a full circle.
Ptr<engine::Action> _eta_mj_Star::_createActionTwincle(float delay) {
  float h = engine::random01() + 0.5f;
  auto loop = engine::repeatForever(
      engine::sequence({engine::delay(delay), VCommonUtil::ccAnimate(h, framesAt({3, 2, 1, 2, 3}), false),
                        engine::delay(delay), engine::rotateBy(h, 45)}));
  loop->setTag(kTwinkleTag);
  return loop;
}

void _eta_mj_Star::twincle(bool on) {
  if (!animated()) return;
  stopActionByTag(kFlashTag);
  if (!on) {
    // Stopping leaves the frame and the angle the star had at that moment; stillTwinkle also
    // resets both.
    stopActionByTag(kTwinkleTag);
    stopActionByTag(kRenewTag);
    return;
  }
  runAction(_createActionFlash());
  // The old loop and its renewal go first, so calling twincle(true) again does not stack them.
  stopActionByTag(kTwinkleTag);
  stopActionByTag(kRenewTag);
  float wait = 5 * engine::random01();
  runAction(_createActionTwincle(wait));
  // Fires once: with a wait of 2, the first loop is replaced after 2.5 seconds by one with a newly
  // drawn delay.
  auto renew =
      engine::sequence({engine::delay(wait + 0.5f), engine::callFunc([this] { _twincleCallback(); })});
  renew->setTag(kRenewTag);
  runAction(renew);
}

// Schedules no further renewal, so this loop keeps its delay until it is stopped.
void _eta_mj_Star::_twincleCallback() {
  stopActionByTag(kTwinkleTag);
  runAction(_createActionTwincle(5 * engine::random01()));
}

void _eta_mj_Star::stillTwinkle() {
  if (!animated()) return;
  stopActionByTag(kFlashTag);
  stopActionByTag(kTwinkleTag);
  stopActionByTag(kRenewTag);
  setTextureRect(restingRect());
  setRotation(0);
}

// --- the reward picture

Ptr<_eta_mj_Constellation> _eta_mj_Constellation::createWithTexture(Ptr<engine::Texture> t, Rect r) {
  return kit::spriteOf<_eta_mj_Constellation>(std::move(t), r);
}

bool _eta_mj_Constellation::containsTouchLocationSeiza(const engine::Touch& touch) const {
  return eta::inPictureZone(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

bool _eta_mj_Constellation::containsTouchLocationText(const engine::Touch& touch) const {
  return eta::inTextZone(convertToNodeSpaceAR(touch.getLocation()), getContentSize());
}

// --- the mascot

Ptr<_eta_mj_Lumeko> _eta_mj_Lumeko::createLumeko(Ptr<engine::Texture> t, Rect r) {
  return kit::spriteOf<_eta_mj_Lumeko>(std::move(t), r);
}

void _eta_mj_Lumeko::startYurayura() {
  stopAllActions();
  auto sway = engine::repeatForever(
      VCommonUtil::ccAnimate(1.0f, animationOf(getTexture(), {{0, 125, 66, 70}, {66, 125, 66, 70}}), false));
  sway->setTag(kSwayTag);
  runAction(sway);
}

// Ends the sway, as startYurayura ends the joy, so only one of the two runs. The fourth frame
// repeats the second, which leads the loop back to its start without a jump.
void _eta_mj_Lumeko::startPleasure() {
  stopAllActions();
  runAction(engine::repeatForever(VCommonUtil::ccAnimate(
      1.0f,
      animationOf(getTexture(), {{0, 195, 66, 70}, {66, 195, 66, 70}, {132, 195, 66, 70}, {66, 195, 66, 70}}),
      false)));
}

// --- the background star

Ptr<_eta_mj_BackgroundStar> _eta_mj_BackgroundStar::createBGStar(engine::Texture* sheet, Rect rect) {
  return kit::spriteOf<_eta_mj_BackgroundStar>(Ptr<engine::Texture>(sheet), rect);
}

void _eta_mj_BackgroundStar::glowForever() {
  float d = 5 * engine::random01();
  float h = engine::random01() + 0.5f;
  // The star grows from 2 units over 4 to 7 and shrinks back the same way, so each round begins
  // and ends on kRest.
  auto frames = animationOf(
      getTexture(), {kRest, {11, 0, 4, 4}, {7, 0, 4, 4}, {0, 0, 7, 7}, {7, 0, 4, 4}, {11, 0, 4, 4}, kRest});
  runAction(
      engine::repeatForever(engine::sequence({engine::delay(d), VCommonUtil::ccAnimate(h, frames, false),
                                              engine::delay(d), engine::rotateBy(h, 45)})));
}

namespace eta {

Ptr<_eta_mj_BackgroundStar> createBackgroundStar(engine::Texture* sheet, engine::Vec2 position) {
  auto star = _eta_mj_BackgroundStar::createBGStar(sheet, _eta_mj_BackgroundStar::kRest);
  if (!star) return nullptr;
  star->setPosition(position);
  star->glowForever();
  return star;
}

void scatterSkyStars(engine::Node* batch, engine::Texture* sheet, int count, float bottom, float height) {
  if (!batch || !sheet) return;
  engine::Vec2 offset = VDataStore::instance()->getTouchDiff();
  for (int i = 0; i < count; ++i) {
    float r1 = engine::random01();
    float r2 = engine::random01();
    // With r1 and r2 at 0.5, bottom 175 and height 270, the star lands at (160, 310) plus the
    // offset.
    auto star = createBackgroundStar(sheet, {320 * r1 + offset.x, height * r2 + bottom + offset.y});
    if (!star) return;
    batch->addChild(star);
  }
}

}  // namespace eta

namespace eta {

engine::ParticleSettings sparkleTrail() {
  engine::ParticleSettings s;
  s.totalParticles = 250;
  s.duration = 0.7f;
  // 62.5 sparks a second for 0.7 seconds make about 44, well below the limit of 250.
  s.emissionRate = 62.5f;
  s.gravity = {0, 0};
  s.speed = 80, s.speedVar = 10;
  s.radialAccel = -60;
  s.tangentialAccel = 15;
  s.angle = 90, s.angleVar = 360;
  s.positionVar = {0, 0};
  s.life = 0.5f, s.lifeVar = 0.25f;
  s.startSize = 20, s.startSizeVar = 10, s.endSize = -1;
  s.startColor = {178 / 255.0f, 178 / 255.0f, 0, 1};
  s.startColorVar = {0, 0, 0, 25 / 255.0f};
  // Sparks are added to the picture, and black adds no light, so they fade out although their
  // alpha ends at 1.
  s.endColor = {0, 0, 0, 1};
  s.endColorVar = {0, 0, 0, 0};
  s.additive = true;
  s.freePositions = true;
  return s;
}

}  // namespace eta
