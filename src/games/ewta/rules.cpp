/*
 * Computes where animals peek, hide and stand, how a drag moves them, what a point hits and in
 * which order values come. No state is kept between calls: the tap counter belongs to the caller,
 * and each shuffle gets its seed as an argument.
 */
#include "games/ewta/rules.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace ewta {

int placeFor(bool useTop, bool useSide, float r) {
  // Clamping below 1 keeps floor(3 * r) at 2 or less. For r = 0.5 the first case gives 1, left,
  // and the sides-only case 1 + 1 = 2, right.
  r = std::clamp(r, 0.0f, 0.999999f);
  if (useTop && useSide) return static_cast<int>(std::floor(3 * r));
  if (useSide) return kLeft + static_cast<int>(std::floor(2 * r));
  return kTop;
}

// A positive offset x moves outward on both sides: with 480 by 320 visible and an offset of {20,
// 10}, left peeks at x = -20 and right at x = 500, both at y = 170.
Positions positionsFor(int place, Vec2 d, Size visible) {
  float W = visible.width, H = visible.height;
  switch (place) {
    case kTop:
      return {{d.x + W / 2, d.y + H}, {d.x + W / 2, d.y + H + kHideDistance}};
    case kLeft:
      return {{-d.x, d.y + H / 2}, {-kHideDistance - d.x, d.y + H / 2}};
    case kRight:
      return {{d.x + W, d.y + H / 2}, {d.x + W + kHideDistance, d.y + H / 2}};
    default:
      return {};
  }
}

DragStep dragStep(int status, Vec2 initial, Vec2 previous, Vec2 current, Vec2 start) {
  DragStep step;
  switch (status) {
    case kTop:
      if (current.y < initial.y) step.move = {0, current.y - previous.y};
      // Measured from where the touch began, not from the last step: down from y = 300, 160 is not
      // yet pulled and 159 is.
      step.pulled = start.y - current.y > kTopPull;
      break;
    case kLeft:
      if (current.x > initial.x) step.move = {current.x - previous.x, 0};
      step.pulled = current.x - start.x > kSidePull;
      break;
    case kRight:
      if (current.x < initial.x) step.move = {current.x - previous.x, 0};
      step.pulled = start.x - current.x > kSidePull;
      break;
    default:
      break;
  }
  return step;
}

bool inFrame(Vec2 p, Size s) {
  return p.x >= -s.width / 2 - 5 && p.x <= s.width / 2 + 5 && p.y >= -s.height / 2 - 5 &&
         p.y <= s.height / 2 + 5;
}

bool inHint(Vec2 p) {
  return p.x >= -43 && p.x <= 44 && p.y >= 40 && p.y <= 112;
}

bool inTail(Vec2 p, Size s) {
  return p.x >= -5 && p.x < s.width && p.y >= -5 && p.y < s.height;
}

Rect artBox(const engine::Image& image, Rect frame, float pixelsPerPoint) {
  const int x0 = std::max(0, int(std::lround(frame.minX() * pixelsPerPoint)));
  const int y0 = std::max(0, int(std::lround(frame.minY() * pixelsPerPoint)));
  const int x1 = std::min(image.width, int(std::lround(frame.maxX() * pixelsPerPoint)));
  const int y1 = std::min(image.height, int(std::lround(frame.maxY() * pixelsPerPoint)));
  // The bounds start inside out, so a frame without a visible pixel leaves right < left.
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.alphaAt(x, y) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < left) return {};
  // From pixels counted down from the frame's top to points counted up from its bottom.
  float s = pixelsPerPoint;
  return {(left - x0) / s, (y1 - 1 - bottom) / s, (right - left + 1) / s, (bottom - top + 1) / s};
}

Vec2 standingAt(Rect art, Size frameSize, bool flipped, float scale, float x, float floor) {
  // The art's centre relative to the frame's, which mirroring turns round. With a 100 wide frame,
  // art centred at 40 and scale 0.5, the anchor lies 5 right of x, or 5 left when flipped.
  float mid = art.midX() - frameSize.width / 2;
  if (flipped) mid = -mid;
  return {x - scale * mid, floor - scale * (art.minY() - frameSize.height / 2)};
}

CentredTap centredTap(int& tapCount) {
  // Counts 0, 1 and 2 give the name; the fourth tap finds 3 and resets.
  if (tapCount > 2) {
    tapCount = 0;
    return CentredTap::Displeasure;
  }
  ++tapCount;
  return CentredTap::NameAndBark;
}

std::vector<int> shuffled(std::vector<int> values, std::uint32_t seed) {
  std::mt19937 generator(seed);
  const int n = static_cast<int>(values.size());
  for (int i = 0; i + 1 < n; ++i) {
    // The draw includes position i itself, so a value may stay where it is.
    std::uniform_int_distribution<int> draw(0, n - 1 - i);
    int j = draw(generator);
    if (j != 0) std::swap(values[i], values[i + j]);
  }
  return values;
}

std::vector<int> randomValues(int n, std::uint32_t seed) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(i);
  return shuffled(std::move(values), seed);
}

std::vector<int> randomValuesWithout(int n, int without, std::uint32_t seed) {
  auto values = randomValues(n, seed);
  values.erase(std::remove(values.begin(), values.end(), without), values.end());
  return values;
}

std::vector<int> keysWithout(const std::vector<int>& keys, int first, int second, std::uint32_t seed) {
  std::vector<int> left;
  for (int k : keys)
    if (k != first && k != second) left.push_back(k);
  return shuffled(std::move(left), seed);
}

}  // namespace ewta
