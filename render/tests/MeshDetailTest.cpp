// Which copy of a mesh a renderer draws at a distance: coarser copies only
// beyond their own distance, and nothing only where the fog hides it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/Scene.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"

namespace {

// The name is what the tests compare, so a mesh needs only a few vertices to count as drawable;
// `empty` leaves it with none.
MeshPtr Named(const char* name, bool empty = false) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  if (!empty) m->vertices = {Vector3(0), Vector3(1, 0, 0), Vector3(0, 0, 1)};
  return m;
}

// The list is const once shared, so a test swaps in a new list instead of changing a level in
// place.
std::shared_ptr<const DetailLevels> Levels(DetailLevels levels) {
  return std::make_shared<const DetailLevels>(std::move(levels));
}

// The fog settings are shared by the whole program, so they are reset both before and after each
// test. The renderer starts with its near mesh and no coarser copies.
class MeshRendererDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogEndDistance = 500.0f;
    r = scene.CreateObject("Rim")->AddComponent<MeshRenderer>();
    r->mesh = Named("near");
  }
  void TearDown() override { RenderSettings::Reset(); }
  std::string At(float distance) const {
    const Mesh* m = r->MeshAt(distance);
    return m ? m->name : "none";
  }
  Scene scene;
  MeshRenderer* r = nullptr;
};

// A copy's distance is exclusive: at exactly 40 the nearer mesh is still drawn, and 40.1 is the
// first case to show the middle one.
TEST_F(MeshRendererDetail, EachCopyIsDrawnOnlyBeyondItsDistance) {
  r->detailLevels = Levels({{Named("middle"), 40}, {Named("far"), 100}, {Named("low"), 300}});
  const struct {
    float distance;
    const char* drawn;
  } cases[] = {{0, "near"},     {39.9f, "near"}, {40, "near"}, {40.1f, "middle"}, {100, "middle"},
               {100.1f, "far"}, {300, "far"},    {300.1f, "low"}, {5000, "low"}};
  for (const auto& c : cases) EXPECT_EQ(At(c.distance), c.drawn) << "at " << c.distance;
}

TEST_F(MeshRendererDetail, EmptyOrMissingCopiesArePassedOver) {
  r->detailLevels = Levels({{Named("middle"), 40}, {Named("hollow", true), 100}, {nullptr, 200}, {Named("low", true), 300}});
  // 150 is past the hollow copy's 100, but that copy has no vertices, so the choice falls back to
  // the one from 40.
  EXPECT_EQ(At(150), "middle");
  EXPECT_EQ(At(1000), "middle");
  // The same past the fog's end (500), with a copy drawn from there.
  r->detailLevels = Levels({{Named("middle"), 40}, {Named("hollow", true), 100}, {nullptr, 200}, {Named("low"), 0}});
  EXPECT_EQ(At(499), "middle");
  EXPECT_EQ(At(501), "low");
}

TEST_F(MeshRendererDetail, ACopyWithNoDistanceIsDrawnFromTheFogsEnd) {
  // The fog ends at 500. The last copy is the coarsest, even when an earlier
  // one's own distance lies past the fog's end.
  const auto levels = Levels({{Named("middle"), 40}, {Named("far"), 600}, {Named("fogged"), 0}});
  r->detailLevels = levels;
  const struct {
    float distance;
    const char* drawn;
  } cases[] = {{40.1f, "middle"}, {499, "middle"}, {500, "middle"}, {501, "fogged"}, {700, "fogged"}};
  // At 700 both the far copy's 600 and the fog's end at 500 are passed, and the later entry in the
  // list wins.
  for (const auto& c : cases) EXPECT_EQ(At(c.distance), c.drawn) << "at " << c.distance;
  r->detailLevels = Levels({{Named("middle"), 40}, {Named("fogged"), -1}});
  EXPECT_EQ(At(501), "fogged") << "a distance below 0 is the fog's end too";
  RenderSettings::fogEndDistance = 0;
  // Distance 0 is not beyond a fog end of 0, so the near mesh stays.
  EXPECT_EQ(At(0), "near");
  EXPECT_EQ(At(0.1f), "fogged") << "a fog that ends at once";
  RenderSettings::fog = false;
  // Back to the list whose far copy starts at 600, which is why 599 still gives the middle one.
  r->detailLevels = levels;
  EXPECT_EQ(At(599), "middle");
  EXPECT_EQ(At(10000), "far") << "without fog the copy from the fog's end is never drawn";
}

TEST_F(MeshRendererDetail, OnlyAMarkedRendererIsLeftOutBeyondTheFogsEnd) {
  EXPECT_EQ(At(10000), "near") << "what stands against the sky is drawn at any distance";
  r->hiddenInFog = true;
  // The fog's end is exclusive too: the mesh is drawn at 500 and gone just past it.
  EXPECT_EQ(At(500), "near");
  EXPECT_EQ(At(500.1f), "none");
  RenderSettings::fog = false;
  EXPECT_EQ(At(10000), "near") << "without fog nothing hides it";
}

}  // namespace
