/*
 * Tests a singleton message hub that keeps two sets of callbacks under string keys: plain ones and
 * ones that take an EventData. On, Off and Emit choose the set by whether data is involved, so a
 * key can be known in one set and unknown in the other. Using an unknown key in Emit or Off logs a
 * warning. Destroy before and after each test keeps registrations from leaking between them.
 */
#include "game/events/message_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using KivEvents::EventData;
using KivEvents::MessageCenter;

using Calls = std::vector<std::string>;

struct Receiver {
  std::string name;
  Calls* calls;
  // Optional: Make leaves it empty, and OnPlain checks before calling.
  std::function<void()> extra;
  void OnPlain() {
    calls->push_back(name);
    if (extra) extra();
  }
  void OnData(const EventData& data) { calls->push_back(name + ":" + data.CorventToString(0)); }
};

class MessageCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageCenter::Destroy(); }
  void TearDown() override { MessageCenter::Destroy(); }
  MessageCenter& center() { return MessageCenter::Instance(); }
  Receiver Make(std::string name) { return Receiver{std::move(name), &calls, {}}; }
  Calls calls;
};

TEST_F(MessageCenterTest, EmitRunsTheKeysCallbacksInOrder) {
  Receiver a = Make("a"), b = Make("b");
  center().On("x", &a, &Receiver::OnPlain);
  center().On("x", &b, &Receiver::OnPlain);
  center().On("x", &a, &Receiver::OnData);
  EventData data;
  data.SetData(std::string("coins"));

  // Reaches a and b but not OnData; the next call, with data, reaches just the third registration.
  center().Emit("x");
  center().Emit("x", data);

  EXPECT_EQ(calls, (Calls{"a", "b", "a:coins"}));
}

TEST_F(MessageCenterTest, KeyStaysAfterItsLastCallbackIsRemoved) {
  Receiver a = Make("a");
  engine::LogCapture log;
  center().On("x", &a, &Receiver::OnPlain);
  center().Off("x", &a, &Receiver::OnPlain);
  // The key is still known with an empty list, so neither this nor the second Off warns.
  center().Emit("x");
  center().Off("x", &a, &Receiver::OnPlain);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MessageCenterTest, UnknownKeysWarn) {
  Receiver a = Make("a");
  center().On("plain", &a, &Receiver::OnPlain);
  engine::LogCapture log;
  center().Emit("nope");
  center().Emit("plain", EventData{});  // only the data-less list knows "plain"
  center().Off("nope", &a, &Receiver::OnPlain);
  // OnData makes this look in the set with data, where "plain" was never registered.
  center().Off("plain", &a, &Receiver::OnData);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"[emit]没有这个定义的事件:nope", "[emit]没有这个定义的事件:plain",
                                      "[off]没有这个定义的事件:nope", "[off]没有这个定义的事件:plain"}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageCenterTest, OffRemovesTheLaterOfTwoEqualCallbacks) {
  Receiver a = Make("a"), b = Make("b");
  center().On("x", &a, &Receiver::OnPlain);
  center().On("x", &b, &Receiver::OnPlain);
  center().On("x", &a, &Receiver::OnPlain);
  // On has kept the duplicate, so the list is [a, b, a] and the last entry goes.
  center().Off("x", &a, &Receiver::OnPlain);
  center().Emit("x");
  EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(MessageCenterTest, RemoveClearAllAndInitForgetKeys) {
  Receiver a = Make("a");
  center().On("x", &a, &Receiver::OnPlain);
  center().On("x", &a, &Receiver::OnData);
  center().On("y", &a, &Receiver::OnPlain);
  center().On("z", &a, &Receiver::OnPlain);
  // Drops x from both sets; ClearAll then takes y and z, and z is registered again so that Init
  // has a key to forget.
  center().Remove("x");
  center().ClearAll();
  center().On("z", &a, &Receiver::OnPlain);
  center().Init();

  engine::LogCapture log;
  center().Emit("x");
  center().Emit("x", EventData{});
  center().Emit("y");
  center().Emit("z");
  // One warning per Emit: each of the four finds its key unknown.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MessageCenterTest, CallbackMayRemoveItsKeyWhileItRuns) {
  Receiver a = Make("a"), b = Make("b");
  // Runs while Emit is going through x; b still gets its call, so the loop must not depend on the
  // stored list.
  a.extra = [&] { center().Remove("x"); };
  center().On("x", &a, &Receiver::OnPlain);
  center().On("x", &b, &Receiver::OnPlain);
  center().Emit("x");
  EXPECT_EQ(calls, (Calls{"a", "b"}));
}

}  // namespace
