#pragma once
// The window manager: finds the window of a type among its children or makes it once from a
// template, so each window type exists at most once and is reused; and owns the full-screen touch
// blocker that windows raise while they animate. Reached as UIManager::Instance.
#include <vector>

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

class UIManager : public engine::ComponentOf<UIManager> {
 public:
  static constexpr const char* kBlockerName = "[Blocker]";
  static constexpr int kBlockerSortingOrder = 29999;

  // The manager made last; empty once it is destroyed.
  static inline engine::Ref<UIManager> Instance;

  bool hideOnStart = false;
  std::vector<engine::GameObject*> mEnterList;     // children left active when hideOnStart
  std::vector<engine::GameObject*> mTemplateList;  // window templates
  engine::GameObject* mBlocker = nullptr;

  void Awake() override;

  template <class T>
  T* GetWindow(bool autoActive);
  template <class T>
  T* OpenWindow() {
    return GetWindow<T>(true);
  }
  template <class T>
  bool IsWindowOpen() const;
  // The window of that type if it has been made, open or not; never makes one.
  template <class T>
  T* FindMadeWindow() const;
  // The same through the current manager: nullptr when there is none.
  template <class T>
  static T* FindMade() {
    UIManager* manager = Instance.get();
    return manager ? manager->FindMadeWindow<T>() : nullptr;
  }
  template <class T>
  engine::GameObject* GetFromTemplate() const;

  // Shows the blocker on top and schedules its own release after `time` seconds; a later lock
  // neither cancels nor postpones an earlier release.
  void LockUserTouch(float time);
  void LockUserTouch(double time) { LockUserTouch(static_cast<float>(time)); }
  void LockUserTouch(int time) { LockUserTouch(static_cast<float>(time)); }
  // Shows (true) or hides (false) the blocker; scheduled releases stay scheduled.
  void LockUserTouch(bool _lock);
  void UnlockUserTouch();
  // The blocker always draws at kBlockerSortingOrder: the argument is not used.
  engine::GameObject* CreateBlocker(int sortingOrder);
  void SetupSortingOrder(engine::GameObject* uiRoot, bool blocker, int sortingOrder);

  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(mEnterList);
    r(mTemplateList);
    r(mBlocker);
  }

 private:
  // A copy of the template as the manager's last child, filling the manager's area.
  engine::GameObject* CreateFromTemplate(const engine::GameObject* templateObject);
};

template <class T>
T* UIManager::GetWindow(bool autoActive) {
  const std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) {
    if (T* window = child->gameObject()->template GetComponent<T>()) {
      child->gameObject()->SetActive(autoActive);
      return window;
    }
  }
  engine::GameObject* templateObject = GetFromTemplate<T>();
  if (!templateObject) return nullptr;
  engine::GameObject* copy = CreateFromTemplate(templateObject);
  copy->SetActive(autoActive);
  return copy->template GetComponent<T>();
}

template <class T>
T* UIManager::FindMadeWindow() const {
  for (engine::Transform* child : transform()->children())
    if (T* window = child->gameObject()->template GetComponent<T>()) return window;
  return nullptr;
}

template <class T>
bool UIManager::IsWindowOpen() const {
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->activeSelf() && child->gameObject()->template GetComponent<T>()) return true;
  return false;
}

template <class T>
engine::GameObject* UIManager::GetFromTemplate() const {
  for (engine::GameObject* t : mTemplateList)
    if (t && !t->destroyed() && t->template GetComponent<T>()) return t;
  return nullptr;
}
