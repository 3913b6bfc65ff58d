// The mascot at the bottom of the search scene: it barks while the asked cry plays, waits with a replay
// hint, and takes a tap on the hint as a wish to hear the cry again. It plays no sound itself.
#pragma once

#include "engine/events.hpp"
#include "engine/sprite.hpp"

class _ewta_sa_LumekoSprite : public engine::Sprite {
 public:
  static constexpr int kBarkTag = 100, kWaitTag = 101;
  // The pending call that shows the hint; stopped when the mascot hides, so it never shows down there.
  static constexpr int kHintTag = 102;
  static constexpr engine::Rect kBarkMark{876, 203, 111, 69}, kReplayHint{876, 272, 87, 72};

  explicit _ewta_sa_LumekoSprite(engine::Rect rect) : baseFrameRect(rect) {}
  // Null without a texture.
  static engine::Ptr<_ewta_sa_LumekoSprite> createWithTexture(engine::Ptr<engine::Texture> texture,
                                                              engine::Rect rect);
  void setup();

  void startActionBark();
  void startActionWait();
  void moveInitialPosition(bool withHint);
  void moveHidePosition();
  bool containsTouchLocation(const engine::Touch& touch) const;
  bool performTap(const engine::Touch& touch);
  bool isPlayingVoice() const { return playingVoice; }

  engine::Sprite* replayHintSprite() const { return replayHint; }
  engine::Sprite* barkMarkSprite() const { return barkMark; }
  engine::Vec2 getInitialPosition() const { return initialPosition; }
  engine::Vec2 getHidePosition() const { return hidePosition; }

 private:
  engine::Ptr<engine::Animation> framesOfRow(int row, int count) const;
  void _startActionBarkLater();
  void _startActionWaitLater();
  void _performTapLater();

  bool playingVoice = false;
  engine::Rect baseFrameRect;
  engine::Sprite* barkMark = nullptr;
  engine::Sprite* replayHint = nullptr;
  engine::Vec2 initialPosition, hidePosition;
};
