/*
 * Tests the static random helpers: ranges, picks, weights, shuffles, splits, ring points, id lists
 * and codes. They draw from one generator shared by the whole class, so SetUp reseeds it before
 * each test and the results repeat from run to run. Rules that must hold for any draw are asserted
 * in loops, while frequencies are compared within a tolerance. The engine's own generator is
 * separate and must not move when these helpers draw.
 */
#include "game/util/my_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/testing.h"

namespace {

using KivUtils::MyRandom;

class MyRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { MyRandom::SetSeed(20261222); }
  // Enough draws for the frequency checks to stay well inside their tolerances.
  static constexpr int kDraws = 4000;
};

TEST_F(MyRandomTest, RangesKeepTheirBounds) {
  // An empty or reversed range has nothing to draw from and gives its first argument.
  EXPECT_EQ(MyRandom::Range(5, 5), 5);
  EXPECT_EQ(MyRandom::Range(7, 3), 7);
  std::set<int> seen;
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_EQ(MyRandom::Range(0, 1), 0);
    int v = MyRandom::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = MyRandom::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LT(f, 2.0f);
  }
  // The lower bound is reached and the upper one is not: -2 to 3 yields exactly five values.
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // The width of this range, 2^32 - 1, doesn't fit in an int, so the range arithmetic has to be
  // wider than that.
  EXPECT_EQ(MyRandom::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST_F(MyRandomTest, ASeedGivesTheSameSequenceAndLeavesTheEngineGeneratorAlone) {
  engine::Random::InitState(9);
  // Records the first number the engine generator gives after seed 9. It is seeded the same way
  // again below, and must still give that number after forty draws from MyRandom.
  const uint64_t engineNext = [] {
    engine::Random::InitState(9);
    return engine::Random::NextU64();
  }();
  engine::Random::InitState(9);
  MyRandom::SetSeed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(MyRandom::Range(0, 1000));
  MyRandom::SetSeed(42);
  std::vector<int> second;
  for (int i = 0; i < 20; ++i) second.push_back(MyRandom::Range(0, 1000));
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine::Random::NextU64(), engineNext);
}

TEST_F(MyRandomTest, UniformPickCoversEveryElementAndHandlesShortLists) {
  // An empty list gives a default-constructed element instead of reading out of bounds.
  EXPECT_EQ(MyRandom::List(std::vector<int>{}), 0);
  EXPECT_EQ(MyRandom::List(std::vector<std::string>{"only"}), "only");
  const std::vector<std::string> clips = {"a", "b", "c"};
  std::map<std::string, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[MyRandom::List(clips)];
  ASSERT_EQ(counts.size(), 3u);
  // A third of 4000 is 1333, and the tolerance is 400, so counts from 933 to 1733 pass.
  for (const auto& [clip, n] : counts) EXPECT_NEAR(n, kDraws / 3, kDraws / 10) << clip;
  const std::array<int, 2> pair = {4, 5};
  int v = MyRandom::Array(pair);
  EXPECT_TRUE(v == 4 || v == 5);
}

TEST_F(MyRandomTest, WeightsDecideThePick) {
  std::map<int, int> counts;
  // The weights add up to 4, so index 0 should win a quarter of the draws (1000) and index 2 three
  // quarters (3000), give or take 200.
  for (int i = 0; i < kDraws; ++i) ++counts[MyRandom::WeightIndex({1, 0, 3})];
  EXPECT_EQ(counts.count(1), 0u) << "a weight of 0 is never picked";
  EXPECT_NEAR(counts[0], kDraws / 4, kDraws / 20);
  EXPECT_NEAR(counts[2], kDraws * 3 / 4, kDraws / 20);

  // With no positive weight there is no winner, and -1 reports it; callers must check before using
  // it as an index.
  EXPECT_EQ(MyRandom::WeightIndex({0, 0}), -1);
  EXPECT_EQ(MyRandom::WeightIndex({}), -1);
  EXPECT_EQ(MyRandom::WeightIndex({5, 5, 5}, 1), 0) << "limitCount keeps only the first weights";
  EXPECT_EQ(MyRandom::ListWeight<std::string>({"x", "y"}, {0, 0}), "y") << "no winner falls back on the last";
  EXPECT_EQ(MyRandom::ListWeight<std::string>({"x", "y", "z"}, {0, 7, 0}), "y");
  EXPECT_EQ(MyRandom::ListWeight<std::string>({}, {1}), "");
}

TEST_F(MyRandomTest, MultiplePicksAreDistinct) {
  // The count is capped at the list's size, so asking one element for five gives one.
  EXPECT_EQ(MyRandom::ListMult<std::string>({"x"}, 5), std::vector<std::string>{"x"});
  for (int i = 0; i < 50; ++i) {
    auto all = MyRandom::ListMult<std::string>({"x", "y", "z"}, 5);
    // The order of the picks is random, so they are sorted before the comparison.
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all, (std::vector<std::string>{"x", "y", "z"}));
    auto two = MyRandom::ListMult<int>({1, 2, 3, 4}, 2);
    ASSERT_EQ(two.size(), 2u);
    ASSERT_NE(two[0], two[1]);
    auto weighted = MyRandom::ListMultWeight<int>({1, 2, 3}, {0, 1, 1}, 2);
    std::sort(weighted.begin(), weighted.end());
    ASSERT_EQ(weighted, (std::vector<int>{2, 3})) << "the weight-0 element comes only when nothing else is left";
    // With all weights at 0 the request is still filled, here with the whole list.
    auto allZero = MyRandom::ListMultWeight<int>({1, 2, 3}, {0, 0, 0}, 3);
    std::sort(allZero.begin(), allZero.end());
    ASSERT_EQ(allZero, (std::vector<int>{1, 2, 3}));
  }
}

TEST_F(MyRandomTest, ShufflePutsAnyElementAnywhere) {
  const std::vector<int> input = {0, 1, 2, 3};
  // Four elements in four positions make 16 pairs, and a shuffle that could not move some element
  // would leave one out. 500 shuffles give each pair ample chance to appear.
  std::set<std::pair<int, int>> placed;  // (element, position)
  for (int i = 0; i < 500; ++i) {
    auto out = MyRandom::Shuffle(input);
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, input);
    for (int p = 0; p < 4; ++p) placed.insert({out[p], p});
  }
  EXPECT_EQ(placed.size(), 16u) << "the last element too reaches every position";
  std::vector<int> self = input;
  // Works on the vector passed in, whereas Shuffle returns a new one and leaves its input alone.
  MyRandom::ShuffleSelf(self);
  std::sort(self.begin(), self.end());
  EXPECT_EQ(self, input);
}

TEST_F(MyRandomTest, SplitsAddUpToTheSum) {
  // One part or none gives the whole sum as a single part, so the result is never empty here.
  EXPECT_EQ(MyRandom::SplitInt(10, 1), std::vector<int>{10});
  EXPECT_EQ(MyRandom::SplitInt(10, 0), std::vector<int>{10});
  for (int i = 0; i < 200; ++i) {
    auto parts = MyRandom::SplitInt(10, 3);
    ASSERT_EQ(parts.size(), 3u);
    for (int p : parts) ASSERT_GE(p, 0);
    ASSERT_EQ(std::accumulate(parts.begin(), parts.end(), 0), 10);
    ASSERT_GE(parts[0], parts[1]) << "the first part is the remainder, never smaller than a drawn half";
    auto floats = MyRandom::SplitFloat(1.0f, 4);
    ASSERT_EQ(floats.size(), 4u);
    // Splitting floats rounds, so the sum is compared with a small tolerance, unlike the integer
    // parts.
    ASSERT_NEAR(std::accumulate(floats.begin(), floats.end(), 0.0f), 1.0f, 1e-5f);
  }
}

TEST_F(MyRandomTest, CirclePointsStayInTheRingAndTheirPlane) {
  for (int i = 0; i < 200; ++i) {
    engine::Vector2 p = MyRandom::Circle2D(2, 3);
    // The tolerance allows for rounding when a radius is turned into coordinates.
    ASSERT_GE(p.magnitude(), 2 - 1e-4f);
    ASSERT_LE(p.magnitude(), 3 + 1e-4f);
    // The vector is the normal of the ring's plane: down gives a flat ring with y = 0, forward an
    // upright one with z = 0.
    engine::Vector3 flat = MyRandom::Circle3D(1, 2, engine::Vector3::down());
    ASSERT_EQ(flat.y, 0);
    engine::Vector3 upright = MyRandom::Circle3D(1, 2, engine::Vector3::forward());
    ASSERT_EQ(upright.z, 0);
  }
}

TEST_F(MyRandomTest, NoRepeatIdsSkipZeroAndDuplicates) {
  auto ids = MyRandom::GetNoRepeatIdList(5, -2, 4);  // -2, -1, 1, 2, 3: every non-zero value
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{-2, -1, 1, 2, 3}));
  engine::LogCapture log;
  // 0 to 3 holds just 1 and 2 once zero is skipped, so a request for nine ends with two and leaves
  // a log entry.
  auto capped = MyRandom::GetNoRepeatIdList(9, 0, 3);
  EXPECT_EQ(capped.size(), 2u) << "asking for more than the range holds ends instead of drawing for ever";
  EXPECT_TRUE(log.ContainsPart("GetNoRepeatIdList"));
}

TEST_F(MyRandomTest, CodesUseTheAlphabetWithoutRepeats) {
  // The letters o and O are left out, and P is in the list twice.
  EXPECT_EQ(MyRandom::CodeAlphabet().size(), 61u);
  EXPECT_EQ(MyRandom::String(0), "");
  const std::string code = MyRandom::String(12);
  ASSERT_EQ(code.size(), 12u);
  for (size_t i = 0; i < code.size(); ++i) {
    EXPECT_NE(code[i], 'o');
    EXPECT_NE(code[i], 'O');
    if (i > 0 && code[i] != 'P') {
      EXPECT_NE(code[i], code[i - 1]);  // the two P entries may follow each other
    }
  }
  // On a virtual clock time stands still unless a test moves it, so a generator that waited for a
  // new time to get a new character would never finish.
  engine::Clock::UseVirtual(engine::TestWorld::kDefaultStartTicks);
  EXPECT_EQ(MyRandom::String(200).size(), 200u) << "a long code ends even on a frozen clock";
  // The clock is shared by the whole process and would otherwise stay frozen for later tests.
  engine::Clock::UseReal();
}

TEST_F(MyRandomTest, TestLogsTenDrawsOfTheFixedSeed) {
  engine::LogCapture log;
  MyRandom::Test();
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string first = log.lines()[0].text;
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 10);
  log.Clear();
  MyRandom::Test();
  // Nothing reseeds between the two calls here, so equal text means that Test sets its own seed.
  EXPECT_EQ(log.lines()[0].text, first);
}

}  // namespace
