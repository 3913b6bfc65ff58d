// The small sprites of the game's night sky: the stars a letter is traced on, the reward picture with
// its two tap zones, the mascot with its sway and joy, and the background stars that glow at random.
#pragma once

#include "engine/events.hpp"
#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"

// A star of a letter's guide or demonstration. Big stars flash, twinkle and blink; a mini star is a
// single texel and only changes with its light level.
class _eta_mj_Star : public engine::Sprite {
 public:
  enum Kind { kUnset = 0, kBig = 1, kMiddle = 2, kMini = 3 };
  enum Light { kOff = 0, kDim = 1, kLit = 2 };
  static constexpr int kFlashTag = 100, kTwinkleTag = 101, kBlinkTag = 102;
  // The pending renewal of the twinkle; stopped with the twinkle, so a stopped star stays still.
  static constexpr int kRenewTag = 103;

  ~_eta_mj_Star() override { stopAllActions(); }
  static engine::Ptr<_eta_mj_Star> createStar(engine::Texture* sheet, engine::Rect rect);

  void setup(int type, int colour) {
    starType = type;
    colorIndex = colour;
  }
  void lightUp(int level);
  void _lighting();
  bool containsTouchLocationItem(const engine::Touch& touch) const;
  void glowForever(bool on);
  void glowUpLater(float delay);
  void glowDownLater(float delay);
  void twincle(bool on);
  void _twincleCallback();
  // Stops the flash and the twinkle and shows the resting picture, upright.
  void stillTwinkle();

  engine::Rect restingRect() const;
  int starType = kUnset;
  int colorIndex = 0;
  int lightLevel = kOff;

 private:
  engine::Ptr<engine::ActionInterval> _createActionFlash();
  engine::Ptr<engine::Action> _createActionTwincle(float delay);
  engine::Ptr<engine::Animation> framesAt(std::initializer_list<int> steps) const;
  bool animated() const { return starType == kBig || starType == kMiddle; }
};

// The word's constellation: the upper four fifths of the picture speak the word, the lowest the letter.
class _eta_mj_Constellation : public engine::Sprite {
 public:
  static engine::Ptr<_eta_mj_Constellation> createWithTexture(engine::Ptr<engine::Texture> t, engine::Rect r);
  bool containsTouchLocationSeiza(const engine::Touch& touch) const;
  bool containsTouchLocationText(const engine::Touch& touch) const;
};

// The mascot below the letter: it sways while the child traces and jumps for joy at the reward.
class _eta_mj_Lumeko : public engine::Sprite {
 public:
  static constexpr int kSwayTag = 200;
  ~_eta_mj_Lumeko() override { stopAllActions(); }
  static engine::Ptr<_eta_mj_Lumeko> createLumeko(engine::Ptr<engine::Texture> t, engine::Rect r);
  void startYurayura();
  void startPleasure();
};

// A background star: now and then it grows, shrinks and turns, each on its own random rhythm.
class _eta_mj_BackgroundStar : public engine::Sprite {
 public:
  static constexpr engine::Rect kRest{15, 0, 2, 2};
  static engine::Ptr<_eta_mj_BackgroundStar> createBGStar(engine::Texture* sheet, engine::Rect rect);
  // The same star under the name the title and the selection give it.
  static engine::Ptr<_eta_mj_BackgroundStar> createStar(engine::Texture* sheet, engine::Rect rect) {
    return createBGStar(sheet, rect);
  }
  void glowForever();
};
using _eta_tc_BackgroundStar = _eta_mj_BackgroundStar;
using _eta_sl_BackgroundStar = _eta_mj_BackgroundStar;

namespace eta {
// One background star at a position, already glowing and not yet added; null without its sheet.
engine::Ptr<_eta_mj_BackgroundStar> createBackgroundStar(engine::Texture* sheet, engine::Vec2 position);
// Fills a batch with background stars at random places of the sky: x over 320 units, y over
// `height` units from `bottom`, both shifted by the design area's offset.
void scatterSkyStars(engine::Node* batch, engine::Texture* sheet, int count, float bottom, float height);
}  // namespace eta

namespace eta {
// The sparkling trail of the shooting stars: yellow sparks swirling out of the emitter, added
// together so that they glow.
engine::ParticleSettings sparkleTrail();
}  // namespace eta
