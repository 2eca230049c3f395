#pragma once
// The optional base of a window, and the small interfaces of the UI framework. A UIBase window
// opens with Init (redraw, then its pop-up animation if it carries one) and closes with Close.
#include "engine/object.h"
#include "game/ui/i_ui_index.h"  // IUIIndex, the fourth interface of the framework

class IUIBase {
 public:
  virtual ~IUIBase() = default;
  virtual void Init() = 0;
  virtual void Close() = 0;
  virtual void Refresh() = 0;
};

class IUIWindow {
 public:
  virtual ~IUIWindow() = default;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void Refresh() = 0;
};

class IUIWindowAnimate {
 public:
  virtual ~IUIWindowAnimate() = default;
  virtual void AnimateEnter() = 0;
  virtual void AnimateExit() = 0;
};

// Concrete windows derive through engine::ComponentOf<MyWindow, UIBase>. The virtual operations
// are declared in their slot order.
class UIBase : public engine::Component {
 protected:
  UIBase() = default;
  UIBase(const UIBase&) = default;
  // Plays the object's UIPopAnimate opening (closing), if it has one.
  virtual void AnimateEnter();
  virtual void AnimateExit();
  // Refresh, then AnimateEnter.
  virtual void Init();

 public:
  virtual void Close() { AnimateExit(); }
  virtual void Refresh() {}
};
