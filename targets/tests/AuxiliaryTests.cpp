/*
 * Runs three small target components in scenes built for each test, driven by frames or by direct
 * calls. Results are read from public state: active flags, scale and play counters. Objects are
 * created inside a CreationScope that closes before the first frame or call.
 */
#include "targets/HoleClip.h"
#include "targets/HoleOpenClose.h"
#include "targets/Perfects.h"
#include "targets/UIHole.h"
#include "targets/tests/TargetsFixture.h"

TEST(UIHole, ShrinksWithTheDistanceAndHidesForGoodUpClose) {
  struct Case {
    float distance;
    float scale;
    bool shown;
  };
  // The scale is distance / 50 up to 2: 7 units gives 0.14, under the 0.15 limit, 8 gives 0.16,
  // and 150 is capped at 2.
  for (const Case& c : {Case{7, 0.14f, false}, Case{8, 0.16f, true}, Case{50, 1.0f, true}, Case{150, 2.0f, true}}) {
    SCOPED_TRACE(c.distance);
    TargetsWorld w;
    UIHole* marker;
    {
      Scene::CreationScope scope(w.scene);
      w.MakeCore(Vector3(0, 0, c.distance));
      w.rb->useGravity = false;
      GameObject* o = w.Root("Marker");
      marker = o->AddComponent<UIHole>();
    }
    w.Frames(1);
    EXPECT_NEAR(marker->transform()->localScale.x, c.scale, 1e-4f);
    EXPECT_EQ(marker->gameObject()->activeSelf(), c.shown);
    EXPECT_NEAR(marker->squaredDistance, c.distance * c.distance, 1e-2f);
    if (!c.shown) {
      // At 200 units the scale would be 2, so staying hidden shows that distance alone does not
      // bring the marker back.
      w.player->transform.SetPosition(Vector3(0, 0, 200));
      w.Frames(2);
      EXPECT_FALSE(marker->gameObject()->activeSelf()) << "it stays hidden";
    }
  }
}

TEST(Perfects, OpenPerfectShowsOnlyItsGradeAndRestartsThePopUp) {
  // Counts how often the pop-up's animation object is shown again.
  struct Restarts : Component {
    int count = 0;
    void OnEnable() override { ++count; }
  };
  Scene scene;
  Perfects* p;
  Restarts* restarts;
  {
    Scene::CreationScope scope(scene);
    GameObject* o = scene.CreateObject("Launch Grade");
    p = o->AddComponent<Perfects>();
    p->anim = scene.CreateObject("Pop-up", &o->transform);
    restarts = p->anim->AddComponent<Restarts>();
    for (int i = 0; i < 4; ++i) p->perfects.push_back(scene.CreateObject("Grade " + std::to_string(i), &p->anim->transform));
  }
  EXPECT_EQ(Perfects::perfect, p);
  // Enabling during set-up may already have been counted, so the test compares with this baseline.
  const int before = restarts->count;
  p->OpenPerfect(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->perfects[i]->activeSelf(), i == 2) << i;
  EXPECT_EQ(restarts->count, before + 1);
  p->OpenPerfect(0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->perfects[i]->activeSelf(), i == 0) << i;
  p->OpenPerfect(7);  // no such grade: every caption hidden, nothing breaks
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(p->perfects[i]->activeSelf());
}

TEST(HoleOpenClose, PlaysItsClipWithinTheDelayRangeAnewOnEveryShowing) {
  TargetsWorld w;
  HoleOpenClose* hole;
  HoleClip* clip;
  {
    Scene::CreationScope scope(w.scene);
    GameObject* o = w.Root("Opening Hole");
    clip = o->AddComponent<HoleClip>();
    hole = o->AddComponent<HoleOpenClose>();
    hole->animationHole = clip;
  }
  for (int showing = 1; showing <= 3; ++showing) {
    const int frames = w.FramesUntil([&] { return clip->plays == showing; }, 60 * 5);
    EXPECT_EQ(clip->plays, showing);
    // The wait may last up to 4 seconds at 60 frames each, 240 frames, with 2 to spare.
    EXPECT_LE(frames, 60 * 4 + 2);
    // Hiding and showing again cancels nothing that already played, and waits anew.
    hole->gameObject()->SetActive(false);
    w.Frames(10);
    hole->gameObject()->SetActive(true);
  }
  // A showing in the middle of a wait replaces that wait: only one clip follows.
  hole->gameObject()->SetActive(false);
  hole->gameObject()->SetActive(true);
  w.Frames(60 * 5);
  // Three plays come from the loop and one from this showing; if the wait begun at the loop's last
  // showing had survived, there would be 5.
  EXPECT_EQ(clip->plays, 4);
}
