/*
 * Exercises reading std::any payloads from an EventData by slot and converting them to text, int,
 * float or bool. One() puts a single value in slot 0, which the conversion tests then read back.
 * Numbers are rounded and text is parsed; a value that cannot be converted raises
 * invalid_argument, and one too large for int32_t raises out_of_range.
 */
#include "game/events/event_data.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using KivEvents::EventData;

EventData One(std::any value) {
  EventData d;
  d.SetData(std::move(value));
  return d;
}

TEST(EventDataTest, GetObjectSelectsParam1To4AndParam0Otherwise) {
  EventData d;
  d.SetData(0, 1, 2, 3, 4);
  // Pairs of requested id and the slot that answers: 5, 7 and -1 have no slot of their own and
  // fall back to 0.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {7, 0}, {-1, 0}};
  for (auto [id, slot] : cases) EXPECT_EQ(std::any_cast<int>(d.GetObject(id)), slot) << "id " << id;
}

TEST(EventDataTest, Conversions) {
  struct Case {
    std::any value;
    std::string text;
    int32_t integer;
    float real;
    bool flag;
  };
  const Case cases[] = {
      {std::any(), "", 0, 0.0f, false},
      {true, "True", 1, 1.0f, true},
      {false, "False", 0, 0.0f, false},
      {42, "42", 42, 42.0f, true},
      {int64_t{-7}, "-7", -7, -7.0f, true},
      {0u, "0", 0, 0.0f, false},
      {2.5f, "2.5", 2, 2.5f, true},     // ties go to the even neighbour
      {3.5, "3.5", 4, 3.5f, true},
      {-2.5, "-2.5", -2, -2.5f, true},
      {std::string(" 12 "), " 12 ", 12, 12.0f, false},
  };
  for (const auto& c : cases) {
    EventData d = One(c.value);
    EXPECT_EQ(d.CorventToString(0), c.text);
    EXPECT_EQ(d.CorventToInt(0), c.integer) << c.text;
    EXPECT_EQ(d.CorventToFloat(0), c.real) << c.text;
    // Text is left out because the flag in the " 12 " row is only filler; TextsParse covers bool
    // from text.
    if (c.value.type() != typeid(std::string)) {
      EXPECT_EQ(d.CorventToBool(0), c.flag) << c.text;
    }
  }
}

TEST(EventDataTest, TextsParse) {
  EXPECT_EQ(One(std::string("+8")).CorventToInt(0), 8);
  // The literal is stored as const char*, not std::string, so both text types must parse.
  EXPECT_EQ(One("-3").CorventToInt(0), -3);
  EXPECT_EQ(One(std::string("2.25")).CorventToFloat(0), 2.25f);
  EXPECT_TRUE(One(std::string("True")).CorventToBool(0));
  EXPECT_TRUE(One(std::string(" TRUE ")).CorventToBool(0));
  EXPECT_FALSE(One(std::string("false")).CorventToBool(0));
}

TEST(EventDataTest, UnconvertibleValuesRaise) {
  // Text has to spell an integer: unlike the float 2.5, "4.2" is not rounded.
  EXPECT_THROW(One(std::string("4.2")).CorventToInt(0), std::invalid_argument);
  EXPECT_THROW(One(std::string("abc")).CorventToInt(0), std::invalid_argument);
  EXPECT_THROW(One(std::string("")).CorventToFloat(0), std::invalid_argument);
  EXPECT_THROW(One(std::string("yes")).CorventToBool(0), std::invalid_argument);
  EXPECT_THROW(One(std::vector<int>{1}).CorventToString(0), std::invalid_argument);
  EXPECT_THROW(One(std::string("99999999999")).CorventToInt(0), std::out_of_range);
  EXPECT_THROW(One(int64_t{1} << 40).CorventToInt(0), std::out_of_range);
  // The limit applies after rounding: .5 ties to the even 2147483648 and overflows, while .4
  // rounds down to the maximum and fits.
  EXPECT_THROW(One(2147483647.5).CorventToInt(0), std::out_of_range);
  EXPECT_EQ(One(2147483647.4).CorventToInt(0), 2147483647);
}

}  // namespace
