// The course builders and the biomes: course size and order across levels,
// the chain of markers, the saved counters, the window of shown biomes, the
// endless course, and the holes a biome assigns.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/SavedKeys.h"
#include "render/Material.h"
#include "targets/HoleNumber.h"
#include "world/Biome.h"
#include "world/BiomeLoadNew.h"
#include "world/SettingsBiomeLoad.h"

namespace {

using Course = ::BiomeLoadNew;
using EndlessCourse = ::SettingsBiomeLoad;
using BiomePiece = ::Biome;

// Counts creation steps, to tell which biomes have woken.
struct WakeProbe : Component {
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// A biome template of a given length whose start marker is raised and set
// back, so chaining has to subtract the marker's own local position; the end
// marker sits `rise` above the start one.
Template BiomeTemplate(int id, float length, float rise = 0.0f) {
  return [=](Scene& s) {
    GameObject* root = s.CreateObject("Biome " + std::to_string(id));
    auto* biome = root->AddComponent<BiomePiece>();
    root->AddComponent<WakeProbe>();
    biome->IDBiome = id;
    biome->startPos = s.CreateObject("Start", &root->transform);
    biome->startPos->transform.SetLocalPosition(Vector3(0, 1.0f, 2.0f));
    biome->startEnd = s.CreateObject("End", &root->transform);
    biome->startEnd->transform.SetLocalPosition(Vector3(0, 1.0f + rise, 2.0f + length));
    return root;
  };
}

class CourseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    // The backend in use before is kept here and put back by TearDown; without that, later tests
    // would go on using this one.
    previousStore = PlayerPrefs::SetBackend(MakeMemoryStore());
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
  }
  void TearDown() override {
    // The loop was built on a reference to the scene, so it goes first.
    loop.reset();
    scene.reset();
    PlayerPrefs::SetBackend(std::move(previousStore));
    Log::SetQuiet(false);
  }

  // A course of three templates of lengths 40, 50, 60 (ids 0, 1, 2), with a
  // player object at `playerZ`, woken as a scene builder would and run one frame.
  Course* BuildCourse(Vector2 zonePos = {100000, -100000}, float playerZ = 0) {
    {
      Scene::CreationScope scope(*scene);
      player = scene->CreateObject("Player");
      player->transform.SetLocalPosition(Vector3(0, 10, playerZ));
      GameObject* obj = scene->CreateObject("Course");
      course = obj->AddComponent<Course>();
      course->zonePos = zonePos;
      course->player = &player->transform;
      course->biomesAdd = {BiomeTemplate(0, 40), BiomeTemplate(1, 50, 3.0f), BiomeTemplate(2, 60)};
    }
    Frame();
    return course;
  }
  /// A fresh scene and store, for tests that walk a table of levels.
  void Restart() {
    TearDown();
    SetUp();
  }
  void Frame() { loop->RunFrame(1.0 / 60.0); }
  void MovePlayerTo(float z) {
    const Vector3& p = player->transform.localPosition;
    player->transform.SetLocalPosition(Vector3(p.x, p.y, z));
    Frame();
  }
  std::vector<int> TemplateIds() const {
    std::vector<int> ids;
    for (BiomePiece* b : course->biomes) ids.push_back(b->IDBiome);
    return ids;
  }

  // Members are destroyed in reverse order, so the loop goes before the scene here too.
  std::unique_ptr<KeyValueStore> previousStore;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  GameObject* player = nullptr;
  Course* course = nullptr;
};

// ------------------------------------------------------------ BiomeLoadNew

class BiomeLoadNew : public CourseFixture {};

// Inside these tests the suite class hides the component of the same name, which is why the
// component is written Course.
TEST_F(BiomeLoadNew, CourseSizeAndOrderFollowTheSavedCounters) {
  struct Case {
    int savedStart, savedStatic;
    std::vector<int> ids;
  };
  // Item i of a row is template (start + i) mod 3: with start 2, item 4 is 6 mod 3 = 0. The length
  // is 6 plus 3 for each step of progress.
  const Case cases[] = {
      {0, 0, {0, 1, 2, 0, 1, 2}},                          // a new player: N (N + 1) / 2
      {1, 0, {1, 2, 0, 1, 2, 0}},                          // one template later
      {0, 2, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}},        // blocks of 3, 4 and 5
      {2, 1, {2, 0, 1, 2, 0, 1, 2, 0, 1}},                 // blocks of 2, 3 and 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.savedStart << ", progress " << c.savedStatic);
    // A fresh store keeps one row's counters out of the next. The counters have to be written
    // before BuildCourse, which reads them while it builds.
    Restart();
    SavedKeys::IDBiomeStart.Write(c.savedStart);
    SavedKeys::IDBiomeStartStatic.Write(c.savedStatic);
    BuildCourse();
    EXPECT_EQ(TemplateIds(), c.ids);
    EXPECT_EQ(static_cast<int>(course->biomes.size()), Course::CourseBiomeCount(3, c.savedStatic));
    EXPECT_EQ(course->IDBiomeStartLocal, c.savedStart);
  }
}

TEST_F(BiomeLoadNew, BiomesFormOneChainFromZ300) {
  SavedKeys::IDBiomeStartStatic.Write(2);
  BuildCourse();
  // Stops the test on a wrong count, because the lines below index into the list.
  ASSERT_EQ(course->biomes.size(), 12u);
  EXPECT_EQ(course->biomes[0]->transform()->position(), Vector3(0, 0, 300));
  // Compares markers, not roots, since the joint between two biomes is where the end marker meets
  // the next start marker.
  for (size_t i = 1; i < course->biomes.size(); ++i) {
    const Vector3 prevEnd = course->biomes[i - 1]->startEnd->transform.position();
    const Vector3 start = course->biomes[i]->startPos->transform.position();
    EXPECT_FLOAT_EQ(start.y, prevEnd.y) << "biome " << i;
    EXPECT_FLOAT_EQ(start.z, prevEnd.z) << "biome " << i;
    EXPECT_FLOAT_EQ(course->biomes[i]->transform()->position().x, 0.0f);
    EXPECT_EQ(course->biomes[i]->transform()->parent(), course->transform()) << "copies are children of the builder";
  }
  // 4 of each length (40, 50, 60) after the first start marker at 302; the
  // middle template climbs 3 each time.
  const Vector3 end = course->CourseEnd();
  // 302 + 600 puts the end at z 902, and the four climbs of 3 put it at y 13. An error in any
  // single joint would shift both this and the biomes after it.
  EXPECT_FLOAT_EQ(end.z, 302.0f + 4 * (40 + 50 + 60));
  EXPECT_FLOAT_EQ(end.y, 1.0f + 4 * 3.0f);
}

TEST_F(BiomeLoadNew, StartIndexPastTheLastTemplateStartsOverAndIsSaved) {
  // Just past the end, far past it, and negative. The value 7 must give template 0, not 7 mod 3 =
  // 1, so this is a reset and not a wrap.
  for (int saved : {3, 7, -2}) {
    SCOPED_TRACE(saved);
    Restart();
    SavedKeys::IDBiomeStart.Write(saved);
    BuildCourse();
    EXPECT_EQ(TemplateIds().front(), 0);
    EXPECT_EQ(course->IDBiomeStart, 0);
    // The store held a nonzero index before, so reading 0 shows that the correction was written
    // back.
    EXPECT_EQ(SavedKeys::IDBiomeStart.Read(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("IDBiomeStart"));
  }
}

TEST_F(BiomeLoadNew, ProgressStepFiresOnceWhenThePlayerPassesTheFirstStart) {
  SavedKeys::IDBiomeStart.Write(2);
  SavedKeys::IDBiomeStartStatic.Write(4);
  BuildCourse();
  const float firstStart = course->biomes[0]->startPos->transform.position().z;  // 302
  // Standing exactly on the marker does not count; the player has to be beyond it.
  MovePlayerTo(firstStart);  // not yet past it
  EXPECT_EQ(SavedKeys::IDBiomeStartStatic.Read(), 4);
  // Goes through 302.5, 282, 332, 301 and 502, so the marker is passed forwards three times. The
  // counters below may still rise by just one.
  for (float z : {firstStart + 0.5f, firstStart - 20, firstStart + 30, firstStart - 1, firstStart + 200}) MovePlayerTo(z);
  EXPECT_EQ(course->IDBiomeStart, 3);
  EXPECT_EQ(course->IDBiomeStartStatic, 5);
  EXPECT_EQ(SavedKeys::IDBiomeStart.Read(), 3) << "one past the last template; the next level wraps";
  EXPECT_EQ(SavedKeys::IDBiomeStartStatic.Read(), 5);
}

TEST_F(BiomeLoadNew, NextLevelStartsOneLaterAndIsOneBlockLonger) {
  BuildCourse();
  // Any z beyond the first start marker at 302 would do; this saves start 1 and progress 1.
  MovePlayerTo(400);
  ASSERT_EQ(SavedKeys::IDBiomeStart.Read(), 1);
  // The next level: a new scene on the same saved progress.
  loop.reset();
  // Restart would not do here, because it also replaces the store and would lose the progress just
  // saved.
  scene.reset();
  scene = std::make_unique<Scene>();
  loop = std::make_unique<FrameLoop>(*scene);
  BuildCourse();
  // Progress 1 gives 6 + 3 = 9 biomes, and the saved start makes template 1 the first.
  EXPECT_EQ(TemplateIds(), (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(BiomeLoadNew, ALevelThatNeverPassesTheFirstStartSavesNothing) {
  BuildCourse();
  // Ends at 301.9, just short of the marker at 302. Checking for the keys instead of their values
  // also catches a needless write of 0.
  for (float z : {0.0f, 150.0f, 301.9f}) MovePlayerTo(z);
  EXPECT_FALSE(PlayerPrefs::HasKey("IDBiomeStart"));
  EXPECT_FALSE(PlayerPrefs::HasKey("IDBiomeStartStatic"));
}

TEST_F(BiomeLoadNew, WindowShowsOnlyNearbyBiomesAndFarOnesWakeWhenReached) {
  // Biome origins: 300, 340, 390, 450, 490, 540.
  BuildCourse(Vector2(100, -20), 0);
  auto shown = [&] {
    std::vector<bool> v;
    for (BiomePiece* b : course->biomes) v.push_back(b->gameObject()->activeSelf());
    return v;
  };
  EXPECT_EQ(shown(), std::vector<bool>(6, false));
  for (BiomePiece* b : course->biomes)
    EXPECT_EQ(b->gameObject()->GetComponent<WakeProbe>()->awakes, 0) << "a biome out of view is not woken at load";

  MovePlayerTo(290);  // window [270, 390]
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false, false}));
  MovePlayerTo(360);  // window [340, 460]: both edges are inside
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, true, false, false}));
  MovePlayerTo(460);  // window [440, 560]
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(course->biomes[4]->gameObject()->GetComponent<WakeProbe>()->awakes, 1);
  EXPECT_FALSE(course->biomes[4]->startPos->activeSelf()) << "markers hide when the biome wakes";
  MovePlayerTo(290);
  EXPECT_EQ(course->biomes[0]->gameObject()->GetComponent<WakeProbe>()->awakes, 1) << "woken once only";
}

// Logs the place of its biome each frame, to show the order components run in.
struct OrderProbe : Component {
  static inline std::vector<float>* log = nullptr;
  void Update() override {
    if (log) log->push_back(transform()->position().z);
  }
};

// A course laid out from its templates' markers makes a biome only when it
// first comes into the window, yet plays as one made at once: the same
// places and end, the same biomes shown and woken, components called in the
// same order and objects met by a scene search in the same order, with
// objects made and destroyed in play between.
TEST_F(BiomeLoadNew, ACourseMadeAsItComesIntoViewPlaysAsOneMadeAtOnce) {
  struct Run {
    std::vector<float> trace;
    Vector3 end{0};
    size_t objectsAtLoad = 0;
  };
  auto play = [&](bool lazily) {
    Restart();
    SavedKeys::IDBiomeStartStatic.Write(2);
    Run r;
    OrderProbe::log = &r.trace;
    std::vector<GameObject*> debris;
    {
      Scene::CreationScope scope(*scene);
      player = scene->CreateObject("Player");
      for (int i = 0; i < 24; ++i) debris.push_back(scene->CreateObject("Debris"));
      GameObject* obj = scene->CreateObject("Course");
      course = obj->AddComponent<Course>();
      course->zonePos = Vector2(100, -20);
      course->player = &player->transform;
      const float lengths[3] = {40, 50, 60}, rises[3] = {0, 3, 0};
      for (int id = 0; id < 3; ++id) {
        Template base = BiomeTemplate(id, lengths[id], rises[id]);
        course->biomesAdd.push_back([base](Scene& s) {
          GameObject* root = base(s);
          root->AddComponent<OrderProbe>();
          return root;
        });
        if (lazily) course->biomesAddExtents.push_back({Vector3(0, 1, 2), Vector3(0, 1 + rises[id], 2 + lengths[id])});
      }
    }
    Frame();
    r.objectsAtLoad = scene->objectCount();
    r.end = course->CourseEnd();
    GameObject* kept = nullptr;
    for (float z : {290.0f, 360.0f, 460.0f, 520.0f, 700.0f, 900.0f, 330.0f}) {
      // Objects come and go in play, and free slots the course might take.
      scene->CreateObject("Spark")->AddComponent<OrderProbe>();
      GameObject* a = scene->CreateObject("Ember");
      scene->CreateObject("Ember", &a->transform);
      if (kept) scene->Destroy(kept);
      kept = a;
      for (int k = 0; k < 3 && !debris.empty(); ++k) {
        scene->Destroy(debris.back());
        debris.pop_back();
      }
      MovePlayerTo(z);
      // Made at once, the search meets the biomes not woken yet too; made as
      // needed, those do not exist: the woken ones are compared.
      for (BiomePiece* b : scene->FindObjectsOfType<BiomePiece>(true)) {
        const int awakes = b->gameObject()->GetComponent<WakeProbe>()->awakes;
        if (awakes == 0) continue;
        r.trace.push_back(b->transform()->position().z);
        r.trace.push_back(b->gameObject()->activeSelf() ? 1.0f : 0.0f);
        r.trace.push_back(static_cast<float>(awakes));
      }
    }
    // Gone with its course, the biomes not made yet give back the slots set
    // aside for them as made ones would: the next objects take the same slots.
    scene->DestroyImmediate(course->gameObject());
    for (int i = 0; i < 60; ++i) r.trace.push_back(static_cast<float>(scene->CreateObject("Later")->handle().index));
    OrderProbe::log = nullptr;
    return r;
  };
  const Run atOnce = play(false), asNeeded = play(true);
  EXPECT_EQ(asNeeded.end, atOnce.end);
  EXPECT_LT(asNeeded.objectsAtLoad, atOnce.objectsAtLoad) << "far biomes are not made at load";
  EXPECT_GT(asNeeded.trace.size(), 40u);
  EXPECT_EQ(asNeeded.trace, atOnce.trace);
}

TEST_F(BiomeLoadNew, CourseBuiltCallbackSeesTheWholeCourse) {
  int calls = 0;
  size_t seen = 0;
  {
    Scene::CreationScope scope(*scene);
    course = scene->CreateObject("Course")->AddComponent<Course>();
    course->biomesAdd = {BiomeTemplate(0, 40), BiomeTemplate(1, 50), BiomeTemplate(2, 60)};
    // Set inside the scope, before the course wakes, or the call could come too early to be heard.
    // The locals are captured by reference, which holds because both frames run within this test.
    course->onCourseBuilt = [&](Course& c) {
      ++calls;
      seen = c.biomes.size();
    };
  }
  Frame();
  // The second frame would expose a callback that fires per frame instead of per course.
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, 6u);
}

TEST_F(BiomeLoadNew, DamagedProgressCountIsCappedAndTemplatesWithoutBiomeAreLeftOut) {
  EXPECT_EQ(Course::CourseBiomeCount(3, 0), 6);
  // 6 + 3 * 100 = 306, still below the cap.
  EXPECT_EQ(Course::CourseBiomeCount(3, 100), 306);
  // Negative progress counts as 0.
  EXPECT_EQ(Course::CourseBiomeCount(3, -5), 6);
  // Three times this progress does not fit in an int, so the cap has to take effect without
  // overflowing on the way.
  EXPECT_EQ(Course::CourseBiomeCount(3, 2147483647), Course::kMaxBiomes);
  EXPECT_EQ(Course::CourseBiomeCount(0, 4), 0);

  {
    Scene::CreationScope scope(*scene);
    course = scene->CreateObject("Course")->AddComponent<Course>();
    Template noBiome = [](Scene& s) { return s.CreateObject("Just scenery"); };
    course->biomesAdd = {BiomeTemplate(0, 40), noBiome, BiomeTemplate(2, 60)};
  }
  Frame();
  // Six slots ask for 0, 1, 2, 0, 1, 2. The two that make no biome are dropped and not filled from
  // later templates, so the course is shorter.
  EXPECT_EQ(TemplateIds(), (std::vector<int>{0, 2, 0, 2}));
}

// ------------------------------------------------------- SettingsBiomeLoad

class SettingsBiomeLoad : public CourseFixture {
 protected:
  // One biome placed in the scene at z = 0 (x = 5) and five templates of length
  // 40; templates carry their own x = 7.
  EndlessCourse* BuildEndless(float aheadX) {
    Scene::CreationScope scope(*scene);
    player = scene->CreateObject("Player");
    GameObject* placed = scene->Instantiate(BiomeTemplate(100, 40));
    placed->transform.SetLocalPosition(Vector3(5, 0, 0));
    endless = scene->CreateObject("Endless")->AddComponent<EndlessCourse>();
    endless->zonePos = Vector2(aheadX, -30);
    endless->controller = player;
    endless->biomes = {placed->GetComponent<BiomePiece>()};
    for (int i = 0; i < 5; ++i) {
      Template inner = BiomeTemplate(i, 40);
      endless->biomesAdd.push_back([inner](Scene& s) {
        GameObject* g = inner(s);
        const Vector3& p = g->transform.localPosition;
        g->transform.SetLocalPosition(Vector3(7, p.y, p.z));
        return g;
      });
    }
    return endless;
  }
  EndlessCourse* endless = nullptr;
};

TEST_F(SettingsBiomeLoad, AppendsOnePerFrameUntilTheLastIsFurtherAheadThanTheWindow) {
  BuildEndless(150);
  Frame();
  // Start sets the counter to 1 - 1 = 0 and the first append raises it to 1.
  EXPECT_EQ(endless->newBiomeIDZORVEK, 1) << "one placed biome, one appended in the first frame";
  // Eleven frames in all, though four appends are enough: the origin at 120 still calls for one
  // more, the one at 160 does not. The spare frames show that appending stops.
  for (int i = 0; i < 10; ++i) Frame();
  // Origins at 0, 40, 80, 120, 160: the one at 160 is past 0 + 150.
  ASSERT_EQ(endless->biomes.size(), 5u);
  EXPECT_EQ(endless->newBiomeIDZORVEK, 4);
  EXPECT_EQ(endless->endBiome, endless->biomes.back());
  EXPECT_EQ(endless->endBiomeID, 4);
  for (size_t i = 1; i < endless->biomes.size(); ++i) {
    BiomePiece* b = endless->biomes[i];
    EXPECT_FLOAT_EQ(b->startPos->transform.position().z, endless->biomes[i - 1]->startEnd->transform.position().z);
    // The placed biome has x = 5, so 7 shows that x comes from the template and not from the
    // neighbour.
    EXPECT_FLOAT_EQ(b->transform()->position().x, 7.0f) << "keeps the x its template gives it";
    EXPECT_EQ(b->transform()->parent(), nullptr) << "appended at the top level";
  }
}

TEST_F(SettingsBiomeLoad, CyclesTheTemplatesAndHidesWhatIsLeftBehind) {
  BuildEndless(100);
  Frame();
  for (int z = 0; z <= 400; z += 10) {
    const Vector3& p = player->transform.localPosition;
    player->transform.SetLocalPosition(Vector3(p.x, p.y, static_cast<float>(z)));
    Frame();
  }
  std::vector<int> ids;
  for (size_t i = 1; i < endless->biomes.size(); ++i) ids.push_back(endless->biomes[i]->IDBiome);
  ASSERT_GE(ids.size(), 7u);
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 7), (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));
  EXPECT_FALSE(endless->biomes[0]->gameObject()->activeSelf()) << "400 + (-30) is past the first biome";
  EXPECT_TRUE(endless->biomes.back()->gameObject()->activeSelf() ||
              endless->biomes.back()->transform()->position().z > 500.0f);
}

TEST_F(SettingsBiomeLoad, TooFewTemplatesForTheCycleStopsAppending) {
  BuildEndless(1000);
  // countStartBiomes stays 4, so the cycle still asks for templates that the list no longer has.
  endless->biomesAdd.resize(2);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(endless->biomes.size(), 3u) << "templates 0 and 1, then index 2 is missing";
  // A failed append returns before the counters change, so the index stays on the missing
  // template.
  EXPECT_EQ(endless->newBiomeID, 2);
}

// ------------------------------------------------------------------- Biome

class Biome : public CourseFixture {
 protected:
  // A biome whose holder carries `count` holes with four-entry palettes, plus
  // one child without a hole.
  BiomePiece* BuildBiome(bool onEnableRandom, std::vector<int> values, bool useHolder = true) {
    Scene::CreationScope scope(*scene);
    GameObject* root = scene->CreateObject("BiomePiece");
    biome = root->AddComponent<BiomePiece>();
    biome->onEnableRandom = onEnableRandom;
    biome->randomValues = std::move(values);
    GameObject* holder = scene->CreateObject("Holes", &root->transform);
    for (int i = 0; i < 4; ++i) {
      GameObject* h = scene->CreateObject("Hole", &holder->transform);
      auto* hn = h->AddComponent<HoleNumber>();
      hn->onRandomID = false;
      // Starts at entry 0, so that a value assigned by the biome can be told from an untouched
      // hole.
      hn->idLoad = 0;
      for (int k = 0; k < 4; ++k) hn->numbers.push_back({2 + k, MakeMaterial(ShaderKind::LitOpaque), nullptr, 1.2f});
      holes.push_back(hn);
    }
    // The last hole refuses assignment; tests expect it to be collected but left at 0.
    holes[3]->onEnableIDonBiome = false;
    scene->CreateObject("Decoration", &holder->transform);
    if (useHolder)
      biome->parentHoles = holder;
    else
      biome->holeNumbers = {holes[0], holes[1]};
    biome->startPos = scene->CreateObject("Start", &root->transform);
    biome->startEnd = scene->CreateObject("End", &root->transform);
    return biome;
  }
  BiomePiece* biome = nullptr;
  std::vector<HoleNumber*> holes;
};

TEST_F(Biome, AssignsEachAllowedHoleAnEntryFromItsValues) {
  // A fixed seed makes the draws the same on every run.
  Random::InitState(7);
  BuildBiome(true, {2, 3});
  Frame();
  EXPECT_FALSE(biome->startPos->activeSelf());
  EXPECT_FALSE(biome->startEnd->activeSelf());
  // Four counts the hole that refuses assignment and leaves out the decoration, which has no
  // HoleNumber.
  ASSERT_EQ(biome->holeNumbers.size(), 4u) << "every child with a hole, in child order";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(holes[i]->idLoad == 2 || holes[i]->idLoad == 3) << "hole " << i;
  EXPECT_EQ(holes[3]->idLoad, 0) << "a hole that does not allow it keeps its entry";
}

TEST_F(Biome, DrawsEveryValueAcrossManyHoles) {
  // Each hole draws on its own: over many biomes both values turn up.
  int seen[4] = {0, 0, 0, 0};
  for (int round = 0; round < 20; ++round) {
    Restart();
    // Restart knows nothing of this list; without the clear, the first three entries would still
    // point into the destroyed scene.
    holes.clear();
    BuildBiome(true, {1, 3});
    Frame();
    // The entry doubles as an index, which fits because the holes start at 0 and the biome is
    // given only 1 and 3.
    for (int i = 0; i < 3; ++i) ++seen[holes[i]->idLoad];
  }
  // Entry 0 would mean a hole that was never assigned, entry 2 a value that was not offered.
  EXPECT_EQ(seen[0] + seen[2], 0);
  // Twenty rounds of three holes give 60 draws. The generator is not seeded again between rounds,
  // so a new scene does not repeat the same three.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[3], 0);
}

TEST_F(Biome, LeavesHolesAloneWhenNotAssigning) {
  struct Case {
    bool onEnableRandom;
    std::vector<int> values;
    bool useHolder;
  };
  // Each row blocks assignment in a different way, and every hole has to keep its starting entry
  // 0. Valid entries are 0..3, so 9 and -1 test both ends.
  const Case cases[] = {
      {false, {2}, true},   // a holder without assignment: not even collected
      {false, {2}, false},  // a scene list without assignment
      {true, {}, true},     // nothing to give
      {true, {9, -1}, true},  // entries outside the palette
  };
  for (const Case& c : cases) {
    Restart();
    holes.clear();
    BuildBiome(c.onEnableRandom, c.values, c.useHolder);
    Frame();
    for (HoleNumber* h : holes) EXPECT_EQ(h->idLoad, 0);
    // The list filled by the scene is left out of this check, since it has entries from the start.
    if (c.useHolder && !c.onEnableRandom) {
      EXPECT_TRUE(biome->holeNumbers.empty());
    }
  }
}

TEST_F(Biome, SceneListIsUsedWithoutAHolder) {
  // With a single value on offer the draw has one possible result, so no seed is needed.
  BuildBiome(true, {1}, false);
  Frame();
  EXPECT_EQ(holes[0]->idLoad, 1);
  EXPECT_EQ(holes[1]->idLoad, 1);
  EXPECT_EQ(holes[2]->idLoad, 0) << "not in the biome's list";
}

}  // namespace
