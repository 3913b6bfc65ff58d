// The rules of letter tracing as plain values: the letter groups of the levels, where the stars of a
// letter lie, the progress of a finger along the strokes, the shine-sound slots and the tap zones.
// Nothing here knows the engine's scene graph, so every rule is tested without it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "games/eta/catalogue.hpp"

namespace eta {

// --- levels: 0 all letters, 1 to 3 the capitals A-I, J-R, S-Z, 4 to 6 the small a-i, j-r, s-z
inline constexpr int kLevels = 7;
struct Group {
  int first, last;
};
// The letters of a level; every level outside 1 to 6 means all 52.
Group groupOf(int level);
// The letter of the group that a fraction in [0, 1) picks; a fraction of 1 or more still gives the
// group's last letter, never the next group's first.
int letterForFraction(int level, float fraction);
// Whether the selection opens on the small letters for a level: 4 to 6 and any unknown level.
int selectIsSmall(int level);
// Whether a letter button of the selection grid is shown at a level; the test is on the code alone.
bool letterShown(int level, int code);

// --- where the stars lie, in design units of the screen
inline constexpr float kBoxLeft = 20, kBoxBottom = 90, kBoxSide = 280;
// A stroke point, given in fractions of the letter box with y downwards, on the screen.
engine::Vec2 boxPoint(engine::Vec2 fraction, engine::Vec2 offset);

struct SmallStar {
  engine::Vec2 position;
  bool middle;  // a middle star; otherwise a mini star
};
// A letter's guide: one big star a point, and the small stars leading to each point from the one
// before (none for a stroke's first point).
struct Guide {
  std::vector<std::vector<engine::Vec2>> big;              // [stroke][point]
  std::vector<std::vector<std::vector<SmallStar>>> links;  // [stroke][point][star]
  std::size_t starCount() const;
};
inline constexpr float kGuideSpacing = 3;  // a small star every 3 units ...
inline constexpr int kMiddleEvery = 5;     // ... and every fifth a middle star
Guide guideOf(const ETAStrokes& strokes, engine::Vec2 offset);
// The demonstration: the same big stars, with middle stars every 15 units between them.
inline constexpr float kDemoSpacing = 15;
Guide demonstrationOf(const ETAStrokes& strokes, engine::Vec2 offset);

// A big star's colour row for a fraction in [0, 1): 0 half the time, 1 and 2 a quarter each.
int starColourFor(float fraction);

// --- the finger along the strokes
class Trace {
 public:
  enum class Step {
    None,        // nothing changes
    Advance,     // the target star is reached: light it and move on
    NextStroke,  // the finished stroke is kept; the next one waits
    LetterDone,  // the last stroke is finished
    Rollback,    // the stroke is dimmed again and starts over
  };

  explicit Trace(std::vector<int> pointsPerStroke = {}) : points_(std::move(pointsPerStroke)) {}

  int stroke() const { return strokeIndex_; }
  int point() const { return pointIndex_; }  // the target point of the stroke
  bool tracing() const { return isTracing_; }
  bool strokeDone() const { return isStrokeDone_; }
  bool locked() const { return isInputLocked_; }
  bool letterDone() const { return strokeIndex_ >= static_cast<int>(points_.size()); }
  void unlock() { isInputLocked_ = false; }
  void lock() { isInputLocked_ = true; }

  // A touch begins or moves; onTarget says whether it lies on the target star.
  Step began(bool onTarget);
  Step moved(bool onTarget);
  // The finger lifts: the stroke is kept when finished, otherwise rolled back.
  Step ended();
  // The system takes the touch away: what was begun is undone, a finished stroke included, so that
  // nothing stays half lit and the next touch starts the stroke afresh.
  Step cancelled();

 private:
  Step advance();
  std::vector<int> points_;
  int strokeIndex_ = 0, pointIndex_ = 0;
  bool isTracing_ = false, isStrokeDone_ = false, isInputLocked_ = true;
};

// --- five shine sounds at most within their length
class ShineSlots {
 public:
  static constexpr int kSlots = 5;
  // The first free slot, now taken; nothing when all are busy.
  std::optional<int> take();
  void free(int slot);

 private:
  std::array<bool, kSlots> isShineSlotBusy_{};
};

// --- hit areas, in a node's frame relative to its centre
// A star is touched within its box grown by 10 units on every side, edges included.
inline constexpr float kStarMargin = 10;
bool onStar(engine::Vec2 local, engine::Size size);
// The reward picture: its upper four fifths speak the word, its lowest fifth the letter.
bool inPictureZone(engine::Vec2 local, engine::Size size);
bool inTextZone(engine::Vec2 local, engine::Size size);

}  // namespace eta
