/*
 * Keeps the windows as children of one manager and holds back taps with a blocker object. Awake
 * publishes the instance, applies the start-up visibility and makes the blocker; GetWindow gets
 * its new copies from CreateFromTemplate, and the lock methods all switch the same blocker.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

void UIManager::Awake() {
  Instance = this;
  if (hideOnStart) {
    // A copy of the list, so activation steps that add or remove children cannot upset the loop.
    const std::vector<Transform*> children = transform()->children();
    for (Transform* child : children) {
      GameObject* go = child->gameObject();
      go->SetActive(std::find(mEnterList.begin(), mEnterList.end(), go) != mEnterList.end());
    }
  }
  if (!mBlocker) mBlocker = CreateBlocker(0);
  // Picks the bool overload: CreateBlocker leaves its object active, and this hides it at once
  // without scheduling a release.
  LockUserTouch(false);
}

GameObject* UIManager::CreateFromTemplate(const GameObject* templateObject) {
  GameObject* copy = engine::Instantiate(templateObject, transform());
  // Templates are kept inactive, so the copy's creation steps run when the caller activates it.
  Transform* t = copy->transform();
  t->SetAsLastSibling();
  t->SetLocalScale(Vector3::one());
  t->SetLocalEulerAngles(Vector3::zero());
  t->SetLocalPosition(Vector3::zero());
  if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
    // Zero offsets put the edges on the anchors, so the copy fills whatever area the template's
    // anchors span.
    rect->SetOffsetMin(Vector2(0, 0));
    rect->SetOffsetMax(Vector2(0, 0));
  }
  return copy;
}

GameObject* UIManager::CreateBlocker(int) {
  engine::Canvas* parentCanvas = GetComponentInParent<engine::Canvas>(true);
  Transform* parent = parentCanvas ? parentCanvas->transform() : transform();
  if (!parentCanvas) engine::Log::Warning("UIManager: no canvas above the manager, the blocker goes under it");
  GameObject* go = GameObject::Create(kBlockerName, parent, false);
  auto* rect = go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kBlockerSortingOrder;
  auto* image = go->AddComponent<engine::Image>();
  image->color = engine::Color(1, 1, 1, 0);  // invisible, yet hit by every tap
  image->raycastTarget = true;
  image->blocksUiOnly = true;                // world colliders still take taps (the dialog count gates them)
  go->AddComponent<engine::Button>();        // a tap on it is taken and does nothing
  // Anchors in opposite corners with a zero size delta stretch the blocker over its whole parent.
  rect->anchorMin = Vector2(0, 0);
  rect->anchorMax = Vector2(1, 1);
  rect->sizeDelta = Vector2(0, 0);
  rect->SetAnchoredPosition(Vector2(0, 0));
  go->SetActive(true);
  return go;
}

void UIManager::LockUserTouch(float time) {
  // The blocker may hang under a canvas above the manager, so it can be destroyed while the
  // manager lives.
  if (!mBlocker || mBlocker->destroyed()) return;
  mBlocker->transform()->SetAsLastSibling();
  mBlocker->SetActive(true);
  // Lock for 2 s, then 0.5 s later for 1 s: the blocker hides at 1.5 s, and the release at 2 s
  // finds it already hidden.
  Invoke([this] { UnlockUserTouch(); }, time);
}

void UIManager::LockUserTouch(bool _lock) {
  if (!mBlocker || mBlocker->destroyed()) return;
  mBlocker->transform()->SetAsLastSibling();
  mBlocker->SetActive(_lock);
}

void UIManager::UnlockUserTouch() {
  if (mBlocker && !mBlocker->destroyed()) mBlocker->SetActive(false);
}

// Adds the canvas and the group if the root lacks them. Here `blocker` only decides whether this
// layer stops taps; mBlocker is not involved.
void UIManager::SetupSortingOrder(GameObject* uiRoot, bool blocker, int sortingOrder) {
  if (!uiRoot) return;
  auto* canvas = uiRoot->GetComponent<engine::Canvas>();
  if (!canvas) canvas = uiRoot->AddComponent<engine::Canvas>();
  // The canvas is its own hit receiver here: whether taps reach this layer is its group's say.
  auto* group = uiRoot->GetComponent<engine::CanvasGroup>();
  if (!group) group = uiRoot->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = blocker;
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
}
