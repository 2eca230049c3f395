/*
 * Stateless scalar arithmetic in which each call depends on its arguments alone. The integer Map
 * goes through the float one and rounds once at the end, and the three snapping methods share one
 * formula that differs only in its rounding.
 */
#include "game/util/math_tool.h"

#include <cmath>

namespace KivUtils {

// Not clamped: an x outside the input range lands outside the output range. xMin and xMax must
// differ.
float MathTool::Map(float x, float xMin, float xMax, float yMin, float yMax) {
  return (x - xMin) * (yMax - yMin) / (xMax - xMin) + yMin;
}

int MathTool::Map(int x, int xMin, int xMax, int yMin, int yMax) {
  const float v = Map(static_cast<float>(x), static_cast<float>(xMin), static_cast<float>(xMax),
                      static_cast<float>(yMin), static_cast<float>(yMax));
  return static_cast<int>(std::nearbyint(v));
}

double MathTool::Lerp(double a, double b, double t) {
  if (t < 0 || t > 1) return a;
  return a + (b - a) * t;
}

int MathTool::GetNextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 5 becomes 4, then 7, and returns 8.
  unsigned v = static_cast<unsigned>(value) - 1;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1);
}

float MathTool::MapScaler(float value) { return value > 0 ? value + 1 : 1.0f / (std::fabs(value) + 1); }

float MathTool::SnapTo(float input, float gap, float start) {
  if (gap == 0) return input;
  // Counts whole gaps from start, so 7 with gap 5 and start 0 gives 1.4, then 1, then 5.
  return start + std::nearbyint((input - start) / gap) * gap;
}

float MathTool::SnapToFloor(float input, float gap, float start) {
  if (gap == 0) return input;
  return start + std::floor((input - start) / gap) * gap;
}

float MathTool::SnapToCeil(float input, float gap, float start) {
  if (gap == 0) return input;
  return start + std::ceil((input - start) / gap) * gap;
}

float MathTool::Wrap(float value, float min, float max) {
  const float range = max - min;
  if (range <= 0) return 0;
  const float r = std::fmod(value - min, range);  // keeps the dividend's sign
  // A negative remainder counts back from max: -1 in [0, 10) gives 9.
  return r < 0 ? r + max : r + min;
}

float MathTool::Percent(float a, float b, float start) {
  if (a > b || start > b) return 1;
  if (a < start) return 0;
  return (a - start) / b;
}

float MathTool::Average(const std::vector<float>& arr) {
  float sum = 0;
  for (float v : arr) sum += v;
  return sum / static_cast<float>(arr.size());
}

int MathTool::Average(const std::vector<int>& arr) {
  // The 64-bit sum cannot overflow where an int would, and the signed size keeps negative sums
  // dividing correctly.
  int64_t sum = 0;
  for (int v : arr) sum += v;
  return static_cast<int>(sum / static_cast<int64_t>(arr.size()));
}

}  // namespace KivUtils
