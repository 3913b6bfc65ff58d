// A bubble of the counting game: one tappable picture that reports its tag, floats gently once
// started, and when popped bursts into small particles with the number of the pop where it was. It
// may carry a small mascot that floats in step with it. It knows nothing of numbers or stages.
#pragma once

#include "engine/menu.hpp"
#include "engine/sprite.hpp"

class EHMBAwaSpriteDelegate {
 public:
  virtual ~EHMBAwaSpriteDelegate() = default;
  virtual void shabonAwaCallBack(int /*tag*/) {}
};

class EHMBAwaSprite : public engine::Sprite {
 public:
  static constexpr int kBurstTag = 10;
  static constexpr int kBurstParticles = 100;
  static constexpr float kFadeSeconds = 0.6f;

  static engine::Ptr<EHMBAwaSprite> createWithDelegate(EHMBAwaSpriteDelegate* delegate, engine::Rect rect);
  bool initWithDelegate(EHMBAwaSpriteDelegate* delegate, engine::Rect rect);

  virtual engine::Sprite* getLastLumeko() const { return lastLumeko_; }
  virtual void setLastLumeko(engine::Sprite* rider) { lastLumeko_ = rider; }

  void shabonAwaCallBack(engine::Ref*);
  void doHuwahuwa();
  void doHuwahuwaCallback();
  void doHazikeWithShabonCount(int number);
  engine::Ptr<engine::Sprite> getNumSpriteWithShabonCount(int number);
  static engine::Ptr<engine::Sprite> getNumSpriteWithCount(int digit);
  // The width of a digit's cell; 33 for anything that is no digit.
  static int getNumSpritePartsWidthWithCount(int digit);
  void doFadeOut();

  bool isPopped() const { return awaMenu_ == nullptr; }
  engine::Rect awaRect() const { return awaRect_; }
  engine::Menu* awaMenu() const { return awaMenu_; }
  // The digits shown since the pop, tens first; empty before the pop and for 100.
  std::vector<engine::Sprite*> digitSprites() const;

 private:
  EHMBAwaSpriteDelegate* awaDelegate_ = nullptr;
  engine::Rect awaRect_;
  engine::Menu* awaMenu_ = nullptr;
  engine::Sprite *tensDigitSprite_ = nullptr, *onesDigitSprite_ = nullptr, *singleDigitSprite_ = nullptr;
  engine::Sprite* lastLumeko_ = nullptr;  // a sibling in the stage's container, not owned
};
