/*
 * Tests a scene component that subscribes to the global bus under its EVENT_NAME while it is
 * enabled on an active object, and runs its list of actions when that name is dispatched. Make()
 * builds such a component on an inactive object so that it can be configured first; its action
 * appends the object's tag to calls. Tests then switch objects or components on and off, dispatch,
 * and compare the record.
 */
#include "game/events/global_event_listener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/testing.h"
#include "game/events/global_event.h"

namespace {

using KivEvents::GlobalEvent;
using KivEvents::GlobalEventListener;

class GlobalEventListenerTest : public ::testing::Test {
 protected:
  // Gives each test an empty table, since the bus is static and would carry subscriptions over
  // from the test before.
  void SetUp() override { GlobalEvent::SetTarget(std::make_unique<KivEvents::EventTarget>()); }
  void TearDown() override { GlobalEvent::SetTarget(nullptr); }

  // An object whose listener records `tag` on every run; built inactive, as a scene would.
  GlobalEventListener* Make(const std::string& tag, const char* eventName = nullptr) {
    auto* go = engine::GameObject::Create(tag, nullptr, false);
    auto* listener = go->AddComponent<GlobalEventListener>();
    // Must be set before activation: the name is taken when the component becomes enabled.
    if (eventName) listener->EVENT_NAME = eventName;
    listener->events.push_back([this, tag] { calls.push_back(tag); });
    return listener;
  }

  engine::TestWorld world;
  std::vector<std::string> calls;
};

TEST_F(GlobalEventListenerTest, DefaultNameReactsToDefaultEventOnly) {
  Make("a")->gameObject()->SetActive(true);
  GlobalEvent::Dispatcher(KivEvents::UIEvenets::CoinDirty);
  GlobalEvent::Dispatcher("defaultevent");
  EXPECT_TRUE(calls.empty());
  GlobalEvent::Dispatcher("DefaultEvent");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GlobalEventListenerTest, ListenersOfOneNameRunInTheOrderTheyWereEnabled) {
  auto* first = Make("first", KivEvents::UIEvenets::HouseLvUp);
  auto* second = Make("second", KivEvents::UIEvenets::HouseLvUp);
  second->gameObject()->SetActive(true);
  first->gameObject()->SetActive(true);
  GlobalEvent::Dispatcher(KivEvents::UIEvenets::HouseLvUp);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
}

TEST_F(GlobalEventListenerTest, SubscribedExactlyWhileEnabled) {
  auto* listener = Make("a");
  GlobalEvent::Dispatcher("DefaultEvent");  // not yet active
  listener->gameObject()->SetActive(true);
  // Two separate ways to go silent: first the component is disabled on an active object, then the
  // object is deactivated under an enabled component.
  listener->SetEnabled(false);
  GlobalEvent::Dispatcher("DefaultEvent");
  listener->SetEnabled(true);
  listener->gameObject()->SetActive(false);
  GlobalEvent::Dispatcher("DefaultEvent");
  EXPECT_TRUE(calls.empty());

  listener->gameObject()->SetActive(true);
  GlobalEvent::Dispatcher("DefaultEvent");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));

  engine::GameObject::Destroy(listener->gameObject());
  world.Frame();
  EXPECT_FALSE(GlobalEvent::Target().HasListeners("DefaultEvent"));
}

TEST_F(GlobalEventListenerTest, RenamingWhileEnabledStillUnsubscribesTheOldName) {
  auto* listener = Make("a");
  listener->gameObject()->SetActive(true);
  listener->EVENT_NAME = "Other";
  // The entry sits under DefaultEvent although the field now says Other, so the subscribed name
  // has to be remembered; removing by the current field would leave "a" reacting below.
  listener->SetEnabled(false);
  GlobalEvent::Dispatcher("DefaultEvent");
  EXPECT_TRUE(calls.empty());

  listener->SetEnabled(true);
  GlobalEvent::Dispatcher("Other");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(GlobalEventListenerTest, NoActionsIsFine) {
  // Created active, unlike in Make, so the component subscribes without a SetActive call.
  auto* go = engine::GameObject::Create("empty");
  go->AddComponent<GlobalEventListener>();
  GlobalEvent::Dispatcher("DefaultEvent");
  EXPECT_EQ(GlobalEvent::Target().ListenerCount("DefaultEvent"), 1u);
}

TEST_F(GlobalEventListenerTest, CopyIsSubscribedOnItsOwn) {
  auto* original = Make("a");
  original->gameObject()->SetActive(true);
  engine::Instantiate(original->gameObject());
  GlobalEvent::Dispatcher("DefaultEvent");
  // The copy carries the same action and so the same tag; two entries mean two subscriptions, and
  // destroying the original takes away just one.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
  engine::GameObject::Destroy(original->gameObject());
  world.Frame();
  EXPECT_EQ(GlobalEvent::Target().ListenerCount("DefaultEvent"), 1u);
}

}  // namespace
