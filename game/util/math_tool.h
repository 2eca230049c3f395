#pragma once
// Scalar helpers of the kit: remapping, snapping, wrapping, percentages and averages.
#include <cstdint>
#include <vector>

namespace KivUtils {

class MathTool {
 public:
  static float Map(float x, float xMin, float xMax, float yMin, float yMax);
  // The float Map of the same values, halves rounded to even: Map(1, 0, 4, 0, 10) is 2.
  static int Map(int x, int xMin, int xMax, int yMin, int yMax);
  // a + (b - a) * t for t in [0, 1]; a for any t outside.
  static double Lerp(double a, double b, double t);
  static int GetNextPowerOfTwo(int value);
  // 1 gives 2, 0 gives 1, -1 gives 0.5.
  static float MapScaler(float value);
  static float SnapTo(float input, float gap, float start = 0);
  static float SnapToFloor(float input, float gap, float start = 0);
  static float SnapToCeil(float input, float gap, float start = 0);
  // Into [min, max); 0 when the range is empty.
  static float Wrap(float value, float min, float max);
  static float Percent(float a, float b, float start = 0);
  static float Average(const std::vector<float>& arr);
  // Truncating integer division; the array must not be empty.
  static int Average(const std::vector<int>& arr);
};

}  // namespace KivUtils
