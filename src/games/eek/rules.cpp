#include "games/eek/rules.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/random.hpp"

namespace eek {

int rand31() {
  return static_cast<int>(engine::randomEngine()() >> 1);
}

float unitOf(int r) {
  // r x 2^-31 in single precision: the conversion rounds r of 2^31 - 64 or more up to 2^31, so the
  // result can reach 1 exactly.
  return static_cast<float>(r) * (1.0f / 2147483648.0f);
}

std::array<int, kTableCards> singleCycle(const std::function<int()>& draw) {
  std::array<int, kTableCards> v{};
  std::iota(v.begin(), v.end(), 0);
  // Each index swaps with a strictly earlier one, which makes one cycle through all sixteen. Index 0
  // draws too (its choice is always itself), so every deal takes sixteen numbers and the draws after
  // it stay where a replay of the same seed expects them.
  for (int i = kTableCards - 1; i >= 0; --i) {
    int j = static_cast<int>(std::floor(unitOf(draw()) * static_cast<float>(i)));
    std::swap(v[i], v[j]);
  }
  return v;
}

std::array<int, kTableCards> singleCycle() {
  return singleCycle(rand31);
}

Lie randomLie() {
  // The draw that rounds up to 1 would give 4; the card keeps to its range of -3 to 3.
  auto shift = [] {
    return std::min(static_cast<int>(std::floor(unitOf(rand31()) * 7.0f)) - kMaxJitter, kMaxJitter);
  };
  Lie lie;
  lie.dx = shift();
  lie.dy = shift();
  lie.tilt = shift();
  return lie;
}

std::array<Lie, kTableCards> randomLies() {
  std::array<Lie, kTableCards> lies;
  for (auto& lie : lies) lie = randomLie();
  return lies;
}

engine::Vec2 tablePlace(int position) {
  constexpr float kLeft = -120, kTop = 51, kColumnStep = 80, kRowStep = 83;
  int column = position % kTableColumns, row = position / kTableColumns;
  return {kLeft + kColumnStep * column, kTop - kRowStep * row};
}

Deal deal() {
  Deal d;
  d.questions = singleCycle();
  d.layout = singleCycle();
  d.lies = randomLies();
  return d;
}

Round::Verdict Round::judge(int card) {
  if (over()) return Verdict::Ignored;
  if (card == questions_[answered_]) {
    ++answered_;
    return cleared() ? Verdict::Cleared : Verdict::Right;
  }
  ++misses_;
  return lost() ? Verdict::Lost : Verdict::Wrong;
}

ClockDigits clockDigits(float elapsedSeconds) {
  constexpr int kLast = 99 * 60 + 59;
  int s = std::clamp(static_cast<int>(elapsedSeconds), 0, kLast);
  int m = s / 60, sec = s % 60;
  return {{m / 10, m % 10, sec / 10, sec % 10}};
}

bool onCardFace(engine::Vec2 local, engine::Size face) {
  float halfW = face.width / 2 + kTouchMargin, halfH = face.height / 2 + kTouchMargin;
  return local.x >= -halfW && local.x <= halfW && local.y >= -halfH && local.y <= halfH;
}

}  // namespace eek
