/*
 * Tests object pooling: copies of a template are handed out, taken back and reused, and objects
 * that belong to no pool are destroyed. MakePool builds a pool inactive, sets its size and then
 * switches it on, because the pool fills itself on activation. The manager tests do the same one
 * level up, so that the pools are in place when the manager collects them. Listener sits on the
 * template, so each copy carries one that counts its gets and puts. The last test covers
 * SceneObjectPool, a pool that is used as a plain object and not as a component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/bhv_easy_recycle.h"
#include "game/services/easy_pool_mgr.h"
#include "game/services/scene_object_pool.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts what a pooled object is told.
class Listener : public engine::ComponentOf<Listener>, public BhvEasyPool::IPoolRecycle, public IPoolRecycle {
 public:
  // Both pool kinds have their own IPoolRecycle interface with the same two functions. One
  // override serves both, so the counters work with either pool.
  int gets = 0, puts = 0;
  void OnRecycleGet() override { ++gets; }
  void OnRecyclePut() override { ++puts; }
};

class EasyPoolTest : public ::testing::Test {
 protected:
  // A pool object holding only its template, placed away from the origin, activated.
  BhvEasyPool* MakePool(const char* name = "pool", int initCacheSize = 5, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent, false);
    go->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* tpl = GameObject::Create("tpl", go->transform());
    // Position, scale and rotation all differ from the defaults, so a copy that was not reset to
    // the template shows. In a pool without a parent the template stands at (11, 2, 0) in the
    // world.
    tpl->transform()->SetLocalPosition(Vector3(1, 2, 0));
    tpl->transform()->SetLocalScale(Vector3(2, 2, 1));
    tpl->transform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    tpl->AddComponent<Listener>();
    auto* pool = go->AddComponent<BhvEasyPool>();
    pool->initCacheSize = initCacheSize;
    // The pool fills here, so its size has to be set by now. Under an inactive parent this waits
    // until the parent is switched on.
    go->SetActive(true);
    return pool;
  }
  engine::TestWorld world;
};

TEST_F(EasyPoolTest, DefaultPoolHoldsFiveCopiesAndTheSixthGetMakesOne) {
  BhvEasyPool* pool = MakePool();
  EXPECT_FALSE(pool->cloneObject->activeSelf());
  EXPECT_EQ(pool->cloneObject->name(), "tpl");
  EXPECT_EQ(pool->freeCount(), 5);
  // The template and its five copies.
  EXPECT_EQ(pool->transform()->childCount(), 6);
  std::vector<GameObject*> taken;
  for (int i = 0; i < 6; ++i) taken.push_back(pool->Get());
  // Five gets use up the free copies and the sixth adds a child. Objects in use stay under the
  // pool unless the caller moves them.
  EXPECT_EQ(pool->transform()->childCount(), 7);
  EXPECT_EQ(std::count(taken.begin(), taken.end(), nullptr), 0);
  for (GameObject* g : taken) EXPECT_TRUE(g->activeSelf());
  EXPECT_EQ(taken.front()->name(), "tpl");  // copies keep the template's name
}

TEST_F(EasyPoolTest, CopiesAreMadeOnlyWhenTheCacheSizeCoversTheChildren) {
  struct Case {
    int initCacheSize;
    int expectedFree;
  };
  // Each pool has one child, the template. Sizes 1 and 3 cover it and give that many copies; size
  // 0 does not and gives none.
  for (Case c : {Case{1, 1}, Case{0, 0}, Case{3, 3}}) {
    BhvEasyPool* pool = MakePool("pool", c.initCacheSize);
    EXPECT_EQ(pool->freeCount(), c.expectedFree) << c.initCacheSize;
  }
  // Two children and a cache size of 1: no copies.
  GameObject* go = GameObject::Create("two", nullptr, false);
  GameObject::Create("a", go->transform());
  GameObject::Create("b", go->transform());
  auto* pool = go->AddComponent<BhvEasyPool>();
  pool->initCacheSize = 1;
  go->SetActive(true);
  EXPECT_EQ(pool->freeCount(), 0);
}

TEST_F(EasyPoolTest, PuttingTwiceKeepsOneEntryAndStrangersAreAdopted) {
  BhvEasyPool* pool = MakePool();
  GameObject* obj = pool->Get();
  pool->Put(obj);
  pool->Put(obj);
  // Five and not six: a second entry would let two callers receive the same object.
  EXPECT_EQ(pool->freeCount(), 5);
  EXPECT_FALSE(obj->activeSelf());
  GameObject* stranger = GameObject::Create("stranger");
  pool->Put(stranger);
  EXPECT_EQ(stranger->transform()->parent(), pool->transform());
  EXPECT_FALSE(stranger->activeSelf());
  // The count includes the template: one template, five copies and the stranger.
  EXPECT_EQ(pool->cacheCount, 7);
  EXPECT_EQ(pool->Get(), stranger);  // last put, first taken
  pool->Put(nullptr);                // nothing happens
}

TEST_F(EasyPoolTest, GetPlacesTheObjectLikeTheTemplateAndTellsItsListeners) {
  BhvEasyPool* pool = MakePool();
  GameObject* obj = pool->Get();
  // Parent, position, scale and rotation are all changed, so each has to be restored by the pool
  // before the object is handed out again.
  GameObject* elsewhere = GameObject::Create("elsewhere");
  obj->transform()->SetParent(elsewhere->transform());
  obj->transform()->SetPosition(Vector3(-50, 40, 0));
  obj->transform()->SetLocalScale(Vector3(7, 7, 7));
  obj->transform()->SetEulerAngles(Vector3(0, 0, 90));
  pool->Put(obj);
  GameObject* again = pool->Get();
  // The object put back last comes out first, so the checks below look at the one that was
  // altered.
  ASSERT_EQ(again, obj);
  EXPECT_EQ(again->transform()->parent(), pool->transform());
  const Vector3 p = again->transform()->position();
  const Vector3 want = pool->cloneObject->transform()->position();
  EXPECT_NEAR(p.x, want.x, 1e-4f);
  EXPECT_NEAR(p.y, want.y, 1e-4f);
  EXPECT_NEAR(again->transform()->eulerAngles().z, 30, 1e-3f);
  EXPECT_EQ(again->transform()->localScale().x, 2);
  auto* l = again->GetComponent<Listener>();
  // One for each of the two calls to Get.
  EXPECT_EQ(l->gets, 2);
  EXPECT_EQ(l->puts, 2);  // the first put made it free at creation
}

TEST_F(EasyPoolTest, TimedPutAndPutAllLeaveObjectsInUseElsewhere) {
  BhvEasyPool* pool = MakePool();
  GameObject* a = pool->Get();
  GameObject* b = pool->Get();
  GameObject* away = pool->Get();
  // Moved out from under the pool. PutAll collects the pool's children, so this one stays in use.
  away->transform()->SetParent(nullptr);
  pool->Put(a, 0.5f);
  world.Advance(0.4f);
  EXPECT_TRUE(a->activeSelf());
  world.Advance(0.2f);
  EXPECT_FALSE(a->activeSelf());
  pool->PutAll();
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(away->activeSelf());
  // Of the five copies only the one that was moved away is missing.
  EXPECT_EQ(pool->freeCount(), 4);
}

TEST_F(EasyPoolTest, ClearAllKeepsOnlyTheTemplate) {
  BhvEasyPool* pool = MakePool();
  pool->ClearAll();
  // The destroyed copies are gone from the child list after a frame.
  world.Frame();
  EXPECT_EQ(pool->transform()->childCount(), 1);
  EXPECT_EQ(pool->freeCount(), 0);
  EXPECT_NE(pool->Get(), nullptr);  // a new copy from the template
}

TEST_F(EasyPoolTest, InitUsesTheGivenTemplateAndAlwaysMakesTheCopies) {
  GameObject* go = GameObject::Create("pool");
  auto* pool = go->AddComponent<BhvEasyPool>();
  pool->initCacheSize = 0;
  GameObject* tpl = GameObject::Create("thing(Clone)", nullptr, false);
  // Makes two copies although initCacheSize is 0: the number given here counts, not the field.
  pool->Init(tpl, 2);
  EXPECT_EQ(pool->freeCount(), 2);
  // The "(Clone)" ending is removed from the name.
  EXPECT_EQ(go->transform()->GetChild(0)->name(), "thing");
}

TEST_F(EasyPoolTest, FillChildGrowsAndShrinksTheLayout) {
  BhvEasyPool* pool = MakePool();
  GameObject* layout = GameObject::Create("layout");
  pool->FillChild(layout->transform(), 3);
  EXPECT_EQ(layout->transform()->childCount(), 3);
  // Three of the five copies moved into the layout. Shrinking it to one child sends two back,
  // which makes four free.
  EXPECT_EQ(pool->freeCount(), 2);
  pool->FillChild(layout->transform(), 1);
  EXPECT_EQ(layout->transform()->childCount(), 1);
  EXPECT_EQ(pool->freeCount(), 4);
  engine::LogCapture log;
  pool->FillChild(nullptr, 2);
  EXPECT_TRUE(log.ContainsPart("a layout must be given"));
}

TEST_F(EasyPoolTest, ManagerFindsPoolsByNameAndDestroysWhatHasNoPool) {
  // Kept inactive until all children exist, because the manager registers the pools it finds when
  // it comes alive.
  GameObject* root = GameObject::Create("mgr", nullptr, false);
  MakePool("Seed", 2, root->transform());
  MakePool("Bird", 2, root->transform());
  GameObject::Create("notAPool", root->transform());
  auto* mgr = root->AddComponent<EasyPoolMgr>();
  root->SetActive(true);
  EXPECT_EQ(EasyPoolMgr::I.get(), mgr);
  EXPECT_EQ(mgr->ht.size(), 2u);
  // A Ref turns empty when its object is destroyed, so the result can be checked below without a
  // dangling pointer.
  engine::Ref<GameObject> seed(mgr->GetTarget("Seed"));
  ASSERT_TRUE(seed);
  EXPECT_EQ(mgr->GetTarget("Nope"), nullptr);
  // The object came from the Seed pool, but only the given name decides: no pool is called "Nope",
  // so the object is destroyed.
  mgr->PutTarget("Nope", seed.get());
  EXPECT_FALSE(seed);  // destroyed

  GameObject* holder = GameObject::Create("holder");
  mgr->GetTarget("Bird")->transform()->SetParent(holder->transform());
  mgr->GetTarget("Bird")->transform()->SetParent(holder->transform());
  // Collects the Bird objects from under the given holder, not from the pool itself.
  mgr->PutAll("Bird", holder);
  EXPECT_EQ(holder->transform()->childCount(), 0);
  EXPECT_EQ(mgr->FindPool("Bird")->freeCount(), 2);
}

TEST_F(EasyPoolTest, TwoPoolsOfOneNameStopTheSetUp) {
  GameObject* root = GameObject::Create("mgr", nullptr, false);
  MakePool("A", 1, root->transform());
  MakePool("A", 1, root->transform());
  MakePool("B", 1, root->transform());
  auto* mgr = root->AddComponent<EasyPoolMgr>();
  engine::LogCapture log;
  root->SetActive(true);
  EXPECT_EQ(mgr->ht.count("A"), 1u);
  // Children are registered in order and the second "A" ends the set-up, so "B" behind it is never
  // reached.
  EXPECT_EQ(mgr->ht.count("B"), 0u);
  EXPECT_TRUE(log.ContainsPart("already registered"));
}

TEST_F(EasyPoolTest, RecycleReturnsToThePoolAboveOrDestroys) {
  BhvEasyPool* pool = MakePool();
  pool->cloneObject->AddComponent<BhvEasyRecycle>();
  // The five copies were made before the template got its recycler. Clearing them makes the gets
  // below clone the template with it.
  pool->ClearAll();
  world.Frame();
  GameObject* stays = pool->Get();
  engine::Ref<GameObject> leaves(pool->Get());
  // With no pool above it, this object is destroyed when its time is up, while the other one goes
  // back.
  leaves->transform()->SetParent(nullptr);
  // The lifetime is 1 s, so both are alive at 0.95 and expired at 1.05.
  world.Advance(0.95f);
  EXPECT_TRUE(stays->activeSelf());
  world.Advance(0.1f);
  EXPECT_FALSE(stays->activeSelf());
  EXPECT_EQ(pool->freeCount(), 1);
  EXPECT_FALSE(leaves);  // destroyed
  // The next life starts from the full lifetime again.
  EXPECT_EQ(pool->Get(), stays);
  EXPECT_FLOAT_EQ(stays->GetComponent<BhvEasyRecycle>()->lifeTime, 1);
}

TEST_F(EasyPoolTest, RecycleNeverExpiresAtZeroAndResetsItsLifetime) {
  GameObject* go = GameObject::Create("r");
  auto* r = go->AddComponent<BhvEasyRecycle>();
  // A maximum of 0 means no expiry, so three seconds pass without effect.
  r->lifeTimeMax = 0;
  world.Advance(3);
  EXPECT_FALSE(go->destroyed());
  r->ResetLifeTime(2);
  EXPECT_EQ(r->lifeTimeMax, 2);
  EXPECT_EQ(r->lifeTime, 2);
  r->lifeTime = 0.5f;
  // A negative value keeps the maximum of 2 and only refills the remaining time, from 0.5 back to
  // 2.
  r->ResetLifeTime(-1);
  EXPECT_EQ(r->lifeTime, 2);
}

TEST_F(EasyPoolTest, SceneObjectPoolTakesTheParentsFirstChildAndWarnsWithoutATemplate) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* tpl = GameObject::Create("tpl", parent->transform());
  tpl->AddComponent<Listener>();
  // Without a template the parent's first child is used and switched off.
  SceneObjectPool pool(nullptr, parent->transform());
  EXPECT_EQ(pool.cloneObject, tpl);
  EXPECT_FALSE(tpl->activeSelf());
  EXPECT_EQ(pool.stack.size(), 3u);
  // Three free copies and the template.
  EXPECT_EQ(pool.cacheCount, 4);
  GameObject* a = pool.Get();
  EXPECT_EQ(a->GetComponent<Listener>()->gets, 1);
  pool.Put(a);
  pool.Put(a);
  // The repeated put added no second entry.
  EXPECT_EQ(pool.stack.size(), 3u);
  pool.Get();
  pool.PutAll();
  EXPECT_EQ(pool.stack.size(), 3u);
  pool.Clear(true);
  EXPECT_TRUE(pool.stack.empty());

  // Neither a template nor a parent to take one from, so Get has nothing to copy: it logs and
  // returns null.
  SceneObjectPool empty(nullptr, nullptr);
  engine::LogCapture log;
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_TRUE(log.Contains("CloneObject Is Null!"));
}

}  // namespace
