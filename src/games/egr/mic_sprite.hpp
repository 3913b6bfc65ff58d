// The recording page's microphone: it slides up from below the screen's edge, shows its talking
// picture and wiggles while talking is heard, and slides down again when the recording is over.
#pragma once

#include <string>

#include "engine/events.hpp"
#include "engine/node.hpp"
#include "engine/sprite.hpp"

class EGRMicSprite : public engine::Node {
 public:
  static engine::Ptr<EGRMicSprite> spriteWithAsset(const std::string& talkingFile,
                                                   const std::string& idleFile);
  bool initWithAsset(const std::string& talkingFile, const std::string& idleFile);

  void starteffect();
  void recordeffect();
  void unrecordeffect();
  void finisheffect();
  bool isPlaying() const { return !isStopped_; }
  // Whether a touch falls on the resting microphone's box, centred on this node.
  bool containsTouchLocation(const engine::Touch& touch) const;
  bool isTalkingShown() const { return talkingSprite_ && talkingSprite_->isVisible(); }

 private:
  engine::Node* micNode_ = nullptr;
  engine::Sprite* idleSprite_ = nullptr;
  engine::Sprite* talkingSprite_ = nullptr;
  bool isStopped_ = true;
};
