/*
 * Decides on plain numbers when a blow is accepted, what a bubble tap means and which digits a
 * number needs. A tap is judged by pop first and counted by advance afterwards. popCount_ starts
 * at 1 and so already names the pop being made, which is why the stage test works before advance.
 */
#include "games/ehmb/rules.hpp"

#include <string>

#include "engine/random.hpp"

namespace ehmb {

Blow::Heard Blow::hear(bool talking) {
  if (talking) {
    ++blowCount_;
    return blowCount_ >= kAnswersNeeded ? Heard::Accepted : Heard::Growing;
  }
  // Read before the reset: after six talking answers a silent one gives AlmostThere, and the next
  // blow starts from 0.
  bool interrupted = blowCount_ > 0;
  blowCount_ = 0;
  return interrupted ? Heard::AlmostThere : Heard::Nothing;
}

Blow::Heard Blow::tap() {
  // Taps are not reset by a pause, unlike blows; the fifth and later ones are accepted.
  ++hiddenTapCount_;
  return hiddenTapCount_ >= kTapsNeeded ? Heard::Accepted : Heard::AlmostThere;
}

Count::Count(int mode) : mode_(mode), currentNumber_(modeOf(mode).first) {}

int Count::bubblesOnStage() const {
  return stageNumber_ == 1 && hasExtraBubble(mode_) ? kBubblesPerStage + 1 : kBubblesPerStage;
}

std::vector<int> Count::numbersOfStage() const {
  std::vector<int> numbers;
  // The result is the stage's own row only while currentNumber_ is still the stage's first number,
  // so ask before the first advance.
  int n = currentNumber_;
  for (int i = 0; i < kBubblesPerStage; ++i, n += modeOf(mode_).step) numbers.push_back(n);
  return numbers;
}

bool Count::isStageClear() const {
  if (stageNumber_ == 1 && hasExtraBubble(mode_)) return popCount_ % (kBubblesPerStage + 1) == 0;
  return popCount_ % kBubblesPerStage == 0;
}

Count::Pop Count::pop(int tag) {
  if (hasRider() && tag == kRiderTag && currentNumber_ != modeOf(mode_).last) return Pop::Ignored;
  // Tested before the stage, so a final pop that also empties the stage reports GameClear.
  if (isGameClear()) return Pop::GameClear;
  if (!isStageClear()) return Pop::Counted;
  // The eleventh pop of the long first stage counts as the tenth, so later stages clear every ten.
  if (stageNumber_ == 1 && hasExtraBubble(mode_)) popCount_ = kBubblesPerStage;
  // After the long first stage popCount_ is 10, advance makes it 11, and the second stage clears
  // at 20.
  return Pop::StageClear;
}

void Count::advance() {
  currentNumber_ += modeOf(mode_).step;
  ++popCount_;
}

std::vector<DigitPlace> digitsOf(int number) {
  if (number >= 0 && number <= 9) return {{number, 0}};
  if (number < 10 || number > 99) return {};
  std::string text = std::to_string(number);
  // For 47 this gives 4 at kTensX and 7 at the onesX of cell 7.
  int tens = text[0] - '0', ones = text[1] - '0';
  return {{tens, kTensX}, {ones, float(kDigitCells[ones].onesX)}};
}

int drawClearShow() {
  return engine::randomInt(1, kFallingShows);
}

}  // namespace ehmb
