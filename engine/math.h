/*
 * Plain value types and inline helpers for 2D placement and colour arithmetic. The scalar helpers
 * come first because the vector and colour types build on them, chiefly to clamp an interpolation
 * factor or a channel. Points flow through Affine2: TRS builds a map, operator* chains maps from
 * parent to child, Apply moves a point, and Extent gathers mapped corners into an Extent2 that
 * becomes a Rect. Colours go between float and byte form through Color and Color32. Nothing here
 * holds shared state, so calls may come in any order.
 */
#pragma once
// Small value types for positions, colours and rectangles, in single precision like the game's
// formulas. A 2D affine map (Affine2) carries a transform's local-to-world placement.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.1920929e-07f;
// Both comparisons are false for NaN, so NaN comes back unchanged instead of being pulled into the
// range.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Leaves t free, so it extrapolates: from 0 to 10 at t = 1.5 this gives 15, where Lerp stops at
// 10.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. The ends may run downwards: a = 10, b = 0, v =
// 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Nearest whole number, ties to the even neighbour (10.5 -> 10, 11.5 -> 12, -2.5 -> -2): the one
// rounding the game's figures use. std::round would send halves away from zero.
// Beyond the int range it saturates (NaN gives 0): a cast of such a value would be undefined.
inline int RoundToInt(double v) {
  // nearbyint follows the current floating-point rounding mode; ties go to even only while that
  // mode is the default one.
  const double r = std::nearbyint(v);
  // Only NaN differs from itself. It has to be caught here, since it would fail both range tests
  // below and reach the cast.
  if (!(r == r)) return 0;
  if (r >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 does not fit in an int, so the minimum cannot be
  // spelled as one negated int literal.
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}
// Widening a float to double is exact, so ties stay ties and both overloads agree.
inline int RoundToInt(float v) { return RoundToInt(static_cast<double>(v)); }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude but has a floor for values near zero: around
  // 1000 it is about 0.001, around 0 it is Epsilon * 8, about 9.5e-7.
  return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vector2 normalized() const {
    float m = magnitude();
    // A vector of length 1e-5 or less becomes zero rather than being divided by a tiny or zero
    // length, so callers cannot count on a unit result.
    return m > 1e-05f ? Vector2(x / m, y / m) : Vector2();
  }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Equal when closer than 1e-5, as positions are compared in the game.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  // Because equality is a distance test, it is not transitive: of x = 0, 0.8e-5 and 1.6e-5,
  // neighbours are equal but the ends are not. Do not use it where exact identity matters, such as
  // hashing.
  bool operator!=(Vector2 o) const { return !(*this == o); }
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the game expects
  // Together with the constructor above, this lets 2D and 3D vectors stand in for each other
  // silently. The trip through Vector2 drops z and it comes back as 0, so code that must keep z
  // has to carry it separately.
  constexpr operator Vector2() const { return {x, y}; }    // NOLINT

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-05f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right() crossed with up() gives forward(), the
  // reverse gives back().
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift on the last step. The zero
    // test still matters when maxDelta is negative, as the first test then fails and the division
    // below would be by 0.
    if (m <= maxDelta || m == 0.0f) return target;
    // From (0, 0, 0) towards (3, 4, 0) with maxDelta 2, the length is 5 and the result is (1.2,
    // 1.6, 0). A negative maxDelta moves away from the target.
    return current + d / m * maxDelta;
  }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Same threshold as Vector2, but z counts: two points that match as Vector2 can differ here.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline float Lerp(float a, float b, float t) { return Mathf::Lerp(a, b, t); }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
// Both arguments need the same vector type. One Vector2 and one Vector3 make the call ambiguous,
// since each converts to the other.
inline float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
inline float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

// Declared early because Color names it in its conversions; their bodies come after Color32 is
// complete.
struct Color32;

// Colour channels 0..1 as floats.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false leaves `out` untouched.
  static bool TryParseHtml(const char* text, Color& out);
  inline Color32 ToColor32() const;
  static inline Color FromColor32(Color32 c);

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour, so white() * 0.5f is also half transparent. Results of
  // these operators are not clamped; ToColor32 does that.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Exact comparison, unlike the vectors: channels that differ only by rounding make two colours
  // unequal.
  constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(Color o) const { return !(*this == o); }
};

// Colour channels 0..255, as pictures and colour tables store them.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // 0xRRGGBB or 0xRRGGBBAA (hasAlpha).
  static constexpr Color32 FromHex(uint32_t hex, bool hasAlpha = false) {
    // Each cast keeps the low 8 bits of the shifted value: for 0xFF8000 the shifts give 0xFF,
    // 0xFF80 and 0xFF8000, hence 255, 128, 0. Without hasAlpha the top byte is ignored.
    return hasAlpha ? Color32(uint8_t(hex >> 24), uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex))
                    : Color32(uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), 255);
  }
  constexpr bool operator==(Color32 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(Color32 o) const { return !(*this == o); }
};

inline Color32 Color::ToColor32() const {
  // Clamping first keeps the value within a byte, so 1.2 gives 255. Ties go to even: 0.5 becomes
  // 127.5 and then 128.
  auto ch = [](float v) { return uint8_t(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); };
  return {ch(r), ch(g), ch(b), ch(a)};
}
inline Color Color::FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Axis-aligned rectangle: x, y is the minimum corner (bottom-left with y up).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  // Sizes are stored as given. With a negative width, xMax lies below xMin and Contains is false
  // for every point.
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // The minimum edges belong to the rectangle and the maximum edges do not, so for side-by-side
  // rectangles starting at x = 0 and x = 10, each 10 wide, a point at x = 10 falls only in the
  // second.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Strict tests mean rectangles that merely share an edge do not overlap. A zero-size rectangle
    // strictly inside another does, although it contains no point itself.
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The smallest and largest coordinates of the points added so far (none: an empty extent).
struct Extent2 {
  // The bounds start inside out, so the first point added replaces both the minimum and the
  // maximum.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(Vector2 p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Testing x is enough because Add updates both axes together. A single point gives x0 == x1,
  // which is not empty but has zero size.
  bool empty() const { return x0 > x1; }
  Rect rect() const { return empty() ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0); }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty. Composes parent * child.
struct Affine2 {
  // The defaults are the identity. (a, b) is where the x axis lands, (c, d) where the y axis
  // lands, and (tx, ty) where the origin lands.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates counter-clockwise (y up), then moves. With t = (10, 0), 90 degrees
  // and s = (2, 2), the point (1, 0) lands at (10, 2), up to float rounding.
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
    float rad = degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets, which have no position.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Where the four corners of `r` land (rotation and shear make this larger than the mapped rect).
  Extent2 Extent(const Rect& r) const {
    Extent2 e;
    // An affine map keeps straight edges straight, so the four corners bound everything inside;
    // after a rotation any of them may be the extreme one.
    e.Add(Apply({r.xMin(), r.yMin()}));
    e.Add(Apply({r.xMax(), r.yMin()}));
    e.Add(Apply({r.xMin(), r.yMax()}));
    e.Add(Apply({r.xMax(), r.yMax()}));
    return e;
  }
  // The axis-aligned box around the mapped rect.
  Rect Bounds(const Rect& r) const { return Extent(r).rect(); }
  // The right-hand map is applied first, so order matters: a parent scaling by 2 times a child
  // moved by (3, 0) gives tx = 6, while the reverse order gives 3.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A degenerate map (a zero scale) inverts to the identity rather than to infinities.
  Affine2 Inverse() const {
    float det = a * d - b * c;
    // Only an exact zero is caught; a tiny scale still yields very large factors. With the
    // identity returned here, mapping there and back does not restore the point.
    if (det == 0.0f) return {};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Uses the linear part already inverted in r, so it must follow that line. It sends (tx, ty)
    // back to the origin: scale 2 with tx = 6 gives r.a = 0.5 and r.tx = -3, and 6 maps to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace engine
