#pragma once
// Operations on two-level arrays (rows of elements; rows may differ in length unless said so).
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"

namespace KivUtils {

class ArrayTool {
 public:
  template <class T>
  using Array2D = std::vector<std::vector<T>>;

  template <class T>
  static void Exchange(std::vector<T>& array, size_t a, size_t b) {
    std::swap(array[a], array[b]);
  }
  // Reverses the order of the rows.
  template <class T>
  static void Flip2D(Array2D<T>& array2d) {
    std::reverse(array2d.begin(), array2d.end());
  }
  // Reverses every row.
  template <class T>
  static void Mirror2D(Array2D<T>& array2d) {
    for (auto& row : array2d) std::reverse(row.begin(), row.end());
  }
  template <class T>
  static std::string Array2DText(const Array2D<T>& array2d) {
    std::ostringstream out;
    out << "__________________\n";
    for (const auto& row : array2d) {
      for (size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
      out << "\n";
    }
    return out.str();
  }
  template <class T>
  static void LogArray2D(const Array2D<T>& array2d) {
    engine::Log::Info(Array2DText(array2d));
  }
  template <class T>
  static Array2D<T> DeepCopyArray2D(const Array2D<T>& arr) {
    return arr;  // vectors copy every row and element
  }
  // Chunks of `divideCount` elements, the last one possibly shorter.
  template <class T>
  static Array2D<T> DivideArray(const std::vector<T>& arr, size_t divideCount) {
    Array2D<T> out;
    if (divideCount == 0) return out;
    for (size_t i = 0; i < arr.size(); i += divideCount)
      out.emplace_back(arr.begin() + static_cast<std::ptrdiff_t>(i),
                       arr.begin() + static_cast<std::ptrdiff_t>(std::min(arr.size(), i + divideCount)));
    return out;
  }
  // Rectangular arrays of R rows of C: a clockwise quarter turn gives C rows of R.
  template <class T>
  static Array2D<T> Turn90d(const Array2D<T>& a) {
    const size_t R = a.size(), C = R ? a[0].size() : 0;
    Array2D<T> r(C, std::vector<T>(R));
    for (size_t i = 0; i < C; ++i)
      for (size_t j = 0; j < R; ++j) r[i][j] = a[R - 1 - j][i];
    return r;
  }
  template <class T>
  static Array2D<T> Turn180d(const Array2D<T>& a) {
    const size_t R = a.size(), C = R ? a[0].size() : 0;
    Array2D<T> r(R, std::vector<T>(C));
    for (size_t i = 0; i < R; ++i)
      for (size_t k = 0; k < C; ++k) r[R - 1 - i][C - 1 - k] = a[i][k];
    return r;
  }
  template <class T>
  static Array2D<T> Turn270d(const Array2D<T>& a) {
    const size_t R = a.size(), C = R ? a[0].size() : 0;
    Array2D<T> r(C, std::vector<T>(R));
    for (size_t i = 0; i < C; ++i)
      for (size_t j = 0; j < R; ++j) r[i][j] = a[j][C - 1 - i];
    return r;
  }
  // A turn by a multiple of 90 degrees. Returns `a` itself for a whole turn (and, logged, for an
  // angle that is no multiple of 90); otherwise the turned array, kept in `turned`.
  template <class T>
  static const Array2D<T>& Rotate2D(const Array2D<T>& a, int deg, Array2D<T>& turned) {
    if (deg % 90 != 0) {
      engine::Log::Error("Invalid input; degrees must be a multiple of 90");
      return a;
    }
    deg %= 360;
    if (deg < 0) deg += 360;
    switch (deg) {
      case 90: turned = Turn90d(a); return turned;
      case 180: turned = Turn180d(a); return turned;
      case 270: turned = Turn270d(a); return turned;
      default: return a;
    }
  }
};

}  // namespace KivUtils
