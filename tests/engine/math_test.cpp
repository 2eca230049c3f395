// Colour parsing and the affine map behind world placement.
#include "engine/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Color, ParsesHtmlTextAndConverts) {
  struct Case {
    const char* text;
    bool ok;
    Color32 expect;
  };
  // The leading # is optional. Six digits give an alpha of 255, while eight carry it last:
  // FFCA2880 ends in 0x80, which is 128.
  for (const Case& c : {Case{"#4e342e", true, {0x4e, 0x34, 0x2e, 255}}, Case{"FFCA2880", true, {255, 0xca, 0x28, 0x80}},
                        Case{"#12345", false, {}}, Case{"#zz0000", false, {}}, Case{"", false, {}}}) {
    // Starts as white so that a failed parse that still writes to its output is noticed.
    Color out = Color::white();
    EXPECT_EQ(Color::TryParseHtml(c.text, out), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(out.ToColor32(), c.expect) << c.text;
    else EXPECT_EQ(out, Color::white()) << "left untouched: " << c.text;
  }
  EXPECT_EQ(Color32::FromHex(0x7cb342), Color32(0x7c, 0xb3, 0x42, 255));
}

TEST(Affine2, InverseUndoesTheMap) {
  Affine2 m = Affine2::TRS({3, -2}, 30, {2, 0.5f});
  Vector2 p{1.5f, 4};
  Vector2 back = m.Inverse().Apply(m.Apply(p));
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.y, p.y, 1e-5f);
  // A scale of 0 on x flattens the plane onto a line, so no true inverse exists and the identity
  // hands (5, 5) back unchanged.
  Affine2 flat = Affine2::TRS({1, 1}, 0, {0, 1});
  Vector2 q = flat.Inverse().Apply({5, 5});
  EXPECT_EQ(q, Vector2(5, 5)) << "a zero scale inverts to the identity";
}

TEST(Vector, LerpClampsAndDistanceMeasures) {
  // A factor of 1.5 is clamped to 1 and stops at 10, whereas the unclamped form runs on to 15.
  EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(10, 0, 0), 1.5f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
  EXPECT_FLOAT_EQ(Distance(Vector2(0, 0), Vector2(3, 4)), 5.0f);
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), Vector3(4, 0, 0));
}

}  // namespace
}  // namespace engine

TEST(Mathf, RoundToIntSendsTiesToTheEvenNeighbour) {
  struct Case {
    float value;
    int rounded;
  };
  // Halves go to the even side, so 10.5 gives 10 but 11.5 gives 12. 0.49999997f catches rounding
  // done by adding 0.5 and cutting off: in float that sum becomes 1.
  const Case cases[] = {{10.5f, 10}, {11.5f, 12}, {7.5f, 8}, {-2.5f, -2}, {-3.5f, -4},
                        {0.49999997f, 0}, {2.51f, 3}, {-0.5f, 0}, {16.5f, 16}};
  for (const Case& c : cases) EXPECT_EQ(engine::Mathf::RoundToInt(c.value), c.rounded) << c.value;
  // Needs a double, as a float can't hold this value. The tie goes to the even 2147483646.
  EXPECT_EQ(engine::Mathf::RoundToInt(2147483646.5), 2147483646);
}

TEST(Mathf, RoundToIntSaturatesBeyondTheIntRange) {
  // A yield of 2147483647 with a bonus once wrapped round to a negative harvest.
  EXPECT_EQ(engine::Mathf::RoundToInt(2147483647.0f * 1.5f), 2147483647);
  EXPECT_EQ(engine::Mathf::RoundToInt(1e300), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
  EXPECT_EQ(engine::Mathf::RoundToInt(-1e300), -2147483647 - 1);
  EXPECT_EQ(engine::Mathf::RoundToInt(std::nan("")), 0);
  EXPECT_EQ(engine::Mathf::RoundToInt(2147483647.0), 2147483647);
  EXPECT_EQ(engine::Mathf::RoundToInt(-2147483648.0), -2147483647 - 1);
}

TEST(Affine2, BoundsEncloseTheMappedCorners) {
  const engine::Rect r(-1, -0.5f, 2, 1);
  // The corners (-1, -0.5) and (1, 0.5) double to (-2, -1) and (2, 1), then move by (3, 4) to (1,
  // 3) and (5, 5), which is a 4 by 2 box at (1, 3).
  EXPECT_EQ(engine::Affine2::TRS({3, 4}, 0, {2, 2}).Bounds(r), engine::Rect(1, 3, 4, 2));
  // A quarter turn swaps the sides: 2 by 1 becomes 1 by 2, still centred on the origin.
  const engine::Rect turned = engine::Affine2::TRS({0, 0}, 90, {1, 1}).Bounds(r);
  EXPECT_NEAR(turned.x, -0.5f, 1e-6f);
  EXPECT_NEAR(turned.y, -1, 1e-6f);
  EXPECT_NEAR(turned.width, 1, 1e-6f);
  EXPECT_NEAR(turned.height, 2, 1e-6f);
  EXPECT_TRUE(engine::Extent2{}.empty());
  EXPECT_EQ(engine::Extent2{}.rect(), engine::Rect());
}
