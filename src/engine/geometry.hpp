// Points, sizes, rectangles, colours and 2D affine transforms in design points (y grows upwards).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A point or an offset, depending on use. Equality compares the floats exactly, so values reached
// by different calculations may differ in the last bits.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
};

// Stored as the lower left corner and a size; the far edges and the middle are computed on demand.
// The tests below expect a width and height that are not negative: with a negative width maxX lies
// below minX and contains is false for any point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  // All four edges belong to the rectangle, so a point on the border shared by two neighbours is
  // inside both.
  constexpr bool contains(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Rectangles that merely touch count as intersecting, although their intersection then has zero
  // width or height.
  constexpr bool intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  // Takes the larger of the minimums and the smaller of the maximums. (0, 0, 10, 10) with (6, 4,
  // 10, 10) gives (6, 4, 4, 6). Without overlap the size is clamped at zero, but the origin is
  // still the larger minimum: with (20, 0, 5, 5) the result is (20, 0, 0, 5).
  constexpr Rect intersection(const Rect& o) const {
    float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
    float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};
struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

namespace colors {
inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kBlue{0, 0, 255};
inline constexpr Color3B kYellow{255, 255, 0};
inline constexpr Color3B kGray{166, 166, 166};
}  // namespace colors

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
  // The defaults are the identity. (a, b) is where the unit x step goes and (c, d) where the unit
  // y step goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: apply o first, then this.
  constexpr Affine operator*(const Affine& o) const {
    // Order matters. translate(10, 0) * scale(2, 2) takes (3, 0) to (16, 0), while scale(2, 2) *
    // translate(10, 0) takes it to (26, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0, cannot be undone; the identity is
    // returned in its place, so a caller who must know has to check the determinant.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part is inverted. For scale 2 with tx = 10, ia is
    // 0.5 and the new tx is -5, so 16 goes back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static constexpr Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
};

constexpr float degreesToRadians(float d) {
  return d * 3.14159265358979f / 180.f;
}

}  // namespace engine
