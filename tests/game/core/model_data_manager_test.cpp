/*
 * Covers the keyed store of shared models: creation on first request, refusal of duplicate keys,
 * typed lookup and typed removal. The store is static, so the fixture empties it before and after
 * each test.
 */
#include "game/core/model_data_manager.h"

#include <gtest/gtest.h>

namespace {
struct BagModel : IModelData {
  int items = 0;
  void Init() override {}
};
// A second type with the same shape, needed to show that lookup and bulk removal go by type and
// not just by key.
struct ShopModel : IModelData {
  void Init() override {}
};

class ModelDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ModelDataManager::DeleteAllModel(); }
  void TearDown() override { ModelDataManager::DeleteAllModel(); }
  engine::LogCapture log;
};
}  // namespace

TEST_F(ModelDataManagerTest, GetModelCreatesOnceUnderTheTypeName) {
  auto first = ModelDataManager::GetModel<BagModel>();
  ASSERT_NE(first, nullptr);
  first->items = 3;
  EXPECT_EQ(ModelDataManager::GetModel<BagModel>(), first);
  const std::string key = FullTypeName<BagModel>();
  EXPECT_EQ(ModelDataManager::Keys(), std::vector<std::string>{key});
  EXPECT_TRUE(log.Contains("自动加入 Model" + key));
}

TEST_F(ModelDataManagerTest, AddModelKeepsTheFirstUnderAKey) {
  auto mine = std::make_shared<BagModel>();
  ModelDataManager::AddModel<BagModel>("bag", mine);
  // The duplicate is reported and dropped, so code that already holds the first model keeps
  // sharing it with later callers.
  ModelDataManager::AddModel<BagModel>("bag", std::make_shared<BagModel>());
  EXPECT_TRUE(log.Contains("Model 已存在:bag"));
  EXPECT_EQ(ModelDataManager::GetModel<BagModel>("bag"), mine);
  ModelDataManager::AddModel<ShopModel>("shop");  // no model given: a new one is made
  EXPECT_NE(ModelDataManager::GetModel<ShopModel>("shop"), nullptr);
  // A key held by a different type gives null; it is neither cast nor replaced by a new model, so
  // callers must check the result.
  EXPECT_EQ(ModelDataManager::GetModel<ShopModel>("bag"), nullptr);  // another type under that key
}

TEST_F(ModelDataManagerTest, DeleteAllOfOneTypeLeavesTheOthers) {
  ModelDataManager::AddModel<BagModel>("bag1");
  ModelDataManager::AddModel<ShopModel>("shop");
  ModelDataManager::AddModel<BagModel>("bag2");
  ModelDataManager::DeleteAllModel<BagModel>();
  // The whole Info list is compared, so adding models must log nothing at that level, and removal
  // follows the order of adding.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"移除 Model:bag1", "移除 Model:bag2"}));
  EXPECT_EQ(ModelDataManager::Keys(), std::vector<std::string>{"shop"});
  ModelDataManager::DeleteModel<ShopModel>("shop");
  EXPECT_TRUE(ModelDataManager::Keys().empty());
}
