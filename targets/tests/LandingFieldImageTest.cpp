// The landing field's fixed pieces (ground, skirt, pits, bowls) are drawn as
// one mesh: what it shows from above must be where the colliders are, in the
// colours the pieces had, and the pieces themselves must not draw again.
#include <optional>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/Tuning.h"
#include "physics/RaycastHit.h"
#include "targets/HoleNumber.h"
#include "targets/LandingFieldLayout.h"
#include "targets/tests/TargetsFixture.h"

namespace {

struct Surface {
  float y;
  Color color;
};

// The highest face of `m` (placed by `toWorld`) over the point (x, z), seen from above.
std::optional<Surface> TopSurface(const Mesh& m, const Matrix4& toWorld, float x, float z) {
  std::optional<Surface> best;
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = Vector3(toWorld * Vector4(m.vertices[m.triangles[t + k]], 1));
    const float area = (p[1].x - p[0].x) * (p[2].z - p[0].z) - (p[2].x - p[0].x) * (p[1].z - p[0].z);
    if (std::abs(area) < 1e-6f) continue;  // a wall, seen edge on
    const float w1 = ((x - p[0].x) * (p[2].z - p[0].z) - (p[2].x - p[0].x) * (z - p[0].z)) / area;
    const float w2 = ((p[1].x - p[0].x) * (z - p[0].z) - (x - p[0].x) * (p[1].z - p[0].z)) / area;
    if (w1 < 0 || w2 < 0 || w1 + w2 > 1) continue;
    const float y = p[0].y + w1 * (p[1].y - p[0].y) + w2 * (p[2].y - p[0].y);
    if (!best || y > best->y) best = Surface{y, m.colors[m.triangles[t]]};
  }
  return best;
}

bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

}  // namespace

TEST(LandingField, FixedPiecesDrawAsOneMeshWhereTheirCollidersAre) {
  TargetsWorld w;
  GameSceneContext ctx(w.scene);
  {
    Scene::CreationScope scope(w.scene);
    w.MakeCore(Vector3(0, 50, 0));
    w.rb->useGravity = false;
    BuildLandingField(ctx);
  }
  w.Frames(2);  // the holes take their entries' size
  const Tuning& tuning = Tuning::Get();
  const LandingFieldLayout f = LandingFieldLayout::Compute(tuning);
  const Color ground = tuning.Color("targets.colors.ground", Color(0.55f, 0.80f, 0.42f));
  const Color pit = tuning.Color("targets.colors.pit", Color(0.10f, 0.11f, 0.16f));

  std::vector<MeshRenderer*> renderers;
  ctx.landingField->GetComponentsInChildren(renderers);
  MeshRenderer* fixed = nullptr;
  for (MeshRenderer* r : renderers) {
    if (r->gameObject()->name == "Landing Fixed Ground") fixed = r;
    // The ground bands keep their colliders and leave the drawing to the fixed mesh.
    EXPECT_NE(r->gameObject()->tag, "Plane") << r->gameObject()->name << " draws itself";
  }
  ASSERT_TRUE(fixed && fixed->mesh);
  const Mesh& m = *fixed->mesh;
  ASSERT_EQ(m.colors.size(), m.vertices.size());
  const Matrix4 toWorld = fixed->transform()->localToWorldMatrix();

  const uint32_t solid = PhysicsLayers::Bit(PhysicsLayers::Ground) | PhysicsLayers::Bit(PhysicsLayers::Hole);
  const float inside = 0.95f * f.holeRadius * f.holeScale;  // in the pit only at the entries' size
  for (size_t i = 0; i < ctx.landingHoles.size(); ++i) {
    HoleNumber* h = ctx.landingHoles[i];
    SCOPED_TRACE("hole " + std::to_string(i));
    const Vector3 c = h->transform()->position();
    for (const Vector3& at : {c, c + Vector3(inside, 0, 0), c + Vector3(0, 0, -inside)}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), 40, solid, hit, false));
      const auto seen = TopSurface(m, toWorld, at.x, at.z);
      ASSERT_TRUE(seen) << "the pit floor is not drawn";
      EXPECT_NEAR(seen->y, hit.point.y, 0.02f);
      EXPECT_TRUE(Near(seen->color, pit));
    }
    // Beside the opening, the ground in its own colour at the ground's height.
    const Vector3 beside = c + Vector3((c.x > 0 ? -1.0f : 1.0f) * (f.openingRadius + 2.0f), 0, 0);  // towards the middle
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(beside + Vector3(0, 10, 0), Vector3(0, -1, 0), 40, solid, hit, false));
    const auto seen = TopSurface(m, toWorld, beside.x, beside.z);
    ASSERT_TRUE(seen);
    EXPECT_NEAR(seen->y, hit.point.y, 0.02f);
    EXPECT_TRUE(Near(seen->color, ground));
    // The rim still follows the hole's active entry on a renderer of its own.
    ASSERT_FALSE(h->meshRenderers.empty());
    EXPECT_EQ(h->meshRenderers[0]->sharedMaterial(), h->numbers[h->idLoad].material);
  }
  // The bowls of the bull's-eye (scaled with its rings) and of the disc are fixed too.
  for (Vector2 p : {f.bullseyeCenter + Vector2(f.bullseyeRadius + 0.15f, 0), f.discCenter + Vector2(0, f.discRadius + 0.15f)}) {
    const Vector3 at = ctx.landingField->transform.position() + Vector3(p.x, 0, p.y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), 40, solid, hit, false));
    const auto seen = TopSurface(m, toWorld, at.x, at.z);
    ASSERT_TRUE(seen) << "bowl floor at " << p.x << ", " << p.y;
    EXPECT_NEAR(seen->y, hit.point.y, 0.02f);
    EXPECT_TRUE(Near(seen->color, pit));
  }
}
