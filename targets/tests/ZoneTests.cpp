/*
 * Checks how a run ends when the player rests in a landing zone: a ringed target, a sector of a
 * turning disc, a strip, or a hole that asks for a rewarded video. Each test builds its world
 * inside a creation scope, and most then run two frames before Play puts the flow in the Game
 * state. The outcome is read first from the state and localX, and about 70 frames later from the
 * caption's text and colour. Video answers wait in a queue until the test calls Answer, so the
 * time between request and answer can be checked too.
 */
#include <memory>

#include "physics/BoxCollider.h"
#include "platform/PublisherServices.h"
#include "render/TextLabel.h"
#include "targets/HoleCasino.h"
#include "targets/HoleInterstitial.h"
#include "targets/HoleInterstitialTrigger.h"
#include "targets/HoleTarget.h"
#include "targets/LandingMeshes.h"
#include "targets/TriggerHoleLine.h"
#include "targets/XHoleCount.h"
#include "targets/tests/TargetsFixture.h"

namespace {

// The three colours differ in every channel and none is white, so a caption that took another
// ring's colour, or the white of a skipped video, fails ExpectColor.
const Color kGreen{0.3f, 0.9f, 0.3f, 1.0f};
const Color kOrange{1.0f, 0.6f, 0.1f, 1.0f};
const Color kViolet{0.6f, 0.2f, 0.9f, 1.0f};

MeshRenderer* Plane(Scene& s, Transform* parent, const char* name, MaterialPtr m) {
  GameObject* o = s.CreateObject(name, parent);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = LandingMeshes::Quad(1, 1);
  r->SetSharedMaterial(std::move(m));
  return r;
}

// The box is given in the object's own frame, so the object's scale multiplies it. As a trigger it
// does not push the player, who can float inside it.
BoxCollider* Zone(GameObject* o, const Vector3& centre, const Vector3& size) {
  o->SetLayer(PhysicsLayers::Zones);
  auto* b = o->AddComponent<BoxCollider>();
  b->SetIsTrigger(true);
  b->SetCenter(centre);
  b->SetSize(size);
  return b;
}

// Rewarded videos that answer at once (in a later frame) with a fixed outcome.
struct AnsweringVideos : PublisherServices {
  explicit AnsweringVideos(bool complete) : complete(complete) {}
  bool complete;
  // Counts requests, answered or not, so a zone that asks again every frame shows up as more than
  // 1.
  int shown = 0;
  std::vector<std::function<void(bool)>> pending;
  void ShowBanner() override {}
  void ShowConsentBanner() override {}
  void ReportGameStarted(const std::string&) override {}
  void ReportGameFinished(bool, float, const std::string&) override {}
  // Finishes within the call, unlike a rewarded video, which waits for Answer.
  void ShowInterstitial(std::function<void()> done) override {
    if (done) done();
  }
  bool IsRewardedVideoAvailable() override { return available; }
  void ShowRewardedVideo(std::function<void(bool)> onResult) override {
    ++shown;
    pending.push_back(std::move(onResult));
  }
  std::optional<std::string> CohortName() override { return std::nullopt; }
  bool ConsentRulesApply() override { return false; }
  void ShowConsentSettings() override {}
  void ShowCrossPromo() override {}
  void HideCrossPromo() override {}
  /// Delivers every answer asked for so far.
  void Answer() {
    // The list is moved out before the calls, so a callback that asks for another video adds to
    // the emptied member and not to the vector being walked. That new request waits for the next
    // Answer.
    auto p = std::move(pending);
    pending.clear();
    for (auto& f : p) f(complete);
  }
  bool available = true;
};

// A player floating still at `at` (no gravity), so the at-rest rules read a
// steady state.
struct StillWorld : TargetsWorld {
  // Call it inside a creation scope, as MakeCore requires. With gravity on, the body would gain
  // speed and fall through the zone during the frames a test runs.
  void Still(const Vector3& at) {
    MakeCore(at);
    rb->useGravity = false;
  }
};

}  // namespace

// ---- HoleTarget -----------------------------------------------------------

TEST(HoleTarget, RingLimitsAtTheReferenceScale) {
  struct Case {
    float d;
    int ring;
  };
  // Each limit belongs to the ring inside it: 1.9 is still ring 0 and 1.91 is ring 1. Past 27
  // there is no ring, and the answer is -1.
  for (const Case& c : {Case{0, 0}, Case{1.9f, 0}, Case{1.91f, 1}, Case{14.5f, 1}, Case{14.51f, 2}, Case{27, 2},
                        Case{27.1f, -1}}) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(HoleTarget::RingAt(c.d, 1.0f), c.ring);
  }
  // 3.8 at scale 2 is 1.9 at scale 1, exactly the inner limit.
  EXPECT_EQ(HoleTarget::RingAt(3.8f, 2.0f), 0);  // the rings grow with the target
}

namespace {

struct BullseyeWorld : StillWorld {
  HoleTarget* target = nullptr;
  void Build(const Vector3& playerAt) {
    Scene::CreationScope scope(scene);
    Still(playerAt);
    GameObject* o = Root("Bullseye");
    // The scale also stretches the trigger box: 2.4 * 23 = 55.2 across, or 27.6 from the centre,
    // which just covers the outer ring's 27. The height keeps its 12, from -6 to 6.
    o->transform.SetLocalScale(Vector3(23, 1, 23));
    target = o->AddComponent<HoleTarget>();
    target->lightMaterial = AnimationCurve::Linear(0, 1, 1, 0);
    GameObject* centre = scene.CreateObject("Centre", &o->transform);
    target->center = centre;
    const Color colours[3] = {kViolet, kOrange, kGreen};
    const int xs[3] = {50, 20, 8};
    // The position in zonesX is the ring number, so the inner ring has to be added first: 0 pays
    // 50, 1 pays 20 and 2 pays 8.
    for (int i = 0; i < 3; ++i)
      target->zonesX.push_back({xs[i], Plane(scene, &o->transform, "Ring", Coloured(colours[i])),
                                Plane(scene, &o->transform, "Flash", MakeMaterial(ShaderKind::UnlitTransparent))});
    // The volume in the target's frame (scaled by 23 across).
    Zone(o, Vector3(0, 0, 0), Vector3(2.4f, 12, 2.4f));
  }
};

}  // namespace

// The case at (0, 1.85, 1.85) is about 2.62 from the centre in space but 1.85 across the ground,
// so it must give ring 0. The cases at heights 4 and -4 lie inside the trigger box, which reaches
// 6 either way, so it is the target's own height rule that refuses them, while -3.9 still counts.
TEST(HoleTarget, FinishesWithTheRingUnderThePlayerAtRest) {
  struct Case {
    Vector3 at;
    int ring;  // -1: no finish
    int x;
    Color colour;
  };
  // The rings are measured across the ground: the ball resting on the inner
  // disc's edge, its centre a radius above the floor, is on the inner ring.
  for (const Case& c : {Case{{1.5f, 0, 0}, 0, 50, kViolet}, Case{{1.85f, 0.5f, 0}, 0, 50, kViolet},
                        Case{{0, 1.85f, 1.85f}, 0, 50, kViolet}, Case{{0, 0.5f, 10}, 1, 20, kOrange},
                        Case{{-20, -3.9f, 0}, 2, 8, kGreen}, Case{{0, 4.0f, 10}, -1, 0, {}},
                        Case{{0, -4.0f, 10}, -1, 0, {}}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    BullseyeWorld w;
    w.Build(c.at);
    w.Frames(2);
    w.Play();
    w.Frames(10);
    EXPECT_EQ(w.target->id, c.ring);
    EXPECT_EQ(w.Passed(), c.ring >= 0);
    if (c.ring < 0) continue;
    EXPECT_EQ(w.wg->localX, c.x);
    // 70 frames are about 1.17 seconds, which leaves time for a caption that appears after the
    // finish.
    w.Frames(70);
    EXPECT_EQ(w.wg->levelPassedX->text, "X" + std::to_string(c.x));
    ExpectColor(w.wg->levelPassedX->color, c.colour);
  }
}

TEST(HoleTarget, ChangingRingStopsTheOldFlashAndStartsTheNew) {
  BullseyeWorld w;
  w.Build(Vector3(0, 0, 20));  // outer ring
  // A rising curve makes a running flash visible as growing alpha, so an alpha that stays the same
  // proves the flash has stopped.
  w.target->lightMaterial = AnimationCurve::Linear(0, 0, 1, 1);
  // At 30 units per second the ball covers 0.5 a frame, so from 20 it needs about 11 frames to
  // cross the 14.5 limit into the middle ring.
  w.rb->velocity = Vector3(0, 0, -30);  // moving through: no finish
  w.FramesUntil([&] { return w.target->id == 2; }, 10);
  w.Frames(3);
  Material* outer = w.target->zonesX[2].meshRenderer2->material().get();
  Material* middle = w.target->zonesX[1].meshRenderer2->material().get();
  const float stoppedAt = outer->GetColor("_Color").a;
  EXPECT_EQ(w.target->id, 2);
  EXPECT_GT(stoppedAt, 0.0f);
  w.FramesUntil([&] { return w.target->id == 1; }, 60);
  ASSERT_EQ(w.target->id, 1);
  // Read after the ring has changed, since the old flash may still have advanced up to that frame.
  // Five more frames must leave it exactly equal.
  const float outerNow = outer->GetColor("_Color").a;
  w.Frames(5);
  EXPECT_FLOAT_EQ(outer->GetColor("_Color").a, outerNow) << "the interrupted flash stays where it was";
  EXPECT_GT(middle->GetColor("_Color").a, 0.0f);
}

// ---- HoleCasino and its sectors -----------------------------------------

namespace {

struct DiscWorld : StillWorld {
  HoleCasino* casino = nullptr;
  XHoleCount* sector = nullptr;
  AnsweringVideos* videos = nullptr;
  void Build(bool video, bool videoCompletes) {
    auto ads = std::make_unique<AnsweringVideos>(videoCompletes);
    // The raw pointer stays valid after the move because only ownership passes to Services. The
    // publisher is set here because constructing the world resets the services.
    videos = ads.get();
    Services::SetPublisher(std::move(ads));
    // The fields assigned below must be in place before the components wake, so the whole disc is
    // built within this scope.
    Scene::CreationScope scope(scene);
    Still(Vector3(0, 0.5f, 0));
    GameObject* disc = Root("Disc");
    casino = disc->AddComponent<HoleCasino>();
    GameObject* turn = scene.CreateObject("Turn", &disc->transform);
    casino->rotParent = turn;
    GameObject* s = scene.CreateObject("Sector", &turn->transform);
    // A zone around the disc's axis, so the player stays on the sector while it turns.
    Zone(s, Vector3(0, 0.5f, 0), Vector3(8, 2, 8));
    sector = s->AddComponent<XHoleCount>();
    sector->holeCasino = casino;
    sector->number = 5;
    sector->onVideoX = video;
    sector->planeColor = Plane(scene, &turn->transform, "Sector Plane", Coloured(kOrange));
    sector->meshPro = scene.CreateObject("Label", &turn->transform)->AddComponent<TextLabel>();
    sector->videoUI = scene.CreateObject("Badge", &turn->transform);
  }
};

}  // namespace

TEST(HoleCasino, BrakesFromTheFirstTouchAndTheSectorWaitsForTwoDegreesPerSecond) {
  DiscWorld w;
  w.Build(false, false);
  w.Frames(2);
  EXPECT_EQ(w.sector->meshPro->text, "X5");
  EXPECT_FALSE(w.sector->videoUI->activeSelf());
  const float before = w.casino->rotParent->transform.eulerAngles().y;
  w.Frames(30);
  EXPECT_NEAR(w.casino->currentSpeed, 50.0f, 1e-3f);  // cruising while nobody plays
  // 30 frames are half a second, and 50 degrees per second over that time is 25 degrees.
  EXPECT_NEAR(w.casino->rotParent->transform.eulerAngles().y - before, 25.0f, 0.5f);
  w.Play();
  w.Frames(1);
  EXPECT_TRUE(w.casino->onStop);
  // Braking: no finish while the disc turns faster than 2 degrees per second.
  const int frames = w.FramesUntil([&] { return w.Passed(); }, 60 * 12);
  ASSERT_TRUE(w.Passed());
  EXPECT_LE(w.casino->currentSpeed, 2.0f);
  EXPECT_NEAR(frames / 60.0f, 6.4f, 0.3f);
  EXPECT_EQ(w.wg->localX, 5);
  w.Frames(70);
  EXPECT_EQ(w.wg->levelPassedX->text, "X5");
  ExpectColor(w.wg->levelPassedX->color, kOrange);
}

TEST(HoleCasino, ACharacterAtRestOnTheBrakingDiscIsNeverLostAndPaysItsSector) {
  struct Case {
    double fps;
    bool video;  // a video sector whose video is skipped
    const char* caption;
  };
  const Case cases[] = {{60, false, "X5"}, {30, false, "X5"}, {120, false, "X5"}, {60, true, "X1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps " << c.caption);
    DiscWorld w;
    w.frameSeconds = 1.0 / c.fps;
    w.Build(c.video, false);
    w.fly->onFly = true;  // in flight: the rule for a character lying nowhere is live
    w.Frames(2);
    w.Play();
    // Also stops if the run is lost, so a death ends the wait and is caught by the state checks
    // below. For the video sector the count ends at the request, before the wait for the answer.
    const int frames = w.FramesUntil([&] { return w.sector->onFinish || w.wg->state != GameState::Game; },
                                     static_cast<int>(c.fps * 12));
    if (c.video) {
      EXPECT_EQ(w.wg->state, GameState::Game) << "the video plays, the character waits on the disc";
      w.Frames(static_cast<int>(c.fps * 4));
      EXPECT_EQ(w.wg->state, GameState::Game);
      w.videos->Answer();
    }
    ASSERT_EQ(w.wg->state, GameState::Passed);
    // Dividing by the frame rate turns frames into seconds, so 30, 60 and 120 fps must all give
    // the same braking time.
    EXPECT_NEAR(frames / c.fps, 6.4, 0.3) << "the disc brakes from 50 to 2 degrees per second";
    w.Frames(static_cast<int>(c.fps * 1.2));
    EXPECT_EQ(w.wg->levelPassedX->text, c.caption);
  }
}

TEST(XHoleCount, VideoSectorPaysItsNumberOnlyForAWatchedVideo) {
  struct Case {
    bool completes;
    const char* caption;
    Color colour;
  };
  for (const Case& c : {Case{true, "X5", kOrange}, Case{false, "X1", Color::White()}}) {
    SCOPED_TRACE(c.caption);
    DiscWorld w;
    w.Build(true, c.completes);
    // A speed of 1 is already under the limit of 2 degrees per second, so the sector can finish
    // within five frames without the long braking.
    w.casino->currentSpeed = w.casino->speed = 1.0f;  // already settled
    w.Frames(2);
    EXPECT_TRUE(w.sector->videoUI->activeSelf());
    w.Play();
    w.Frames(5);
    EXPECT_TRUE(w.sector->onFinish);
    EXPECT_EQ(w.videos->shown, 1);
    EXPECT_FALSE(w.Passed()) << "the video plays first";
    w.Frames(20);
    EXPECT_EQ(w.videos->shown, 1) << "the sector asks once";
    // The answer runs the sector's callback inside this call, so the run is passed without another
    // frame.
    w.videos->Answer();
    EXPECT_TRUE(w.Passed());
    w.Frames(70);
    EXPECT_EQ(w.wg->levelPassedX->text, c.caption);
    ExpectColor(w.wg->levelPassedX->color, c.colour);
  }
}

// ---- TriggerHoleLine ----------------------------------------------------

TEST(TriggerHoleLine, FinishesWithItsNumberAtRestOnly) {
  for (bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "moving" : "at rest");
    StillWorld w;
    TriggerHoleLine* line;
    {
      // The scope closes before the velocity is set and the frames run, so the line and the player
      // are complete by then.
      Scene::CreationScope scope(w.scene);
      w.Still(Vector3(0, 0, 0));
      GameObject* o = w.Root("Line");
      Zone(o, Vector3(0), Vector3(40, 3, 40));
      line = o->AddComponent<TriggerHoleLine>();
      line->number = 3;
      line->planeColor = Plane(w.scene, &o->transform, "Strip", Coloured(kGreen));
    }
    // At 1 unit per second the ball drifts about 0.12 in seven frames, far from the box's edge at
    // 20, so only its speed can prevent the finish.
    w.rb->velocity = moving ? Vector3(1, 0, 0) : Vector3(0);
    w.Frames(2);
    w.Play();
    w.Frames(5);
    EXPECT_EQ(w.Passed(), !moving);
    if (!moving) {
      EXPECT_EQ(w.wg->localX, 3);
    }
  }
}

// ---- The video hole -----------------------------------------------------

namespace {

struct VideoHoleWorld : StillWorld {
  HoleInterstitial* hole = nullptr;
  HoleInterstitialTrigger* trigger = nullptr;
  AnsweringVideos* videos = nullptr;
  // The default position is the centre of the trigger box, which spans -2.5 to 0.5 in height.
  void Build(bool completes, const Vector3& at = Vector3(0, -1, 0)) {
    auto ads = std::make_unique<AnsweringVideos>(completes);
    videos = ads.get();
    Services::SetPublisher(std::move(ads));
    Scene::CreationScope scope(scene);
    Still(at);
    GameObject* o = Root("Video Hole");
    hole = o->AddComponent<HoleInterstitial>();
    hole->numberHole = 10;
    // Body must be created before Labels, because the hole takes its first child as childParent.
    GameObject* body = scene.CreateObject("Body", &o->transform);
    GameObject* labels = scene.CreateObject("Labels", &o->transform);
    hole->numberLabel = labels->AddComponent<TextLabel>();
    hole->holeMeshRenderer = Plane(scene, &body->transform, "Rim", Coloured(kViolet));
    GameObject* t = scene.CreateObject("Trigger", &body->transform);
    Zone(t, Vector3(0, -1, 0), Vector3(4, 3, 4));
    trigger = t->AddComponent<HoleInterstitialTrigger>();
    trigger->holeInterstitial = hole;
  }
};

}  // namespace

TEST(HoleInterstitial, ShownOnlyWhileAVideoIsAvailable) {
  VideoHoleWorld w;
  // A height of 30 keeps the player far above the trigger, so no video is requested and only
  // availability decides what is shown.
  w.Build(true, Vector3(0, 30, 0));
  w.Frames(2);
  EXPECT_EQ(w.hole->numberLabel->text, "X10");
  ASSERT_EQ(w.hole->childParent, w.hole->transform()->GetChild(0)->gameObject());
  w.Play();
  w.videos->available = false;
  w.Frames(1);
  EXPECT_FALSE(w.hole->childParent->activeSelf());
  EXPECT_FALSE(w.hole->childParentUI->activeSelf());
  w.videos->available = true;
  w.Frames(1);
  EXPECT_TRUE(w.hole->childParent->activeSelf());
  EXPECT_TRUE(w.hole->childParentUI->activeSelf());
}

TEST(HoleInterstitial, RestingInsideShowsAVideoAndAlwaysEndsTheRun) {
  struct Case {
    bool completes;
    const char* caption;
    Color colour;
  };
  // A skipped video used to leave the player held in the hole for good; it
  // now ends the run passed with 1 in white, as the disc's video sector does.
  for (const Case& c : {Case{true, "X10", kViolet}, Case{false, "X1", Color::White()}}) {
    SCOPED_TRACE(c.caption);
    VideoHoleWorld w;
    w.Build(c.completes);
    w.Frames(2);
    w.Play();
    w.Frames(5);
    EXPECT_TRUE(w.trigger->loadVideoFinish);
    EXPECT_FALSE(w.hole->onLoadVideoUpdate);
    // While the answer is pending the body is kinematic, so forces and collisions cannot carry the
    // player out of the hole.
    EXPECT_TRUE(w.rb->isKinematic);
    EXPECT_EQ(w.player->layer(), PhysicsLayers::PlayerInHole);
    EXPECT_EQ(w.videos->shown, 1);
    EXPECT_FALSE(w.Passed());
    w.Frames(10);
    EXPECT_EQ(w.videos->shown, 1);
    w.videos->Answer();
    EXPECT_TRUE(w.Passed());
    EXPECT_EQ(w.wg->localX, c.completes ? 10 : 1);
    w.Frames(70);
    EXPECT_EQ(w.wg->levelPassedX->text, c.caption);
    ExpectColor(w.wg->levelPassedX->color, c.colour);
  }
}

TEST(HoleInterstitial, AnAnswerAfterTheRunEndedOtherwiseChangesNothing) {
  VideoHoleWorld w;
  w.Build(true);
  w.Frames(2);
  w.Play();
  w.Frames(5);
  ASSERT_EQ(w.videos->shown, 1);
  // The run is lost while the video's callback is still queued. The late answer reports a watched
  // video, yet it must neither turn Death into Passed nor pay the hole's 10.
  w.wg->GameOver();
  w.videos->Answer();
  EXPECT_EQ(w.wg->state, GameState::Death);
  EXPECT_EQ(w.wg->localX, 1);
}
