// Targets across the course in the real game scene: the bull's-eye of the
// field near the start pays its centre, numbered holes sunk into the biomes
// rise along the course and take a character dropped into them, and the
// field goes to the course's end from the third level on.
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
#include "world/Biome.h"
#include "world/BiomeLoadNew.h"

namespace {

class CourseTargets : public GameFlowFixture {
 protected:
  // The game's own field and course layout.
  void SetUp() override {
    GameFlowFixture::SetUp();
    ASSERT_TRUE(Tuning::Get().LoadFile(Assets::Path("data/tuning.json")));
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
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
