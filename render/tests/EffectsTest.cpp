// Particle effects, trails and the registry of drawables, headless: frames
// run through the frame loop with scaled time.
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderRegistry.h"
#include "render/Renderer.h"
#include "render/TextLabel.h"
#include "render/TrailRenderer.h"

namespace {

// Runs a scene at a fixed 60 frames a second. The loop holds on to the scene it is given, so scene
// is declared first: it is built before the loop and destroyed after it. Time and Input are global
// and are reset before each test.
class EffectsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(kFrame);
  }
  static constexpr double kFrame = 1.0 / 60.0;
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(EffectsFixture, ParticlesEmitAtTheirRateAndBurstsAndDieAtTheirLifetime) {
  GameObject* o = scene.CreateObject("Fx");
  ParticleSystem* ps = o->AddComponent<ParticleSystem>();
  // Stopping and clearing before the settings change means the count after Play() comes from these
  // settings alone.
  ps->Stop(true);
  ps->rateOverTime = 30;
  ps->startLifetime = 0.5f;
  ps->bursts = {{0.0f, 12}, {0.25f, 5}};
  ps->duration = 10;
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12) << "a burst at 0 comes out on Play";
  Frames(12);  // 0.2 s: 6 from the rate
  EXPECT_EQ(ps->particleCount(), 18);
  Frames(6);   // 0.3 s: the burst at 0.25, 3 more from the rate
  // 12 and 5 from the two bursts plus 30 * 0.3 = 9 from the rate make 26; nothing has reached its
  // 0.5 s lifetime yet.
  EXPECT_EQ(ps->particleCount(), 26);
  Frames(12);  // 0.5 s: the first burst has lived its half second
  // From 26, the 12 of the first burst go and up to 6 come from the rate in 0.2 s. The extra 1
  // makes the strict limit 21, so a count of 20 passes.
  EXPECT_LT(ps->particleCount(), 26 - 12 + 6 + 1);
  ps->Stop();
  const int alive = ps->particleCount();
  EXPECT_GT(alive, 0) << "stopping keeps live particles";
  // 31 frames are about 0.517 s, just over the lifetime, so even a particle born right before
  // Stop() is gone.
  Frames(31);
  EXPECT_EQ(ps->particleCount(), 0) << "and they finish their lives";
}

TEST_F(EffectsFixture, ParticlesMoveFadeAndRespectTheCap) {
  GameObject* o = scene.CreateObject("Fx");
  o->transform.SetPosition(Vector3(1, 2, 3));
  ParticleSystem* ps = o->AddComponent<ParticleSystem>();
  ps->Stop(true);
  ps->coneAngle = 0;  // straight along forward (+z)
  ps->startSpeed = 6;
  ps->startLifetime = 1;
  ps->startSize = 2;
  ps->endSizeMultiplier = 0.5f;
  ps->startColor = Color(1, 0.5f, 0, 1);
  ps->endColor = Color(1, 1, 1, 0);
  ps->Emit(1);
  // Half of the 1 s lifetime is simulated directly, without the frame loop, so each value below is
  // a midpoint.
  ps->Simulate(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  // p refers into the system's own particle list, so every check on it comes before Emit(50) and
  // Clear() change that list.
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.position.z, 3 + 3.0f, 1e-4f);
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
  // The size multiplier is halfway from 1 to 0.5, so 2 * 0.75 = 1.5.
  EXPECT_NEAR(ps->SizeOf(p), 1.5f, 1e-4f);
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-4f);
  // Green stays at 0.5 because endColor acts as a multiplier that reaches 1 here; a plain blend
  // from 0.5 to 1 would give 0.75.
  EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-4f);
  ps->maxParticles = 10;
  ps->Emit(50);
  // The cap counts the particle already alive, so at most 9 of the 50 requested fit.
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsFixture, NonLoopingEffectStopsAfterItsDurationAndRestartsWhenShown) {
  GameObject* o = scene.CreateObject("Fx");
  ParticleSystem* ps = o->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0;
  ps->bursts = {{0.0f, 8}};
  ps->startLifetime = 5;
  ps->Stop(true);
  ps->Play();
  // 40 frames are about 0.67 s: past the 0.5 s duration, so playing ends, but well within the 5 s
  // lifetime, so all 8 particles remain.
  Frames(40);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "shown again, it plays from the start";
  // 8 rather than 16 shows that the particles from before hiding were dropped.
  EXPECT_EQ(ps->particleCount(), 8) << "with only the new burst";
  EXPECT_NEAR(ps->cycleTime(), 0.0f, 1e-6f);
}

TEST_F(EffectsFixture, TrailLaysPointsAsItMovesAndAgesThemOut) {
  GameObject* o = scene.CreateObject("Flyer");
  TrailRenderer* tr = o->AddComponent<TrailRenderer>();
  tr->time = 0.5f;
  tr->minVertexDistance = 1.0f;
  Frames(1);
  EXPECT_EQ(tr->positionCount(), 2) << "an anchor and the moving head";
  // Steps of 0.5 against a spacing of 1 fix a point on every second frame. Both are exact in
  // floating point, so the distance meets the limit exactly. The ten frames take about 0.17 s, so
  // no point ages out meanwhile.
  for (int i = 1; i <= 10; ++i) {
    o->transform.SetPosition(Vector3(0, 0, 0.5f * i));
    Frames(1);
  }
  // 5 units at one point a unit: the start, five laid points, the head on the last.
  EXPECT_EQ(tr->positionCount(), 7);
  EXPECT_EQ(tr->GetPosition(0), Vector3(0));
  EXPECT_EQ(tr->GetPosition(tr->positionCount() - 1), Vector3(0, 0, 5));

  tr->emitting = false;
  o->transform.SetPosition(Vector3(0, 0, 50));
  Frames(1);
  EXPECT_EQ(tr->GetPosition(tr->positionCount() - 1), Vector3(0, 0, 5)) << "not emitting: no new points";
  // About 0.67 s passes, longer than the 0.5 s life. With emitting off, the last point is not held
  // back as an anchor, so the count reaches 0.
  Frames(40);
  EXPECT_EQ(tr->positionCount(), 0) << "every point outlived `time`";

  tr->emitting = true;
  // The first frame lays a pair of points on the empty trail; the object stands still, so the
  // second frame only moves the head and the count stays 2.
  Frames(2);
  EXPECT_EQ(tr->positionCount(), 2);
  tr->Clear();
  EXPECT_EQ(tr->positionCount(), 0);
}

TEST_F(EffectsFixture, TrailKeepsAtMostItsRingAndStartsAfreshWhenShown) {
  GameObject* o = scene.CreateObject("Flyer");
  TrailRenderer* tr = o->AddComponent<TrailRenderer>();
  tr->time = 100;
  tr->minVertexDistance = 0.1f;
  // 306 frames take about 5 s, far below the 100 s life, so only the ring size can limit the
  // count. Each step of 1 exceeds the 0.1 spacing and adds a point, and once 256 are held each new
  // one pushes out the oldest.
  for (int i = 0; i < TrailRenderer::kMaxPoints + 50; ++i) {
    o->transform.SetPosition(Vector3(0, 0, static_cast<float>(i)));
    Frames(1);
  }
  EXPECT_EQ(tr->positionCount(), TrailRenderer::kMaxPoints);
  EXPECT_EQ(tr->GetPosition(tr->positionCount() - 1).z, static_cast<float>(TrailRenderer::kMaxPoints + 49));
  o->SetActive(false);
  o->transform.SetPosition(Vector3(100, 0, 0));
  o->SetActive(true);
  // No frame has run since the object was shown, so the trail is still empty; the next LateUpdate
  // would lay its first two points.
  EXPECT_EQ(tr->positionCount(), 0) << "no streak back to where it was hidden";
}

TEST_F(EffectsFixture, RegistryHoldsOnlyShownEnabledDrawables) {
  // Mesh renderer counts are compared with this starting size; the other lists are expected to
  // hold nothing from elsewhere.
  const size_t meshes = RenderRegistry::meshRenderers.size();
  {
    // Objects built inside the scope register their components only when it closes, so the counts
    // are checked once inside the block and again after it.
    Scene::CreationScope scope(scene);
    GameObject* root = scene.CreateObject("Root");
    GameObject* child = scene.CreateObject("Child", &root->transform);
    root->AddComponent<MeshRenderer>();
    child->AddComponent<MeshRenderer>();
    child->AddComponent<TrailRenderer>();
    child->AddComponent<ParticleSystem>();
    child->AddComponent<TextLabel>();
    child->AddComponent<Light>();
    EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes) << "nothing registers before the builder is done";
  }
  GameObject* root = scene.Find("Root");
  GameObject* child = scene.Find("Child");
  EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes + 2);
  EXPECT_EQ(RenderRegistry::trails.size(), 1u);
  EXPECT_EQ(RenderRegistry::particleSystems.size(), 1u);
  EXPECT_EQ(RenderRegistry::labels.size(), 1u);
  EXPECT_EQ(RenderRegistry::lights.size(), 1u);

  root->SetActive(false);  // hides the child too
  EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes);
  EXPECT_TRUE(RenderRegistry::trails.empty());
  EXPECT_TRUE(RenderRegistry::particleSystems.empty());
  EXPECT_TRUE(RenderRegistry::labels.empty());
  EXPECT_TRUE(RenderRegistry::lights.empty());
  root->SetActive(true);
  EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes + 2);

  // Disabling one component removes that renderer alone; its object and the root's renderer stay
  // shown.
  child->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes + 1);
  scene.Destroy(root);
  // A frame runs before the counts are read, so the test does not rely on Destroy() taking effect
  // at once.
  Frames(1);
  EXPECT_EQ(RenderRegistry::meshRenderers.size(), meshes);
  EXPECT_TRUE(RenderRegistry::labels.empty());
}

TEST_F(EffectsFixture, HeadlessRenderFrameDrawsNothingAndKeepsState) {
  GameObject* camObj = scene.CreateObject("Camera");
  camObj->AddComponent<Camera>();
  MeshRenderer* r = scene.CreateObject("Box")->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>();
  // A real triangle with a material makes the zero draw calls below mean that no renderer is
  // available, not that there was nothing to draw.
  r->mesh->vertices = {{0, 0, 5}, {0, 1, 5}, {1, 0, 5}};
  r->mesh->triangles = {0, 1, 2};
  r->SetSharedMaterial(MakeMaterial(ShaderKind::LitOpaque));
  ASSERT_FALSE(Renderer::available());
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::stats().drawCalls, 0);
  EXPECT_EQ(r->mesh->gpuCache, nullptr);
  int calls = 0;
  // The callback holds a reference to the local calls, so it is removed before the test ends. The
  // second RunOverlays() proves the removal, since calls stays 1.
  const int id = Renderer::AddOverlay([&] { ++calls; });
  Renderer::RunOverlays();
  Renderer::RemoveOverlay(id);
  Renderer::RunOverlays();
  EXPECT_EQ(calls, 1);
}

}  // namespace
