// The animator's cost per character per frame: the flying character (its
// hips and wing root, crossfading between the glide and the fold) and a
// person with both hands pinned by IK (the runner, the fold-out carrier).
// Each iteration is one 1/60 s frame of one character.
#include <benchmark/benchmark.h>

#include <vector>

#include "characters/PlayerIK.h"
#include "content/characters/CharacterRigs.h"
#include "content/skins/CharacterLook.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

constexpr int kCharacters = 32;

void BM_AnimatorFlyingCharacter(benchmark::State& state) {
  Log::SetQuiet(true);
  Scene scene;
  std::vector<Animator*> animators;
  for (int i = 0; i < kCharacters; ++i) {
    GameObject* root = scene.CreateObject("Glider");
    const CharacterLook look = BuildCharacterLook(scene, &root->transform, 3.4f, 0.45f);
    RigFlyingCharacter(scene, root, look, nullptr);
    auto* a = root->GetComponent<Animator>();
    a->Play("Fold");
    animators.push_back(a);
  }
  int frame = 0;
  for (auto _ : state) {
    Animator* a = animators[static_cast<size_t>(frame % kCharacters)];
    // Every character changes its mind twice a second: fades are part of the cost.
    if ((frame / kCharacters) % 30 == 0) a->SetBool("Fly", !a->GetBool("Fly"));
    a->Tick(1.0f / 60.0f);
    ++frame;
  }
  state.SetLabel("one character, one frame");
}
BENCHMARK(BM_AnimatorFlyingCharacter);

void BM_AnimatorPersonWithHandIK(benchmark::State& state) {
  Log::SetQuiet(true);
  Scene scene;
  std::vector<Animator*> animators;
  for (int i = 0; i < kCharacters; ++i) {
    PersonRig r = BuildPersonRig(scene, nullptr, "Person", PersonColors{});
    GameObject* gl = scene.CreateObject("Grip L", &r.model->transform);
    gl->transform.SetLocalPosition(Vector3(-0.3f, 1.2f, 0.38f));
    GameObject* gr = scene.CreateObject("Grip R", &r.model->transform);
    gr->transform.SetLocalPosition(Vector3(0.3f, 1.2f, 0.38f));
    auto* ik = r.model->AddComponent<PlayerIK>();
    ik->anim = r.animator;
    ik->leftArm = &gl->transform;
    ik->rightArm = &gr->transform;
    r.animator->SetBool("Run", true);
    animators.push_back(r.animator);
  }
  int frame = 0;
  for (auto _ : state) {
    animators[static_cast<size_t>(frame % kCharacters)]->Tick(1.0f / 60.0f);
    ++frame;
  }
  state.SetLabel("one character, one frame, two hands pinned");
}
BENCHMARK(BM_AnimatorPersonWithHandIK);

}  // namespace

BENCHMARK_MAIN();
