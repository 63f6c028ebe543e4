// Targets across the course in the real game scene: the bull's-eye of the
// field near the start pays its centre, numbered holes sunk into the biomes
// rise along the course and take a character dropped into them, and the
// field goes to the course's end from the third level on.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tuning.h"
#include "flight/ControllerFly.h"
#include "game/tests/GameFlowFixture.h"
#include "game/PhysicsLayers.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "targets/HoleNumber.h"
#include "targets/HoleWake.h"
#include "targets/LandingFieldLayout.h"
#include "world/Biome.h"
#include "world/BiomeLoadNew.h"

namespace {

class CourseTargets : public GameFlowFixture {
 protected:
  // The game's own field and course layout.
  void SetUp() override {
    GameFlowFixture::SetUp();
    // The game's layers: a character in a hole passes through the ground.
    PhysicsLayers::ApplyCollisionMatrix();
    ASSERT_TRUE(Tuning::Get().LoadFile(Assets::Path("data/tuning.json")));
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
    Physics::ResetLayerCollisions();
    Tuning::Get().Clear();
  }
  void LoadLevel(int level) {
    SavedKeys::LevelIdText.Write(level);
    ads->settings().adsAvailable = false;
    Load();
  }
  ControllerFly& fly() { return *ControllerFly::controller; }
  BiomeLoadNew& course() {
    BiomeLoadNew* c = nullptr;
    for (BiomeLoadNew* b : scene->FindObjectsOfType<BiomeLoadNew>())
      if (!b->biomes.empty()) c = b;
    return *c;
  }
  /// Starts the run, then puts the character still just above `at`, as a
  /// flight that ran out of speed there would be.
  int DropAt(Vector3 at, double frame = 1.0 / 60) {
    StartRun();
    EXPECT_TRUE(RunUntil([&] { return fly().onFly; }, 10));
    fly().transform()->SetPosition(at + Vector3(0, 3, 0));
    fly().rb->velocity = Vector3(0, -2, 0);
    for (int i = 0; i < static_cast<int>(8 / frame) && wg().state == GameState::Game; ++i) Frame(frame);
    EXPECT_EQ(wg().state, GameState::Passed) << "at " << at.x << ", " << at.z;
    return wg().localX;
  }
  static int Entry(const HoleNumber* h) { return h->numbers[static_cast<size_t>(h->idLoad)].number; }
};

}  // namespace

TEST_F(CourseTargets, BullseyeCentreOfTheNearFieldPaysItsTopNumber) {
  for (double frame : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(1.0 / frame);
    TearDown();
    SetUp();
    LoadLevel(0);
    GameObject* centre = scene->Find("Bullseye");
    ASSERT_NE(centre, nullptr);
    // Nothing of the start area reaches into the field: no "Plane" ground
    // across the bull's-eye above its floor.
    RaycastHit hit;
    const Vector3 c = centre->transform.position();
    ASSERT_TRUE(Physics::Raycast(c + Vector3(0, 20, 0), Vector3(0, -1, 0), 40, PhysicsLayers::FloorMask, hit, false));
    EXPECT_NE(hit.collider->tag(), "Plane") << hit.collider->gameObject()->name << " at y " << hit.point.y;
    EXPECT_EQ(DropAt(c), 50);
  }
}

TEST_F(CourseTargets, HolesRiseAlongTheCourseAndFinishARun) {
  LoadLevel(4);
  BiomeLoadNew& c = course();
  ASSERT_GE(c.biomes.size(), 6u);
  const Biome* first = c.biomes.front();
  ASSERT_TRUE(first && first->parentHoles);
  EXPECT_EQ(c.biomes.back(), nullptr) << "the far end of the course is made only when a flight nears it";
  // The entries the last biome takes when it is made.
  Biome last;
  last.parentHoles = first->parentHoles;
  ASSERT_TRUE(c.onBiomeMade);
  c.onBiomeMade(c, last, static_cast<int>(c.biomes.size()) - 1);
  EXPECT_LT(first->randomValues.back(), last.randomValues.front()) << "numbers rise along the course";
  // The field sits at the course's end.
  EXPECT_NEAR(scene->Find("Landing Field")->transform.position().z, c.CourseEnd().z, 0.01f);

  // A hole of the second biome (in the window at the start) takes a dropped character.
  HoleNumber* hole = c.biomes[1]->parentHoles->transform.children().front()->gameObject()->GetComponent<HoleNumber>();
  ASSERT_NE(hole, nullptr);
  Frame();  // the biome's first frame gives the hole its entry
  const int number = Entry(hole);
  // Its ground is sunk under the opening: a look down meets the pit, not the terrain.
  RaycastHit hit;
  const Vector3 at = hole->transform()->position();
  ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 20, 0), Vector3(0, -1, 0), 40, PhysicsLayers::FloorMask, hit, false));
  EXPECT_NE(hit.collider->tag(), "Plane");
  EXPECT_EQ(DropAt(at), number);
}

TEST_F(CourseTargets, EveryHoleAcrossTheStartAreaAndABiomeCatchesAFlightThatStopsOverIt) {
  // One row of each: the start area's first (where a first flight of the
  // third level lands) and a biome's; every column, edges included.
  struct Row {
    const char* name;
    float z0, z1;
  };
  const Row rows[] = {{"start area", 60, 100}, {"second biome", 350, 362}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LoadLevel(2);
    std::vector<Vector3> spots;
    for (HoleNumber* h : scene->FindObjectsOfType<HoleNumber>(true)) {
      const Vector3 p = h->transform()->position();
      if (p.z > r.z0 && p.z < r.z1) spots.push_back(p);
    }
    ASSERT_GE(spots.size(), 5u);
    for (const Vector3& at : spots) {
      SCOPED_TRACE(testing::Message() << at.x << ", " << at.z);
      TearDown();
      SetUp();
      LoadLevel(2);
      EXPECT_GT(DropAt(at, 1.0 / 45), 1);
    }
    TearDown();
    SetUp();
  }
}

// Around the holes of the first row of a start area and of biomes, for each
// hole size, a character comes to rest at many places: it never sinks into
// the ground or below a hole's rim wherever it lies, and a hole takes it only
// when its body reaches over the opening. Lying on the ground beyond a rim,
// nose towards the hole, it is never taken to the in-hole layer and the run
// is lost; lying with its nose on the rim it stays on top of it; stopping just
// inside an opening it drops into the pit and finishes with the hole's number.
TEST_F(CourseTargets, TheGroundBesideAHoleHoldsAndItsOpeningTakes) {
  struct Case {
    const char* name;
    const char* area;    // the object whose holes are tried (the live one nearest the start)
    const char* tuning;  // on top of the shipped values
    const char* cohort;  // whose set of biomes is live
  };
  const Case cases[] = {
      {"start area, shipped size", "Start Area", "{}", ""},
      {"start area, small holes", "Start Area", R"({"world": {"courseHoles": {"scale": 0.6}}})", ""},
      {"meadow, the row over the joint with the start area", "Biome meadow", "{}", ""},
      {"forest, the row over a joint between biomes", "Biome forest", "{}", ""},
      {"autumn, the deepest relief", "Biome autumn", "{}", "NewBiomesNewHoles"},
  };
  // The character's body: a capsule along its heading (FlightBuilder).
  constexpr float kRadius = 0.6f, kHalfLength = 1.1f;
  struct Outcome {
    GameState state = GameState::Game;
    bool tookInHoleLayer = false;
    float sankBelowTop = 0;  // deepest the body's bottom went under the surface beneath it, off the opening
    float dropped = 0;       // furthest the body went down from where it was put
    float endDistance = 0, endY = 0;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh load, and the holes of the area's first row, across the course.
    auto load = [&] {
      TearDown();
      if (*k.cohort)
        publisherSettings.cohortName = k.cohort;
      else
        publisherSettings.cohortName.reset();
      SetUp();
      EXPECT_TRUE(Tuning::Get().LoadString(k.tuning));
      LoadLevel(2);
      Frame();  // the biomes give their holes their entries
      std::vector<HoleNumber*> row;
      const GameObject* area = nullptr;
      auto areaOf = [&](const HoleNumber* h) -> const GameObject* {
        for (const Transform* t = h->transform(); t; t = t->parent())
          if (t->gameObject()->name == k.area) return t->gameObject();
        return nullptr;
      };
      const std::vector<HoleNumber*> live = scene->FindObjectsOfType<HoleNumber>(false);
      for (HoleNumber* h : live) {
        const GameObject* a = areaOf(h);
        if (a && (!area || a->transform.position().z < area->transform.position().z)) area = a;
      }
      if (!area) return row;
      float first = 1e9f;
      for (HoleNumber* h : live)
        if (areaOf(h) == area) first = std::min(first, h->transform()->position().z);
      for (HoleNumber* h : live)
        if (areaOf(h) == area && h->transform()->position().z < first + 0.5f) row.push_back(h);
      std::sort(row.begin(), row.end(), [](HoleNumber* a, HoleNumber* b) {
        return a->transform()->position().x < b->transform()->position().x;
      });
      return row;
    };
    const std::vector<HoleNumber*> holes = load();
    ASSERT_GE(holes.size(), 5u);
    const LandingFieldLayout f = LandingFieldLayout::Compute(Tuning::Get());
    const float scale = holes.front()->scaleTransform->transform.localScale.x;
    const float opening = f.holeRadius * scale, rim = (f.holeRadius + f.rimWidth) * scale;
    const size_t count = holes.size();
    // The row's holes and every hole around (x, z) (the objects go at the
    // next load), and the half width of ground the course has.
    std::vector<Vector2> centres, row;
    for (HoleNumber* h : holes) row.push_back({h->transform()->position().x, h->transform()->position().z});
    for (HoleNumber* h : scene->FindObjectsOfType<HoleNumber>(false))
      centres.push_back({h->transform()->position().x, h->transform()->position().z});
    const float strip = Tuning::Get().Float("world.tile.spacing", 4) * static_cast<float>(Tuning::Get().Int("world.tile.quads", 14) / 2);

    // The top of whatever stands under (x, z): ground, rim or pit.
    auto top = [](const Vector3& at) {
      RaycastHit hit;
      const bool found =
          Physics::Raycast(Vector3(at.x, 20, at.z), Vector3(0, -1, 0), 80, PhysicsLayers::FloorMask, hit, false);
      EXPECT_TRUE(found);
      return found ? hit.point.y : -1e9f;
    };
    // Puts the character still with its centre `distance` from hole `index`
    // in the direction `angle`, nose `heading` degrees off the hole: resting
    // on what stands under its body or, `overOpening`, just above the rim's
    // height, falling as a flight that ran out of speed there. Plays until the
    // run ends.
    auto restAt = [&](size_t index, float angle, float distance, float heading, bool overOpening) {
      const std::vector<HoleNumber*> now = load();
      Outcome o;
      EXPECT_EQ(now.size(), count);
      if (index >= now.size()) return o;
      HoleNumber* hole = now[index];
      const Vector3 c = hole->transform()->position();
      const float a = angle * gmath::kDeg2Rad;
      const Vector3 at = c + Vector3(std::cos(a), 0, std::sin(a)) * distance;
      StartRun();
      EXPECT_TRUE(RunUntil([&] { return fly().onFly; }, 10));
      const Vector3 towards = c - at;
      const float yaw = std::atan2(towards.x, towards.z) * gmath::kRad2Deg + heading;
      const Vector3 nose(std::sin(yaw * gmath::kDeg2Rad), 0, std::cos(yaw * gmath::kDeg2Rad));
      float y = c.y + kRadius + 0.4f;
      if (!overOpening) {
        // Low enough to touch, high enough that no part of the body is in anything.
        y = -1e9f;
        for (float along = -kHalfLength; along <= kHalfLength + 1e-3f; along += 0.1f) {
          const float beyond = std::max(0.0f, std::fabs(along) - (kHalfLength - kRadius));
          y = std::max(y, top(at + nose * along) + std::sqrt(std::max(0.0f, kRadius * kRadius - beyond * beyond)));
        }
        y += 0.02f;
      }
      fly().rotationX = fly().rotationZ = 0;
      fly().rotationY = yaw;
      fly().transform()->SetPosition(Vector3(at.x, y, at.z));
      fly().rb->velocity = Vector3(0, overOpening ? -2.0f : 0.0f, 0);
      for (int i = 0; i < 4 * 60 && wg().state == GameState::Game; ++i) {
        Frame();
        o.tookInHoleLayer |= fly().gameObject()->layer() == PhysicsLayers::PlayerInHole;
        const Vector3 p = fly().transform()->position();
        o.dropped = std::max(o.dropped, y - p.y);
        if (glm::distance(Vector2(p.x, p.z), Vector2(c.x, c.z)) > opening)
          o.sankBelowTop = std::max(o.sankBelowTop, top(p) - (p.y - kRadius));
      }
      o.state = wg().state;
      const Vector3 end = fly().transform()->position();
      o.endDistance = glm::distance(Vector2(end.x, end.z), Vector2(c.x, c.z));
      o.endY = end.y - c.y;
      if (o.state == GameState::Passed) { EXPECT_EQ(wg().localX, Entry(hole)); }
      return o;
    };

    // Directions from hole `i` in which a body with its centre `d` out, nose
    // in, lies clear of every other hole's rim and on the course's ground:
    // up to `most` of them, spread round (the rims of a row nearly touch).
    auto roomAround = [&](size_t i, float d, size_t most) {
      std::vector<float> room;
      for (float angle = 5.0f * static_cast<float>(i); angle < 360; angle += 15) {
        const float a = angle * gmath::kDeg2Rad;
        const Vector2 out(std::cos(a), std::sin(a));
        const Vector2 nose = row[i] + out * (d - kHalfLength + kRadius), tail = row[i] + out * (d + kHalfLength - kRadius);
        bool clear = std::fabs(tail.x) < strip - kHalfLength && std::fabs(nose.x) < strip - kHalfLength;
        for (const Vector2& h : centres) {
          if (glm::distance(h, row[i]) < 0.1f) continue;
          const Vector2 along = tail - nose;
          const float t = std::clamp(glm::dot(h - nose, along) / glm::dot(along, along), 0.0f, 1.0f);
          if (glm::distance(h, nose + along * t) < rim + kRadius + 0.1f) clear = false;
        }
        if (clear) room.push_back(angle);
      }
      std::vector<float> picked;
      for (size_t k = 0; k < std::min(most, room.size()); ++k) picked.push_back(room[k * room.size() / std::min(most, room.size())]);
      return picked;
    };

    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE(testing::Message() << "hole " << i);
      const float turn = 15.0f * static_cast<float>(i);  // each hole at other angles
      // On the ground, the nose a hand's breadth beyond the rim.
      const std::vector<float> beyond = roomAround(i, rim + kHalfLength + 0.1f, 4);
      EXPECT_GE(beyond.size(), 2u) << "room on the ground around the hole";
      for (float angle : beyond) {
        SCOPED_TRACE(testing::Message() << "on the ground beyond the rim at " << angle << " degrees");
        const Outcome o = restAt(i, angle, rim + kHalfLength + 0.1f, 0, false);
        EXPECT_FALSE(o.tookInHoleLayer);
        EXPECT_EQ(o.state, GameState::Death);
        EXPECT_LT(o.sankBelowTop, 0.1f) << "the character sank into the ground";
        EXPECT_LT(o.dropped, 0.3f) << "the character dropped into a crack";
      }
      for (float angle : roomAround(i, rim + 0.1f, 2)) {
        SCOPED_TRACE(testing::Message() << "nose on the rim at " << angle << " degrees");
        const Outcome on = restAt(i, angle, rim + 0.1f, 0, false);
        EXPECT_LT(on.sankBelowTop, 0.1f) << "the character sank into the ground or the rim";
        if (!on.tookInHoleLayer) { EXPECT_LT(on.dropped, 0.3f) << "the character dropped into a crack"; }
        EXPECT_NE(on.state, GameState::Game);
        if (on.tookInHoleLayer) { EXPECT_EQ(on.state, GameState::Passed); }
      }
      const float angle = turn + 50.0f * static_cast<float>(i);
      {
        SCOPED_TRACE(testing::Message() << "inside, across, at " << angle << " degrees");
        const Outcome in = restAt(i, angle, opening - kRadius - 0.1f, 90, true);
        EXPECT_TRUE(in.tookInHoleLayer);
        EXPECT_EQ(in.state, GameState::Passed);
        EXPECT_LT(in.endDistance, opening);
        // A body shorter than the opening is wide goes in whole.
        if (opening > kHalfLength + kRadius) { EXPECT_LT(in.endY, 0.0f) << "it lies in the pit"; }
      }
      {
        SCOPED_TRACE(testing::Message() << "inside, nose first, at " << angle << " degrees");
        const Outcome in = restAt(i, angle, opening - 0.3f, 0, true);
        EXPECT_TRUE(in.tookInHoleLayer);
        EXPECT_EQ(in.state, GameState::Passed);
        EXPECT_LT(in.endDistance, rim);
        EXPECT_LT(in.sankBelowTop, 0.1f);
      }
    }
  }
}

TEST_F(CourseTargets, InFlightOnlyTheHolesNearTheCharacterAreAwake) {
  LoadLevel(4);
  StartRun();
  ASSERT_TRUE(RunUntil([&] { return fly().onFly; }, 10));
  for (int i = 0; i < 30; ++i) Frame(1.0 / 60);
  ASSERT_TRUE(HoleWake::instance);
  const size_t indexed = HoleWake::instance->indexedCount();
  EXPECT_GT(indexed, 100u) << "the course's holes are in the wake's index";
  EXPECT_LT(HoleWake::instance->awakeCount() * 10, indexed) << "the far ones cost nothing per frame";
}
