// Which copy of a mesh a renderer draws at a distance: coarser copies only
// beyond their own distance, and nothing only where the fog hides it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"

namespace {

MeshPtr Named(const char* name, bool empty = false) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  if (!empty) m->vertices = {Vector3(0), Vector3(1, 0, 0), Vector3(0, 0, 1)};
  return m;
}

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

TEST_F(MeshRendererDetail, EachCopyIsDrawnOnlyBeyondItsDistance) {
  r->detailLevels = std::make_shared<const DetailLevels>(DetailLevels{{Named("middle"), 40}, {Named("far"), 100}});
  r->lowDetailMesh = Named("low");
  r->lowDetailDistance = 300;
  const struct {
    float distance;
    const char* drawn;
  } cases[] = {{0, "near"},     {39.9f, "near"}, {40, "near"}, {40.1f, "middle"}, {100, "middle"},
               {100.1f, "far"}, {300, "far"},    {300.1f, "low"}, {5000, "low"}};
  for (const auto& c : cases) EXPECT_EQ(At(c.distance), c.drawn) << "at " << c.distance;
}

TEST_F(MeshRendererDetail, EmptyOrMissingCopiesArePassedOver) {
  r->detailLevels = std::make_shared<const DetailLevels>(DetailLevels{{Named("middle"), 40}, {Named("hollow", true), 100}, {nullptr, 200}});
  r->lowDetailMesh = Named("low", true);
  r->lowDetailDistance = 300;
  EXPECT_EQ(At(150), "middle");
  EXPECT_EQ(At(1000), "middle");
  // A low-detail distance of 0 is the fog's end.
  r->lowDetailMesh = Named("low");
  r->lowDetailDistance = 0;
  EXPECT_EQ(At(499), "middle");
  EXPECT_EQ(At(501), "low");
}

TEST_F(MeshRendererDetail, OnlyAMarkedRendererIsLeftOutBeyondTheFogsEnd) {
  EXPECT_EQ(At(10000), "near") << "what stands against the sky is drawn at any distance";
  r->hiddenInFog = true;
  EXPECT_EQ(At(500), "near");
  EXPECT_EQ(At(500.1f), "none");
  RenderSettings::fog = false;
  EXPECT_EQ(At(10000), "near") << "without fog nothing hides it";
}

}  // namespace
