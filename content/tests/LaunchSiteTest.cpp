// The launch site of the real game scene: the start platform and the ramp's
// deck meet without a seam.
#include <algorithm>

#include "game/tests/GameFlowFixture.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

namespace {

using LaunchSite = GameFlowFixture;

// The deck starts inside the platform's footprint and slopes down under it.
// Level with the platform's top, its first edge showed through as a 1 px
// light line across the platform on tablets and tall phones.
TEST_F(LaunchSite, TheDecksFirstEdgeLiesUnderThePlatformsTop) {
  Load();
  const GameObject* platform = scene->Find("Start Platform");
  const GameObject* ramp = scene->Find("Launch Ramp");
  ASSERT_TRUE(platform && ramp);
  const Mesh& top = *platform->GetComponent<MeshRenderer>()->mesh;
  const Mesh& deck = *ramp->GetComponent<MeshRenderer>()->mesh;
  float topY = -1e9f, nearZ = 1e9f, farZ = -1e9f;
  for (const Vector3& v : top.vertices) {
    const Vector3 w = platform->transform.TransformPoint(v);
    topY = std::max(topY, w.y);
    nearZ = std::min(nearZ, w.z);
    farZ = std::max(farZ, w.z);
  }
  // The deck's first quad: its corners 0 and 3 are the first edge.
  ASSERT_GE(deck.vertices.size(), 4u);
  for (int corner : {0, 3}) {
    SCOPED_TRACE(corner);
    const Vector3 edge = ramp->transform.TransformPoint(deck.vertices[corner]);
    EXPECT_GT(edge.z, nearZ) << "the platform covers the deck's start";
    EXPECT_LT(edge.z, farZ);
    EXPECT_LT(edge.y, topY - 0.02f) << "clearly under the top, never level with it";
  }
}

}  // namespace
