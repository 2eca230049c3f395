/*
 * Checks copying between structs that describe themselves through a SerializeFields tuple, and the
 * text form of nested vectors. Fields are paired by name and type, so one without a partner keeps
 * the target's own default. The array tests go from rows to text and back through optional
 * converter callbacks.
 */
#include "game/core/serialize_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/data_save.h"

namespace {
struct Wallet {
  int32_t coin = 0;
  int64_t estate = 0;  // another type than DataSave::estate: not copied
  std::string owner = "nobody";
  static constexpr auto SerializeFields() {
    return std::tuple{MakeField("coin", &Wallet::coin), MakeField("estate", &Wallet::estate),
                      MakeField("owner", &Wallet::owner)};
  }
};
}  // namespace

namespace farm_test {
// Lives in a named namespace because a type in an anonymous one has no portable qualified name to
// compare with.
struct Unnamed {
  int32_t a = 0;
  static constexpr auto SerializeFields() { return std::tuple{MakeField("a", &Unnamed::a)}; }
};
}  // namespace farm_test

TEST(SerializeTool, FullTypeNameUsesPointsBetweenNamespaces) {
  EXPECT_EQ(FullTypeName<DataSave>(), "DataSave");
  EXPECT_EQ(FullTypeName<farm_test::Unnamed>(), "farm_test.Unnamed");
}

TEST(SerializeTool, CloneCopiesFieldsOfTheSameNameAndType) {
  DataSave save;
  save.coin = 1234;
  save.estate = 99;
  Wallet wallet = SerializeTool::CloneObject<DataSave, Wallet>(save);
  EXPECT_EQ(wallet.coin, 1234);
  EXPECT_EQ(wallet.estate, 0);
  EXPECT_EQ(wallet.owner, "nobody");

  DataSave back;
  SerializeTool::CopyObjectFields(&wallet, &back);
  EXPECT_EQ(back.coin, 1234);
  // Copying back leaves the default 500 in place instead of writing the wallet's 0, since the two
  // estate fields differ in type.
  EXPECT_EQ(back.estate, 500);
  // The types are spelled out because nullptr offers nothing to deduce them from.
  SerializeTool::CopyObjectFields<Wallet, DataSave>(nullptr, &back);  // nothing to copy from
  SerializeTool::CopyObjectFields<Wallet, DataSave>(&wallet, nullptr);
  EXPECT_EQ(back.coin, 1234);
}

TEST(SerializeTool, TwoLevelArrayRoundTrip) {
  const std::vector<std::vector<int>> rows{{1, 2}, {3}};
  const std::string text = SerializeTool::Save2DToString<int>(rows, nullptr, ',', ';');
  EXPECT_EQ(text, "1,2;3");
  auto toInt = [](const std::string& s) { return std::stoi(s); };
  EXPECT_EQ(SerializeTool::Load2DFromString<int>(text, toInt, ',', ';'), rows);
  // Without a converter every element takes the type's default value, in the same shape.
  EXPECT_EQ(SerializeTool::Load2DFromString<int>(text, nullptr, ',', ';'), (std::vector<std::vector<int>>{{0, 0}, {0}}));
  EXPECT_TRUE(SerializeTool::Load2DFromString<int>("", toInt, ',', ';').empty());
}

TEST(SerializeTool, TwoLevelArrayTexts) {
  auto tag = [](const int& v) {
    std::string text = "#";
    // The lambda's deduced return type is a plain std::string, so += yields a copy and not a
    // reference to the dying local.
    return text += std::to_string(v);
  };
  EXPECT_EQ(SerializeTool::Save2DToString<int>({{1, 2}, {3}}, tag, '|', '/'), "#1|#2/#3");
  // std::to_string would give 0.100000 here, so the default float text is made another way.
  EXPECT_EQ(SerializeTool::Save2DToString<float>({{0.1f, 2.5f}}, nullptr, ',', ';'), "0.1,2.5");
  EXPECT_EQ(SerializeTool::Save2DToString<bool>({{true}, {false}}, nullptr, ',', ';'), "True;False");
  // The empty second row still gets its separator, hence the final semicolon.
  EXPECT_EQ(SerializeTool::Save2DToString<std::string>({{"稻", "米"}, {}}, nullptr, ',', ';'), "稻,米;");
}
