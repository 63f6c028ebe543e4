/*
 * Checks that a path measures position by fraction of its length, from 0 to 1, and that a
 * projector uses such a fraction to carry a target along it. The path tests compare Evaluate,
 * Travel, CalculateLength and Project with each other and with values worked out by hand, on
 * straight, curved, moved and degenerate paths. The projector tests then set a distance, directly
 * or with frames run in between, and look at where the target ends up. Objects belong to the Scene
 * of each test, so the raw pointers to paths, projectors and targets are good only while that
 * scene lives and the object has not been destroyed.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "engine/SplinePath.h"
#include "engine/SplineProjector.h"

namespace {

// The tolerance is absolute and applies to each axis on its own, so a failure shows which axis is
// off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A path object with the given control points.
SplinePath* MakePath(Scene& scene, std::vector<Vector3> points) {
  // The scene owns the object and its component; the caller gets a plain pointer and must keep the
  // scene alive.
  SplinePath* p = scene.CreateObject("path")->AddComponent<SplinePath>();
  p->SetPoints(std::move(points));
  return p;
}

TEST(SplinePath, StraightPathIsUniformInLength) {
  Scene scene;
  // Uneven point spacing must not bend the fractions: 0.5 is still the middle.
  SplinePath* path = MakePath(scene, {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
  EXPECT_NEAR(path->CalculateLength(), 10, 1e-3f);
  // Fractions 0.2 to 0.7 are half of 10 units. The order of the two ends does not matter, as the
  // next line shows with a positive 5 again.
  EXPECT_NEAR(path->CalculateLength(0.2f, 0.7f), 5, 1e-3f);
  EXPECT_NEAR(path->CalculateLength(0.7f, 0.2f), 5, 1e-3f);
  for (float p : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    const SplineSample s = path->Evaluate(p);
    ExpectNear(s.position, Vector3(0, 0, 10 * p), 2e-3f);
    ExpectNear(s.forward, Vector3(0, 0, 1), 1e-4f);
    ExpectNear(s.up, Vector3(0, 1, 0), 1e-4f);
    ExpectNear(s.right(), Vector3(1, 0, 0), 1e-4f);
  }
  // 3 units are 0.3 of the path, so 0.2 becomes 0.5. A negative distance walks back, and going
  // past an end stops exactly at 1 or 0.
  EXPECT_NEAR(path->Travel(0.2f, 3), 0.5f, 1e-4f);
  EXPECT_NEAR(path->Travel(0.5f, -3), 0.2f, 1e-4f);
  EXPECT_EQ(path->Travel(0.9f, 5), 1.0f);
  EXPECT_EQ(path->Travel(0.1f, -5), 0.0f);
  // The nearest point to (3, 1, 4) is (0, 0, 4), which is 0.4 of the way. Points beyond the ends
  // give exactly 0 or 1.
  EXPECT_NEAR(path->Project(Vector3(3, 1, 4)), 0.4f, 1e-3f);
  EXPECT_EQ(path->Project(Vector3(0, 0, -8)), 0.0f);
  EXPECT_EQ(path->Project(Vector3(0, 0, 80)), 1.0f);
}

TEST(SplinePath, CurvedPathTravelLengthAndProjectionAgree) {
  Scene scene;
  const std::vector<Vector3> pts = {{0, 0, 0}, {2, 1, 6}, {8, 1.5f, 9}, {10, 0, 16}, {6, -1, 20}};
  SplinePath* path = MakePath(scene, pts);
  const float length = path->CalculateLength();

  // The path runs through every control point, from the first to the last.
  ExpectNear(path->Evaluate(0).position, pts.front(), 1e-4f, "start");
  ExpectNear(path->Evaluate(1).position, pts.back(), 1e-4f, "end");
  // The fractions of the inner points are not known beforehand, so Project finds them. If the
  // curve missed a point, the nearest position on it would differ from the point.
  for (const Vector3& p : pts) ExpectNear(path->Evaluate(path->Project(p)).position, p, 1e-2f, "control point");

  // Walking the path in small steps adds up to its length, in equal steps.
  const int steps = 2000;
  float walked = 0;
  Vector3 prev = path->Evaluate(0).position;
  float shortest = INFINITY, longest = 0;
  for (int i = 1; i <= steps; ++i) {
    const Vector3 cur = path->Evaluate(static_cast<float>(i) / steps).position;
    const float d = glm::length(cur - prev);
    walked += d;
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
    prev = cur;
  }
  // Each step is a straight chord, a little shorter than the curve it spans. With 2000 steps the
  // loss stays within one part in ten thousand.
  EXPECT_NEAR(walked, length, length * 1e-4f);
  // Equal steps in fraction must cover equal distance, so the shortest and longest step may differ
  // by 2 percent at most.
  EXPECT_NEAR(shortest / longest, 1, 0.02f) << "fractions are not uniform in length";
  EXPECT_GT(length, glm::length(pts.back() - pts.front()));

  // Travel and CalculateLength are inverses; projecting a point beside the path finds its fraction.
  for (float from : {0.0f, 0.13f, 0.5f, 0.8f}) {
    for (float d : {0.5f, 3.0f, 11.0f}) {
      const float to = path->Travel(from, d);
      // Travel stops at the end, and then less than d was walked. The length is compared only when
      // the end was not reached.
      if (to < 1) {
        EXPECT_NEAR(path->CalculateLength(from, to), d, 1e-3f) << from << " + " << d;
      }
      const SplineSample s = path->Evaluate(to);
      // The sideways shift is at right angles to the path, so the nearest point on it is still the
      // one at this fraction.
      EXPECT_NEAR(path->Project(s.position + 0.3f * s.right()), to, 2e-3f) << to;
    }
  }
  // Frames stay square and unit length.
  for (float p = 0; p <= 1; p += 0.05f) {
    const SplineSample s = path->Evaluate(p);
    EXPECT_NEAR(glm::length(s.forward), 1, 1e-4f);
    EXPECT_NEAR(glm::length(s.up), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(s.forward, s.up), 0, 1e-4f);
    // The up vector stays within 60 degrees of vertical, so the frame neither rolls over nor flips
    // along the curve.
    EXPECT_GT(s.up.y, 0.5f);
  }
}

TEST(SplinePath, MovingTurningAndScalingTheObjectMovesThePath) {
  Scene scene;
  SplinePath* path = MakePath(scene, {{0, 0, 0}, {0, 0, 10}});
  Transform& t = path->gameObject()->transform;
  t.SetLocalPosition(Vector3(5, 1, 0));
  t.SetLocalRotation(gmath::Euler(0, 90, 0));  // +Z turns to +X
  const SplineSample mid = path->Evaluate(0.5f);
  // Halfway is (0, 0, 5) on the path itself. The turn makes it (5, 0, 0), and the object's
  // position (5, 1, 0) is added.
  ExpectNear(mid.position, Vector3(10, 1, 0), 1e-3f);
  ExpectNear(mid.forward, Vector3(1, 0, 0), 1e-4f);
  ExpectNear(mid.right(), Vector3(0, 0, -1), 1e-4f);
  // The path now runs along X from 5 to 15, so x = 12 is 7 units in, or 0.7.
  EXPECT_NEAR(path->Project(Vector3(12, 4, 3)), 0.7f, 1e-3f);

  t.SetLocalScale(Vector3(2));
  // Lengths are in world units: scale 2 doubles 10 to 20, and 5 units are now only a quarter of
  // the path.
  EXPECT_NEAR(path->CalculateLength(), 20, 1e-2f);
  EXPECT_NEAR(path->Travel(0, 5), 0.25f, 1e-3f);
  ExpectNear(path->Evaluate(1).position, Vector3(25, 1, 0), 1e-3f);

  // A parent's motion counts too.
  GameObject* holder = scene.CreateObject("holder");
  // Passing false keeps the local pose, so the path's own height of 1 adds to the holder's 10.
  path->gameObject()->transform.SetParent(&holder->transform, false);
  holder->transform.SetLocalPosition(Vector3(0, 10, 0));
  EXPECT_NEAR(path->Evaluate(0).position.y, 11, 1e-4f);
}

TEST(SplinePath, DegeneratePathsStayFinite) {
  Scene scene;
  SplinePath* none = MakePath(scene, {});
  none->gameObject()->transform.SetLocalPosition(Vector3(1, 2, 3));
  // With no points the path collapses to the object's own position instead of the world origin.
  ExpectNear(none->Evaluate(0.5f).position, Vector3(1, 2, 3), 1e-6f);
  EXPECT_EQ(none->CalculateLength(), 0);
  // With zero length a distance has no fraction, so the starting fraction comes back unchanged.
  EXPECT_EQ(none->Travel(0.3f, 5), 0.3f);
  EXPECT_EQ(none->Project(Vector3(9)), 0);

  SplinePath* one = MakePath(scene, {{4, 0, 0}});
  ExpectNear(one->Evaluate(1).position, Vector3(4, 0, 0), 1e-6f);

  // Repeated points count once; the straight run keeps its length.
  SplinePath* repeated = MakePath(scene, {{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}});
  // The repeats add pieces of zero length, which must neither add to the total nor lead to a
  // division by zero.
  EXPECT_NEAR(repeated->CalculateLength(), 10, 1e-3f);
  // NaN fails both comparisons of an ordinary clamp and would pass through it, so the path must
  // handle it separately.
  const SplineSample s = repeated->Evaluate(std::nanf(""));
  EXPECT_TRUE(std::isfinite(s.position.z));

  // A path straight up still has a square frame.
  SplinePath* up = MakePath(scene, {{0, 0, 0}, {0, 10, 0}});
  const SplineSample v = up->Evaluate(0.5f);
  ExpectNear(v.forward, Vector3(0, 1, 0), 1e-4f);
  // The forward direction is world up here, so up cannot be derived from world up and needs
  // another reference.
  EXPECT_NEAR(glm::dot(v.forward, v.up), 0, 1e-4f);
  EXPECT_NEAR(glm::length(v.up), 1, 1e-4f);
}

// A projector on a straight 10-unit path along +Z, and a character to carry.
struct ProjectorRig {
  // The members below are initialised in order before this body runs, so the scene exists before
  // its objects, and path and projector are set when they are linked here.
  ProjectorRig() { projector->spline = path; }
  Scene scene;
  SplinePath* path = MakePath(scene, {{0, 0, 0}, {0, 0, 10}});
  SplineProjector* projector = scene.CreateObject("projector")->AddComponent<SplineProjector>();
  GameObject* target = scene.CreateObject("character");
};

TEST(SplineProjector, PlacesTheTargetByDistanceWithItsOffset) {
  ProjectorRig rig;
  SplinePath* path = rig.path;
  SplineProjector* projector = rig.projector;
  GameObject* target = rig.target;
  projector->motionOffset = Vector2(2, 1);
  projector->SetTarget(&target->transform);
  // SetTarget places the target straight away, at distance 0, with 2 to the right and 1 up.
  ExpectNear(target->transform.position(), Vector3(2, 1, 0), 1e-4f, "placed when set");

  projector->SetDistance(4);
  EXPECT_NEAR(projector->GetPercent(), 0.4f, 1e-5f);
  EXPECT_NEAR(projector->GetDistance(), 4, 1e-3f);
  ExpectNear(target->transform.position(), Vector3(2, 1, 4), 1e-3f);
  ExpectNear(target->transform.forward(), Vector3(0, 0, 1), 1e-4f);

  projector->SetDistance(100);
  EXPECT_EQ(projector->GetPercent(), 1.0f);
  projector->SetDistance(-3);
  EXPECT_EQ(projector->GetPercent(), 0.0f);

  // A turned, moved path carries the offset with it: its right is now -Z.
  path->gameObject()->transform.SetLocalRotation(gmath::Euler(0, 90, 0));
  path->gameObject()->transform.SetLocalPosition(Vector3(0, 0, 3));
  projector->SetDistance(4);
  // Distance 4 runs along +X, the right offset of 2 takes z from 3 to 1, and the up offset gives y
  // = 1.
  ExpectNear(target->transform.position(), Vector3(4, 1, 1), 1e-3f);
  ExpectNear(target->transform.forward(), Vector3(1, 0, 0), 1e-4f);
}

TEST(SplineProjector, OffsetChangedDuringTheFrameShowsThatFrame) {
  ProjectorRig rig;
  SplineProjector* projector = rig.projector;
  GameObject* target = rig.target;
  struct Steer : Component {
    SplineProjector* projector = nullptr;
    // Changes only the field and calls nothing on the projector, so the projector has to pick up
    // the new offset itself later in the frame.
    void Update() override { projector->motionOffset.x += 1; }
  };
  FrameLoop loop(rig.scene);
  projector->SetTarget(&target->transform);
  projector->SetDistance(5);
  target->AddComponent<Steer>()->projector = projector;
  loop.RunFrame(1.0 / 60);
  // The target comes after the projector in creation order. Placing it during the projector's own
  // Update would still show x = 0 here.
  ExpectNear(target->transform.position(), Vector3(1, 0, 5), 1e-3f);
  loop.RunFrame(1.0 / 60);
  ExpectNear(target->transform.position(), Vector3(2, 0, 5), 1e-3f);
}

TEST(SplineProjector, ClearedOrDestroyedTargetIsLeftAlone) {
  ProjectorRig rig;
  SplineProjector* projector = rig.projector;
  GameObject* target = rig.target;
  FrameLoop loop(rig.scene);
  projector->SetTarget(&target->transform);
  projector->SetDistance(5);
  projector->ClearTarget();
  EXPECT_EQ(projector->target(), nullptr);
  // Without a target the projector still moves its own fraction to 0.8, while the character stays
  // at z = 5.
  projector->SetDistance(8);
  loop.RunFrame(1.0 / 60);
  EXPECT_NEAR(target->transform.position().z, 5, 1e-3f);
  EXPECT_NEAR(projector->GetPercent(), 0.8f, 1e-5f);

  projector->SetTarget(&target->transform);
  rig.scene.Destroy(target);
  loop.RunFrame(1.0 / 60);
  // The destruction takes effect during the frame just run, and the projector then reports no
  // target instead of a stale pointer.
  EXPECT_EQ(projector->target(), nullptr);
  projector->SetDistance(2);  // must not touch the destroyed object
  loop.RunFrame(1.0 / 60);
}

}  // namespace
