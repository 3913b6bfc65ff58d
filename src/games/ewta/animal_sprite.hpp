// One animal hiding at an edge of the search scene: its three positions (hidden, peeking, centre),
// the pull that takes it out, and its shows: tail shake, bark with its cry, joy, displeasure and its
// spoken English name. Every show runs on the frame sheet it was made from.
#pragma once

#include <cstdint>
#include <string>

#include "engine/events.hpp"
#include "engine/sprite.hpp"

class _ewta_sa_AnimalSprite : public engine::Sprite {
 public:
  static constexpr int kPleasureTag = 200, kUnPleasureTag = 201, kShakeTailTag = 202, kBarkTag = 203;
  // The bark mark's picture in the game's atlas.
  static constexpr engine::Rect kBarkMark{876, 203, 111, 69};

  static engine::Ptr<_ewta_sa_AnimalSprite> createWithTexture(engine::Ptr<engine::Texture> texture,
                                                              engine::Rect rect);
  // Loads its sounds, places it hidden and adds its bark mark; false when the atlas is missing.
  bool setup(int key, int place, const std::string& soundName, const std::string& voiceName,
             engine::Vec2 offset, engine::Vec2 barkMarkPosition);

  int getAnimalKey() const { return animalKey; }
  int getCurrentStatus() const { return currentStatus; }
  engine::Vec2 getInitialPosition() const { return initialPosition; }
  engine::Vec2 getHidePosition() const { return hidePosition; }
  void changeStatusCenter();

  void moveInitialPosition();
  void moveHidePosition();
  // To the middle of the screen, where the animal stands on its word card: its art (not its frame) is
  // centred over the card with its lowest point on the card's plate.
  void moveCenterPosition();
  engine::Vec2 getCenterPosition() const;
  // The part of the rest frame that holds the animal's art, in the frame's points from its bottom-left
  // corner; the whole frame when the picture holds none.
  engine::Rect artBox() const { return artBox_; }

  bool containsTouchLocation(const engine::Touch& touch) const;
  bool performDragBeforeFrom(engine::Vec2 previous, engine::Vec2 current, engine::Vec2 start);
  void performTap(const engine::Touch& touch);
  void performDragAfter() { startPleasure(); }

  void startPleasure();
  void startUnPleasure();
  void startShakeTail();
  void startPleasureWithBark();
  void startBark(bool withNarration);

  std::uint32_t playBarkSound();
  std::uint32_t playNarration();
  void unloadSounds();

  // What tests and a play-through read.
  bool acting() const { return isActing; }
  int taps() const { return tapCount; }
  engine::Sprite* barkMarkSprite() const { return barkMark; }
  const std::string& barkSoundFileName() const { return barkSoundFileName_; }
  const std::string& narrationFileName() const { return narrationFileName_; }

 private:
  engine::Ptr<engine::ActionInterval> _createShow(std::initializer_list<std::pair<int, int>> frames, int tag);
  // The four shows, each its frames of the sheet under its tag.
  engine::Ptr<engine::ActionInterval> _createActionPleasure();
  engine::Ptr<engine::ActionInterval> _createActionUnPleasure();
  engine::Ptr<engine::ActionInterval> _createActionShakeTail();
  engine::Ptr<engine::ActionInterval> _createActionBark();
  void _startPlainShow(engine::Ptr<engine::ActionInterval> show, int tag);
  void _startActionCallback() { isActing = false; }
  void _startActionBarkCallback(bool withNarration);
  void _startActionBarkCallback2();
  void _bark();

  engine::Rect textureRect;
  engine::Rect artBox_;
  engine::Sprite* barkMark = nullptr;
  int animalKey = 0;
  int currentStatus = 0;
  engine::Vec2 initialPosition, hidePosition;
  int tapCount = 0;
  bool isActing = false;
  std::string barkSoundFileName_, narrationFileName_;
};
