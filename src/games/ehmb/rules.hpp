// The rules of the counting game as plain values: listening for a blow, the count over the stages,
// the digits a popped bubble shows and the draw of the clear show. Nothing here knows the scene
// graph, so every rule is tested without it.
#pragma once

#include <vector>

#include "games/ehmb/catalogue.hpp"

namespace ehmb {

// The blow that starts the game: seven consecutive "talking" answers of the microphone (0.7 s of
// blowing at one check every 0.1 s), or five taps on the hidden spot over the mascot.
class Blow {
 public:
  static constexpr int kAnswersNeeded = 7;
  static constexpr int kTapsNeeded = 5;
  enum class Heard { Nothing, Growing, AlmostThere, Accepted };

  Heard hear(bool talking);
  Heard tap();
  int blowCount() const { return blowCount_; }
  int hiddenTapCount() const { return hiddenTapCount_; }

 private:
  int blowCount_ = 0, hiddenTapCount_ = 0;
};

// The count of one game: which number the next pop shows, which stage is on screen, and whether a
// pop clears the stage or the game. A pop does not advance the count; `advance` does, once the pop's
// short pause is over, so that the numbers always come in counting order.
class Count {
 public:
  enum class Pop { Ignored, Counted, StageClear, GameClear };

  explicit Count(int mode);
  int mode() const { return mode_; }
  int current() const { return currentNumber_; }
  int popCount() const { return popCount_; }
  int stage() const { return stageNumber_; }
  bool isLastStage() const { return stageNumber_ == modeOf(mode_).stages; }
  // Whether the stage on screen has the riding mascot on bubble 10 (the last stage of modes 2 to 9).
  bool hasRider() const { return mode_ != 1 && isLastStage(); }
  // The bubbles of the stage on screen: ten, or eleven on the first stage of modes 6 and 7.
  int bubblesOnStage() const;
  // The numbers the stage's ten layout bubbles will show, in tag order.
  std::vector<int> numbersOfStage() const;

  // Whether the pop being made empties the stage on screen, or shows the final number.
  bool isStageClear() const;
  bool isGameClear() const { return currentNumber_ >= modeOf(mode_).last; }

  void nextStage() { ++stageNumber_; }
  // Judges the tap on a bubble. The rider's bubble waits until it is the only number left.
  Pop pop(int tag);
  void advance();

 private:
  int mode_;
  int currentNumber_, popCount_ = 1, stageNumber_ = 0;
};

// What a popped bubble shows: each digit with its x before the number's 0.7 scale. One digit sits at
// the centre, two digits put the tens at -15 and the ones at the ones column of their cell; 100 shows
// no digits at all.
struct DigitPlace {
  int digit;
  float x;
};
std::vector<DigitPlace> digitsOf(int number);

// The four falling shows of modes 2 to 9, drawn anew at every clear; mode 1 has its own show.
inline constexpr int kFallingShows = 4;
int drawClearShow();

}  // namespace ehmb
