/*
 * Holds the rules of the game apart from any drawing: which letters belong to a level, where the
 * stars of a letter lie, and how a finger's progress along them is judged. Guides are computed
 * from stroke points given as fractions of a box. Trace keeps a small state, the current stroke,
 * the next star and whether input is locked, and answers each touch event with the step the caller
 * has to show.
 */
#include "games/eta/rules.hpp"

#include <cmath>

namespace eta {

namespace {
constexpr std::array<Group, 6> kGroups{{{0, 8}, {9, 17}, {18, 25}, {26, 34}, {35, 43}, {44, 51}}};

bool within(engine::Vec2 p, float x, float y, float w, float h) {
  return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
}

Guide layout(const ETAStrokes& strokes, engine::Vec2 offset, float spacing, bool withMini) {
  Guide g;
  for (const auto& stroke : strokes) {
    std::vector<engine::Vec2> big;
    std::vector<std::vector<SmallStar>> links;
    for (std::size_t j = 0; j < stroke.size(); ++j) {
      engine::Vec2 p = boxPoint(stroke[j], offset);
      std::vector<SmallStar> between;
      if (j > 0) {
        engine::Vec2 from = big.back();
        engine::Vec2 d{p.x - from.x, p.y - from.y};
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Stars are set at whole multiples of the spacing, and the loop stops before n, so the
        // last gap is never shorter than the others. A length of 100 at spacing 30 gives n = 3,
        // stars at 30 and 60 and a last gap of 40. Two equal points give n = 0, so the division by
        // length is not reached.
        int n = static_cast<int>(std::floor(length / spacing));
        for (int k = 1; k < n; ++k) {
          float t = spacing * static_cast<float>(k) / length;
          bool middle = !withMini || k % kMiddleEvery == 0;
          between.push_back({{from.x + d.x * t, from.y + d.y * t}, middle});
        }
      }
      big.push_back(p);
      // The first point gets an empty entry too, so links[j] holds the small stars leading to
      // big[j].
      links.push_back(std::move(between));
    }
    g.big.push_back(std::move(big));
    g.links.push_back(std::move(links));
  }
  return g;
}
}  // namespace

Group groupOf(int level) {
  if (level >= 1 && level <= 6) return kGroups[level - 1];
  return {0, kLetters - 1};
}

int letterForFraction(int level, float fraction) {
  Group g = groupOf(level);
  int count = g.last - g.first + 1;
  int pick = static_cast<int>(std::floor(static_cast<double>(fraction) * count));
  // A fraction of exactly 1 would give one letter too many, hence the limit. For level 3, with 8
  // letters from 18, 0.5 picks 4 and gives code 22.
  if (pick >= count) pick = count - 1;
  if (pick < 0) pick = 0;
  return g.first + pick;
}

int selectIsSmall(int level) {
  return level >= 0 && level <= 3 ? 0 : 1;
}

bool letterShown(int level, int code) {
  switch (level) {
    case 1:
      return code < 9;
    case 2:
      return code >= 9 && code <= 17;
    case 3:
      return code >= 18;
    case 4:
      return code < 35;
    case 5:
      return code >= 35 && code <= 43;
    case 6:
      return code >= 44;
    default:
      return true;
  }
}

engine::Vec2 boxPoint(engine::Vec2 f, engine::Vec2 offset) {
  // The fraction's y runs downwards and the screen's upwards, so y = 0 lands on the top edge of
  // the box.
  return {kBoxLeft + kBoxSide * f.x + offset.x, kBoxBottom + kBoxSide * (1 - f.y) + offset.y};
}

std::size_t Guide::starCount() const {
  std::size_t n = 0;
  for (std::size_t s = 0; s < big.size(); ++s) {
    n += big[s].size();
    for (const auto& l : links[s]) n += l.size();
  }
  return n;
}

Guide guideOf(const ETAStrokes& strokes, engine::Vec2 offset) {
  return layout(strokes, offset, kGuideSpacing, true);
}

Guide demonstrationOf(const ETAStrokes& strokes, engine::Vec2 offset) {
  return layout(strokes, offset, kDemoSpacing, false);
}

int starColourFor(float fraction) {
  // The quarters are shared unevenly: below 0.5 gives 0, from 0.5 gives 1 and from 0.75 gives 2.
  int c = static_cast<int>(std::floor(static_cast<double>(fraction) * 4));
  if (c >= 3) return 2;
  if (c == 2) return 1;
  return 0;
}

// In a stroke of three points, the third hit raises the index to 3, marks the stroke done and sets
// the index back to 2.
Trace::Step Trace::advance() {
  ++pointIndex_;
  if (pointIndex_ >= points_[strokeIndex_]) {
    isStrokeDone_ = true;
    pointIndex_ = points_[strokeIndex_] - 1;  // the target stays on the stroke's last star
  }
  return Step::Advance;
}

Trace::Step Trace::began(bool onTarget) {
  // A stroke can start only on its target star; moved then needs no more than the tracing flag set
  // here.
  if (isInputLocked_ || isStrokeDone_ || letterDone() || !onTarget) return Step::None;
  isTracing_ = true;
  return advance();
}

Trace::Step Trace::moved(bool onTarget) {
  if (!isTracing_ || isStrokeDone_ || !onTarget) return Step::None;
  return advance();
}

Trace::Step Trace::ended() {
  if (!isTracing_) return Step::None;
  isTracing_ = false;
  // The lock is released on a rollback and before a next stroke, but stays after the last stroke,
  // so a finished letter takes no more touches.
  isInputLocked_ = true;
  if (!isStrokeDone_) {
    pointIndex_ = 0;
    isInputLocked_ = false;
    return Step::Rollback;
  }
  isStrokeDone_ = false;
  pointIndex_ = 0;
  ++strokeIndex_;
  if (letterDone()) return Step::LetterDone;
  isInputLocked_ = false;
  return Step::NextStroke;
}

// Unlike ended, this also rolls back a stroke whose last star was already reached.
Trace::Step Trace::cancelled() {
  if (!isTracing_) return Step::None;
  isTracing_ = false;
  isStrokeDone_ = false;
  pointIndex_ = 0;
  isInputLocked_ = false;
  return Step::Rollback;
}

// Hands out the lowest free slot, or nothing when all are busy; a slot stays taken until free is
// called with its number.
std::optional<int> ShineSlots::take() {
  for (int i = 0; i < kSlots; ++i)
    if (!isShineSlotBusy_[i]) {
      isShineSlotBusy_[i] = true;
      return i;
    }
  return std::nullopt;
}

void ShineSlots::free(int slot) {
  if (slot >= 0 && slot < kSlots) isShineSlotBusy_[slot] = false;
}

bool onStar(engine::Vec2 p, engine::Size s) {
  return within(p, -s.width / 2 - kStarMargin, -s.height / 2 - kStarMargin, s.width + 2 * kStarMargin,
                s.height + 2 * kStarMargin);
}

// Points are measured from the centre. At a height of 200 the text zone covers y from -100 to -60
// and the picture zone -60 to 100; the shared edge counts for both.
bool inPictureZone(engine::Vec2 p, engine::Size s) {
  return within(p, -s.width / 2, -s.height / 2 + s.height / 5, s.width, 4 * s.height / 5);
}

bool inTextZone(engine::Vec2 p, engine::Size s) {
  return within(p, -s.width / 2, -s.height / 2, s.width, s.height / 5);
}

}  // namespace eta
