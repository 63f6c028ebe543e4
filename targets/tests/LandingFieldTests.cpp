#include <algorithm>
#include <map>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/Tuning.h"
#include "physics/RaycastHit.h"
#include "platform/LocalPublisherServices.h"
#include "render/TextLabel.h"
#include "targets/HoleNumber.h"
#include "targets/LandingFieldLayout.h"
#include "targets/Perfects.h"
#include "targets/tests/TargetsFixture.h"

namespace {

bool SameColor(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
}

}  // namespace

TEST(LandingField, NumbersGrowAlongTheCourseAndEachKeepsOneColour) {
  Tuning t;
  ASSERT_TRUE(t.LoadFile(std::string(GLIDEFALL_SOURCE_DIR) + "/data/tuning.json"));
  Tuning empty;  // the built-in values
  for (const Tuning* tuning : {&t, &empty}) {
    const LandingFieldLayout f = LandingFieldLayout::Compute(*tuning);
    ASSERT_FALSE(f.holes.empty());
    // Row by row the lowest number never falls, and the front row holds the smallest.
    std::map<float, int> lowestByRow;
    for (const auto& h : f.holes) {
      auto [it, fresh] = lowestByRow.emplace(h.center.y, f.palette[h.entry].number);
      if (!fresh) it->second = std::min(it->second, f.palette[h.entry].number);
    }
    int previous = 0;
    for (const auto& [z, lowest] : lowestByRow) {
      EXPECT_GE(lowest, previous) << "row at " << z;
      previous = lowest;
    }
    EXPECT_EQ(lowestByRow.begin()->second, f.palette.front().number);
    EXPECT_GT(lowestByRow.rbegin()->second, 4 * lowestByRow.begin()->second);
    // Low numbers cool (more blue than red), high numbers hot.
    EXPECT_GT(f.palette.front().color.b, f.palette.front().color.r);
    EXPECT_GT(f.palette.back().color.r, f.palette.back().color.g);
    // The bull's-eye rings take the palette's colours of their numbers.
    for (int i = 0; i < 3; ++i)
      if (f.EntryOf(f.bullseyeX[i]) >= 0) {
        EXPECT_TRUE(SameColor(f.bullseyeColor[i], f.palette[f.EntryOf(f.bullseyeX[i])].color));
      }
    EXPECT_GT(f.length, f.bullseyeCenter.y + f.bullseyeRadius);
  }
}

TEST(LandingField, BadPaletteFallsBackToTheBuiltInOne) {
  Tuning t;
  ASSERT_TRUE(t.LoadString(R"({"targets": {"palette": [[5, "#FF0000"], [3, "#00FF00"]]}})"));
  Log::SetQuiet(true);
  const LandingFieldLayout f = LandingFieldLayout::Compute(t);
  ASSERT_GE(f.palette.size(), 4u);
  EXPECT_EQ(f.palette.front().number, 2);
}

TEST(LandingField, EveryHoleIsARealOpeningWithAPitBelowIt) {
  TargetsWorld w;
  GameSceneContext ctx(w.scene);
  {
    Scene::CreationScope scope(w.scene);
    w.MakeCore(Vector3(0, 50, 0));
    w.rb->useGravity = false;
    BuildLandingField(ctx);
  }
  ASSERT_TRUE(ctx.landingField);
  ASSERT_FALSE(ctx.landingHoles.empty());
  w.Frames(2);
  const Tuning& tuning = Tuning::Get();
  const LandingFieldLayout f = LandingFieldLayout::Compute(tuning);
  ASSERT_EQ(ctx.landingHoles.size(), f.holes.size());
  const uint32_t solid = PhysicsLayers::Bit(PhysicsLayers::Ground) | PhysicsLayers::Bit(PhysicsLayers::Hole);
  for (size_t i = 0; i < ctx.landingHoles.size(); ++i) {
    HoleNumber* h = ctx.landingHoles[i];
    const Vector3 c = h->transform()->position();
    RaycastHit hit;
    // Straight down through the centre: the pit's floor, below the ground.
    ASSERT_TRUE(Physics::Raycast(c + Vector3(0, 10, 0), Vector3(0, -1, 0), 40, solid, hit, false)) << i;
    EXPECT_EQ(hit.collider->layer(), PhysicsLayers::Hole) << i;
    EXPECT_NEAR(hit.point.y, c.y - f.holeDepth, 0.05f) << i;
    // Beside the hole, the ground.
    ASSERT_TRUE(Physics::Raycast(c + Vector3((c.x > 0 ? -1.0f : 1.0f) * (f.openingRadius + 2.0f), 10, 0), Vector3(0, -1, 0), 40, solid, hit, false));
    EXPECT_EQ(hit.collider->tag(), "Plane");
    // Its label and its entry agree, and the number keeps the palette's colour.
    const HoleNumber::Number& e = h->numbers[h->idLoad];
    EXPECT_EQ(h->numberLabelV2->text, "X" + std::to_string(e.number));
    EXPECT_TRUE(SameColor(e.material->GetColor("_MidColor"), f.ColorOf(e.number)));
  }
  ASSERT_TRUE(Perfects::perfect);
  EXPECT_EQ(Perfects::perfect->perfects.size(), 4u);
}

namespace {

// Drops the player at `fieldPoint` (x, z in the field's frame) from a few
// units up, lets it come to rest and reports the multiplier it finished with
// (0 when the run did not pass).
int DropInto(Vector2 fieldPoint, bool videoAvailable = false) {
  TargetsWorld w;
  LocalPublisherSettings ads;
  ads.adsAvailable = videoAvailable;
  ads.rewardedCompletesWhenUntouched = true;
  ads.videoSeconds = 0.2f;
  ads.lingerSeconds = 0.05f;
  Services::SetPublisher(std::make_unique<LocalPublisherServices>(ads));
  GameSceneContext ctx(w.scene);
  {
    Scene::CreationScope scope(w.scene);
    w.MakeCore(Vector3(0, 60, 0));
    BuildLandingField(ctx);
  }
  w.Frames(2);
  const Vector3 origin = ctx.landingField->transform.position();
  w.player->transform.SetPosition(origin + Vector3(fieldPoint.x, 4, fieldPoint.y));
  w.rb->velocity = Vector3(0);
  w.Play();
  w.FramesUntil([&] { return w.wg->state != GameState::Game; }, 60 * 15);
  return w.Passed() ? w.wg->localX : 0;
}

}  // namespace

TEST(LandingField, EveryTargetOfTheFieldFinishesARunDroppedIntoIt) {
  const LandingFieldLayout f = LandingFieldLayout::Compute(Tuning::Get());
  // The front row's first hole, and the last hole of the field.
  const auto& first = f.holes.front();
  EXPECT_EQ(DropInto(first.center), f.palette[first.entry].number);
  const auto& last = f.holes.back();
  if (!last.cycling) { EXPECT_EQ(DropInto(last.center), f.palette[last.entry].number); }
  // The bull's-eye's centre, and its middle ring.
  EXPECT_EQ(DropInto(f.bullseyeCenter), f.bullseyeX[0]);
  EXPECT_EQ(DropInto(f.bullseyeCenter + Vector2(0, f.bullseyeRadius * 0.4f)), f.bullseyeX[1]);
  // The disc, near its hub, in the middle and near its rim: the sector under
  // the player once the disc has slowed (1 for the video sector without a video).
  for (float r : {0.2f, 0.5f, 0.85f}) {
    const int disc = DropInto(f.discCenter + Vector2(f.discRadius * r * 0.6f, f.discRadius * r * 0.8f));
    EXPECT_TRUE(std::find(f.discNumbers.begin(), f.discNumbers.end(), disc) != f.discNumbers.end() || disc == 1)
        << r << ": " << disc;
  }
  // The line strip.
  EXPECT_EQ(DropInto(Vector2(5, f.lineZ + f.lineDepthZ * 0.5f)), f.lineNumber);
  // The video hole, with a video that plays to the end.
  EXPECT_EQ(DropInto(f.videoHoleCenter, true), f.videoHoleNumber);
}

TEST(LandingField, WithNoVideoTheVideoHolesSpotIsPlainFieldGround) {
  const LandingFieldLayout f = LandingFieldLayout::Compute(Tuning::Get());
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "a video to watch" : "no video");
    TargetsWorld w;
    LocalPublisherSettings ads;
    ads.adsAvailable = video;
    Services::SetPublisher(std::make_unique<LocalPublisherServices>(ads));
    GameSceneContext ctx(w.scene);
    {
      Scene::CreationScope scope(w.scene);
      w.MakeCore(Vector3(0, 60, 0));
      BuildLandingField(ctx);
    }
    w.Frames(2);
    w.Play();
    w.Frames(1);  // the hole follows the video's availability in play
    const Vector3 spot = ctx.landingField->transform.position() + Vector3(f.videoHoleCenter.x, 0, f.videoHoleCenter.y);
    RaycastHit hit;
    const uint32_t solid = PhysicsLayers::Bit(PhysicsLayers::Ground) | PhysicsLayers::Bit(PhysicsLayers::Hole);
    ASSERT_TRUE(Physics::Raycast(spot + Vector3(0.5f, 10, 0.5f), Vector3(0, -1, 0), 40, solid, hit, false));
    if (video) {
      EXPECT_EQ(hit.collider->layer(), PhysicsLayers::Hole) << "the pit";
      continue;
    }
    // Ground over the cut, tagged as the field is, drawn as the field is.
    EXPECT_EQ(hit.collider->tag(), "Plane");
    EXPECT_NEAR(hit.point.y, spot.y, 1e-3f);
    EXPECT_TRUE(hit.collider->gameObject()->GetComponent<MeshRenderer>() != nullptr);
    // A character dropped there comes to lie on the field, never in the hole.
    w.player->transform.SetPosition(spot + Vector3(0.5f, 3, 0.5f));
    w.rb->velocity = Vector3(0);
    w.Frames(60 * 3);
    EXPECT_EQ(w.wg->state, GameState::Game);
    EXPECT_EQ(w.player->layer(), PhysicsLayers::Player);
    EXPECT_GT(w.player->transform.position().y, spot.y) << "it did not fall into a hidden pit";
  }
}

// The field's meshes are made at the first load and kept for later loads with
// the same "targets" tuning; a changed value makes them anew, never an old copy.
TEST(LandingField, MeshesKeptAcrossLoadsFollowTheTuning) {
  struct Restore {
    ~Restore() { Tuning::Get().Clear(); }
  } restore;
  struct Built {
    const Mesh* rim = nullptr;
    const Mesh* fixed = nullptr;
    float rimOuter = 0;
    float expectedOuter = 0;
  };
  auto build = [](const char* tuning) {
    EXPECT_TRUE(Tuning::Get().LoadString(tuning));
    TargetsWorld w;
    GameSceneContext ctx(w.scene);
    {
      Scene::CreationScope scope(w.scene);
      w.MakeCore(Vector3(0, 60, 0));
      BuildLandingField(ctx);
    }
    w.Frames(1);
    Built b;
    const LandingFieldLayout f = LandingFieldLayout::Compute(Tuning::Get());
    b.expectedOuter = f.holeRadius + f.rimWidth;
    EXPECT_FALSE(ctx.landingHoles.empty());
    if (ctx.landingHoles.empty()) return b;
    b.rim = ctx.landingHoles[0]->meshRenderers[0]->mesh.get();
    for (const Vector3& v : b.rim->vertices) b.rimOuter = std::max(b.rimOuter, std::hypot(v.x, v.z));
    b.fixed = ctx.landingField->transform.GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->mesh.get();
    return b;
  };
  const Built first = build(R"({"targets": {"field": {"holeRadius": 2.5}}})");
  const Built wider = build(R"({"targets": {"field": {"holeRadius": 2.9}}})");
  const Built again = build(R"({"targets": {"field": {"holeRadius": 2.5}}})");
  for (const Built* b : {&first, &wider, &again}) EXPECT_NEAR(b->rimOuter, b->expectedOuter, 1e-3f);
  EXPECT_GT(wider.expectedOuter, first.expectedOuter);
  EXPECT_NE(wider.rim, first.rim);
  EXPECT_NE(wider.fixed, first.fixed);
  EXPECT_EQ(again.rim, first.rim) << "the same tuning takes the kept meshes";
  EXPECT_EQ(again.fixed, first.fixed);
  EXPECT_FALSE(again.fixed->vertices.empty());
}
