/*
 * Turns an analysis result into everything the scoring show displays, by arithmetic alone and with
 * no state. saitenOf must come first: it brings a raw result into the range that the rank, bar and
 * digit formulas rely on.
 */
#include "games/egr/rules.hpp"

#include <algorithm>

namespace egr {

namespace {
constexpr int kTop = 99;
constexpr float kCharacterW = 145, kCharacterH = 135, kCommentW = 175, kCommentH = 125;
constexpr float kDigitW = 35, kDigitH = 40, kDigitsX = 375;
constexpr float kBarX = 290, kBarW = 85, kBarH = 15;
constexpr int kNoVoiceColumn = 5;  // the character's column after the five ranks
}  // namespace

Saiten saitenOf(int result) {
  if (result > kTop) return {kTop};
  if (result <= 0) return {kNoVoice};
  return {result};
}

std::optional<int> Saiten::rank() const {
  if (noVoice()) return std::nullopt;
  // Taking one off first keeps 20 in rank 0 and puts 21 in rank 1; 99 gives 98 / 20 = 4.
  return (score - 1) / 20;
}

int Saiten::bars() const {
  // One bar for each five points begun: 5 gives 1, 6 gives 2, 99 gives 20.
  return noVoice() ? 0 : std::min((score - 1) / 5 + 1, kBars);
}

float Saiten::reactionDelay() const {
  int n = bars();
  // One bar waits 0.8 seconds; 19 and 20 bars both wait 6.2.
  return n == 0 ? kAfterBars : float(std::min(n, kBars - 1)) * kBarStep + kAfterBars;
}

std::optional<int> Saiten::tens() const {
  if (noVoice()) return std::nullopt;
  return score / 10;
}
std::optional<int> Saiten::ones() const {
  if (noVoice()) return std::nullopt;
  return score % 10;
}

Cell digitCell(int digit) {
  // Five digits to a row: 7 is cut at x 445, y 40.
  return {kDigitsX + kDigitW * float(digit % 5), kDigitH * float(digit / 5), kDigitW, kDigitH};
}

std::optional<Cell> scoreDigitCell(int score, bool ones) {
  if (score < 0 || score > kTop) return std::nullopt;
  return digitCell(ones ? score % 10 : score / 10);
}

Cell characterFirstCell() {
  return {0, 0, kCharacterW, kCharacterH};
}

Reaction reactionOf(const Saiten& s) {
  auto r = s.rank();
  // The sheet runs from the best rank on the left to the lowest, so rank 4 is column 0.
  int column = r ? 4 - *r : kNoVoiceColumn;
  Reaction out{
      {{kCharacterW * float(column), kCharacterH, kCharacterW, kCharacterH},
       {kCharacterW * float(column), 2 * kCharacterH, kCharacterW, kCharacterH}},
      r ? Cell{kCommentW * float(4 - *r), 405, kCommentW, kCommentH} : Cell{0, 530, kCommentW, kCommentH}};
  return out;
}

Cell barCell(int bar) {
  // Four bars share a colour: bars 0 to 3 are cut at y 60, bars 16 to 19 at y 0.
  return {kBarX, kBarH * float(4 - bar / 4), kBarW, kBarH};
}

Cell unitCell() {
  return {550, 0, 38, 23};
}

}  // namespace egr
