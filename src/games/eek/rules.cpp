#include "games/eek/rules.hpp"

#include <algorithm>
#include <numeric>

#include "engine/random.hpp"

namespace eek {

std::array<int, kTableCards> singleCycle() {
  std::array<int, kTableCards> v{};
  std::iota(v.begin(), v.end(), 0);
  // Each index swaps with a strictly earlier one, which makes one cycle through all sixteen. Whole
  // numbers are drawn directly, so no rounding can push the choice onto the index itself.
  for (int i = kTableCards - 1; i > 0; --i) std::swap(v[i], v[engine::randomInt(0, i - 1)]);
  return v;
}

Lie randomLie() {
  Lie lie;
  lie.dx = engine::randomInt(-kMaxJitter, kMaxJitter);
  lie.dy = engine::randomInt(-kMaxJitter, kMaxJitter);
  lie.tilt = engine::randomInt(-kMaxJitter, kMaxJitter);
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
