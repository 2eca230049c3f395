/*
 * Checks the components that turn sprites, images and texts gray and back. Sprites get another
 * material, images share one material whose gray ratio changes, and texts have their colour
 * replaced. The group components collect their targets once, when the root becomes active, so
 * children, exclusions and shaders have to be set before that moment. This is why the fixture's
 * root starts inactive and each test activates it after the setup.
 */
#include <gtest/gtest.h>

#include "engine/render/color.h"
#include "engine/testing.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/sprite_gray.h"
#include "game/ui/sprite_gray_single.h"
#include "game/ui/text_gray.h"
#include "game/ui/ui_image_gray.h"
#include "game/ui/ui_image_gray_single.h"

using namespace engine;

namespace {

struct Gray : ::testing::Test {
  TestWorld world;
  GameObject* root = GameObject::Create("signItem", nullptr, false);

  template <class T>
  T* Child(const char* name) {
    return GameObject::Create(name, root->transform())->AddComponent<T>();
  }
  // A renderer without a material counts as ratio 0, so sprites that were never touched can be
  // checked in the same way as restored ones.
  static float RatioOf(const SpriteRenderer* r) { return r->material ? r->material->grayRatio() : 0; }
  static float RatioOf(const Image* i) { return i->grayRatio(); }
};

}  // namespace

TEST_F(Gray, SpriteGroupSwapsMaterialsExceptExcluded) {
  auto* own = root->AddComponent<SpriteRenderer>();
  auto* a = Child<SpriteRenderer>("a");
  auto* kept = Child<SpriteRenderer>("kept");
  auto* g = root->AddComponent<SpriteGray>();
  g->exitGrayArr = {kept};
  root->SetActive(true);
  // The list holds the root's own renderer first, then the child, and leaves out the excluded one.
  EXPECT_EQ(g->containerGrayArr, (std::vector<SpriteRenderer*>{own, a}));

  g->SetGrayState(false);  // never grayed: nothing happens, no material is made
  EXPECT_FALSE(g->normalMaterial);
  EXPECT_FALSE(a->material);

  g->SetGrayState(true);
  g->SetGrayState(true);  // twice stays gray; there is no counter
  EXPECT_EQ(RatioOf(own), 1);
  EXPECT_EQ(RatioOf(a), 1);
  EXPECT_EQ(RatioOf(kept), 0);
  EXPECT_EQ(a->material, g->grayMaterial);
  EXPECT_EQ(g->spRender, own);

  auto* late = Child<SpriteRenderer>("late");  // added after creation: never grayed
  g->SetGrayState(false);
  EXPECT_EQ(RatioOf(a), 0);
  // Going back to normal gives the sprite a material with the default shader; it does not return
  // to having none.
  EXPECT_EQ(a->material->shader()->name(), "Sprites/Default");
  g->SetGrayState(true);
  EXPECT_FALSE(late->material);
}

TEST_F(Gray, SingleSpriteGraysEveryCall) {
  auto* r = root->AddComponent<SpriteRenderer>();
  auto* g = root->AddComponent<SpriteGraySingle>();
  root->SetActive(true);
  // Unlike the group, the single version acts even when it was never gray: this first call already
  // makes the normal material.
  g->SetGrayState(false);
  EXPECT_TRUE(g->normalMaterial);
  EXPECT_EQ(RatioOf(r), 0);
  g->SetGrayState(true);
  EXPECT_EQ(RatioOf(r), 1);
}

TEST_F(Gray, ImagesShareOneMaterialAndChangeTogether) {
  auto* bg = root->AddComponent<Image>();
  auto* icon = Child<Image>("icon");
  auto* tag = Child<Image>("tag");
  auto* g = root->AddComponent<UIImageGray>();
  g->shaderGray = Shader::Find("Custom/UIGray");
  g->exitGrayArr = {tag};
  root->SetActive(true);
  // Both images hold the same material object, so one change of the ratio shows on both. The
  // excluded image keeps no material and is not affected.
  EXPECT_EQ(bg->material, g->mat);
  EXPECT_EQ(icon->material, g->mat);
  EXPECT_FALSE(tag->material);
  EXPECT_EQ(RatioOf(icon), 0);
  g->SetIsGray(true);
  EXPECT_EQ(RatioOf(bg), 1);
  EXPECT_EQ(RatioOf(icon), 1);
  EXPECT_EQ(RatioOf(tag), 0);

  // This object is added after the group has collected its images, and it starts inactive so that
  // its shader is set before it wakes.
  auto* singleGo = GameObject::Create("single", root->transform(), false);
  auto* single = singleGo->AddComponent<Image>();
  auto* s = singleGo->AddComponent<UIImageGraySingle>();
  s->shaderGray = Shader::Find("Custom/UIGray");
  singleGo->SetActive(true);
  EXPECT_EQ(single->material, s->mat);  // its own material, made when it came up
  s->SetIsGray(true);
  EXPECT_EQ(RatioOf(single), 1);
}

TEST_F(Gray, TextsGoGrayAndBackToTheirColourAtCreation) {
  auto* title = Child<Text>("title");
  auto* price = Child<Text>("price");
  title->color = ColorFromBytes(0x4e, 0x34, 0x2e);
  price->color = ColorFromBytes(0x43, 0xa0, 0x47);
  auto* g = root->AddComponent<TextGray>();
  g->exitGrayArr = {price};
  root->SetActive(true);
  g->SetIsGray(true);
  EXPECT_EQ(title->color.ToColor32(), Color32(171, 171, 171, 255));
  EXPECT_EQ(price->color.ToColor32(), Color32(0x43, 0xa0, 0x47, 255));
  title->color = ColorFromBytes(255, 0, 0);  // recoloured meanwhile
  g->SetIsGray(false);
  // The colour restored is the one the text had when the root was activated, so the red set while
  // it was gray is lost.
  EXPECT_EQ(title->color.ToColor32(), Color32(0x4e, 0x34, 0x2e, 255));
}

TEST_F(Gray, OnlyTheFirstTenExclusionsCount) {
  auto* g = root->AddComponent<TextGray>();
  std::vector<Text*> texts;
  for (int i = 0; i < 11; ++i) texts.push_back(Child<Text>("t"));
  g->exitGrayArr = texts;
  root->SetActive(true);
  // All eleven texts are listed as exclusions, but those at index 0 to 9 are honoured and the one
  // at index 10 is still collected for graying.
  EXPECT_EQ(g->txtGrayArr, (std::vector<Text*>{texts[10]}));
}

TEST_F(Gray, TargetsInactiveAtCreationAreLeftAlone) {
  auto* shown = Child<Image>("bg");
  auto* tag = Child<Image>("takenTag");  // shown only once the day is taken
  // This has to come before the root is activated, since the state at that moment decides whether
  // the image is collected. Showing it later would not add it.
  tag->gameObject()->SetActive(false);
  auto* g = root->AddComponent<UIImageGray>();
  g->shaderGray = Shader::Find("Custom/UIGray");
  root->SetActive(true);
  EXPECT_EQ(shown->material, g->mat);
  EXPECT_FALSE(tag->material);
}
