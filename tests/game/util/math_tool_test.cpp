/*
 * Checks helpers for mapping numbers, splitting sums at random, plane and space geometry, and
 * arrays. The tests hand fixed inputs to static functions and compare what comes back, with many
 * rows placed on edges: halves, empty ranges, parallel lines, full turns. Two of them touch state
 * outside the call, namely the random seed in the SplitInt test and the captured log in the
 * rotation test.
 */
#include "game/util/math_tool.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/util/array_tool.h"
#include "game/util/math3d.h"
#include "game/util/my_random.h"

using KivUtils::ArrayTool;
using KivUtils::Math3d;
using KivUtils::MathTool;
using engine::Vector2;
using engine::Vector3;

TEST(MathTool, MapAndSnapRoundHalvesToEven) {
  EXPECT_FLOAT_EQ(MathTool::Map(5.0f, 0.0f, 10.0f, 0.0f, 100.0f), 50.0f);
  struct IntCase {
    int x, xMin, xMax, yMin, yMax, y;
  };
  // The exact results are 50, 2.5, 7.5, 0.5 and -2.5; halves go to the even neighbour. The last
  // row also shows that an input below xMin is not clamped.
  const IntCase ints[] = {{5, 0, 10, 0, 100, 50}, {1, 0, 4, 0, 10, 2}, {3, 0, 4, 0, 10, 8}, {1, 0, 8, 0, 4, 0},
                          {-1, 0, 4, 0, 10, -2}};
  for (const auto& c : ints) EXPECT_EQ(MathTool::Map(c.x, c.xMin, c.xMax, c.yMin, c.yMax), c.y) << c.x << "/" << c.xMax;
  struct SnapCase {
    float input, gap, start, snapped, floor, ceil;
  };
  // Snapping rounds the number of gaps, not the value: 12.5 / 5 = 2.5 goes to 2 gaps, 17.5 / 5 =
  // 3.5 to 4. A start of 1 shifts the grid to 1, 6, 11, so 8 snaps to 6. A gap of 0 returns the
  // input.
  const SnapCase snaps[] = {
      {7, 5, 0, 5, 5, 10}, {12.5f, 5, 0, 10, 10, 15}, {17.5f, 5, 0, 20, 15, 20}, {8, 5, 1, 6, 6, 11}, {3, 0, 0, 3, 3, 3},
  };
  for (const auto& c : snaps) {
    EXPECT_FLOAT_EQ(MathTool::SnapTo(c.input, c.gap, c.start), c.snapped) << c.input;
    EXPECT_FLOAT_EQ(MathTool::SnapToFloor(c.input, c.gap, c.start), c.floor) << c.input;
    EXPECT_FLOAT_EQ(MathTool::SnapToCeil(c.input, c.gap, c.start), c.ceil) << c.input;
  }
}

TEST(MathTool, WrapLerpPowersAndAverages) {
  struct WrapCase {
    float v, min, max, wrapped;
  };
  // The upper end is outside the range, so 5 in 0..5 becomes 0. Values below wrap from the top, as
  // -190 + 360 = 170. An empty range gives 0, not its bound 2.
  const WrapCase wraps[] = {{-1, 0, 5, 4}, {7, 2, 2, 0}, {370, 0, 360, 10}, {-190, -180, 180, 170}, {5, 0, 5, 0},
                            {-720, 0, 360, 0}};
  for (const auto& c : wraps) EXPECT_FLOAT_EQ(MathTool::Wrap(c.v, c.min, c.max), c.wrapped) << c.v;
  EXPECT_EQ(MathTool::Lerp(0, 10, 1.5), 0);
  EXPECT_EQ(MathTool::Lerp(0, 10, 0.25), 2.5);
  // Exact powers stay as they are, and zero and negative inputs give 1.
  const std::pair<int, int> powers[] = {{17, 32}, {16, 16}, {-3, 1}, {0, 1}, {1, 1}, {3, 4}};
  for (const auto& [v, p] : powers) EXPECT_EQ(MathTool::GetNextPowerOfTwo(v), p) << v;
  EXPECT_FLOAT_EQ(MathTool::MapScaler(1), 2);
  EXPECT_FLOAT_EQ(MathTool::MapScaler(0), 1);
  EXPECT_FLOAT_EQ(MathTool::MapScaler(-1), 0.5f);
  EXPECT_FLOAT_EQ(MathTool::Percent(5, 10), 0.5f);
  EXPECT_FLOAT_EQ(MathTool::Percent(11, 10), 1);
  // The third argument is where counting starts; 1 lies below 2, so the result is held at 0.
  EXPECT_FLOAT_EQ(MathTool::Percent(1, 10, 2), 0);
  // The integer form drops the fraction towards zero: 7 / 3 gives 2 and -3 / 2 gives -1.
  EXPECT_EQ(MathTool::Average(std::vector<int>{1, 2, 4}), 2);
  EXPECT_EQ(MathTool::Average(std::vector<int>{-1, -2}), -1);
  EXPECT_FLOAT_EQ(MathTool::Average(std::vector<float>{1, 2, 4}), 7.0f / 3);
}

TEST(MyRandom, SplitIntAlwaysAddsUpToTheSum) {
  KivUtils::MyRandom::SetSeed(11);
  // Covers a single piece, as many pieces as units, and a sum of 0. A piece may be 0 but not
  // negative.
  const std::pair<int, int> cases[] = {{100, 1}, {100, 7}, {7, 7}, {0, 3}, {1000000, 12}};
  for (const auto& [sum, pieces] : cases) {
    const auto parts = KivUtils::MyRandom::SplitInt(sum, pieces);
    ASSERT_EQ(static_cast<int>(parts.size()), pieces) << sum;
    int total = 0;
    for (int p : parts) {
      EXPECT_GE(p, 0) << sum;
      total += p;
    }
    EXPECT_EQ(total, sum) << pieces;
  }
}

TEST(Math3d, SegmentsAndSides) {
  EXPECT_TRUE(Math3d::IsLineLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));
  EXPECT_FALSE(Math3d::IsLineLineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}));  // parallel
  // The full lines would meet at (3, 3), which is past the end of the first segment.
  EXPECT_FALSE(Math3d::IsLineLineIntersection({0, 0}, {1, 1}, {3, 0}, {3, 5}));
  EXPECT_EQ(Math3d::LineLineIntersectionPoint({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}), Vector3(1, 1, 0));
  EXPECT_EQ(Math3d::LineLineIntersectionPoint({1, -1, 0}, {1, 3, 0}, {0, 0, 0}, {4, 2, 0}), Vector3(1, 0.5f, 0));
  EXPECT_EQ(Math3d::LineLineIntersectionPoint({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}), Vector3::zero());
  // These lines meet at (2.5, 2.5), outside both segments. The zero vector is the answer for that
  // as well as for parallel lines.
  EXPECT_EQ(Math3d::LineLineIntersectionPoint({0, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, -1, 0}), Vector3::zero());
  const Vector3 a(0, 0, 0), b(10, 0, 0);
  // The answer is 1 before a, 0 between the ends and 2 past b, judged along the line, so the 3
  // units of height do not matter.
  EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment(a, b, {-1, 3, 0}), 1);
  EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment(a, b, {5, 3, 0}), 0);
  EXPECT_EQ(Math3d::PointOnWhichSideOfLineSegment(a, b, {12, 0, 0}), 2);
  EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {5, 3, 0}), Vector3(5, 0, 0));
  EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {-4, 3, 0}), a);
  EXPECT_EQ(Math3d::ProjectPointOnLineSegment(a, b, {14, 3, 0}), b);
  EXPECT_EQ(Math3d::GetNormalPointOnLine({3, 4, 0}, {0, 0, 0}, {0, 10, 0}), Vector3(0, 4, 0));
  // (2, 1) lies one unit to the right of the pivot (1, 1); a quarter turn about z puts it one unit
  // above.
  EXPECT_EQ(Math3d::RotateRound({2, 1, 0}, {1, 1, 0}, {0, 0, 1}, 90), Vector3(1, 2, 0));
  const Vector2 corner = Math3d::SquareToCircle({1, 1});
  EXPECT_NEAR(corner.magnitude(), 1, 1e-6);
  // The point is not on the straight line between the ends, yet it counts: each coordinate only
  // has to lie within their range, borders included.
  EXPECT_TRUE(Math3d::IsInsideLine({5, 5, 0}, {0, 0, 0}, {5, 10, 1}));
  EXPECT_FALSE(Math3d::IsInsideLine({5, 5, 2}, {0, 0, 0}, {5, 10, 1}));
}

TEST(ArrayTool, TurnsFlipsAndChunks) {
  using Grid = ArrayTool::Array2D<int>;
  const Grid a = {{1, 2, 3}, {4, 5, 6}};
  Grid turned;
  struct Case {
    int deg;
    Grid expected;
  };
  // Positive degrees turn clockwise, and -270 is the same turn as 90. The grid is not square, so a
  // quarter turn must also swap its row and column counts.
  const Case cases[] = {
      {90, {{4, 1}, {5, 2}, {6, 3}}},
      {-270, {{4, 1}, {5, 2}, {6, 3}}},
      {180, {{6, 5, 4}, {3, 2, 1}}},
      {270, {{3, 6}, {2, 5}, {1, 4}}},
      {-90, {{3, 6}, {2, 5}, {1, 4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ArrayTool::Rotate2D(a, c.deg, turned), c.expected) << c.deg;
  // A full turn returns the input itself and not the output grid, so callers must use the returned
  // reference rather than read turned.
  for (int deg : {0, 360, -720}) EXPECT_EQ(&ArrayTool::Rotate2D(a, deg, turned), &a) << deg;
  engine::LogCapture log;
  EXPECT_EQ(&ArrayTool::Rotate2D(a, 45, turned), &a);
  EXPECT_TRUE(log.Contains("Invalid input; degrees must be a multiple of 90"));
  Grid copy = ArrayTool::DeepCopyArray2D(a);
  EXPECT_EQ(copy, a);
  // Each row needs storage of its own, because the flips below work in place and a must keep its
  // values.
  EXPECT_NE(copy[0].data(), a[0].data());
  ArrayTool::Flip2D(copy);
  EXPECT_EQ(copy, (Grid{{4, 5, 6}, {1, 2, 3}}));
  ArrayTool::Mirror2D(copy);
  EXPECT_EQ(copy, (Grid{{6, 5, 4}, {3, 2, 1}}));
  EXPECT_EQ(ArrayTool::DivideArray(std::vector<int>{1, 2, 3, 4, 5}, 2), (Grid{{1, 2}, {3, 4}, {5}}));
  EXPECT_EQ(ArrayTool::Array2DText(a), "__________________\n1,2,3\n4,5,6\n");
  std::vector<int> row = {1, 2, 3};
  ArrayTool::Exchange(row, 0, 2);
  EXPECT_EQ(row, (std::vector<int>{3, 2, 1}));
}
