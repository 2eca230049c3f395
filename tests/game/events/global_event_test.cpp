/*
 * Pins down the behaviour of a static event bus that maps a name to an ordered list of callbacks
 * sharing one set of argument types. Calls on GlobalEvent go to the EventTarget installed by
 * SetTarget, and the fixture installs a new one before each test and takes it away afterwards.
 * Receivers append to a shared record, whose order is then compared with the expected calls.
 * Several tests change the table from inside a callback and show that a running dispatch keeps to
 * the list it started with. Plain receivers are registered by address, so they must stay in place
 * and alive while the bus can call them.
 */
#include "game/events/global_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"

namespace {

using KivEvents::EventSignatureError;
using KivEvents::EventTarget;
using KivEvents::GlobalDelegate;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

using Calls = std::vector<std::string>;

// Writes "<name>" or "<name>:<value>" to a shared record for every call.
struct Listener {
  std::string name;
  // Not owned; it points at the fixture's record, which outlives the listeners declared inside a
  // test body.
  Calls* calls;
  void OnEvent() { calls->push_back(name); }
  void OnOther() { calls->push_back(name + "/other"); }
  void OnInt(int value) { calls->push_back(name + ":" + std::to_string(value)); }
  // Const, and taking its text by const reference, so it also covers handlers whose declared
  // parameter is not a plain value type.
  void OnText(const std::string& text) const { calls->push_back(name + ":" + text); }
  // std::to_string fixes the recorded form: 2.5f becomes "2.500000" and true becomes "1".
  void OnFive(int a, float b, std::string c, bool d, int e) {
    calls->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b) + "," + c + "," +
                     std::to_string(d) + "," + std::to_string(e));
  }
};

// Free functions have no object to carry the record, so it is reached through this global. SetUp
// must point it at the current test's record before either handler runs, as neither checks for
// null.
Calls* gFreeCalls = nullptr;
void FreeHandler() { gFreeCalls->push_back("free"); }
void OtherFreeHandler() { gFreeCalls->push_back("other free"); }

class GlobalEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalEvent::SetTarget(std::make_unique<EventTarget>());
    gFreeCalls = &calls;
  }
  // The test's local receivers are already gone at this point, so the table holding their
  // addresses is dropped with them.
  void TearDown() override { GlobalEvent::SetTarget(nullptr); }

  Listener Make(std::string name) { return Listener{std::move(name), &calls}; }
  static size_t Count(const char* name) { return GlobalEvent::Target().ListenerCount(name); }

  Calls calls;
};

TEST_F(GlobalEventTest, SeedReachesSixPlotsAndTheControllerInRegistrationOrder) {
  std::vector<Listener> listeners;
  for (int i = 0; i < 6; ++i) listeners.push_back(Make("plot" + std::to_string(i)));
  listeners.push_back(Make("game"));
  // Registration waits until the vector is complete. A later push_back could reallocate it and
  // move the listeners away from the addresses the bus holds.
  for (auto& l : listeners) GlobalEvent::Addlistener(UIEvenets::Seed, &l, &Listener::OnInt);

  GlobalEvent::Dispatcher(UIEvenets::Seed, 3);

  EXPECT_EQ(calls, (Calls{"plot0:3", "plot1:3", "plot2:3", "plot3:3", "plot4:3", "plot5:3", "game:3"}));
}

// The duplicate check applies only to a list of one. Adding a twice leaves [a]; after b joins,
// adding a again gives [a, b, a], so a is then called twice per dispatch.
TEST_F(GlobalEventTest, SamePairIsKeptOnceOnlyWhileItIsTheOnlyListener) {
  Listener a = Make("a"), b = Make("b");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 1u);

  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);

  EXPECT_EQ(calls, (Calls{"a", "b", "a"}));
}

TEST_F(GlobalEventTest, CallbacksAreEqualBySameHandlerOnSameObject) {
  Listener a = Make("a"), b = Make("b");
  using D = GlobalDelegate<>;
  EXPECT_EQ(D(&a, &Listener::OnEvent), D(&a, &Listener::OnEvent));
  EXPECT_NE(D(&a, &Listener::OnEvent), D(&b, &Listener::OnEvent));
  EXPECT_NE(D(&a, &Listener::OnEvent), D(&a, &Listener::OnOther));
  EXPECT_EQ(D(&FreeHandler), D(&FreeHandler));
  EXPECT_NE(D(&FreeHandler), D(&OtherFreeHandler));
  // The argument type deduced from a const std::string& parameter is plain std::string, so both
  // spellings describe the same callback.
  EXPECT_EQ(GlobalDelegate<std::string>(&a, &Listener::OnText), GlobalDelegate(&a, &Listener::OnText));
}

// From [a, b, a] the last entry goes, leaving [a, b]; removing the earlier one would have given
// [b, a].
TEST_F(GlobalEventTest, RemovingAPairThatAppearsTwiceRemovesItsLaterOccurrence) {
  Listener a = Make("a"), b = Make("b");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);

  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);

  EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(GlobalEventTest, RemovingTheOnlyListenerRemovesTheName) {
  Listener a = Make("a");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  EXPECT_FALSE(GlobalEvent::Target().HasListeners(UIEvenets::CoinDirty));

  engine::LogCapture log;
  // Dispatching a name without listeners is silent: no exception and no log line.
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  // With the name gone, any kind may start it afresh.
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnInt);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 1u);
}

// Three misses are tried: an unknown name, another object, and another handler on the right
// object. The handlers all take no arguments, which matters because a removal with different
// argument types throws instead.
TEST_F(GlobalEventTest, RemovingWhatIsNotThereChangesNothing) {
  Listener a = Make("a"), b = Make("b");
  engine::LogCapture log;
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &a, &Listener::OnOther);
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GlobalEventTest, ListenerOfAnotherKindIsRefusedWithTheErrorLine) {
  Listener a = Make("a"), b = Make("b");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);

  engine::LogCapture log;
  // A mismatch on adding is only logged, so the caller gets no exception and b is simply never
  // called. Removing or dispatching with the wrong types throws.
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnInt);

  // The message carries the value of the event constant, which is spelled differently from its
  // identifier. Using the constant rather than a literal keeps both sides on the same name.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Linsten: CoinDiry Error,You Must linsten Same Signed Function"}));
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 1u);
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(GlobalEventTest, KindIsTheArgumentTypesNotJustTheirNumber) {
  Listener a = Make("a"), b = Make("b");
  GlobalEvent::Addlistener("kind", &a, &Listener::OnInt);
  engine::LogCapture log;
  GlobalEvent::Addlistener("kind", &b, &Listener::OnText);
  EXPECT_TRUE(log.Contains("Linsten: kind Error,You Must linsten Same Signed Function"));
  EXPECT_EQ(Count("kind"), 1u);
}

TEST_F(GlobalEventTest, RemovingWithAnotherKindRaisesAndKeepsTheTable) {
  Listener a = Make("a");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  // The types are checked before the list is touched, so the existing listener survives the
  // exception.
  EXPECT_THROW(GlobalEvent::Removelistener(UIEvenets::CoinDirty, &a, &Listener::OnInt), EventSignatureError);
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 1u);
}

TEST_F(GlobalEventTest, DispatchWithArgumentsThatDoNotFitRaisesBeforeAnyListenerRuns) {
  Listener a = Make("a");
  GlobalEvent::Addlistener(UIEvenets::Seed, &a, &Listener::OnInt);
  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::Seed), EventSignatureError);
  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::Seed, 3, 4), EventSignatureError);
  // Arguments are matched by exact type, without the usual numeric conversions: a long or a float
  // does not reach an int listener. Callers have to pass the type the handlers were registered
  // with.
  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::Seed, 3L), EventSignatureError);
  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::Seed, 3.0f), EventSignatureError);
  EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalEventTest, TextAndFiveArgumentKinds) {
  Listener a = Make("a");
  GlobalEvent::Addlistener("text", &a, &Listener::OnText);
  GlobalEvent::Addlistener("five", &a, &Listener::OnFive);
  // A string literal is accepted for a std::string listener, the one case here where the
  // argument's own type is not that of the parameter.
  GlobalEvent::Dispatcher("text", "literal");
  GlobalEvent::Dispatcher("text", std::string("string"));
  GlobalEvent::Dispatcher("five", 1, 2.5f, std::string("c"), true, -5);
  EXPECT_EQ(calls, (Calls{"a:literal", "a:string", "a:1,2.500000,c,1,-5"}));
}

TEST_F(GlobalEventTest, FreeFunctionsListenToo) {
  GlobalEvent::Addlistener(UIEvenets::CarLvUp, &FreeHandler);
  GlobalEvent::Addlistener(UIEvenets::CarLvUp, &OtherFreeHandler);
  // Removal finds a free function by its address alone, so only the other handler is left to be
  // called.
  GlobalEvent::Removelistener(UIEvenets::CarLvUp, &FreeHandler);
  GlobalEvent::Dispatcher(UIEvenets::CarLvUp);
  EXPECT_EQ(calls, (Calls{"other free"}));
}

// A listener that changes the table while a dispatch runs.
struct Meddler {
  // Must be set before the first dispatch, because calling an empty std::function throws
  // std::bad_function_call. The actions capture test locals by reference, so they are valid only
  // within that test.
  std::function<void()> action;
  void OnEvent() { action(); }
};

TEST_F(GlobalEventTest, RemovalDuringDispatchTakesEffectFromTheNextDispatch) {
  Listener a = Make("a"), b = Make("b");
  Meddler m;
  m.action = [&] {
    calls.push_back("m");
    GlobalEvent::Removelistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
    GlobalEvent::Removelistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  };
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);

  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  // b still runs although m removed it just before. A plain receiver that is taken off during a
  // dispatch therefore has to stay alive until that dispatch ends.
  EXPECT_EQ(calls, (Calls{"a", "m", "b"}));

  calls.clear();
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(GlobalEventTest, ClearingTheTableDuringDispatchStillFinishesIt) {
  Listener a = Make("a"), b = Make("b");
  Meddler m;
  // Swaps the whole table while the old one is being dispatched. b must still be called from the
  // old list, and the new table starts without names.
  m.action = [&] { GlobalEvent::SetTarget(std::make_unique<EventTarget>()); };
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);

  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);

  EXPECT_EQ(calls, (Calls{"a", "b"}));
  EXPECT_FALSE(GlobalEvent::Target().HasListeners(UIEvenets::CoinDirty));
}

TEST_F(GlobalEventTest, ListenerAddedDuringDispatchIsFirstCalledByTheNextOne) {
  Listener a = Make("a"), late = Make("late");
  Meddler m;
  // Runs on both dispatches, so late is added twice. The second dispatch works on [m, a, late] and
  // the extra entry added meanwhile is not called, hence a single "late".
  m.action = [&] { GlobalEvent::Addlistener(UIEvenets::CoinDirty, &late, &Listener::OnEvent); };
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);

  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a"}));

  calls.clear();
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a", "late"}));
}

TEST_F(GlobalEventTest, NestedDispatchRunsToItsEndInsideTheOuterOne) {
  Listener a = Make("a"), b = Make("b"), inner = Make("inner");
  Meddler m;
  int depth = 0;
  m.action = [&] {
    calls.push_back("m" + std::to_string(depth));
    // The counter goes up before the nested dispatches, so the re-entrant call sees 1 and does not
    // nest again. Without that the recursion would not end.
    if (depth++ == 0) {
      GlobalEvent::Dispatcher(UIEvenets::RedDot_CoinDirty);
      GlobalEvent::Dispatcher(UIEvenets::CoinDirty);  // the same name again, re-entrant
    }
  };
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::RedDot_CoinDirty, &inner, &Listener::OnEvent);

  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);

  // The outer dispatch gives a and m0, then the other event gives inner, then the nested run gives
  // a, m1 and b. Only after that does the outer one go on to its own b.
  EXPECT_EQ(calls, (Calls{"a", "m0", "inner", "a", "m1", "b", "b"}));
}

TEST_F(GlobalEventTest, AFailingListenerEndsTheDispatchAndReachesTheDispatcher) {
  Listener a = Make("a"), b = Make("b");
  Meddler m;
  bool fail = true;
  // The exception passes through Dispatcher to its caller, and listeners after the throwing one
  // are not called. The second half shows that the table is unharmed and usable again at once.
  m.action = [&] {
    calls.push_back("m");
    if (fail) throw std::runtime_error("listener failed");
  };
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &m, &Meddler::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);

  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::CoinDirty), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"a", "m"}));

  fail = false;
  calls.clear();
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a", "m", "b"}));
}

TEST_F(GlobalEventTest, RemoveTargetDropsEveryCallbackOfTheObject) {
  Listener a = Make("a"), b = Make("b");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &b, &Listener::OnEvent);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnOther);
  GlobalEvent::Addlistener(UIEvenets::Seed, &a, &Listener::OnInt);

  // Works across names and handlers: a goes from CoinDirty twice, under two handlers, and from
  // Seed, whose name disappears because a was its only listener.
  GlobalEvent::RemoveTarget(&a);

  EXPECT_FALSE(GlobalEvent::Target().HasListeners(UIEvenets::Seed));
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"b"}));
}

// A receiver with two bases: its second base sits at another address than the whole object.
struct Padding {
  virtual ~Padding() = default;
  // Gives the first base some size beside its virtual table pointer, so that Heard is placed at a
  // non-zero offset inside Both.
  long pad = 0;
};
struct Heard {
  virtual ~Heard() = default;
  Calls* calls = nullptr;
  void OnHeard() { calls->push_back("heard"); }
};
struct Both : Padding, Heard {};

// Receivers must be matched by object, not by raw address, since a Heard* and a Both* to the same
// object hold different values. The loop registers through one pointer and removes through the
// other, in both directions.
TEST_F(GlobalEventTest, AListenerAddedThroughABasePointerGoesThroughTheDerivedOneAndBack) {
  struct Case {
    const char* name;
    bool addThroughBase;
  };
  for (const Case c : {Case{"base then derived", true}, Case{"derived then base", false}}) {
    calls.clear();
    Both both;
    both.calls = &calls;
    Heard* base = &both;
    // If the two addresses were equal, the rest of the test would pass without proving anything,
    // so the layout is checked first.
    ASSERT_NE(static_cast<void*>(base), static_cast<void*>(&both));
    if (c.addThroughBase) {
      GlobalEvent::Addlistener(UIEvenets::CoinDirty, base, &Heard::OnHeard);
      GlobalEvent::Removelistener(UIEvenets::CoinDirty, &both, &Heard::OnHeard);
    } else {
      GlobalEvent::Addlistener(UIEvenets::CoinDirty, &both, &Heard::OnHeard);
      GlobalEvent::Removelistener(UIEvenets::CoinDirty, base, &Heard::OnHeard);
    }
    EXPECT_EQ(Count(UIEvenets::CoinDirty), 0u) << c.name;
    GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
    EXPECT_TRUE(calls.empty()) << c.name;
    // RemoveTarget knows the object by either pointer as well.
    GlobalEvent::Addlistener(UIEvenets::CoinDirty, base, &Heard::OnHeard);
    GlobalEvent::RemoveTarget(&both);
    EXPECT_EQ(Count(UIEvenets::CoinDirty), 0u) << c.name;
  }
  // A second object with the same handler stays.
  Both one, two;
  one.calls = two.calls = &calls;
  calls.clear();
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, static_cast<Heard*>(&one), &Heard::OnHeard);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &two, &Heard::OnHeard);
  // Only one is removed although both objects share the handler, which leaves exactly one "heard".
  GlobalEvent::Removelistener(UIEvenets::CoinDirty, &one, &Heard::OnHeard);
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"heard"}));
  GlobalEvent::RemoveTarget(&two);
}

TEST_F(GlobalEventTest, DisposedBusIsUnusableUntilItGetsANewTable) {
  Listener a = Make("a");
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  // Called on a temporary, yet it takes the table away from the bus as a whole, because the table
  // is shared and not part of an instance. Until SetTarget supplies another, adding and
  // dispatching both throw.
  GlobalEvent().Dispose();
  EXPECT_THROW(GlobalEvent::Dispatcher(UIEvenets::CoinDirty), EventSignatureError);
  EXPECT_THROW(GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent), EventSignatureError);

  GlobalEvent::SetTarget(std::make_unique<EventTarget>());
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, &a, &Listener::OnEvent);
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"a"}));
}

// A scene component listening on the bus; destroying it must not leave a dangling receiver.
class Badge : public engine::ComponentOf<Badge> {
 public:
  // Has to be set before an event arrives, since OnCoinDirty uses it unchecked.
  Calls* calls = nullptr;
  void OnCoinDirty() { calls->push_back(gameObject()->name()); }
};

TEST_F(GlobalEventTest, DestroyedComponentIsSkippedAndDroppedWhenTheNameChangesNext) {
  engine::TestWorld world;
  auto* first = engine::GameObject::Create("first")->AddComponent<Badge>();
  auto* second = engine::GameObject::Create("second")->AddComponent<Badge>();
  first->calls = second->calls = &calls;
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, first, &Badge::OnCoinDirty);
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, second, &Badge::OnCoinDirty);

  engine::GameObject::Destroy(first->gameObject());
  // The frame lets the destruction be carried out before the event is sent. The pointer first must
  // not be used after this.
  world.Frame();
  GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  EXPECT_EQ(calls, (Calls{"second"}));

  auto* third = engine::GameObject::Create("third")->AddComponent<Badge>();
  third->calls = &calls;
  GlobalEvent::Addlistener(UIEvenets::CoinDirty, third, &Badge::OnCoinDirty);
  // The dispatch merely skipped the dead entry; adding third is what clears it out. That leaves
  // second and third, where an uncleaned list would hold 3.
  EXPECT_EQ(Count(UIEvenets::CoinDirty), 2u);
}

}  // namespace
