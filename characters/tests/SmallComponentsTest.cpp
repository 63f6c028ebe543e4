// The small character components: hand pinning on the person rig (the hand
// reaches its goal) and the model kept at its parent's origin, facing the
// camera with and without a direction, the random start of a clip (bounds in
// either order), and the mirrored text.
#include <cmath>

#include "characters/LockAt.h"
#include "characters/LookAtCamera.h"
#include "characters/PlayerIK.h"
#include "characters/RandomStartAnimation.h"
#include "characters/TextDuplicate.h"
#include "characters/tests/CharacterFixture.h"
#include "content/characters/CharacterClips.h"
#include "content/characters/CharacterRigs.h"
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "render/Camera.h"
#include "ui/Text.h"

namespace {

class SmallComponents : public CharacterFixture {};

TEST_F(SmallComponents, PinnedHandsReachTheirTargetsWhileTheModelStaysAtTheOrigin) {
  GameObject* runner = Make("Runner");
  runner->transform.SetPosition(Vector3(2, 0, 5));
  runner->transform.SetEulerAngles(Vector3(0, 40, 0));
  PersonRig r = BuildPersonRig(*scene, &runner->transform, "Model", PersonColors{});
  GameObject* gl = Make("Grip L", &runner->transform);
  gl->transform.SetLocalPosition(Vector3(-0.3f, 1.2f, 0.38f));
  GameObject* gr = Make("Grip R", &runner->transform);
  gr->transform.SetLocalPosition(Vector3(0.25f, 1.3f, 0.35f));
  auto* ik = r.model->AddComponent<PlayerIK>();
  ik->anim = r.animator;
  ik->leftArm = &gl->transform;
  ik->rightArm = &gr->transform;
  r.animator->SetBool("Run", true);
  for (int f = 0; f < 40; ++f) {
    r.model->transform.SetLocalPosition(Vector3(0.3f, 0.1f, 0));  // a clip or a bump that moves the model
    Frame();
    EXPECT_EQ(r.model->transform.localPosition, Vector3(0));
    EXPECT_LT(glm::length(r.hand[0]->position() - gl->transform.position()), 2e-3f) << f;
    EXPECT_LT(glm::length(r.hand[1]->position() - gr->transform.position()), 2e-3f) << f;
  }
  // Pinning off: the running arms swing free again.
  ik->isActiveIK = false;
  Frame(10);
  EXPECT_GT(glm::length(r.hand[1]->position() - gr->transform.position()), 0.1f);
}

TEST_F(SmallComponents, FacingTheCameraKeepsTheFacingWhenThereIsNoDirection) {
  GameObject* camObj = Make("Camera");
  camObj->transform.SetPosition(Vector3(0, 0, 10));
  camObj->transform.SetEulerAngles(Vector3(0, 180, 0));
  Camera* cam = camObj->AddComponent<Camera>();
  Camera::main = cam;
  GameObject* face = Make("Face");
  face->AddComponent<LockAt>();
  GameObject* sign = Make("Sign");
  sign->transform.SetPosition(Vector3(3, 1, 0));
  sign->AddComponent<LookAtCamera>();
  Frame();
  EXPECT_NEAR(glm::length(face->transform.forward() - Vector3(0, 0, 1)), 0.0f, 1e-5f);  // at the camera
  EXPECT_NEAR(glm::length(sign->transform.forward() - Vector3(0, 0, -1)), 0.0f, 1e-5f);  // along its view
  // The camera moves onto the object: no direction, the last facing stays.
  const Quaternion before = face->transform.rotation();
  camObj->transform.SetPosition(face->transform.position());
  Frame();
  EXPECT_FALSE(std::isnan(face->transform.rotation().w));
  EXPECT_GT(std::fabs(glm::dot(face->transform.rotation(), before)), 0.99999f);
  Camera::main = nullptr;
}

TEST_F(SmallComponents, RandomStartDrawsBetweenItsBoundsInEitherOrderAndRestartsWhenShown) {
  struct BoundsCase {
    Vector2 range;
    float lo, hi;
  };
  const BoundsCase cases[] = {{{0.5f, 1.5f}, 0.5f, 1.5f}, {{1.5f, 0.5f}, 0.5f, 1.5f}, {{1.0f, 1.0f}, 1.0f, 1.0f}};
  const float dt = 1.0f / 60.0f;
  for (const BoundsCase& c : cases) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << c.range.x << ".." << c.range.y << " seed " << seed);
      Random::InitState(seed);
      GameObject* o = Make("Waver");
      auto* player = o->AddComponent<AnimationPlayer>();
      player->clips = {character_clips::Wave()};
      auto* start = o->AddComponent<RandomStartAnimation>();
      start->randomValue = c.range;
      start->anim = player;
      start->clip = character_clips::Wave();
      start->OnEnable();  // the wait starts now
      float waited = 0;
      while (!player->isPlaying() && waited < 3.0f) {
        Frame(dt);
        waited += dt;
      }
      EXPECT_GE(waited, c.lo - 1e-4f);
      EXPECT_LE(waited, c.hi + dt + 1e-4f);
      // Hidden and shown again mid-wait: the wait starts over.
      player->Stop();
      o->SetActive(false);
      o->SetActive(true);
      Frame(dt);
      EXPECT_FALSE(player->isPlaying());
      scene->DestroyImmediate(o);
    }
  }
}

TEST_F(SmallComponents, MirrorLabelFollowsItsSource) {
  GameObject* o = Make("Captions");
  auto* a = o->AddComponent<Text>();
  auto* b = o->AddComponent<Text>();
  auto* dup = o->AddComponent<TextDuplicate>();
  dup->a = a;
  dup->b = b;
  a->text = "LEVEL 7";
  Frame();
  EXPECT_EQ(b->text, "LEVEL 7");
  a->text = "";
  Frame();
  EXPECT_EQ(b->text, "");
}

}  // namespace
