// The object model driven through the real frame loop with a virtual clock.
#include "engine/object.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/testing.h"

namespace engine {
namespace {

// Shared by all recorders, so that the order between objects can be checked as well as the order
// within one.
std::vector<std::string> gEvents;
bool gRecordFixed = false;  // most cases step frames that may hold a fixed step

// Records every hook as "object:Hook".
class Recorder : public ComponentOf<Recorder> {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override {
    if (gRecordFixed) Note("FixedUpdate");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Uses the object's name, so objects whose events are compared need different names.
  void Note(const char* hook) { gEvents.push_back(name() + ":" + hook); }
};

// These two do nothing; they give the component queries something to find by type.
class Marker : public ComponentOf<Marker> {};
class OtherMarker : public ComponentOf<OtherMarker> {};

// Hands over the events and leaves the list empty, so each check sees only what happened since the
// last one. Called on its own, it throws away the events of the set-up.
std::vector<std::string> Take() { return std::exchange(gEvents, {}); }

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    gRecordFixed = false;
  }
  TestWorld world;
};

TEST_F(ObjectTest, LifecycleRunsInOrderAcrossFrames) {
  // Made inactive so that adding the recorder wakes nothing until SetActive.
  auto* go = GameObject::Create("a", nullptr, false);
  go->AddComponent<Recorder>();
  gRecordFixed = true;
  EXPECT_TRUE(Take().empty()) << "an inactive object gets no callbacks";
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake", "a:OnEnable"})) << "Start never runs inside the creating call";

  world.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  world.Frame(0.01f);  // no fixed step due yet
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Update", "a:LateUpdate"}));

  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnEnable"})) << "Awake and Start run once";

  GameObject::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  // Together with the 0.01 s carried over, a fixed step is due in this frame, and even that does
  // not reach the flagged object.
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"})) << "no updates once flagged";
}

TEST_F(ObjectTest, ActivationFollowsTheHierarchy) {
  auto* root = GameObject::Create("root", nullptr, false);
  auto* mid = GameObject::Create("mid", root->transform());
  auto* leaf = GameObject::Create("leaf", mid->transform());
  leaf->AddComponent<Recorder>();
  // The leaf's own flag is on; it is the root above that keeps it inactive.
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());

  root->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"leaf:Awake", "leaf:OnEnable"}));

  mid->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"leaf:OnDisable"}));

  // The leaf is inactive already because of mid, so switching off the root must not disable it a
  // second time.
  root->SetActive(false);
  // mid's own flag changes, but the root still holds the branch down. The leaf hears of it only
  // when the last inactive ancestor comes on.
  mid->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "still under an inactive root";
  root->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"leaf:OnEnable"}));

  // Moving under an inactive parent deactivates; moving out reactivates.
  auto* off = GameObject::Create("off", nullptr, false);
  // Changing parents counts like SetActive: the callbacks come from comparing the leaf's effective
  // state before and after.
  leaf->transform()->SetParent(off->transform());
  EXPECT_EQ(Take(), (std::vector<std::string>{"leaf:OnDisable"}));
  leaf->transform()->SetParent(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"leaf:OnEnable"}));
}

TEST_F(ObjectTest, DisabledComponentAwakesButGetsNoEnableStartOrUpdate) {
  auto* go = GameObject::Create("a", nullptr, false);
  auto* r = go->AddComponent<Recorder>();
  // Switched off before the object wakes. Awake depends on the object being active; OnEnable,
  // Start and the updates depend on the component's flag too.
  r->SetEnabled(false);
  go->SetActive(true);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Awake"}));
  // OnEnable comes inside this call, while Start waits for the next frame.
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnEnable"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
  r->SetEnabled(false);
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a:OnDisable"}));
}

// Creates a child object with a Recorder during its first Update.
class Spawner : public ComponentOf<Spawner> {
 public:
  void Update() override {
    // Without this guard a new child would appear every frame and spoil the event lists.
    if (spawned) return;
    spawned = true;
    GameObject::Create("spawned", transform())->AddComponent<Recorder>();
  }
  bool spawned = false;
};

TEST_F(ObjectTest, ObjectCreatedInsideUpdateStartsNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  world.Frame(0.01f);
  // Awake and OnEnable run inside the creating calls. Start waits a frame, and with it the first
  // Update and LateUpdate.
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawned:Start", "spawned:Update", "spawned:LateUpdate"}));
}

// Records Start alone, so that the order of starts can be read without the other callbacks.
class StartOrder : public ComponentOf<StartOrder> {
 public:
  void Start() override { gEvents.push_back(name() + ":Start"); }
};

TEST_F(ObjectTest, StartsRunInTheOrderComponentsBecameEnabled) {
  auto* hidden = GameObject::Create("first-made", nullptr, false);
  hidden->AddComponent<StartOrder>();
  GameObject::Create("second-made")->AddComponent<StartOrder>();
  // AddComponent on an active object enables at once, so the second object is ahead in the queue
  // although it was made later.
  hidden->SetActive(true);  // enabled after the second one
  world.Frame(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"second-made:Start", "first-made:Start"}));
}

// Destroys its target during Update, then checks it may still touch it this frame.
class Killer : public ComponentOf<Killer> {
 public:
  void Update() override {
    if (!target) return;
    // Only flags the target. The memory stays until the end of the frame, which is what makes the
    // next line legal.
    GameObject::Destroy(target);
    stillNamed = target->name();  // not freed while the frame runs
    // Cleared because the object will be gone by the next frame, when the check at the top would
    // otherwise pass a dangling pointer on.
    target = nullptr;
  }
  GameObject* target = nullptr;
  std::string stillNamed;
};

TEST_F(ObjectTest, DestroyingAnotherObjectInsideACallback) {
  // Made first so that it updates before the recorders.
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  auto* victim = GameObject::Create("victim");
  // The child's recorder is added before the victim's, which is why its Start comes first below.
  GameObject::Create("child", victim->transform())->AddComponent<Recorder>();
  victim->AddComponent<Recorder>();
  Take();
  killer->target = victim;
  // Can still be asked after the victim is freed, where the plain pointer must not be used.
  Ref<GameObject> ref(victim);
  world.Frame(0.01f);
  EXPECT_EQ(killer->stillNamed, "victim");
  EXPECT_EQ(ref.get(), nullptr);
  auto events = Take();
  // The killer updates first, so neither recorder gets an Update once flagged.
  EXPECT_EQ(events, (std::vector<std::string>{"child:Start", "victim:Start", "victim:OnDisable", "victim:OnDestroy",
                                              "child:OnDisable", "child:OnDestroy"}));
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  // Only the killer is left.
  EXPECT_EQ(GameObject::RootObjects().size(), 1u);
}

// On its way out, takes another object with it and drops a leftover into a dying parent.
class TakesOthersAlong : public ComponentOf<TakesOthersAlong> {
 public:
  void OnDestroy() override {
    // Asked for while destructions are being carried out, so the loop must take up new requests
    // before it ends the frame.
    GameObject::Destroy(other);
    // A new child under a parent that is already on its way out; it has to go with the parent or
    // it would be left without an owner.
    GameObject::Create("leftover", transform());
    auto* fx = GameObject::Create("fx");
    // fx is then due to be freed twice over, as a child of the dying parent and by its own
    // Destroy, and must be freed once.
    fx->transform()->SetParent(transform());
    GameObject::Destroy(fx);
  }
  GameObject* other = nullptr;
};

TEST_F(ObjectTest, DestructionThatSpreadsFromOnDestroyFreesEverythingOnce) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>();
  auto* other = GameObject::Create("other");
  other->AddComponent<Recorder>();
  parent->AddComponent<TakesOthersAlong>()->other = other;
  Take();
  // The child is reached both by its own request and through its parent, yet its OnDisable and
  // OnDestroy appear once.
  GameObject::Destroy(child);  // the child first, then its parent, in the same frame
  GameObject::Destroy(parent);
  world.Frame();
  // `other` is not flagged until the parent's OnDestroy, so it still starts and updates in this
  // frame before it goes.
  EXPECT_EQ(Take(), (std::vector<std::string>{"other:Start", "other:Update", "other:LateUpdate", "child:OnDisable",
                                              "child:OnDestroy", "other:OnDisable", "other:OnDestroy"}));
  // Neither the leftover nor fx survives as a stray root.
  EXPECT_TRUE(GameObject::RootObjects().empty());
}

// Holds one of each kind of reference a component may keep: object pointer, component pointer, Ref
// and list.
class Pointers : public ComponentOf<Pointers> {
 public:
  GameObject* child = nullptr;
  Recorder* recorder = nullptr;
  Ref<Transform> outside;
  std::vector<Transform*> list;
  int value = 0;
  // Instantiate needs every reference handed over here to swap those into the copied tree for
  // their counterparts. A field left out would go on pointing into the template. Plain values such
  // as `value` are copied without help.
  void RemapReferences(ReferenceRemapper& r) override {
    r(child);
    r(recorder);
    r(outside);
    r(list);
  }
};

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  auto* outsider = GameObject::Create("outsider");
  // An inactive template wakes none of its components, and its copy starts out the same.
  auto* tpl = GameObject::Create("item", nullptr, false);
  auto* icon = GameObject::Create("icon", tpl->transform());
  icon->transform()->SetLocalPosition({1, 2, 0});
  auto* rec = icon->AddComponent<Recorder>();
  auto* p = tpl->AddComponent<Pointers>();
  p->child = icon;
  p->recorder = rec;
  p->outside = outsider->transform();
  // Mixes an inner and an outer reference, so that each entry must be decided by itself and keep
  // its place.
  p->list = {icon->transform(), outsider->transform()};
  p->value = 7;

  auto* parent = GameObject::Create("parent");
  GameObject* copy = Instantiate(tpl, parent->transform());
  EXPECT_EQ(copy->name(), "item") << "pools find copies by the template's name";
  EXPECT_FALSE(copy->activeSelf()) << "the copy keeps the template's active flag";
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_NE(copy->GetInstanceID(), tpl->GetInstanceID());

  auto* cp = copy->GetComponent<Pointers>();
  ASSERT_NE(cp, nullptr);
  // A copy that shared the template's component would pass the value checks below, so this is
  // ruled out first.
  ASSERT_NE(cp, p);
  EXPECT_EQ(cp->value, 7);
  GameObject* copiedIcon = copy->transform()->Find("icon")->gameObject();
  EXPECT_EQ(cp->child, copiedIcon);
  EXPECT_EQ(cp->recorder, copiedIcon->GetComponent<Recorder>());
  EXPECT_EQ(cp->outside.get(), outsider->transform()) << "references outside the tree stay";
  EXPECT_EQ(cp->list, (std::vector<Transform*>{copiedIcon->transform(), outsider->transform()}));
  EXPECT_EQ(copiedIcon->transform()->localPosition(), Vector3(1, 2, 0));
  EXPECT_TRUE(Take().empty()) << "an inactive copy gets no callbacks";

  // The icon's own flag was on all along, so waking the copy's root is enough to wake its
  // recorder.
  copy->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"icon:Awake", "icon:OnEnable"}));

  // The component form returns the copy's counterpart.
  Recorder* recCopy = Instantiate(rec, parent->transform());
  ASSERT_NE(recCopy, nullptr);
  EXPECT_NE(recCopy, rec);
  EXPECT_EQ(recCopy->gameObject()->name(), "icon");
  EXPECT_EQ(recCopy->transform()->parent(), parent->transform());
}

TEST_F(ObjectTest, RefReadsEmptyOnceDestroyed) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> goRef = go;
  Ref<Recorder> recRef = rec;
  // A Ref to a derived type converts to one of its base and goes on following the same component.
  Ref<Component> baseRef = recRef;
  Ref<Recorder> empty;
  EXPECT_EQ(goRef.get(), go);
  EXPECT_TRUE(recRef);
  EXPECT_FALSE(empty);

  GameObject::Destroy(go);
  EXPECT_FALSE(goRef) << "empty as soon as Destroy flags it";
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(baseRef);
  // The plain pointer may still be read here, because freeing waits for the frame. After the next
  // line it may not.
  EXPECT_TRUE(go->destroyed());
  world.Frame(0.01f);
  EXPECT_FALSE(goRef);
  // Comparing with nullptr agrees with the test for empty, also once the object is freed.
  EXPECT_TRUE(goRef == nullptr);

  // Removing one component leaves the object.
  auto* other = GameObject::Create("b");
  auto* r2 = other->AddComponent<Recorder>();
  Ref<Recorder> r2Ref = r2;
  Destroy(r2);
  // A flagged component is hidden from queries at once, before it is freed.
  EXPECT_EQ(other->GetComponent<Recorder>(), nullptr);
  world.Frame(0.01f);
  EXPECT_FALSE(r2Ref);
  // What remains is the Transform, which each object has from its creation.
  EXPECT_EQ(other->components().size(), 1u);
}

class LooksAroundOnDestroy : public ComponentOf<LooksAroundOnDestroy> {
 public:
  void OnDestroy() override {
    // Queries pass over flagged components elsewhere, so during OnDestroy they have to make an
    // exception for the object's own tree.
    sawSelf = GetComponent<LooksAroundOnDestroy>() == this;
    sawChild = GetComponentInChildren<Marker>() != nullptr;
  }
  // Static, because the component itself is gone by the time the test reads the results.
  static inline bool sawSelf = false, sawChild = false;
};

TEST_F(ObjectTest, OnDestroyStillSeesItsOwnTree) {
  auto* go = GameObject::Create("panel");
  go->AddComponent<LooksAroundOnDestroy>();
  GameObject::Create("icon", go->transform())->AddComponent<Marker>();
  GameObject::Destroy(go);
  world.Frame();
  EXPECT_TRUE(LooksAroundOnDestroy::sawSelf);
  EXPECT_TRUE(LooksAroundOnDestroy::sawChild);
}

TEST_F(ObjectTest, InstanceIdsAreNeverReused) {
  auto* a = GameObject::Create("a");
  // The numbers are taken now, as `a` cannot be read after the frame.
  int32_t first = a->GetInstanceID();
  int32_t firstTransform = a->transform()->GetInstanceID();
  GameObject::Destroy(a);
  world.Frame(0.01f);
  auto* b = GameObject::Create("b");
  EXPECT_GT(b->GetInstanceID(), first);
  // The transform has a number of its own, so the new object must lie above both old ones.
  EXPECT_GT(b->GetInstanceID(), firstTransform);
  EXPECT_NE(b->transform()->GetInstanceID(), b->GetInstanceID());
}

TEST_F(ObjectTest, FindAndSiblingOrder) {
  auto* root = GameObject::Create("Canvas");
  auto* panel = GameObject::Create("Panel", root->transform());
  auto* a = GameObject::Create("a", panel->transform());
  auto* b = GameObject::Create("b", panel->transform());
  auto* c = GameObject::Create("c", panel->transform());
  auto* deep = GameObject::Create("btnClose", b->transform(), false);

  EXPECT_EQ(root->transform()->Find("Panel/b/btnClose"), deep->transform()) << "Transform::Find sees inactive";
  EXPECT_EQ(root->transform()->Find("Panel/x"), nullptr);
  // A path is followed from a root object; a bare name, as below, finds an object at any depth.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/c"), c);
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(GameObject::Find("btnClose"), nullptr) << "GameObject::Find sees active objects only";

  Transform* p = panel->transform();
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  // The order goes from a, b, c to c, a, b. Sending a to the end gives c, b, a, and b with index
  // 99 ends up last: c, a, b.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c->transform());
  EXPECT_EQ(p->GetChild(1), a->transform());
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a->transform());
  b->transform()->SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(p->childCount(), 3);
  EXPECT_TRUE(deep->transform()->IsChildOf(root->transform()));
  EXPECT_FALSE(root->transform()->IsChildOf(deep->transform()));

  LogCapture log;
  // deep lies below root, so this would close a loop that walks up or down the tree could not
  // leave. The call is refused with one log line and root stays a root.
  root->transform()->SetParent(deep->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr) << "a cycle is refused";
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ObjectTest, ComponentQueriesAcrossTheTree) {
  auto* root = GameObject::Create("root");
  // Inactive and placed before `on`, so a search that includes inactive objects meets its branch
  // first.
  auto* off = GameObject::Create("off", root->transform(), false);
  auto* offChild = GameObject::Create("offChild", off->transform());
  auto* on = GameObject::Create("on", root->transform());
  auto* mOff = offChild->AddComponent<Marker>();
  auto* mOn = on->AddComponent<Marker>();
  auto* rootMark = root->AddComponent<OtherMarker>();
  auto* offMark = off->AddComponent<OtherMarker>();

  EXPECT_EQ(root->GetComponentInChildren<Marker>(), mOn) << "inactive objects are skipped";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), mOff);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  // Depth first in sibling order: everything under off comes before on.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{mOff, mOn}));
  EXPECT_EQ(mOn->GetComponentInParent<OtherMarker>(), rootMark);
  // The search starts on an object that is itself inactive through its parent, passes over off and
  // goes on up to the root.
  EXPECT_EQ(mOff->GetComponentInParent<OtherMarker>(), rootMark) << "the inactive parent is passed over";
  EXPECT_EQ(mOff->GetComponentInParent<OtherMarker>(true), offMark);
  EXPECT_EQ(on->GetComponent<Transform>(), on->transform());
  // The Transform counts as a component, next to the Marker.
  EXPECT_EQ(on->GetComponents<Component>().size(), 2u);
}

TEST_F(ObjectTest, WorldAndLocalPlacement) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 1});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});

  // Scale, then turn, then move: (1, 0) becomes (2, 0), a quarter turn makes it (0, 2), and the
  // parent's place adds (10, 0). z is 0 + 1.
  EXPECT_EQ(child->transform()->position(), Vector3(10, 2, 1));
  EXPECT_EQ(parent->transform()->InverseTransformPoint({10, 2, 1}), Vector3(1, 0, 0));
  // A direction is turned but neither scaled nor moved, so it keeps its length of 1 under a scale
  // of 2.
  EXPECT_EQ(parent->transform()->TransformDirection({1, 0, 0}), Vector3(0, 1, 0));
  EXPECT_EQ(child->transform()->lossyScale(), Vector3(2, 2, 1));
  EXPECT_FLOAT_EQ(child->transform()->eulerAngles().z, 90);

  child->transform()->SetPosition({10, 4, 1});
  // The way back: (10, 4) less (10, 0) is (0, 4), turned back it is (4, 0), and halved it is (2,
  // 0).
  EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 0, 0));

  // Reparenting with worldPositionStays keeps the world placement; without it keeps the local one.
  auto* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-5, 0, 0});
  child->transform()->SetParent(other->transform(), true);
  EXPECT_EQ(child->transform()->position(), Vector3(10, 4, 1));
  // 10 - (-5) = 15. The new parent has no turn or scale, so the child takes the old parent's 90
  // degrees and scale of 2 into its own local values.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(15, 4, 1));
  EXPECT_EQ(child->transform()->lossyScale(), Vector3(2, 2, 1));
  EXPECT_FLOAT_EQ(child->transform()->localEulerAngles().z, 90);
  child->transform()->SetParent(parent->transform(), false);
  // The same local numbers under another parent, so this time the place in the world changes.
  EXPECT_EQ(child->transform()->localPosition(), Vector3(15, 4, 1));
}

class Listener : public ComponentOf<Listener> {
 public:
  // Handlers are given as member pointers, not bound to `this`, which lets a copied component
  // answer for itself.
  Listener() {
    RegisterMessage("OnIdleEnter", &Listener::OnIdleEnter);
    RegisterMessage("OnValue", &Listener::OnValue);
  }
  void OnIdleEnter() { ++idle; }
  // The sender must pass exactly an int; any_cast throws std::bad_any_cast for other types.
  void OnValue(const std::any& v) { value = std::any_cast<int>(v); }
  int idle = 0;
  int value = 0;
};

TEST_F(ObjectTest, SendMessageReachesEveryRegisteredComponent) {
  auto* go = GameObject::Create("fsm");
  auto* a = go->AddComponent<Listener>();
  auto* b = go->AddComponent<Listener>();
  b->SetEnabled(false);
  go->AddComponent<Marker>();
  EXPECT_TRUE(go->SendMessage("OnIdleEnter"));
  EXPECT_EQ(a->idle, 1);
  EXPECT_EQ(b->idle, 1) << "disabled components receive messages too";
  EXPECT_TRUE(go->SendMessage("OnValue", std::any(5)));
  EXPECT_EQ(a->value, 5);

  // A copy's handlers call the copy, not the template.
  auto* copy = Instantiate(go, nullptr);
  copy->SendMessage("OnIdleEnter");
  EXPECT_EQ(a->idle, 1);
  // The copy took over the count of 1 and its own call made it 2, while the template's count
  // stayed where it was.
  EXPECT_EQ(copy->GetComponent<Listener>()->idle, 2);

  LogCapture log;
  // Having no receiver is normal by default: the result says so and nothing is logged. Only
  // RequireReceiver turns it into an error, which names the object.
  EXPECT_FALSE(go->SendMessage("OnBtnClick"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(go->SendMessage("OnBtnClick", SendMessageOptions::RequireReceiver));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].text.find("fsm"), std::string::npos);
  go->SetActive(false);
  EXPECT_FALSE(go->SendMessage("OnIdleEnter")) << "an inactive object receives nothing";
}

class Thrower : public ComponentOf<Thrower> {
 public:
  void Update() override {
    // Counted before the throw, so the count tells how often the hook was entered.
    ++updates;
    throw std::runtime_error("boom");
  }
  int updates = 0;
};

TEST_F(ObjectTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  auto* bad = GameObject::Create("broken")->AddComponent<Thrower>();
  // Added after the thrower, so its Update comes later in the same pass and would be lost if the
  // exception ended that pass.
  GameObject::Create("fine")->AddComponent<Recorder>();
  Take();
  LogCapture log;
  world.Frames(2, 0.01f);
  // Two frames, two calls: a component that throws is not switched off.
  EXPECT_EQ(bad->updates, 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"fine:Start", "fine:Update", "fine:LateUpdate", "fine:Update",
                                              "fine:LateUpdate"}));
  // The message names the hook and the object as well as the exception's text.
  EXPECT_TRUE(log.Contains("Exception in Update of broken: boom"));
}

}  // namespace
}  // namespace engine
