// The rules of the listening round as plain values: the deal of the table and the questions, the
// judging of a tapped card, the clock's digits and the hit area of a tilted card. Nothing here knows
// the engine's scene graph, so every rule is tested without it.
#pragma once

#include <array>
#include <functional>

#include "engine/geometry.hpp"

namespace eek {

inline constexpr int kTableCards = 16;
inline constexpr int kTableColumns = 4;

// A number of the game's generator, 0 to 2^31 - 1, the range every draw of the round is scaled from.
int rand31();
// r x 2^-31, 0 to 1, computed in single precision as the round's scalings are.
float unitOf(int r);

// A random arrangement of 0 to 15 that is one single cycle: no card stays at its own index, but for a
// draw of 2^31 - 64 or more, which rounds up so that its step swaps nothing. It takes exactly sixteen
// numbers from the generator.
std::array<int, kTableCards> singleCycle();
// The same from any source of numbers 0 to 2^31 - 1.
std::array<int, kTableCards> singleCycle(const std::function<int()>& draw);

// How a card lies on the table: its shift in design units and its tilt in degrees, each -3 to 3,
// each floor(r x 2^-31 x 7) - 3 of one draw.
struct Lie {
  int dx = 0, dy = 0, tilt = 0;
};
inline constexpr int kMaxJitter = 3;
Lie randomLie();
// The lies of a whole table, drawn in table order.
std::array<Lie, kTableCards> randomLies();

// The centre of table position i (0 to 15, top row first, left to right) relative to the table's
// reference point (W/2, H/2), before the card's own shift.
engine::Vec2 tablePlace(int position);

// Everything a round draws by chance, in the order it is drawn: the questions, the layout, and the
// lie of each card in layout order.
struct Deal {
  std::array<int, kTableCards> questions{}, layout{};
  std::array<Lie, kTableCards> lies{};
};
Deal deal();

// The round: sixteen questions in order; each right answer moves on, wrong answers only count.
class Round {
 public:
  // Three marks are shown; the miss after the third one loses.
  static constexpr int kMarks = 3;
  enum class Verdict { Right, Wrong, Cleared, Lost, Ignored };

  explicit Round(std::array<int, kTableCards> questions) : questions_(questions) {}

  int asked() const { return over() ? -1 : questions_[answered_]; }  // the card of the open question
  int answered() const { return answered_; }                         // right answers so far
  int misses() const { return misses_; }
  bool cleared() const { return answered_ == kTableCards; }
  bool lost() const { return misses_ > kMarks; }
  bool over() const { return cleared() || lost(); }
  // Judges a tapped card; a finished round ignores every tap.
  Verdict judge(int card);

 private:
  std::array<int, kTableCards> questions_;
  int answered_ = 0, misses_ = 0;
};

// The round's clock as four digits, minutes and seconds. It stops at 99:59, the last time the digit
// pictures can show.
struct ClockDigits {
  std::array<int, 4> digits{};  // minute tens, minute ones, second tens, second ones
  friend bool operator==(const ClockDigits&, const ClockDigits&) = default;
};
ClockDigits clockDigits(float elapsedSeconds);

// Whether a point, in the card's own frame relative to its centre, falls on the card's face grown by a
// margin on every side, so that a small finger near the edge still counts.
inline constexpr float kTouchMargin = 5;
bool onCardFace(engine::Vec2 local, engine::Size face);

}  // namespace eek
