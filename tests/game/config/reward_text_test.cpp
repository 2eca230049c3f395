/*
 * One table of texts is run through RewardText::Parse, and each row states whether a value comes
 * back and, if it does, its kind and amount.
 */
#include "game/config/reward_text.h"

#include <gtest/gtest.h>

TEST(RewardText, ReadsKindColonDigitsAndNothingElse) {
  struct Case {
    const char* text;
    bool read;
    const char* kind;
    int32_t amount;
  };
  for (const Case c : {
           // Digits are read as decimal, so leading zeros do not matter (007 gives 7), and an
           // amount that does not fit is refused, not wrapped or clamped.
           Case{"coin:200", true, "coin", 200},
           Case{"seed_2:1", true, "seed_2", 1},
           Case{"coin:0", true, "coin", 0},
           Case{"coin:007", true, "coin", 7},
           Case{"coin:2147483647", true, "coin", 2147483647},
           Case{"coin:2147483648", false, "", 0},  // past the 32-bit range
           Case{"coin:99999999999999999999", false, "", 0},
           Case{"coin:-5", false, "", 0},  // a negative reward would take coins
           Case{"coin:+5", false, "", 0},
           Case{"coin: 5", false, "", 0},
           Case{"coin:5 ", false, "", 0},
           Case{" coin:5", false, "", 0},
           Case{"coin:5:6", false, "", 0},
           Case{"coin:", false, "", 0},
           Case{":5", false, "", 0},
           Case{"coin", false, "", 0},
           Case{"", false, "", 0},
           Case{"金币:5", false, "", 0},
       }) {
    const auto r = RewardText::Parse(c.text);
    // ASSERT_EQ leaves the test at the first differing row, so the rows after it are not run.
    ASSERT_EQ(r.has_value(), c.read) << c.text;
    if (!r) continue;
    EXPECT_EQ(r->kind, c.kind) << c.text;
    EXPECT_EQ(r->amount, c.amount) << c.text;
  }
}
