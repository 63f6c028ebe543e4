// The component runtime: creation order, frame phases, hidden objects,
// destruction and reload.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

// The recording components write through this pointer without a null check, so they can only run
// in a RuntimeFixture test, whose SetUp points it at that test's own vector.
std::vector<std::string>* gLog = nullptr;

// Turns callbacks into text: each override appends its name and the callback's, such as
// "A.Update", so a test can compare a whole frame's order as one list of strings.
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  Recorder* peer = nullptr;  // wired by the builder; must be set by Awake
  // Has to be captured inside Awake. Once the builder has finished, peer is set either way, and a
  // later look could not tell whether Awake came too early.
  bool sawPeerInAwake = false;
  void Awake() override {
    sawPeerInAwake = peer != nullptr;
    gLog->push_back(name + ".Awake");
  }
  void OnEnable() override { gLog->push_back(name + ".OnEnable"); }
  void OnDisable() override { gLog->push_back(name + ".OnDisable"); }
  void Start() override {
    // Logged before the routine starts, because StartRoutine runs Steps at once up to its first
    // co_await: "routine0" lands right after "Start", ahead of the next object's Start.
    gLog->push_back(name + ".Start");
    StartRoutine(Steps());
  }
  void FixedUpdate() override { gLog->push_back(name + ".FixedUpdate"); }
  void Update() override { gLog->push_back(name + ".Update"); }
  void LateUpdate() override { gLog->push_back(name + ".LateUpdate"); }
  void OnDestroy() override { gLog->push_back(name + ".OnDestroy"); }
  // Marks three points of the frame. The first part runs inside Start, the part after NextFrame
  // runs in the following frame between Update and LateUpdate, and the part after EndOfFrame runs
  // in that same frame once the LateUpdates are done.
  Routine Steps() {
    gLog->push_back(name + ".routine0");
    co_await NextFrame();
    gLog->push_back(name + ".routine1");
    co_await EndOfFrame();
    gLog->push_back(name + ".endOfFrame");
  }
};

// Logs nothing, so an object carrying it can live through a reload without adding entries to the
// log.
class Plain : public Component {};

// Runs `onUpdate` in its Update (logged as "S.Update").
class Switcher : public Component {
 public:
  // May be empty, in which case Update only logs. Tests swap it between frames to change what
  // happens in the middle of the Update walk.
  std::function<void()> onUpdate;
  void Update() override {
    gLog->push_back("S.Update");
    if (onUpdate) onUpdate();
  }
};

// Time and Input hold static state that outlives a test, so SetUp resets both before anything
// runs. Otherwise the leftover time or presses of one test would shift the next one's frames.
class RuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    gLog = &log;
  }
  // Declared before the scene and so destroyed after it: a callback that runs while the scene is
  // torn down still has a vector to write to.
  std::vector<std::string> log;
  Scene scene;
  FrameLoop loop{scene};
  // Shorter than the 0.02 s physics step, so frames with and without a step both occur: 0.0167 s
  // gives none, and two frames, 0.0333 s, give one with 0.0133 s left over.
  static constexpr double kFrame = 1.0 / 60.0;
};

// Keeps the order and drops each entry that contains the needle anywhere, the component's name
// included, so names in a test must not contain the word being filtered.
std::vector<std::string> Without(const std::vector<std::string>& v, const std::string& needle) {
  std::vector<std::string> out;
  for (const auto& s : v)
    if (s.find(needle) == std::string::npos) out.push_back(s);
  return out;
}

}  // namespace

TEST_F(RuntimeFixture, CreationAndFramePhasesRunInOrder) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  // Called by LoadScene, not here. The pointers are captured by reference so that the test can
  // look at the components afterwards.
  loop.sceneBuilder = [&](Scene& s) {
    a = s.CreateObject("A")->AddComponent<Recorder>("A");
    b = s.CreateObject("B")->AddComponent<Recorder>("B");
    // Only passes if AddComponent holds Awake back while the builder runs; an Awake inside
    // AddComponent would have found a null peer.
    a->peer = b;  // wired after creation, before Awake
    b->peer = a;
  };
  loop.LoadScene();
  EXPECT_TRUE(a->sawPeerInAwake);
  EXPECT_TRUE(b->sawPeerInAwake);
  // Awake and OnEnable run as a pair per object, so A is already enabled when B wakes.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  log.clear();

  // 1/60 s at a 0.02 s step: no physics step in the first frame.
  loop.RunFrame(kFrame);
  // Both Starts come before the first Update of either object, and each phase finishes for all
  // objects before the next begins.
  EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "A.routine0", "B.Start", "B.routine0", "A.Update", "B.Update",
                                           "A.LateUpdate", "B.LateUpdate"}));
  log.clear();
  // The time carried over now reaches 0.0333 s, enough for one physics step, which runs ahead of
  // Update. Start does not appear again.
  loop.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.routine1",
                                           "B.routine1", "A.LateUpdate", "B.LateUpdate", "A.endOfFrame",
                                           "B.endOfFrame"}));
}

TEST_F(RuntimeFixture, HiddenObjectsGetNoCallbacksAndStartWhenShown) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", &parent->transform);
  parent->SetActive(false);
  // The child itself is active. The hidden parent alone is enough to hold back Awake.
  auto* r = child->AddComponent<Recorder>("C");
  EXPECT_TRUE(log.empty()) << "no Awake while hidden";
  loop.RunFrame(kFrame);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // Awake and OnEnable run inside SetActive, before any frame; Start waits for the next RunFrame.
  EXPECT_EQ(log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  log.clear();
  loop.RunFrame(kFrame);
  // The routine and physics entries are filtered out, so this checks only the order of Start,
  // Update and LateUpdate.
  EXPECT_EQ(Without(Without(log, "routine"), "Fixed"), (std::vector<std::string>{"C.Start", "C.Update", "C.LateUpdate"}));
  log.clear();
  // Disabling the component alone: OnDisable, no Update, routine keeps running.
  r->SetEnabled(false);
  loop.RunFrame(kFrame);
  // A physics step falls due in this third frame as well (0.05 s in total), yet no "C.FixedUpdate"
  // is expected: a disabled component misses physics steps too. Hiding the object, by contrast,
  // stops its routines.
  EXPECT_EQ(log, (std::vector<std::string>{"C.OnDisable", "C.routine1", "C.endOfFrame"}));
}

TEST_F(RuntimeFixture, ShowingAndHidingDuringUpdateActOnlyWhereTheFrameHasNotYetBeen) {
  // Creation order is W, S, X, Y, and Update walks in that order. That puts one object before the
  // switch and two after it, so a change made in S.Update can hit either side of the walk.
  GameObject* w = scene.CreateObject("W");  // before the switch in creation order
  w->AddComponent<Recorder>("W");
  auto* sw = scene.CreateObject("S")->AddComponent<Switcher>();
  GameObject* x = scene.CreateObject("X");
  x->AddComponent<Recorder>("X");
  scene.CreateObject("Y")->AddComponent<Recorder>("Y");
  loop.RunFrame(kFrame);
  // Returns the Update entries since the last call and empties the log. The dot in the
  // seven-character suffix matters: "W.LateUpdate" ends in "eUpdate" and is left out. The size
  // test keeps the subtraction from wrapping on a short entry.
  auto updates = [&] {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e);
    log.clear();
    return out;
  };
  // Throws away the first frame's entries, so the next call reports a single frame.
  updates();

  // Hidden by an earlier component: skipped this frame already.
  sw->onUpdate = [&] { x->SetActive(false); };
  loop.RunFrame(kFrame);
  EXPECT_EQ(updates(), (std::vector<std::string>{"W.Update", "S.Update", "Y.Update"}));
  // Shown again by an earlier component: updated this frame, in its place.
  sw->onUpdate = [&] { x->SetActive(true); };
  loop.RunFrame(kFrame);
  EXPECT_EQ(updates(), (std::vector<std::string>{"W.Update", "S.Update", "X.Update", "Y.Update"}));
  // Shown by a later component once the frame has passed it: from the next frame.
  w->SetActive(false);
  // W comes before S, so the walk has already gone past it when the switch shows it.
  sw->onUpdate = [&] { w->SetActive(true); };
  loop.RunFrame(kFrame);
  EXPECT_EQ(updates(), (std::vector<std::string>{"S.Update", "X.Update", "Y.Update"}));
  // Without a callback nothing changes in this frame, so W's return comes from the previous
  // frame's SetActive alone.
  sw->onUpdate = nullptr;
  loop.RunFrame(kFrame);
  EXPECT_EQ(updates(), (std::vector<std::string>{"W.Update", "S.Update", "X.Update", "Y.Update"}));
  // The switch hiding itself mid-walk: the walk goes on with the next one.
  sw->onUpdate = [&] { sw->gameObject()->SetActive(false); };
  loop.RunFrame(kFrame);
  // "S.Update" is still listed because it is logged before the callback hides S. X and Y after it
  // show that the walk was not cut short.
  EXPECT_EQ(updates(), (std::vector<std::string>{"W.Update", "S.Update", "X.Update", "Y.Update"}));
}

TEST_F(RuntimeFixture, HidingAnObjectStopsItsRoutines) {
  auto* r = scene.CreateObject("R")->AddComponent<Recorder>("R");
  loop.RunFrame(kFrame);  // Start, routine0
  // The routine is parked at NextFrame, where it would resume in the second frame.
  EXPECT_EQ(scene.runningRoutineCount(), 1u);
  r->gameObject()->SetActive(false);
  loop.RunFrame(kFrame);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
  // The zero count above is not enough: left alone, the routine would also have run to its end in
  // that frame and gone. The missing "routine1" shows it was stopped instead.
  EXPECT_EQ(std::count(log.begin(), log.end(), "R.routine1"), 0);
}

TEST_F(RuntimeFixture, DestroyHappensAtTheEndOfTheFrame) {
  GameObject* obj = scene.CreateObject("doomed");
  // Only the child records, so its entries in the log prove that destroying the parent reaches
  // down to its children.
  scene.CreateObject("child", &obj->transform)->AddComponent<Recorder>("K");
  // Taken while the object is alive, since obj must not be followed once the destruction has
  // happened.
  const ObjectHandle h = obj->handle();
  loop.RunFrame(kFrame);
  log.clear();
  scene.Destroy(obj);
  EXPECT_EQ(scene.Resolve(h), nullptr) << "a queued object no longer resolves";
  EXPECT_EQ(scene.objectCount(), 2u) << "but it is still in memory this frame";
  loop.RunFrame(kFrame);
  // Without the queue check the frame would also hold "K.Update" and "K.LateUpdate". OnDisable
  // comes before OnDestroy.
  EXPECT_EQ(Without(log, "routine"), (std::vector<std::string>{"K.OnDisable", "K.OnDestroy"}))
      << "a queued object gets no more per-frame calls";
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
  // The slot is reused with a new generation: the old handle stays dead.
  GameObject* again = scene.CreateObject("again");
  EXPECT_EQ(scene.Resolve(h), nullptr);
  EXPECT_EQ(scene.Resolve(again->handle()), again);
}

TEST_F(RuntimeFixture, ReloadKeepsOnlySurvivorsAndRebuilds) {
  int builds = 0;
  GameObject* keeper = nullptr;
  loop.sceneBuilder = [&](Scene& s) {
    ++builds;
    // The build number goes into the name, "L1" and then "L2", so the log tells the old level's
    // callbacks from the new one's.
    s.CreateObject("level")->AddComponent<Recorder>("L" + std::to_string(builds));
    // The builder runs again on reload while the first keeper still exists. Without this test
    // there would be a second one, and three objects instead of two.
    if (!keeper) {
      keeper = s.CreateObject("keeper");
      keeper->dontDestroyOnLoad = true;
      keeper->AddComponent<Plain>();
    }
  };
  loop.LoadScene();
  loop.RunFrame(kFrame);
  // Any value other than zero would do; it makes the reset by the reload visible.
  Time::timeSinceLevelLoad = 5;
  SceneManager::LoadScene();
  loop.RunFrame(kFrame);  // the reload happens at the end of this frame
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(scene.objectCount(), 2u);
  EXPECT_NE(scene.Resolve(keeper->handle()), nullptr);
  EXPECT_EQ(Time::timeSinceLevelLoad, 0.0);
  EXPECT_NE(std::find(log.begin(), log.end(), "L1.OnDestroy"), log.end());
  // Being last, it shows that the old level was destroyed before the new one woke, and that the
  // new level's Start waits for the next frame.
  EXPECT_EQ(log.back(), "L2.OnEnable");
}

TEST_F(RuntimeFixture, ObjectsCreatedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    int frames = 0;
    void Update() override {
      // The counter is zero only in the first frame, so one object is created however many frames
      // run.
      if (frames++ == 0) gameObject()->scene()->CreateObject("spawned")->AddComponent<Recorder>("S");
    }
  };
  scene.CreateObject("spawner")->AddComponent<Spawner>();
  loop.RunFrame(kFrame);
  // Awake and OnEnable run at once, in the middle of the Update walk, but the new object gets no
  // Start, Update or LateUpdate in this frame.
  EXPECT_EQ(log, (std::vector<std::string>{"S.Awake", "S.OnEnable"}));
  log.clear();
  loop.RunFrame(kFrame);
  // A physics step is due in this second frame too, so Start also comes before the object's first
  // FixedUpdate.
  EXPECT_EQ(log.front(), "S.Start");
}

TEST(TransformTest, WorldPoseFollowsParents) {
  Scene scene;
  GameObject* p = scene.CreateObject("p");
  p->transform.SetLocalPosition({10, 0, 0});
  p->transform.SetLocalEulerAngles({0, 90, 0});
  p->transform.SetLocalScale({2, 2, 2});
  GameObject* c = scene.CreateObject("c", &p->transform);
  c->transform.SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
  const Vector3 w = c->transform.position();
  EXPECT_NEAR(w.x, 12, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  // A world position has to be turned back into a local one. From the parent the offset is (-10,
  // 5, 0); undoing the yaw and halving gives (0, 2.5, -5).
  c->transform.SetPosition({0, 5, 0});
  EXPECT_NEAR(glm::distance(c->transform.position(), Vector3(0, 5, 0)), 0, 1e-4);
  // Re-parenting keeps the world pose.
  c->transform.SetParent(nullptr);
  EXPECT_NEAR(glm::distance(c->transform.position(), Vector3(0, 5, 0)), 0, 1e-4);
  // The child's own scale was 1 under a parent of 2. It must take over the 2 itself to keep its
  // size.
  EXPECT_NEAR(c->transform.lossyScale().x, 2, 1e-5);
}

TEST(TransformTest, ADrawnPoseMovesTheObjectAndItsChildrenOnlyWhileItStands) {
  Scene scene;
  GameObject* body = scene.CreateObject("body");
  body->transform.SetLocalPosition({0, 0, 10});
  GameObject* wing = scene.CreateObject("wing", &body->transform);
  wing->transform.SetLocalPosition({0, 0, 2});
  Transform::DrawnPose pose;
  pose.active = true;
  // Says where the body stood when the pose was taken. The pose applies only while the body is
  // still there.
  pose.simulatedPosition = {0, 0, 10};
  pose.position = {0, 0, 9};                 // a step behind, say
  pose.rotation = gmath::Euler(0, 90, 0);    // and still turning
  // The body reads the pose through this pointer while drawing, so later changes to it count and
  // it must outlive its use.
  body->transform.SetDrawnPose(&pose);
  // The wing's offset (0, 0, 2) turned by yaw 90 is (2, 0, 0), added to the drawn body at (0, 0,
  // 9).
  EXPECT_NEAR(glm::distance(wing->transform.drawnPosition(), Vector3(2, 0, 9)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(Vector3(wing->transform.drawnLocalToWorldMatrix()[3]), Vector3(2, 0, 9)), 0, 1e-5);
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(std::fabs(glm::dot(wing->transform.drawnRotation(), gmath::Euler(0, 90, 0))), 1.0f, 1e-5);
  // The simulation still sees the simulated pose.
  EXPECT_EQ(wing->transform.position(), Vector3(0, 0, 12));
  // A rotation set since the pose was taken is drawn as set; only the offset stays.
  body->transform.SetLocalEulerAngles({0, 180, 0});
  // Yaw 180 puts the wing 2 behind the body: 9 - 2 = 7. From the simulated position it would be 8.
  EXPECT_NEAR(glm::distance(wing->transform.drawnPosition(), Vector3(0, 0, 7)), 0, 1e-4);
  // Moved since (a teleport): drawn where it is.
  body->transform.SetLocalPosition({5, 0, 0});
  EXPECT_EQ(wing->transform.drawnPosition(), wing->transform.position());
  pose.active = false;
  // Puts the body back where the pose was taken, so only the cleared flag can be what keeps the
  // pose from applying.
  body->transform.SetLocalPosition({0, 0, 10});
  EXPECT_EQ(wing->transform.drawnPosition(), wing->transform.position());
  // The pose is declared after the scene and goes first, so the pointer is taken back before then.
  body->transform.SetDrawnPose(nullptr);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 10, 200}};
  for (const Vector3& e : cases) {
    // Different angles can describe one rotation, so the test compares the rotations and not the
    // numbers. It asks of the angles only that they lie in [0, 360), so -10 has to come back as
    // 350.
    const Vector3 back = gmath::ToEuler(gmath::Euler(e));
    const Quaternion q1 = gmath::Euler(e), q2 = gmath::Euler(back);
    EXPECT_NEAR(std::fabs(glm::dot(q1, q2)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Forward after yaw 90 points along +X; pitch +90 points it down.
  EXPECT_NEAR(glm::distance(gmath::Euler(0, 90, 0) * Vector3(0, 0, 1), Vector3(1, 0, 0)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(gmath::Euler(90, 0, 0) * Vector3(0, 0, 1), Vector3(0, -1, 0)), 0, 1e-5);
}

TEST(InputTest, PressAndReleaseInsideOneFrameReportBoth) {
  Input::Reset();
  Input::PointerDown({10, 20});
  Input::PointerUp({12, 20});
  // Events are gathered until BeginFrame turns them into the frame's state. Down and up are both
  // reported, but the button is not held, since it ended the frame released.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::KeyDown(KeyCode::Alpha5);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha5));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha5)) << "a held key goes down once";
}

TEST(InputTest, APressClaimedByAnOverlayNeverReachesTheGame) {
  // What the game sees over frames: down, held, up.
  struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
  };
  // The values are in the order of Seen's fields: down, held, up.
  auto seen = [] { return Seen{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; };
  struct Case {
    const char* what;
    bool releaseInTheSameFrame;
    bool claim;
    std::vector<Seen> frames;  // the frame of the press, one held frame, the frame of the release
  };
  const Case cases[] = {
      {"a press on the game", false, false, {{true, true, false}, {false, true, false}, {false, false, true}}},
      {"a press on the overlay", false, true, {{false, false, false}, {false, false, false}, {false, false, false}}},
      {"a tap on the overlay within one frame", true, true, {{false, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::Reset();
    std::vector<Seen> got;
    Input::PointerDown({5, 5});
    if (c.releaseInTheSameFrame) Input::PointerUp({5, 5});
    Input::BeginFrame();
    // Has to follow BeginFrame, which sets up the frame's presses, and come before the game reads
    // them.
    if (c.claim) Input::ClaimPointer();
    got.push_back(seen());
    if (!c.releaseInTheSameFrame) {
      Input::BeginFrame();
      if (c.claim) Input::ClaimPointer();  // the overlay still wants it: nothing changes
      got.push_back(seen());
      Input::PointerUp({5, 5});
      Input::BeginFrame();
      // No claim is made in the release frame, yet the overlay case expects no "up": a claim lasts
      // until its press has ended.
      got.push_back(seen());
    }
    EXPECT_EQ(got, c.frames);
    // The next press is the game's again.
    Input::PointerDown({6, 6});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
  }
  // Keys typed into the overlay are not the game's.
  Input::Reset();
  Input::KeyDown(KeyCode::C);
  Input::BeginFrame();
  Input::ClaimKeys();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::C));
  // Input is static, so this keeps the held key from reaching a later test.
  Input::Reset();
}
