// Materials, renderer-owned copies and run-time textures.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"

namespace {

// A kind decides which property names exist at the start, but does not limit them: _MidColor is
// absent from a fresh LitOpaque material and present once set.
TEST(Material, KindsStartWithTheirPropertiesAndKeepOthersAsData) {
  const Material lit(ShaderKind::LitOpaque);
  EXPECT_TRUE(lit.HasProperty("_Color"));
  EXPECT_TRUE(lit.HasProperty("_Texture"));
  EXPECT_FALSE(lit.HasProperty("_MidColor"));
  const Material sky(ShaderKind::SkyGradient);
  for (const char* p : {"_BgColor1", "_BgColor2", "_BgColor3", "_BgColorPosition"}) EXPECT_TRUE(sky.HasProperty(p)) << p;
  EXPECT_FALSE(sky.HasProperty("_Color"));

  Material m(ShaderKind::LitOpaque);
  m.SetColor("_MidColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_TRUE(m.HasProperty("_MidColor"));
  EXPECT_EQ(m.GetColor("_MidColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  // Missing names read as zero.
  EXPECT_EQ(m.GetColor("_Nope"), Color(0, 0, 0, 0));
  EXPECT_EQ(m.GetFloat("_Nope"), 0.0f);
  EXPECT_EQ(m.GetTexture("_Nope"), nullptr);
}

// Copying overwrites the shader kind and the values the source has, but merges rather than
// replaces: _OnlyHere, unknown to the source, keeps its 7. The texture is shared by pointer, not
// duplicated.
TEST(Material, CopyPropertiesTakesEveryValueAndKind) {
  Material pristine(ShaderKind::UnlitTransparent);
  pristine.SetColor("_Color", Color(1, 0, 0, 0.5f));
  pristine.SetVector("_Offset", Vector4(1, 2, 3, 4));
  auto tex = std::make_shared<Texture>(2, 2);
  pristine.SetTexture("_Texture", tex);
  Material edited(ShaderKind::LitOpaque);
  edited.SetColor("_Color", Color(0, 1, 0));
  edited.SetFloat("_OnlyHere", 7);
  edited.CopyPropertiesFromMaterial(pristine);
  EXPECT_EQ(edited.shader(), ShaderKind::UnlitTransparent);
  EXPECT_EQ(edited.color(), Color(1, 0, 0, 0.5f));
  EXPECT_EQ(edited.GetVector("_Offset"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(edited.GetTexture("_Texture"), tex);
  EXPECT_EQ(edited.GetFloat("_OnlyHere"), 7.0f);
}

class MeshRendererMaterials : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  Scene scene;
};

// Follows one shared material through two renderers. Calling material() gives the renderer its own
// copy on first use and returns that same copy afterwards, so edits through it must not reach the
// other renderer.
TEST_F(MeshRendererMaterials, OwnCopyIsIndependentOfTheSharedOne) {
  auto shared = MakeMaterial(ShaderKind::LitOpaque, Color(0.2f, 0.4f, 0.6f), "Rim");
  MeshRenderer* a = scene.CreateObject("A")->AddComponent<MeshRenderer>();
  MeshRenderer* b = scene.CreateObject("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  MaterialPtr own = a->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own) << "a second call returns the same copy";
  EXPECT_TRUE(a->ownsMaterial(0));
  EXPECT_EQ(own->color(), Color(0.2f, 0.4f, 0.6f));

  own->SetColor(Color(1, 1, 1, 0));
  EXPECT_EQ(shared->color(), Color(0.2f, 0.4f, 0.6f)) << "the shared material is untouched";
  EXPECT_EQ(b->sharedMaterial(), shared);
  // Independence is checked in both directions: the copy was edited first, now the shared one is.
  shared->SetColor(Color(0, 0, 0));
  EXPECT_EQ(own->color(), Color(1, 1, 1, 0)) << "nor does the copy follow the shared one";

  // Assigning a material drops the copy; the next material() copies the new one.
  auto other = MakeMaterial(ShaderKind::LitOpaque, Color(0, 1, 0));
  a->SetMaterial(other);
  EXPECT_EQ(a->sharedMaterial(), other);
  // Ownership has to be checked before the next material() call, because that call makes a new
  // copy and would turn the answer to true.
  EXPECT_FALSE(a->ownsMaterial(0));
  EXPECT_NE(a->material(), other);
  EXPECT_EQ(a->material()->color(), Color(0, 1, 0));
}

// One call to materials() must copy both slots and keep their order and kinds. Setting a texture
// on the second copy then shows that its property storage is separate from m1 too.
TEST_F(MeshRendererMaterials, MaterialsCopiesEverySlot) {
  MeshRenderer* r = scene.CreateObject("Hole")->AddComponent<MeshRenderer>();
  auto m0 = MakeMaterial(ShaderKind::LitOpaque), m1 = MakeMaterial(ShaderKind::UnlitTransparent);
  r->SetSharedMaterials({m0, m1});
  const auto& own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[0], m0);
  EXPECT_NE(own[1], m1);
  EXPECT_EQ(own[1]->shader(), ShaderKind::UnlitTransparent);
  auto tex = std::make_shared<Texture>(4, 4);
  own[1]->SetTexture("_Texture", tex);
  EXPECT_EQ(m1->GetTexture("_Texture"), nullptr);
  // No material: no copy, no crash.
  MeshRenderer* bare = scene.CreateObject("Bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->material(), nullptr);
}

TEST(Texture, PixelsRoundTripAndWrongCountsAreRefused) {
  Texture t(3, 2, Color(0, 0, 0, 1));
  const uint64_t v = t.version();
  // 0.5 is stored as byte 128 and reads back as about 0.502, so the check allows one step of
  // 1/255.
  t.SetPixel(2, 1, Color(1, 0.5f, 0, 1));
  EXPECT_NEAR(t.GetPixel(2, 1).g, 0.5f, 1.0f / 255.0f);
  // On a 3 x 2 texture (9, 9) clamps to the last texel, (2, 1), which was just written.
  EXPECT_EQ(t.GetPixel(9, 9), t.GetPixel(2, 1)) << "reads clamp into the texture";
  t.SetPixel(-1, 0, Color::White());  // outside: ignored
  // The texture has 6 texels, so 5 colours are refused and 6 accepted. The black texel at (0, 0)
  // shows that neither the refused call nor the write at x = -1 changed it.
  EXPECT_FALSE(t.SetPixels(std::vector<Color>(5, Color::White())));
  EXPECT_EQ(t.GetPixel(0, 0), Color(0, 0, 0, 1));
  EXPECT_TRUE(t.SetPixels(std::vector<Color>(6, Color::White())));
  t.Apply();
  // Only Apply() raises the version; the pixel writes before it leave it alone.
  EXPECT_GT(t.version(), v);
}

}  // namespace
