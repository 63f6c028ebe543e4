// The wake keeps far holes asleep and changes nothing of play: a character
// swept along a course of holes (and thrown from one end to the other) meets
// the same magnets, frame for frame and bit for bit, as with every hole awake.
#include <cmath>
#include <cstring>
#include <vector>

#include "render/TextLabel.h"
#include "targets/HoleNumber.h"
#include "targets/HoleWake.h"
#include "targets/tests/TargetsFixture.h"

namespace {

// What the holes did to the character in one frame.
struct Sample {
  Vector3 velocity;
  float drag;
  int spentMagnets;
  bool operator==(const Sample& o) const {
    return std::memcmp(&velocity, &o.velocity, sizeof velocity) == 0 && drag == o.drag && spentMagnets == o.spentMagnets;
  }
};

struct WakeWorld : TargetsWorld {
  // Rows of three holes every 8 units from z = 0 to 792, each with a magnet
  // and a number; the wake (when asked for) is built first, as in the game.
  void Build(bool withWake, bool holeBeforeWake = false) {
    Scene::CreationScope scope(scene);
    MakeCore(Vector3(0, 2, -30));
    rb->useGravity = false;
    if (holeBeforeWake) early = MakeHole(Vector3(0, 0, 2000));
    if (withWake) wake = Root("Hole Wake")->AddComponent<HoleWake>();
    for (int row = 0; row < 100; ++row)
      for (float x : {-8.0f, 0.0f, 8.0f}) holes.push_back(MakeHole(Vector3(x, 0, 8.0f * row)));
  }
  HoleNumber* MakeHole(const Vector3& at) {
    GameObject* o = Root("Hole");
    o->transform.SetLocalPosition(at);
    auto* h = o->AddComponent<HoleNumber>();
    h->numbers = {{5, Coloured(Color(0.3f, 0.6f, 1.0f)), nullptr, 1.0f}};
    h->onRandomID = false;
    h->onMagnetController = true;
    h->distanceMagnet = 4.0f;
    GameObject* label = scene.CreateObject("Number", &o->transform);
    h->numberLabelV2 = label->AddComponent<TextLabel>();
    return h;
  }
  // Sweeps the character along the course at `frame` seconds a frame
  // (uneven when `jitter`), weaving across the rows and low enough to be
  // pulled, and once throws it straight onto a hole far ahead.
  std::vector<Sample> Fly(double frame, bool jitter) {
    Play();
    std::vector<Sample> trace;
    double t = 0;
    for (int f = 0; f < 400; ++f) {
      const double dt = jitter ? frame * (0.5 + (f * 7 % 10) / 10.0) : frame;
      t += dt;
      Vector3 at(8.0f * static_cast<float>(std::sin(t * 1.7)), 1.0f + static_cast<float>(std::fabs(std::sin(t * 2.3))),
                 -20.0f + 90.0f * static_cast<float>(t));
      if (f == 200) at = Vector3(8.0f, 1.5f, 640.0f + 1.0f);  // thrown onto a hole that slept till now
      player->transform.SetPosition(at);
      loop.RunFrame(dt);
      int spent = 0;
      for (const HoleNumber* h : holes) spent += h->onMagnetController ? 0 : 1;
      trace.push_back({rb->velocity, rb->drag, spent});
      if (wake) maxAwake = std::max(maxAwake, wake->awakeCount());
    }
    return trace;
  }

  HoleWake* wake = nullptr;
  HoleNumber* early = nullptr;
  std::vector<HoleNumber*> holes;
  size_t maxAwake = 0;
};

}  // namespace

TEST(HoleWake, FarHolesSleepAndPlayIsTheSameAsWithEveryHoleAwake) {
  struct Case {
    const char* name;
    double frame;
    bool jitter;
  };
  for (const Case& c : {Case{"60 fps", 1.0 / 60, false}, Case{"30 fps", 1.0 / 30, false}, Case{"120 fps", 1.0 / 120, false},
                        Case{"uneven", 1.0 / 60, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<Sample> awake, woken;
    {
      WakeWorld w;
      w.Build(false);
      awake = w.Fly(c.frame, c.jitter);
    }
    {
      WakeWorld w;
      w.Build(true);
      woken = w.Fly(c.frame, c.jitter);
      EXPECT_EQ(w.wake->indexedCount(), w.holes.size());
      EXPECT_GT(w.maxAwake, 0u) << "the holes near the character wake";
      EXPECT_LE(w.maxAwake, 20u) << "those out of reach (of 300) sleep";
      EXPECT_GT(awake.back().spentMagnets, 5) << "the sweep meets magnets";
    }
    ASSERT_EQ(awake.size(), woken.size());
    for (size_t f = 0; f < awake.size(); ++f) ASSERT_TRUE(awake[f] == woken[f]) << "frame " << f;
  }
}

TEST(HoleWake, SleepingHoleShowsItsNumberAndAHoleBuiltBeforeTheWakeStaysAwake) {
  WakeWorld w;
  w.Build(true, true);
  w.Play();
  w.player->transform.SetPosition(Vector3(0, 1, 0));  // on the first hole
  w.Frames(2);
  EXPECT_TRUE(w.holes[1]->enabled());
  EXPECT_FLOAT_EQ(w.holes[1]->numberLabelV2->color.a, 0.0f) << "clear over the character";
  EXPECT_FALSE(w.holes.back()->enabled());
  w.player->transform.SetPosition(Vector3(0, 1, 400));  // gone far ahead
  w.Frames(1);
  EXPECT_FALSE(w.holes[1]->enabled());
  EXPECT_FLOAT_EQ(w.holes[1]->numberLabelV2->color.a, 1.0f) << "shown as a far character leaves it";
  EXPECT_TRUE(w.early->enabled()) << "it steps before the wake, which could not wake it in time";
}
