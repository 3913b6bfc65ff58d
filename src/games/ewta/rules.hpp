// The game's rules as plain values: hiding places and their positions, the pull that takes an animal
// out, the hit boxes, the counting of taps on a found animal and the shuffles.
// Nothing here touches the engine's scene graph, so each rule is tested on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/graphics.hpp"

namespace ewta {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Where an animal hides, and its status once pulled out.
enum Place : int { kTop = 0, kLeft = 1, kRight = 2, kCentre = 3 };

inline constexpr int kQuestions = 5;
// Pulled out: further than this down from the top, or inward from a side (strictly).
inline constexpr float kTopPull = 140, kSidePull = 200;
// A hidden animal stands this much further out than where it peeks.
inline constexpr float kHideDistance = 200;
// A drag on a found animal longer than this (squared: 30 points) shows its joy.
inline constexpr float kJoyDragSquared = 900;

// The place of an asked animal from r in [0, 1): any of three, a side, or the top.
int placeFor(bool useTop, bool useSide, float r);

struct Positions {
  Vec2 initial;  // peeking
  Vec2 hide;     // out of sight
};
// Where an animal peeks and hides at a place, given its peek offset; zero for any other place.
Positions positionsFor(int place, Vec2 offset, Size visible);

struct DragStep {
  Vec2 move;            // how far the animal follows the finger
  bool pulled = false;  // it has been taken out
};
// One step of a drag on an animal at `status` peeking at `initial`: it follows the finger only while
// the finger is on the inner side of the peeking line, along the pulling axis.
DragStep dragStep(int status, Vec2 initial, Vec2 previous, Vec2 current, Vec2 start);

// Hit boxes in a node's space relative to its anchor (its centre).
bool inFrame(Vec2 local, Size content);  // the frame grown by 5 points on every side
bool inHint(Vec2 local);                 // the mascot's replay hint above its head
// A tail: 5 points beyond its left and bottom edges, exactly to its right and top edges (node space).
bool inTail(Vec2 local, Size content);

// A found animal stands on its word card: the card's plate is its lowest strip, whose top lies this far
// above the card's bottom edge, and the art sinks this far into it so that it stands rather than floats.
inline constexpr float kPlateTop = 29, kStandSink = 3;
// The part of a frame that holds art (any pixel not clear), in the frame's own points with the origin
// at its bottom-left corner, as a node's content is; an empty rectangle for a clear frame. `frame` is in
// points of the picture, counted from its top-left corner, and `pixelsPerPoint` the picture's scale.
Rect artBox(const engine::Image& image, Rect frame, float pixelsPerPoint);
// Where a frame of `frameSize` drawn at `scale` (mirrored when `flipped`), anchored at its centre, stands
// so that its art is centred on `x` and its lowest point lies on `floor`.
Vec2 standingAt(Rect art, Size frameSize, bool flipped, float scale, float x, float floor);

// A tap on a found animal: name and bark three times, then displeasure, and round again.
enum class CentredTap { NameAndBark, Displeasure };
CentredTap centredTap(int& tapCount);

// The numbers 0 to n - 1 shuffled front to back by a Mersenne Twister of this seed.
std::vector<int> shuffled(std::vector<int> values, std::uint32_t seed);
std::vector<int> randomValues(int n, std::uint32_t seed);
// The same with one value left out, the order kept.
std::vector<int> randomValuesWithout(int n, int without, std::uint32_t seed);
// The keys without two excluded ones (-1 excludes nothing), in a random order.
std::vector<int> keysWithout(const std::vector<int>& keys, int first, int second, std::uint32_t seed);

}  // namespace ewta
