// The animation runtime against the shipped bird and farmer, and small skeletons written here for
// what those do not use (attachment switches, colours, layers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/testing.h"

using namespace engine;

namespace {

// One bone "arm" turning 0 -> 90 -> 0 over 1 s, a slot that switches picture at 0.5 s and fades.
const char* kTestSkeleton = R"({
  "name": "probe",
  "atlas": "farm",
  "armatures": [{
    "name": "Armature",
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100, "y": 0, "rotation": 10}],
    "slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
    "skins": [{"name": "default", "slots": {"hand": {"open": {"sprite": "bird_head"}, "shut": {"sprite": "pest_head"}}}}],
    "animations": [
      {"name": "swing", "duration": 1, "playTimes": 2,
       "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}],
                         "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 50}]}},
       "slots": {"hand": {"attachment": [{"time": 0.5, "name": "shut"}],
                          "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0, 0, 0]}]}},
       "events": [{"time": 0.25, "name": "tick"}]},
      {"name": "hold", "duration": 1, "playTimes": 0,
       "bones": {"arm": {"rotate": [{"time": 0, "angle": -40}]}},
       "slots": {"hand": {"attachment": [{"time": 0, "name": null}]}}},
      {"name": "still", "duration": 1, "playTimes": 0}
    ]
  }]
})";

struct ArmatureTest : ::testing::Test {
  TestWorld world;
  // Events in the order they were sent, as "type:name" strings written by Listen.
  std::vector<std::string> heard;

  void SetUp() override { SkeletonFactory::Clear(); }
  void TearDown() override { SkeletonFactory::Clear(); }

  // The object's name ends up in the armature's log lines, so the default "figure" is what the
  // test of an unknown animation looks for.
  Armature* Build(const std::string& data, const char* name = "figure") {
    return SkeletonFactory::BuildArmature("Armature", data, GameObject::Create(name));
  }
  Armature* Bird() {
    EXPECT_TRUE(SkeletonFactory::LoadSkeletonData("skel/bird_ske", "", 0.01f));
    return Build("bird");
  }
  Armature* Probe() {
    EXPECT_TRUE(SkeletonFactory::ParseSkeletonData(kTestSkeleton, "probe", "", 1));
    return Build("probe");
  }
  // Frame events carry a name of their own and are noted by it, as in "frameEvent:tick"; the
  // others have an empty name and are noted by their animation, as in "start:fly".
  void Listen(Armature* arm) {
    for (const char* type : {ArmatureEvent::START, ArmatureEvent::LOOP_COMPLETE, ArmatureEvent::COMPLETE,
                             ArmatureEvent::FRAME_EVENT})
      arm->AddEventListener(type, [this](const ArmatureEvent& e) {
        heard.push_back(e.type + ":" + (e.name.empty() ? e.animationState->name() : e.name));
      });
  }
};

TEST_F(ArmatureTest, FlyTurnsTheWingAlongItsKeys) {
  Armature* bird = Bird();
  ASSERT_TRUE(bird);
  bird->animation().Play("fly");
  Bone* wing = bird->GetBone("wing");
  ASSERT_TRUE(wing);
  // Setup turn 4 degrees; the keys add -16 at 0 s, 38 at 0.2 s, in-out sine between.
  world.Frame(0.1f);
  // Rotation keys are offsets on top of the setup turn. 0.1 s is halfway between the keys, where
  // in-out sine gives 0.5: -16 + 0.5 * 54 = 11.
  EXPECT_NEAR(wing->local.rotation, 4 + 11, 1e-3);
  world.Frame(0.1f);
  EXPECT_NEAR(wing->local.rotation, 4 + 38, 1e-3);
  // The body bobs: translate keys in pixels, loaded at 0.01 to the unit.
  EXPECT_NEAR(bird->GetBone("body")->local.y, -0.08f + 0.04f, 1e-5);
  EXPECT_EQ(bird->animation().lastAnimationName(), "fly");
  EXPECT_TRUE(bird->animation().isPlaying());
}

TEST_F(ArmatureTest, CountedPlaySendsLoopCompletesThenCompleteAndHoldsTheLastPose) {
  Armature* bird = Bird();
  ASSERT_TRUE(bird);
  Listen(bird);
  AnimationState* state = bird->animation().Play("fly", 3);  // 0.4 s a loop
  ASSERT_TRUE(state);
  world.Frames(3, 0.125f);
  EXPECT_EQ(heard, (std::vector<std::string>{"start:fly", "frameEvent:flap"}));
  world.Frame(0.125f);  // 0.5 s
  EXPECT_EQ(heard.back(), "loopComplete:fly");
  world.Frames(6, 0.125f);  // 1.25 s: past the third loop's end
  std::vector<std::string> kinds;
  for (const auto& h : heard)
    if (h.rfind("frameEvent", 0) != 0) kinds.push_back(h);
  // The end of the last loop sends complete in place of loopComplete, so three loops give two of
  // one and one of the other.
  EXPECT_EQ(kinds, (std::vector<std::string>{"start:fly", "loopComplete:fly", "loopComplete:fly", "complete:fly"}));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "frameEvent:flap"), 3);
  EXPECT_TRUE(state->isCompleted());
  EXPECT_EQ(state->currentPlayTimes(), 3);
  EXPECT_NEAR(bird->GetBone("wing")->local.rotation, 4 - 16, 1e-3);  // held at the end
  heard.clear();
  // Another half second of frames must send nothing: a finished state stays in place to hold its
  // pose but has no more events.
  world.Frames(4, 0.125f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ArmatureTest, DefaultRepeatCountComesFromTheAnimation) {
  Armature* bird = Bird();
  ASSERT_TRUE(bird);
  Listen(bird);
  // "fly" loops forever by its data: every loop sends loopComplete and none sends complete.
  AnimationState* fly = bird->animation().Play("fly");
  // Without a count, Play takes playTimes from the animation's data, where 0 means endless.
  EXPECT_EQ(fly->playTimes(), 0);
  world.Frames(20, 0.125f);  // 2.5 s = 6 loops and a bit
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "loopComplete:fly"), 6);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete:fly"), 0);
  EXPECT_FALSE(fly->isCompleted());
}

TEST_F(ArmatureTest, SkinSwapPutsTheOtherOutfitsSprites) {
  for (int n : {1, 3}) {
    ASSERT_TRUE(SkeletonFactory::LoadSkeletonData("DGSkin/boy" + std::to_string(n) + "_ske", "", 0.01f));
    ASSERT_TRUE(SkeletonFactory::LoadTextureAtlasData("DGSkin/boy" + std::to_string(n) + "_tex", "", 1));
  }
  Armature* boy = Build("boy1");
  ASSERT_TRUE(boy);
  Slot* torso = boy->GetSlot("torso");
  ASSERT_TRUE(torso && torso->attachment());
  EXPECT_EQ(torso->attachment()->sprite, "boy1_torso");
  // Nothing here has called Play: building the armature starts the default animation by itself.
  EXPECT_EQ(boy->animation().lastAnimationName(), "idle");  // the default animation

  ArmatureData* boy3 = SkeletonFactory::GetArmatureData("Armature", "boy3");
  ASSERT_TRUE(boy3);
  // The skin comes from another figure's data. It fits because the two share slot names, and the
  // loop below checks that each slot now shows the picture of the same name from boy3.
  ASSERT_TRUE(SkeletonFactory::ReplaceSkin(boy, boy3->defaultSkin()));
  world.Frame();
  for (const Slot& s : boy->slots()) {
    ASSERT_TRUE(s.attachment()) << s.name();
    EXPECT_EQ(s.attachment()->sprite, "boy3_" + s.name());
    Sprite* sprite = Armature::SpriteOf(*s.attachment());
    ASSERT_TRUE(sprite) << s.name();
    EXPECT_EQ(sprite->atlas()->name(), "boy3");
  }
  // The skin's data stays with the armature when the factory forgets it.
  SkeletonFactory::Clear();
  world.Frame();
  EXPECT_EQ(boy->GetSlot("hat")->attachment()->sprite, "boy3_hat");
}

TEST_F(ArmatureTest, ReplaceSkinOverrideAndExclude) {
  Armature* arm = Probe();
  ASSERT_TRUE(arm);
  SkinData other;
  other.name = "other";
  EXPECT_TRUE(SkeletonFactory::ReplaceSkin(arm, &other, false, {}));
  EXPECT_TRUE(arm->GetSlot("hand")->attachment());  // slots the skin leaves out keep theirs
  // The skin has no slots at all. With override on, slots that a skin leaves out are emptied,
  // except those in the exclude list.
  EXPECT_TRUE(SkeletonFactory::ReplaceSkin(arm, &other, true, {"hand"}));
  EXPECT_TRUE(arm->GetSlot("hand")->attachment());  // excluded
  // ChangeSkin behaves as override with nothing excluded, so "hand" loses its attachment.
  EXPECT_TRUE(SkeletonFactory::ChangeSkin(arm, &other));
  EXPECT_FALSE(arm->GetSlot("hand")->attachment());
  EXPECT_FALSE(SkeletonFactory::ReplaceSkin(arm, nullptr));
  EXPECT_FALSE(SkeletonFactory::ReplaceSkin(nullptr, &other));
}

TEST_F(ArmatureTest, SlotTimelinesSwitchAttachmentsAndFadeColour) {
  Armature* arm = Probe();
  ASSERT_TRUE(arm);
  arm->animation().Play("swing");
  Slot* hand = arm->GetSlot("hand");
  arm->AdvanceTime(0.25f);
  EXPECT_EQ(hand->attachmentName, "open");  // before the first key: the setup attachment
  // Colour keys blend in a straight line: a quarter of the way from alpha 1 to 0 is 0.75.
  EXPECT_NEAR(hand->color.a, 0.75f, 1e-5);
  EXPECT_NEAR(arm->GetBone("arm")->local.rotation, 10 + 45, 1e-4);
  arm->AdvanceTime(0.25f);
  // Attachment keys switch in a step, and a time exactly on the key already counts as having
  // reached it.
  EXPECT_EQ(hand->attachmentName, "shut");
  EXPECT_EQ(hand->attachment()->sprite, "pest_head");
  EXPECT_NEAR(hand->color.g, 0.5f, 1e-5);
  // A new play without slot keys brings the setup back; a null key hides the slot.
  arm->animation().Play("still");
  arm->AdvanceTime(0.1f);
  EXPECT_EQ(hand->attachmentName, "open");
  EXPECT_FLOAT_EQ(hand->color.a, 1);
  arm->animation().Play("hold");
  arm->AdvanceTime(0.1f);
  EXPECT_EQ(hand->attachmentName, "");
  EXPECT_FALSE(hand->attachment());
}

TEST_F(ArmatureTest, FadeInBlendsTheLayerThenDropsTheOldState) {
  Armature* arm = Probe();
  ASSERT_TRUE(arm);
  ArmatureAnimation& anim = arm->animation();
  anim.Play("still");
  arm->AdvanceTime(0.1f);
  anim.FadeIn("hold", 0.2f, -1, 0);  // hold turns the arm by -40
  arm->AdvanceTime(0.1f);
  // The new state's weight is 0.1 / 0.2 = 0.5, so half of its -40 is added to the setup turn of
  // 10.
  EXPECT_NEAR(arm->GetBone("arm")->local.rotation, 10 - 20, 1e-4);  // halfway in
  // Both states must stay alive during the fade; the old one is dropped once the new one has full
  // weight.
  ASSERT_EQ(anim.states().size(), 2u);
  arm->AdvanceTime(0.1f);
  EXPECT_NEAR(arm->GetBone("arm")->local.rotation, 10 - 40, 1e-4);
  EXPECT_EQ(anim.states().size(), 1u);
  EXPECT_EQ(anim.lastAnimationName(), "hold");
  // A higher layer draws over the lower one; fading it out gives the lower one back.
  anim.FadeIn("swing", 0, 1, 1);
  arm->AdvanceTime(0.5f);
  // Layer 1 at full weight replaces what layer 0 gives and does not add to it: the result is 100,
  // not 10 - 40 + 90 = 60.
  EXPECT_NEAR(arm->GetBone("arm")->local.rotation, 10 + 90, 1e-4);
  ASSERT_EQ(anim.states().size(), 2u);  // other layers are not faded out
  anim.GetState("swing")->FadeOut(0);
  arm->AdvanceTime(0.01f);
  // Layer 0 has kept its state all along, so "hold" comes back at full strength without being
  // played again.
  EXPECT_NEAR(arm->GetBone("arm")->local.rotation, 10 - 40, 1e-4);
}

TEST_F(ArmatureTest, ListenersPlayFromACompletionAndRemoveThemselves) {
  Armature* arm = Probe();
  ASSERT_TRUE(arm);
  Listen(arm);
  // The id is declared first because the lambda captures it by reference and AddEventListener
  // gives the value on return; the listener runs later, when the id is set.
  Armature::ListenerId id = 0;
  id = arm->AddEventListener(ArmatureEvent::COMPLETE, [&](const ArmatureEvent& e) {
    EXPECT_TRUE(e.animationState->isCompleted());
    EXPECT_EQ(e.armature, arm);
    // The listener removes itself and starts another animation while the armature is still sending
    // events, so sending must cope with both the listeners and the states changing under it.
    arm->RemoveEventListener(ArmatureEvent::COMPLETE, id);
    arm->animation().Play("hold");
  });
  arm->animation().Play("swing", 1);
  arm->AdvanceTime(1.5f);
  // "start:hold" is missing here although Play has already run: a state started from a listener
  // sends its start on the next advance, not within the current one.
  EXPECT_EQ(heard, (std::vector<std::string>{"start:swing", "frameEvent:tick", "complete:swing"}));
  EXPECT_EQ(arm->animation().lastAnimationName(), "hold");
  EXPECT_FALSE(arm->HasEventListener("nothing"));
  arm->AdvanceTime(0.1f);
  EXPECT_EQ(heard.back(), "start:hold");
}

TEST_F(ArmatureTest, TimeScaleAndAFrameLongerThanSeveralLoops) {
  Armature* arm = Probe();
  ASSERT_TRUE(arm);
  Listen(arm);
  arm->animation().timeScale = 2;
  AnimationState* swing = arm->animation().Play("swing");  // two loops of 1 s by its data
  // Twice 0.125 s lands exactly on the tick's time of 0.25 s. The list below has one tick for that
  // loop, so the next step neither loses nor repeats it.
  arm->AdvanceTime(0.125f);
  EXPECT_FLOAT_EQ(swing->currentTime(), 0.25f);
  // Worth 10 s of animation, far past the two loops; counted play ends at the second and the rest
  // is dropped.
  arm->AdvanceTime(5);
  // In time order: each loop's events, then its end.
  EXPECT_EQ(heard, (std::vector<std::string>{"start:swing", "frameEvent:tick", "loopComplete:swing",
                                             "frameEvent:tick", "complete:swing"}));
}

TEST_F(ArmatureTest, CopyKeepsThePoseAndStateButNotTheListeners) {
  Armature* bird = Bird();
  ASSERT_TRUE(bird);
  Listen(bird);
  bird->animation().Play("fly", 2);
  world.Frame(0.1f);
  GameObject* copy = Instantiate(bird->gameObject());
  auto* twin = copy->GetComponent<Armature>();
  ASSERT_TRUE(twin);
  EXPECT_FALSE(twin->HasEventListener(ArmatureEvent::COMPLETE));
  EXPECT_FLOAT_EQ(twin->GetBone("wing")->local.rotation, bird->GetBone("wing")->local.rotation);
  // The twin plays another animation to show that the states are not shared; the bird must go on
  // with "fly".
  twin->animation().Play("idle");
  EXPECT_EQ(bird->animation().lastAnimationName(), "fly");
  heard.clear();
  // Together with the first 0.1 s this makes 0.9 s, past the end of two 0.4 s loops.
  world.Frames(8, 0.1f);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete:fly"), 1);  // only the original's
}

TEST_F(ArmatureTest, UnknownAnimationIsLoggedAndPlaysNothing) {
  Armature* bird = Bird();
  ASSERT_TRUE(bird);
  LogCapture log;
  EXPECT_EQ(bird->animation().Play("dance"), nullptr);
  EXPECT_TRUE(log.Contains("Armature figure: no animation \"dance\""));
  EXPECT_EQ(bird->animation().lastAnimationName(), "fly");  // the default animation goes on
}

}  // namespace
