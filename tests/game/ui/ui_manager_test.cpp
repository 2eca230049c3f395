/*
 * Exercises a UIManager that sits on a root under the canvas: finding and opening windows,
 * blocking touches, hiding children at start and layering. The fixture offers window A as a child
 * already in place and window B through the template list, so both routes of GetWindow are
 * covered. The manager wakes when its root is activated, which is why its lists and flags are
 * filled in before that. UIManager::Instance is shared state and points to the manager made last.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include "engine/game_loop.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts its awakenings and carries a value, so a test can tell a window that was hidden and shown
// again from one that was rebuilt.
class WindowA : public engine::ComponentOf<WindowA> {
 public:
  int awakes = 0;
  int state = 0;
  void Awake() override { ++awakes; }
};
class WindowB : public engine::ComponentOf<WindowB> {};
// Neither placed nor in the template list, so a request for it has nothing to find.
class WindowC : public engine::ComponentOf<WindowC> {};

class UIManagerTest : public ::testing::Test {
 protected:
  // Canvas > UIManager with one placed window (A); B comes from a template.
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    GameObject* root = GameObject::Create("UIRoot", canvas->transform(), false);
    root->AddComponent<engine::RectTransform>()->Stretch();
    placed = GameObject::Create("A", root->transform(), false);
    placed->AddComponent<engine::RectTransform>();
    placed->AddComponent<WindowA>();
    templateB = GameObject::Create("B", nullptr, false);
    auto* rect = templateB->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // This offset and the scale of 3 below are deliberately off: opening the window has to bring
    // them back to 0 and 1, and a template already at those values would prove nothing.
    rect->SetOffsetMin(Vector2(10, 10));
    templateB->transform()->SetLocalScale(Vector3(3, 3, 3));
    templateB->AddComponent<WindowB>();
    manager = root->AddComponent<UIManager>();
    manager->mTemplateList = {templateB};
    // The manager wakes here, with the child and the template list already in place.
    root->SetActive(true);
  }
  GameObject* blocker() const { return manager->mBlocker; }

  engine::TestWorld world;
  GameObject* canvas = nullptr;
  GameObject* placed = nullptr;
  GameObject* templateB = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, BlockerIsMadeHiddenOverTheWholeCanvas) {
  EXPECT_EQ(UIManager::Instance.get(), manager);
  ASSERT_NE(blocker(), nullptr);
  EXPECT_EQ(blocker()->name(), "[Blocker]");
  EXPECT_EQ(blocker()->transform()->parent(), canvas->transform());
  EXPECT_FALSE(blocker()->activeSelf());
  auto* c = blocker()->GetComponent<engine::Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->overrideSorting);
  // The override lets the blocker sort by this order instead of its place in the canvas.
  EXPECT_EQ(c->sortingOrder, 29999);
  auto* img = blocker()->GetComponent<engine::Image>();
  // Fully transparent yet still a raycast target: it catches touches without being seen.
  EXPECT_EQ(img->color.a, 0);
  EXPECT_TRUE(img->raycastTarget);
  EXPECT_TRUE(img->blocksUiOnly);
  EXPECT_NE(blocker()->GetComponent<engine::Button>(), nullptr);
  // It covers the whole canvas (an override canvas is sized like a root one, to the screen).
  world.Frame();
  // Corner 0 is compared as the lower left and corner 2 as the upper right; together they show
  // that the blocker reaches at least as far as the canvas on all sides.
  Vector3 b[4], c4[4];
  blocker()->GetComponent<engine::RectTransform>()->GetWorldCorners(b);
  canvas->GetComponent<engine::RectTransform>()->GetWorldCorners(c4);
  EXPECT_LE(b[0].x, c4[0].x);
  EXPECT_LE(b[0].y, c4[0].y);
  EXPECT_GE(b[2].x, c4[2].x);
  EXPECT_GE(b[2].y, c4[2].y);
}

TEST_F(UIManagerTest, TwoRequestsGiveOneWindowAndAClosedOneComesBackWithItsState) {
  WindowB* first = manager->GetWindow<WindowB>(true);
  ASSERT_NE(first, nullptr);
  // Counted after the first request, so a second window made by the next call would raise it.
  const int children = manager->transform()->childCount();
  WindowB* second = manager->GetWindow<WindowB>(true);
  EXPECT_EQ(first, second);
  EXPECT_EQ(manager->transform()->childCount(), children);
  EXPECT_EQ(first->transform()->parent(), manager->transform());
  EXPECT_EQ(first->transform()->GetSiblingIndex(), children - 1);  // appended last
  EXPECT_EQ(first->transform()->localScale(), Vector3::one());
  auto* rect = first->gameObject()->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));
  EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));

  WindowA* a = manager->GetWindow<WindowA>(true);
  ASSERT_EQ(a->gameObject(), placed);
  a->state = 42;
  // Passing false closes the window. The object stays, which is why state is still 42 and awakes
  // still 1 after reopening.
  manager->GetWindow<WindowA>(false);
  EXPECT_FALSE(manager->IsWindowOpen<WindowA>());
  EXPECT_TRUE(manager->IsWindowOpen<WindowB>());
  WindowA* again = manager->OpenWindow<WindowA>();
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->state, 42);
  EXPECT_EQ(again->awakes, 1);
  EXPECT_TRUE(manager->IsWindowOpen<WindowA>());
}

TEST_F(UIManagerTest, TheEarlierChildWinsAndUnknownTypesGiveNothing) {
  // A second A behind the placed one: the search goes by child order, and the first match is
  // returned.
  GameObject* later = GameObject::Create("A2", manager->transform(), false);
  later->AddComponent<WindowA>();
  EXPECT_EQ(manager->GetWindow<WindowA>(true)->gameObject(), placed);
  EXPECT_EQ(manager->GetWindow<WindowC>(true), nullptr);
  EXPECT_EQ(manager->GetFromTemplate<WindowB>(), templateB);
  // A is a child of the manager but not in the template list, and this lookup covers the list
  // alone.
  EXPECT_EQ(manager->GetFromTemplate<WindowA>(), nullptr);
}

// A lock with a number hides the blocker after that many seconds, while `true` holds it with no
// release of its own. A later lock does not cancel an earlier release: locks at 0 s and 0.3 s
// release at 0.5 s and 0.8 s, whatever was locked in between.
TEST_F(UIManagerTest, EveryLockSchedulesItsOwnRelease) {
  manager->LockUserTouch(0.5);
  EXPECT_TRUE(blocker()->activeSelf());
  // Being the last child of the canvas puts it after all its siblings.
  EXPECT_EQ(blocker()->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
  world.Advance(0.3f);
  manager->LockUserTouch(0.5f);
  world.Advance(0.22f);  // 0.52 s: the first release has hidden it
  EXPECT_FALSE(blocker()->activeSelf());
  manager->LockUserTouch(true);
  world.Advance(0.3f);  // 0.82 s: the second release hides the held lock too
  EXPECT_FALSE(blocker()->activeSelf());
  // Both timed releases have run by now, so nothing is left to hide this lock during the next
  // second.
  manager->LockUserTouch(true);
  world.Advance(1);
  EXPECT_TRUE(blocker()->activeSelf());
  manager->UnlockUserTouch();
  EXPECT_FALSE(blocker()->activeSelf());
}

TEST_F(UIManagerTest, TheBlockerSwallowsUiTapsWhileUp) {
  // The button sits in window A, which is still hidden, so it can't be tapped until GetWindow
  // opens A below.
  GameObject* btn = GameObject::Create("btn", placed->transform());
  auto* rect = btn->AddComponent<engine::RectTransform>();
  rect->sizeDelta = Vector2(200, 200);
  btn->AddComponent<engine::Image>();
  int clicks = 0;
  btn->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  manager->GetWindow<WindowA>(true);
  world.Frame();
  // The middle of a 720x1280 screen, where the 200x200 button lies.
  const Vector2 centre(360, 640);
  engine::Input::TapAt(centre);
  EXPECT_EQ(clicks, 1);
  manager->LockUserTouch(0.5f);
  const engine::TapResult r = engine::Input::TapAt(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(r.kind, engine::TapResult::Kind::Blocked);
  // Past the 0.5 s of the lock, so the third tap gets through again.
  world.Advance(0.6f);
  engine::Input::TapAt(centre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIManagerTest, HideOnStartKeepsOnlyTheEnterList) {
  GameObject* root = GameObject::Create("Other", canvas->transform(), false);
  GameObject* keep = GameObject::Create("keep", root->transform());
  GameObject* drop = GameObject::Create("drop", root->transform());
  auto* m = root->AddComponent<UIManager>();
  // Set while the root is inactive, because the hiding happens as the manager starts.
  m->hideOnStart = true;
  m->mEnterList = {keep};
  root->SetActive(true);
  EXPECT_TRUE(keep->activeSelf());
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_EQ(UIManager::Instance.get(), m);  // the last made wins
}

TEST_F(UIManagerTest, SetupSortingOrderGivesTheRootItsOwnLayer) {
  GameObject* ui = GameObject::Create("layer", canvas->transform());
  manager->SetupSortingOrder(ui, false, 12);
  // The layer was created without a canvas, so the call has to add one before it can give it an
  // order.
  auto* c = ui->GetComponent<engine::Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->overrideSorting);
  EXPECT_EQ(c->sortingOrder, 12);
}

}  // namespace
