/*
 * Draws the microphone as two pictures in an inner node, which slides and turns while the outer
 * node stays where the page put it. starteffect brings it up, recordeffect and unrecordeffect swap
 * the pictures as talking comes and goes, and finisheffect sends it down. isStopped_ keeps a
 * second start or finish from running the slide again.
 */
#include "games/egr/mic_sprite.hpp"

#include "engine/actions.hpp"
#include "games/kit/base_layer.hpp"

namespace {
constexpr float kW = 100, kH = 140;
constexpr float kSlide = 0.5f, kWiggle = 0.03f, kWiggleDegrees = 15;
constexpr float kShown = -10;  // the microphone rises until all but ten points of it show
}  // namespace

engine::Ptr<EGRMicSprite> EGRMicSprite::spriteWithAsset(const std::string& talkingFile,
                                                        const std::string& idleFile) {
  auto mic = engine::make<EGRMicSprite>();
  mic->initWithAsset(talkingFile, idleFile);
  return mic;
}

bool EGRMicSprite::initWithAsset(const std::string& talkingFile, const std::string& idleFile) {
  auto node = engine::make<engine::Node>();
  micNode_ = node.get();
  addChild(node);
  // Both pictures come from one kind of sheet, idle on the left and talking 100 points to its
  // right. Either may fail to load, so the later methods test each pointer.
  auto idle = kit::BaseLayer::createSprite(idleFile, engine::Rect{0, 0, kW, kH}, {0, kH / 2});
  auto talking = kit::BaseLayer::createSprite(talkingFile, engine::Rect{kW, 0, kW, kH}, {0, kH / 2});
  if (idle) {
    idleSprite_ = idle.get();
    node->addChild(idle);
  }
  if (talking) {
    talking->setVisible(false);
    talkingSprite_ = talking.get();
    node->addChild(talking);
  }
  node->setPosition({0, -kH});
  return true;
}

void EGRMicSprite::starteffect() {
  if (!isStopped_) return;
  isStopped_ = false;
  micNode_->setVisible(true);
  micNode_->runAction(engine::moveTo(kSlide, {0, kShown}));
}

void EGRMicSprite::recordeffect() {
  if (idleSprite_) idleSprite_->setVisible(false);
  if (talkingSprite_) talkingSprite_->setVisible(true);
  // The three turns take 0.09 seconds, just under the recording page's 0.1 second tick, so a
  // wiggle is over before the next tick can start another.
  micNode_->runAction(
      engine::sequence({engine::rotateTo(kWiggle, kWiggleDegrees), engine::rotateTo(kWiggle, -kWiggleDegrees),
                        engine::rotateTo(kWiggle, 0)}));
}

void EGRMicSprite::unrecordeffect() {
  if (idleSprite_) idleSprite_->setVisible(true);
  micNode_->setRotation(0);
  if (talkingSprite_) talkingSprite_->setVisible(false);
}

void EGRMicSprite::finisheffect() {
  if (isStopped_) return;
  isStopped_ = true;
  // Puts the idle picture back upright before the slide down.
  unrecordeffect();
  micNode_->runAction(engine::moveTo(kSlide, {0, -kH}));
}

bool EGRMicSprite::containsTouchLocation(const engine::Touch& touch) const {
  engine::Vec2 p = convertToNodeSpaceAR(touch.getLocation());
  return p.x >= -kW / 2 && p.x <= kW / 2 && p.y >= -kH / 2 && p.y <= kH / 2;
}
