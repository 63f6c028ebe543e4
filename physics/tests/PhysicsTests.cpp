#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "physics/BoxCollider.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/Physics.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

constexpr int kGroundLayer = 8;
constexpr int kBodyLayer = 9;
constexpr int kGhostLayer = 11;  // does not meet the ground in these tests

// Records every physics event its object receives, with the step it came in.
struct EventLog : Component {
  struct Entry {
    std::string what;   // "TE", "TS", "TX", "CE", "CS", "CX"
    std::string other;  // the other collider's object
    uint64_t step;
  };
  std::vector<Entry> entries;
  std::function<void(const std::string&, Collider&)> onEvent;
  // Filled by enter and stay but not by exit, so after a contact ends it still holds the last
  // touching state.
  Collision lastCollision;

  // Stores the entry before calling onEvent, so the log keeps the event even when the handler
  // destroys or hides the other object. The name is copied as text for the same reason. Needs a
  // current world, since the step number is read from it.
  void Add(const char* what, Collider& other) {
    entries.push_back({what, other.gameObject()->name, PhysicsWorld::current()->stepCount()});
    if (onEvent) onEvent(what, other);
  }
  void OnTriggerEnter(Collider& o) override { Add("TE", o); }
  void OnTriggerStay(Collider& o) override { Add("TS", o); }
  void OnTriggerExit(Collider& o) override { Add("TX", o); }
  void OnCollisionEnter(const Collision& c) override {
    // Set before Add, so an onEvent handler already sees this contact in lastCollision.
    lastCollision = c;
    Add("CE", *c.collider);
  }
  void OnCollisionStay(const Collision& c) override {
    lastCollision = c;
    Add("CS", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override { Add("CX", *c.collider); }

  // An empty `other` counts events from whichever object; otherwise the name must match exactly.
  int Count(const std::string& what, const std::string& other = "") const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what && (other.empty() || e.other == other);
    return n;
  }
};

// Builds a square grid centred on the origin, with (quads + 1)² vertices whose y comes from
// `height`. For example, 32 quads at spacing 0.5 give half = 8, so x and z run from -8 to 8 over
// 33 x 33 vertices.
MeshPtr GridMesh(int quads, float spacing, const std::function<float(float, float)>& height) {
  auto mesh = std::make_shared<Mesh>();
  const float half = quads * spacing * 0.5f;
  for (int z = 0; z <= quads; ++z)
    for (int x = 0; x <= quads; ++x) {
      const float px = x * spacing - half, pz = z * spacing - half;
      mesh->vertices.emplace_back(px, height(px, pz), pz);
    }
  const int row = quads + 1;
  for (int z = 0; z < quads; ++z)
    for (int x = 0; x < quads; ++x) {
      const uint32_t i = z * row + x;
      // Both triangles of a quad are wound so that their right-hand normal points up: the first
      // runs along +z and then back to +x, and z cross x is +y. Keep this order for ground that
      // bodies land on from above.
      mesh->triangles.insert(mesh->triangles.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  return mesh;
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Physics::ResetLayerCollisions();
    // Must come after the reset, which would wipe it. Only the ghost/ground pair is cut here;
    // tests that also need ghosts to miss bodies cut that pair themselves.
    Physics::SetLayerCollision(kGhostLayer, kGroundLayer, false);
    world.SetGravity(Vector3(0, -45, 0));
    loop.physics = &world;
  }
  void TearDown() override { Physics::ResetLayerCollisions(); }

  // A flat static floor whose top is at y = 0.
  GameObject* CreateFloor(float size = 40) {
    GameObject* g = scene.CreateObject("Floor");
    g->tag = "Plane";
    g->SetLayer(kGroundLayer);
    g->transform.SetLocalPosition(Vector3(0, -0.5f, 0));
    g->AddComponent<BoxCollider>()->SetSize(Vector3(size, 1, size));
    return g;
  }
  GameObject* CreateMeshFloor(MeshPtr mesh) {
    GameObject* g = scene.CreateObject("Floor");
    g->tag = "Plane";
    g->SetLayer(kGroundLayer);
    g->AddComponent<MeshCollider>()->SetSharedMesh(std::move(mesh));
    return g;
  }
  GameObject* CreateBox(const std::string& name, const Vector3& pos, const Vector3& size, bool dynamic,
                        bool trigger = false) {
    GameObject* g = scene.CreateObject(name);
    g->SetLayer(kBodyLayer);
    g->transform.SetLocalPosition(pos);
    if (dynamic) g->AddComponent<Rigidbody>();
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return g;
  }
  GameObject* CreateBall(const std::string& name, const Vector3& pos, float radius = 0.5f) {
    GameObject* g = scene.CreateObject(name);
    g->SetLayer(kBodyLayer);
    g->transform.SetLocalPosition(pos);
    g->AddComponent<Rigidbody>();
    g->AddComponent<SphereCollider>()->SetRadius(radius);
    return g;
  }
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(Time::fixedDeltaTime / Time::timeScale);
  }

  // Declared before `loop`, whose initialiser binds to it; members are built in this order and
  // destroyed in reverse.
  Scene scene;
  PhysicsWorld world;
  FrameLoop loop{scene};
};

// Rest means a squared speed of at most 0.5, that is about 0.7 units/s, so a slowly creeping body
// still counts.
bool AtRest(const Rigidbody* rb) { return rb->sqrSpeed() * 100 <= 50; }

TEST_F(PhysicsTest, BallRollsIntoPitOfMeshGroundAndComesToRest) {
  // A bowl 2 units deep and 6 wide in a flat triangle-mesh ground.
  CreateMeshFloor(GridMesh(32, 0.5f, [](float x, float z) {
    // r2 is the squared distance from the centre over the squared radius 3. The centre gives -2,
    // the rim 0, and a point 1.5 out has r2 = 0.25 and height -1.5.
    const float r2 = (x * x + z * z) / 9.0f;
    return r2 < 1 ? -2.0f * (1 - r2) : 0.0f;
  }));
  GameObject* ball = CreateBall("Ball", Vector3(4.5f, 1.0f, 0.5f));
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->velocity = Vector3(-3, 0, 0);
  rb->drag = 0.5f;

  bool rested = false;
  for (int i = 0; i < 1500 && !rested; ++i) {
    StepFrames(1);
    // Rest counts only after the first 51 frames, so a slow moment early in the run cannot end the
    // loop.
    rested = i > 50 && AtRest(rb);
  }
  EXPECT_TRUE(rested);
  const Vector3 p = ball->transform.position();
  EXPECT_LT(std::hypot(p.x, p.z), 1.0f) << "the ball should settle at the bottom of the pit";
  // The pit's floor is at -2 and the ball's radius is 0.5, so its centre should be near -1.5; the
  // tolerance leaves room for the curve of the bowl and the coarse grid.
  EXPECT_NEAR(p.y, -2.0f + 0.5f, 0.25f);
}

TEST_F(PhysicsTest, TriggerReportsStayOnEveryStepOfAnOverlapAndExitOnce) {
  GameObject* zone = CreateBox("Zone", Vector3(0), Vector3(2), false, true);
  auto* zoneLog = zone->AddComponent<EventLog>();
  GameObject* ball = CreateBall("Ball", Vector3(0, 0, -4));
  auto* ballLog = ball->AddComponent<EventLog>();
  auto* rb = ball->GetComponent<Rigidbody>();
  // Without gravity the ball flies level at constant speed, so the length of the overlap can be
  // worked out from its speed.
  rb->useGravity = false;
  rb->velocity = Vector3(0, 0, 5);

  StepFrames(80);  // 8 units: from z = -4 to z = 4

  for (EventLog* log : {ballLog, zoneLog}) {
    const std::string other = log == ballLog ? "Zone" : "Ball";
    // ASSERT, because the step arithmetic below means nothing unless there is exactly one enter
    // and one exit.
    ASSERT_EQ(log->Count("TE", other), 1);
    ASSERT_EQ(log->Count("TX", other), 1);
    // Stays come on every step between the enter and the exit, none outside.
    uint64_t enter = 0, exit = 0;
    std::vector<uint64_t> stays;
    for (const auto& e : log->entries) {
      if (e.what == "TE") enter = e.step;
      if (e.what == "TX") exit = e.step;
      if (e.what == "TS") stays.push_back(e.step);
    }
    // The enter and exit steps themselves carry no stay. An enter on step 26 and an exit on step
    // 56 leave 29 stays, on steps 27 to 55.
    ASSERT_EQ(stays.size(), exit - enter - 1);
    for (size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + i);
    // Overlap while |z| < 1.5: three units at 5 units/s, about 30 steps.
    EXPECT_NEAR(static_cast<double>(exit - enter), 30.0, 2.0);
  }
  // A trigger never pushes: the ball kept its speed and line.
  EXPECT_NEAR(rb->velocity.z, 5.0f, 1e-4f);
  EXPECT_NEAR(ball->transform.position().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, SwitchedOffOrHiddenColliderReportsExitAtNextStep) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> leave;
  };
  const Case cases[] = {
      {"collider switched off", [](GameObject* g) { g->GetComponent<SphereCollider>()->SetEnabled(false); }},
      {"object hidden", [](GameObject* g) { g->SetActive(false); }},
      {"layer no longer meets the zone", [](GameObject* g) { g->SetLayer(kGhostLayer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetLayerCollision(kGhostLayer, kBodyLayer, false);
    Scene local;
    GameObject* zone = local.CreateObject("Zone");
    zone->SetLayer(kBodyLayer);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4));
    box->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<EventLog>();
    GameObject* ball = local.CreateObject("Ball");
    ball->SetLayer(kBodyLayer);
    ball->AddComponent<Rigidbody>()->useGravity = false;
    ball->AddComponent<SphereCollider>();
    FrameLoop l(local);
    l.physics = &world;
    l.RunFrame(0.02);
    l.RunFrame(0.02);
    ASSERT_EQ(zoneLog->Count("TE"), 1);
    c.leave(ball);
    const uint64_t left = world.stepCount();
    l.RunFrame(0.02);
    l.RunFrame(0.02);
    EXPECT_EQ(zoneLog->Count("TX"), 1);
    ASSERT_FALSE(zoneLog->entries.empty());
    EXPECT_EQ(zoneLog->entries.back().what, "TX");
    EXPECT_EQ(zoneLog->entries.back().step, left + 1);
    Physics::SetLayerCollision(kGhostLayer, kBodyLayer, true);
  }
}

TEST_F(PhysicsTest, BodyMovedToLayerThatMissesTheGroundFallsThroughIt) {
  CreateFloor();
  GameObject* box = CreateBox("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
  StepFrames(30);
  EXPECT_NEAR(box->transform.position().y, 0.5f, 0.05f);

  box->SetLayer(kGhostLayer);
  // 30 steps are 0.6 s, in which free fall at 45 covers about 8 units, well past the -3 tested
  // below.
  StepFrames(30);
  EXPECT_LT(box->transform.position().y, -3.0f);
}

TEST_F(PhysicsTest, RaycastFindsWhatIsWithinReachOnTheMaskOnly) {
  CreateFloor();
  GameObject* zone = CreateBox("Zone", Vector3(5, 2, 0), Vector3(1), false, true);
  (void)zone;
  StepFrames(1);
  struct Case {
    const char* name;
    Vector3 origin;
    float length;
    uint32_t mask;
    bool triggers;
    const char* expect;  // object hit, or null
    float distance;
  };
  // A mask has one bit per layer, so layer 8 alone is 1 << 8 = 256.
  const uint32_t ground = 1u << kGroundLayer;
  const Case cases[] = {
      {"ground within reach", {0, 1, 0}, 1.5f, ground, true, "Floor", 1.0f},
      {"ground beyond the ray's length", {0, 1, 0}, 0.9f, ground, true, nullptr, 0},
      {"ground not on the mask", {0, 1, 0}, 5, 1u << kBodyLayer, true, nullptr, 0},
      {"trigger in the way", {5, 4, 0}, 10, Physics::kAllLayers, true, "Zone", 1.5f},
      {"trigger skipped on request", {5, 4, 0}, 10, Physics::kAllLayers, false, "Floor", 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 2 on purpose: reach and hit distance must be in world units, not
    // multiples of the direction. The first case expects 1.0 from y = 1 down to the floor, where
    // multiples would give 0.5.
    const bool got = Physics::Raycast(c.origin, Vector3(0, -2, 0), c.length, c.mask, hit, c.triggers);
    ASSERT_EQ(got, c.expect != nullptr);
    // A miss has no collider to look at, so the checks below are for hits only.
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  }
}

TEST_F(PhysicsTest, BodyAt250UnitsPerSecondHitsThinGroundAndSmallTriggers) {
  // Ground of zero thickness: a single flat triangle-mesh tile.
  CreateMeshFloor(GridMesh(4, 10, [](float, float) { return 0.0f; }));
  // Small triggers across the flight line, each thinner than one step's travel.
  std::vector<EventLog*> zones;
  for (int i = 0; i < 4; ++i) {
    GameObject* z = CreateBox("Zone" + std::to_string(i), Vector3(0, 3, 3.3f + 7.1f * i), Vector3(1, 1, 0.2f), false, true);
    zones.push_back(z->AddComponent<EventLog>());
  }
  GameObject* flyer = CreateBall("Flyer", Vector3(0, 3, -5), 0.3f);
  auto* rb = flyer->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = Vector3(0, 0, 250);
  auto* flyerLog = flyer->AddComponent<EventLog>();
  StepFrames(1);
  StepFrames(8);  // 10 units a step: far past the last zone
  for (EventLog* z : zones) {
    SCOPED_TRACE(z->gameObject()->name);
    EXPECT_EQ(z->Count("TE", "Flyer"), 1);
    EXPECT_EQ(z->Count("TX", "Flyer"), 1);
  }
  EXPECT_EQ(flyerLog->Count("TE"), 4);

  // Straight down onto the thin ground at the same speed.
  flyer->transform.SetLocalPosition(Vector3(2, 20, 2));
  rb->velocity = Vector3(0, -250, 0);
  rb->useGravity = true;
  float lowest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    lowest = std::min(lowest, flyer->transform.position().y);
  }
  EXPECT_GT(lowest, 0.0f) << "the ball went through the ground";
  EXPECT_NEAR(flyer->transform.position().y, 0.3f, 0.1f);
  EXPECT_GE(flyerLog->Count("CE", "Floor"), 1);
}

TEST_F(PhysicsTest, DragSlowsABodyByTheStepLaw) {
  struct Case {
    float drag;
    float dt;
    int steps;
  };
  // Each step multiplies the speed by max(0, 1 - drag * dt). Drag 2 at 0.02 gives 0.96 a step, so
  // 10 falls to about 6.65 after ten steps. Drag 50 gives a factor of 0, and drag 80 would give
  // -0.6, which the clamp turns into a stop instead of a reversal.
  const Case cases[] = {{0, 0.02f, 10}, {2, 0.02f, 10}, {1, 0.002f, 50}, {50, 0.02f, 1}, {80, 0.02f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag << " dt " << c.dt);
    // Left changed when the test ends; the next SetUp resets Time.
    Time::fixedDeltaTime = c.dt;
    GameObject* g = CreateBall("Ball" + std::to_string(c.drag), Vector3(100, 0, 0));
    auto* rb = g->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = Vector3(10, 0, 0);
    rb->drag = c.drag;
    // Steps the world directly, so exactly c.steps steps of c.dt run whatever the frame clock
    // holds.
    for (int i = 0; i < c.steps; ++i) world.Step(c.dt);
    const float expected = 10.0f * std::pow(std::max(0.0f, 1.0f - c.drag * c.dt), static_cast<float>(c.steps));
    EXPECT_NEAR(rb->velocity.x, expected, 1e-3f);
    // Removed at once because the next case starts its ball at the same point, where a leftover
    // one would collide with it.
    scene.DestroyImmediate(g);
  }
}

TEST_F(PhysicsTest, HandlersMayDestroyHideRelayerAndRetuneBodiesInsideTheirCallbacks) {
  CreateFloor();
  GameObject* zone = CreateBox("Zone", Vector3(0, 1, 0), Vector3(6, 2, 6), false, true);
  auto* zoneLog = zone->AddComponent<EventLog>();
  Physics::SetLayerCollision(kGhostLayer, kBodyLayer, false);
  std::vector<GameObject*> balls;
  for (const char* name : {"Destroy", "Hide", "Relayer", "Kinematic", "SwitchOff", "Launch"})
    balls.push_back(CreateBall(name, Vector3(-2.5f + balls.size(), 0.5f, 0)));
  GameObject* bystander = CreateBall("Bystander", Vector3(2.5f, 0.5f, 2));
  // Taken now: the object itself is freed once destroyed.
  const ObjectHandle destroyed = balls[0]->handle();
  zoneLog->onEvent = [&](const std::string& what, Collider& other) {
    if (what != "TE") return;
    GameObject* g = other.gameObject();
    if (g->name == "Destroy") scene.Destroy(g);
    if (g->name == "Hide") g->SetActive(false);
    if (g->name == "Relayer") g->SetLayerRecursively(kGhostLayer);
    if (g->name == "Kinematic") g->GetComponent<Rigidbody>()->isKinematic = true;
    if (g->name == "SwitchOff") g->GetComponent<SphereCollider>()->SetEnabled(false);
    if (g->name == "Launch") g->GetComponent<Rigidbody>()->velocity = Vector3(0, 30, 0);
    // Hide the bystander too, before its own enter has been told.
    bystander->SetActive(false);
  };
  StepFrames(3);
  StepFrames(60);

  EXPECT_EQ(scene.Resolve(destroyed), nullptr);
  for (const char* name : {"Destroy", "Hide", "Relayer", "SwitchOff", "Kinematic", "Launch"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(zoneLog->Count("TE", name), 1);
  }
  // Gone, hidden, re-layered, switched off and launched out: each told its exit once.
  for (const char* name : {"Hide", "Relayer", "SwitchOff", "Launch"}) EXPECT_EQ(zoneLog->Count("TX", name), 1) << name;
  EXPECT_EQ(zoneLog->Count("TX", "Destroy"), 0);  // destroyed: its handlers are gone
  uint64_t kinematicEnter = 0;
  for (const auto& e : zoneLog->entries)
    if (e.what == "TE" && e.other == "Kinematic") kinematicEnter = e.step;
  // Made kinematic on entering, it rests in the zone and stays on every later step.
  EXPECT_EQ(zoneLog->Count("TS", "Kinematic"), static_cast<int>(world.stepCount() - kinematicEnter));
  EXPECT_EQ(zoneLog->Count("TE", "Bystander"), 0);
  EXPECT_LT(scene.Find("Relayer") ? scene.Find("Relayer")->transform.position().y : -10.0f, -1.0f)
      << "the re-layered ball falls out of the zone";
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
  CreateFloor();
  GameObject* pusher = CreateBox("Pusher", Vector3(-3, 0.6f, 0), Vector3(1, 1, 2), true);
  auto* prb = pusher->GetComponent<Rigidbody>();
  prb->isKinematic = true;
  GameObject* box = CreateBox("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
  auto* log = box->AddComponent<EventLog>();
  StepFrames(10);
  for (int i = 0; i < 100; ++i) {
    pusher->transform.SetLocalPosition(pusher->transform.localPosition + Vector3(0.05f, 0, 0));  // 2.5 units/s
    StepFrames(1);
  }
  EXPECT_NEAR(pusher->transform.position().x, 2.0f, 1e-3f) << "a kinematic body goes where it is put";
  EXPECT_GT(box->transform.position().x, 2.5f);
  EXPECT_GE(log->Count("CE", "Pusher"), 1);
  EXPECT_NEAR(log->lastCollision.normal().x, 1.0f, 0.1f) << "normal points from the pusher towards the box";
}

TEST_F(PhysicsTest, EachStepFollowsTheStepLengthAndTimeScaleOfTheMoment) {
  GameObject* ball = CreateBall("Ball", Vector3(0, 1000, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  double simulated = 0;
  for (int i = 0; i < 10; ++i) {
    loop.RunFrame(0.02);
    EXPECT_EQ(loop.lastPhysicsSteps(), 1);
    simulated += 0.02;
  }
  // Slow motion: a tenth of the speed, a tenth of the step.
  Time::timeScale = 0.15f;
  Time::fixedDeltaTime = 0.002f;
  const uint64_t before = world.stepCount();
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02);
  const uint64_t slowSteps = world.stepCount() - before;
  // A frame of 0.02 scaled by 0.15 is 0.003, or 1.5 steps of 0.002, so ten frames make 15; the
  // tolerance allows for a part step carried over.
  EXPECT_NEAR(static_cast<double>(slowSteps), 15.0, 1.0);
  // Uses the steps counted, not the 15 expected, so the speed check stays exact either way. With
  // 15 steps the total is 0.23 s and the speed -10.35.
  simulated += slowSteps * 0.002;
  EXPECT_NEAR(rb->velocity.y, -45.0 * simulated, 1e-2);
}

TEST_F(PhysicsTest, TeleportedBodyTakesItsNewPlaceWithoutSweepingTheTriggersBetween) {
  auto* zoneLog = CreateBox("Zone", Vector3(0, 0, 10), Vector3(4), false, true)->AddComponent<EventLog>();
  GameObject* ball = CreateBall("Ball", Vector3(0, 0, 0));
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->velocity = Vector3(0, 0, 1);
  StepFrames(2);
  ball->transform.SetLocalPosition(Vector3(0, 0, 20));
  StepFrames(1);
  EXPECT_NEAR(ball->transform.position().z, 20.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity.z, 1.0f, 1e-4f);
  EXPECT_EQ(zoneLog->Count("TE"), 0);
}

TEST_F(PhysicsTest, RestingContactReportsEnterThenStaysWithTheOtherLayerAndNormal) {
  CreateFloor();
  GameObject* ball = CreateBall("Ball", Vector3(0, 3, 0));
  auto* log = ball->AddComponent<EventLog>();
  StepFrames(100);
  EXPECT_EQ(log->Count("CE", "Floor"), 1);
  // The fall of 2.5 units takes about 17 steps, leaving over 80 of the 100 for contact.
  EXPECT_GT(log->Count("CS", "Floor"), 50);
  EXPECT_EQ(log->Count("CX"), 0);
  // The layer of the object hit, not of the ball, which is on kBodyLayer.
  EXPECT_EQ(log->lastCollision.layer, kGroundLayer);
  EXPECT_EQ(log->lastCollision.collider->tag(), "Plane");
  EXPECT_NEAR(log->lastCollision.normal().y, 1.0f, 1e-3f);
  EXPECT_TRUE(AtRest(ball->GetComponent<Rigidbody>()));
}

TEST_F(PhysicsTest, BadMeshGivesNoShapeAndAnErrorInsteadOfACrash) {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {Vector3(0), Vector3(1, 0, 0), Vector3(0, 0, 1)};
  mesh->triangles = {0, 1, 7};
  CreateMeshFloor(mesh);
  GameObject* ball = CreateBall("Ball", Vector3(0.2f, 1, 0.2f));
  StepFrames(20);
  EXPECT_LT(ball->transform.position().y, 0.0f);  // nothing to land on
  // Mending the mesh gives the collider its shape at the next step.
  mesh->triangles = {0, 2, 1};
  mesh->MarkChanged();
  ball->transform.SetLocalPosition(Vector3(0.2f, 1, 0.2f));
  ball->GetComponent<Rigidbody>()->velocity = Vector3(0);
  StepFrames(30);
  EXPECT_NEAR(ball->transform.position().y, 0.5f, 0.1f);
}

// A block that has stood still for a while (the world no longer reads what
// has not changed), then changed in one way: ray casts and a falling ball
// meet it where and as it is now, and no longer where it was.
TEST(PhysicsChangedColliderTest, AStaticOrKinematicColliderChangedAfterItSettledIsMetAsItIsNow) {
  enum class Kind { StaticBox, KinematicBox, Mesh };
  struct Stage {
    Scene scene;
    PhysicsWorld world;
    FrameLoop loop{scene};
    GameObject* holder = scene.CreateObject("Holder");
    GameObject* block = scene.CreateObject("Block", &holder->transform);
    GameObject* other = scene.CreateObject("Other");
    MeshPtr mesh;
    // The block's top: a 2 x 1 x 2 box (or a 2 x 2 mesh plate) with its top
    // centre at (3, 1, 0), under a holder at the origin.
    explicit Stage(Kind kind) {
      Time::Reset();
      world.SetGravity(Vector3(0, -45, 0));
      loop.physics = &world;
      block->SetLayer(kGroundLayer);
      other->transform.SetLocalPosition({10, 0, 0});
      if (kind == Kind::Mesh) {
        block->transform.SetLocalPosition({3, 1, 0});
        mesh = GridMesh(4, 0.5f, [](float, float) { return 0.0f; });
        block->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
      } else {
        block->transform.SetLocalPosition({3, 0.5f, 0});
        if (kind == Kind::KinematicBox) block->AddComponent<Rigidbody>()->isKinematic = true;
        block->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
      }
    }
    void Frames(int n) {
      for (int i = 0; i < n; ++i) loop.RunFrame(Time::fixedDeltaTime);
    }
    bool RayHitsBlockAt(float x, float z, float& top) {
      RaycastHit hit;
      if (!Physics::Raycast({x, 20, z}, {0, -1, 0}, 40, 1u << kGroundLayer, hit, false)) return false;
      top = hit.point.y;
      return hit.collider->gameObject() == block;
    }
  };
  struct Case {
    const char* name;
    Kind kind;
    std::function<void(Stage&)> change;
    bool present;     ///< still there to meet (on the ground layer, solid)
    Vector3 top;      ///< its top centre now
    bool leftOldPlace;
  };
  const Case cases[] = {
      {"moved itself", Kind::StaticBox, [](Stage& s) { s.block->transform.SetLocalPosition({8, 0.5f, 0}); }, true,
       {8, 1, 0}, true},
      {"its parent moved", Kind::StaticBox, [](Stage& s) { s.holder->transform.SetLocalPosition({0, 0, 6}); }, true,
       {3, 1, 6}, true},
      {"its parent turned", Kind::StaticBox, [](Stage& s) { s.holder->transform.SetLocalEulerAngles({0, 90, 0}); },
       true, {0, 1, -3}, true},
      {"its parent scaled", Kind::StaticBox, [](Stage& s) { s.holder->transform.SetLocalScale({2, 2, 2}); }, true,
       {6, 2, 0}, true},
      {"moved to another parent", Kind::StaticBox,
       [](Stage& s) { s.block->transform.SetParent(&s.other->transform, false); }, true, {13, 1, 0}, true},
      {"grown taller", Kind::StaticBox, [](Stage& s) { s.block->GetComponent<BoxCollider>()->SetSize({2, 3, 2}); },
       true, {3, 2, 0}, false},
      {"moved off the ground layer", Kind::StaticBox, [](Stage& s) { s.block->SetLayer(kGhostLayer); }, false, {}, true},
      {"made a trigger", Kind::StaticBox, [](Stage& s) { s.block->GetComponent<BoxCollider>()->SetIsTrigger(true); },
       false, {}, true},
      {"kinematic, moved by its transform", Kind::KinematicBox,
       [](Stage& s) { s.block->transform.SetLocalPosition({-4, 0.5f, 2}); }, true, {-4, 1, 2}, true},
      {"kinematic, its parent moved", Kind::KinematicBox,
       [](Stage& s) { s.holder->transform.SetLocalPosition({0, 0, -5}); }, true, {3, 1, -5}, true},
      {"mesh raised in place", Kind::Mesh,
       [](Stage& s) {
         for (Vector3& v : s.mesh->vertices) v.y += 2;
         s.mesh->MarkChanged();
       },
       true, {3, 3, 0}, false},
      {"mesh moved with its parent", Kind::Mesh, [](Stage& s) { s.holder->transform.SetLocalPosition({0, 0, 7}); },
       true, {3, 1, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::ResetLayerCollisions();
    Physics::SetLayerCollision(kGhostLayer, kBodyLayer, false);
    Stage s(c.kind);
    s.Frames(30);
    float top = 0;
    EXPECT_TRUE(s.RayHitsBlockAt(3, 0, top) && std::fabs(top - 1) < 1e-3f) << "before the change";
    c.change(s);
    s.Frames(1);
    if (c.leftOldPlace) {
      EXPECT_FALSE(s.RayHitsBlockAt(3, 0, top)) << "still met where it was";
    }
    if (c.present) {
      EXPECT_TRUE(s.RayHitsBlockAt(c.top.x, c.top.z, top) && std::fabs(top - c.top.y) < 1e-3f) << "not met where it is";
    }
    // A ball dropped where the block is now lands on it (or, when it is gone, falls by).
    const Vector3 drop = c.present ? c.top : Vector3(3, 1, 0);
    GameObject* ball = s.scene.CreateObject("Ball");
    ball->SetLayer(kBodyLayer);
    ball->transform.SetLocalPosition(drop + Vector3(0.2f, 2, 0.2f));
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.3f);
    s.Frames(60);
    if (c.present) {
      EXPECT_NEAR(ball->transform.position().y, drop.y + 0.3f, 0.1f) << "the ball should rest on the block";
    } else {
      EXPECT_LT(ball->transform.position().y, drop.y - 5) << "the ball should fall by";
    }
  }
  Physics::ResetLayerCollisions();
}

// Colliders leave the world in any order, singly or with their whole scene:
// those that stay keep the order they joined in (the order the simulation
// reads them in) and are still what rays hit; those gone are not.
TEST(PhysicsRemovalTest, CollidersLeavingInAnyOrderLeaveTheRestInOrderAndHitByRays) {
  constexpr int kBoxes = 40;
  enum class How { Disable, Destroy };
  struct Case {
    const char* name;
    std::vector<int> gone;  // boxes taken out, in this order
    How how;
  };
  std::vector<int> firstToLast, lastToFirst, everyOther, fromTheMiddle;
  for (int i = 0; i < 30; ++i) firstToLast.push_back(i);
  for (int i = kBoxes - 1; i >= 10; --i) lastToFirst.push_back(i);
  for (int i = 0; i < kBoxes; i += 2) everyOther.push_back(i);
  for (int d = 0; d < 15; ++d) fromTheMiddle.insert(fromTheMiddle.end(), {kBoxes / 2 + d, kBoxes / 2 - 1 - d});
  const Case cases[] = {
      {"first to last, switched off", firstToLast, How::Disable},
      {"last to first, destroyed", lastToFirst, How::Destroy},
      {"every other, destroyed", everyOther, How::Destroy},
      {"from the middle out, switched off", fromTheMiddle, How::Disable},
      {"a single one", {7}, How::Destroy},
  };
  const auto boxX = [](int i) { return 3.0f * i; };
  const auto build = [&](Scene& scene, std::vector<GameObject*>& boxes, int count, const std::string& prefix) {
    boxes.clear();
    for (int i = 0; i < count; ++i) {
      GameObject* g = scene.CreateObject(prefix + std::to_string(i));
      g->transform.SetLocalPosition(Vector3(boxX(i), 0, 0));
      g->AddComponent<BoxCollider>()->SetSize(Vector3(1));
      boxes.push_back(g);
    }
  };
  // What a ray straight down onto box place `i` hits ("" for nothing).
  const auto hitAt = [&](int i) -> std::string {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3(boxX(i), 5, 0), Vector3(0, -1, 0), 10, Physics::kAllLayers, hit)) return "";
    return hit.collider->gameObject()->name;
  };
  const auto expectWorld = [&](const PhysicsWorld& world, const std::vector<std::string>& at) {
    std::vector<std::string> order, expected;
    for (const Collider* c : world.staticColliders()) order.push_back(c->gameObject()->name);
    for (const std::string& name : at)
      if (!name.empty()) expected.push_back(name);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(world.colliderCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < static_cast<int>(at.size()); ++i) EXPECT_EQ(hitAt(i), at[static_cast<size_t>(i)]) << "place " << i;
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    Scene scene;
    PhysicsWorld world;
    FrameLoop loop{scene};
    loop.physics = &world;
    std::vector<GameObject*> boxes;
    build(scene, boxes, kBoxes, "Box");
    loop.RunFrame(Time::fixedDeltaTime);
    std::vector<std::string> at;
    for (GameObject* g : boxes) at.push_back(g->name);
    for (int i : c.gone) {
      if (c.how == How::Disable)
        boxes[static_cast<size_t>(i)]->GetComponent<BoxCollider>()->SetEnabled(false);
      else
        scene.DestroyImmediate(boxes[static_cast<size_t>(i)]);
      at[static_cast<size_t>(i)].clear();
    }
    expectWorld(world, at);
    // A collider that joins now comes after those that stayed, before and
    // after a step.
    GameObject* late = scene.CreateObject("Late");
    late->transform.SetLocalPosition(Vector3(boxX(kBoxes), 0, 0));
    late->AddComponent<BoxCollider>()->SetSize(Vector3(1));
    at.push_back("Late");
    expectWorld(world, at);
    loop.RunFrame(Time::fixedDeltaTime);
    expectWorld(world, at);

    // The whole scene torn down and built anew leaves only the new one.
    std::vector<GameObject*> next;
    scene.Reload([&](Scene& s) { build(s, next, 5, "Next"); });
    std::vector<std::string> nextAt;
    for (GameObject* g : next) nextAt.push_back(g->name);
    nextAt.resize(kBoxes + 1);
    expectWorld(world, nextAt);
    loop.RunFrame(Time::fixedDeltaTime);
    expectWorld(world, nextAt);
  }
}

}  // namespace

// The world does a static collider's broadphase search (as it joins or
// moves) in a cheaper form of its own, and lets static colliders join the
// query world in batches; the dynamics library must end up with the very
// pairs, in the very order, that its own search gives, or the simulation
// drifts, and the query world must give the same events and ray hits. A heap
// of balls (awake and asleep, so in both of the library's trees, with many
// pairs between them) takes static plates and triggers joining over several
// balls at once (a ray looks for each at once), a solid bar sweeping through
// it every step, and a bar moving far from it.
TEST(PhysicsBroadphaseTest, StaticCollidersJoiningAndMovingAmongBodiesGiveTheLibrarysOwnPairs) {
  struct Run {
    std::vector<uint64_t> pairs;      // per frame
    std::vector<Vector3> positions;   // per frame and ball
    std::vector<std::string> seen;    // events and ray hits, in order
  };
  const auto play = [](bool librarySearches) {
    PhysicsWorld::UseLibrarySearches(librarySearches);
    Time::Reset();
    Physics::ResetLayerCollisions();
    Scene scene;
    PhysicsWorld world;
    world.SetGravity(Vector3(0, -45, 0));
    FrameLoop loop{scene};
    loop.physics = &world;
    GameObject* floor = scene.CreateObject("Floor");
    floor->SetLayer(kGroundLayer);
    floor->transform.SetLocalPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
    std::vector<GameObject*> balls;
    for (int i = 0; i < 16; ++i) {
      GameObject* g = scene.CreateObject("Ball " + std::to_string(i));
      g->SetLayer(kBodyLayer);
      g->transform.SetLocalPosition(Vector3(1.02f * (i % 4) - 1.5f, 0.5f + 1.1f * (i / 8), 1.02f * (i / 4 % 2)));
      g->AddComponent<Rigidbody>();
      g->AddComponent<SphereCollider>()->SetRadius(0.5f);
      g->AddComponent<EventLog>();
      balls.push_back(g);
    }
    // Three apart that fall asleep (into the library's other tree), the
    // middle one kept awake by a nudge now and then.
    for (int i = 0; i < 3; ++i) {
      GameObject* g = scene.CreateObject("Apart " + std::to_string(i));
      g->SetLayer(kBodyLayer);
      g->transform.SetLocalPosition(Vector3(1.2f * (i - 1), 0.5f, 6));
      g->AddComponent<Rigidbody>();
      g->AddComponent<SphereCollider>()->SetRadius(0.5f);
      balls.push_back(g);
    }
    Rigidbody* nudged = balls[balls.size() - 2]->GetComponent<Rigidbody>();
    GameObject* sweeper = scene.CreateObject("Sweeper");
    sweeper->SetLayer(kGroundLayer);
    sweeper->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.4f, 3));
    GameObject* far = scene.CreateObject("Far Bar");
    far->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
    Run run;
    for (int f = 0; f < 420; ++f) {
      if (f % 15 == 7) {
        // A plate or a trigger over several balls at once.
        GameObject* g = scene.CreateObject("Plate " + std::to_string(f));
        g->SetLayer(f % 30 == 7 ? kGroundLayer : kBodyLayer);
        const bool apart = f > 200 && f % 30 == 22;
        g->transform.SetLocalPosition(Vector3(0.3f * (f % 7) - 1, 0.9f + 0.05f * (f % 4), apart ? 6.0f : 0.5f));
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize(Vector3(2.5f, 0.1f, 1.5f));
        box->SetIsTrigger(f % 45 == 22);
        RaycastHit hit;
        const Vector3 above = g->transform.position() + Vector3(0, 3, 0);
        const bool met = Physics::Raycast(above, Vector3(0, -1, 0), 10.0f, Physics::kAllLayers, hit);
        run.seen.push_back(met ? hit.collider->gameObject()->name + " " + std::to_string(hit.distance) : "no hit");
      }
      // Through the heap and back, then resting among the balls for a while.
      const float x = f < 200 ? 4.0f * std::sin(f * 0.05f) : 0.2f;
      sweeper->transform.SetLocalPosition(Vector3(x, 0.3f, 0.5f));
      far->transform.SetLocalPosition(Vector3(30.0f + 0.1f * f, 0, 30));
      if (f % 40 == 0) nudged->velocity = Vector3(f % 80 == 0 ? 0.2f : -0.2f, 0, 0);
      loop.RunFrame(Time::fixedDeltaTime);
      run.pairs.push_back(world.pairFingerprint());
      for (GameObject* b : balls) {
        run.positions.push_back(b->transform.position());
        if (auto* log = b->GetComponent<EventLog>()) {
          for (const auto& e : log->entries)
            run.seen.push_back(b->name + " " + e.what + " " + e.other + " " + std::to_string(e.step));
          log->entries.clear();
        }
      }
    }
    PhysicsWorld::UseLibrarySearches(false);
    return run;
  };
  const Run library = play(true);
  const Run own = play(false);
  const size_t balls = own.positions.size() / own.pairs.size();
  ASSERT_EQ(own.pairs.size(), library.pairs.size());
  for (size_t i = 0; i < own.pairs.size(); ++i) ASSERT_EQ(own.pairs[i], library.pairs[i]) << "frame " << i;
  for (size_t i = 0; i < own.positions.size(); ++i) {
    // Bit for bit, not merely close.
    ASSERT_EQ(std::memcmp(&own.positions[i], &library.positions[i], sizeof(Vector3)), 0) << "frame " << i / balls;
  }
  EXPECT_EQ(own.seen, library.seen);
  EXPECT_NE(std::count_if(own.seen.begin(), own.seen.end(), [](const std::string& s) { return s.find(" TE ") != std::string::npos; }), 0);
  EXPECT_NE(std::count_if(own.seen.begin(), own.seen.end(), [](const std::string& s) { return s.rfind("Plate", 0) == 0; }), 0);
}
