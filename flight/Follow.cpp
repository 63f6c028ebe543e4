/*
 * Each late frame places the rig on the drawn character, then eases field of view, camera distance
 * and rig angles towards targets picked from the game state and the character's onJump and onFly
 * flags. Awake publishes the rig and classifies the screen; Start records the field of view that
 * the jump targets build on. The rotation fields outlive the frame, so a branch that leaves them
 * alone holds the last orientation.
 */
#include "flight/Follow.h"

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "render/Camera.h"

namespace {
// Turns along the shorter arc: from 350 to 10 degrees at t = 0.5 it gives 360, not 180.
float LerpAngle(float a, float b, float t) { return a + gmath::DeltaAngle(a, b) * gmath::Clamp01(t); }
}  // namespace

// Both bounds fall to IPhone. A 1080 x 1920 portrait screen gives 1.78, so IPhone; 1536 x 2048
// gives 1.33, so IPad.
Follow::StatePhone Follow::Classify(float ratio) {
  if (ratio > 2.1f) return StatePhone::IPhoneX;
  if (ratio < 1.35f) return StatePhone::IPad;
  return StatePhone::IPhone;
}

void Follow::Awake() {
  follow = this;
  UpdateStylePhone();
}

void Follow::UpdateStylePhone() {
  currentScreenRatio = static_cast<float>(Screen::height) / static_cast<float>(Screen::width);
  statePhone = Classify(currentScreenRatio);
}

void Follow::Start() {
  // Must be read before LateUpdate starts changing the field of view; without a camera the default
  // of 65 stays.
  if (mainCamera) startFov = mainCamera->fieldOfView;
}

void Follow::OnDestroy() {
  // A newer rig may already have registered itself in Awake; the check keeps its pointer alive.
  if (follow == this) follow = nullptr;
}

void Follow::LateUpdate() {
  if (!onFollow || !target) return;
  Transform* rig = transform();
  Transform* character = target->transform();
  // The rig follows the character as drawn (between physics steps), so the
  // view moves as smoothly as the character does.
  if (onFollowPos) rig->SetPosition(character->drawnPosition() + offcet);

  const GameState state = WorldGeneration::instance ? WorldGeneration::instance->state : GameState::Menu;
  const Vector3 rigAngles = rig->eulerAngles();
  const float characterYaw = character->eulerAngles().y;
  Transform* cam = mainCamera ? mainCamera->transform() : nullptr;
  // The easings are tuned per frame at 60 fps; a frame of another length eases
  // as far as the 60 fps frames of its real time would.
  const float dt = Time::unscaledDeltaTime;
  auto E = [dt](float k) { return gmath::FrameFactor(k, dt); };
  if (state == GameState::Passed) {
    if (mainCamera) mainCamera->fieldOfView = gmath::Lerp(mainCamera->fieldOfView, fovCameraOffcet + 100.0f, E(0.01f));
    if (cam) cam->SetLocalPosition(gmath::Lerp(cam->localPosition, Vector3(0, 0, offcetPosZCamera - 27.0f), E(0.005f)));
    rotationX = LerpAngle(rigAngles.x, 10.0f, E(0.01f));
    rotationY = LerpAngle(rigAngles.y, characterYaw, E(0.01f));
  } else {
    // With neither flag set, only the camera's local position eases and the angles stay as they
    // were.
    if (target->onJump) {
      if (mainCamera) mainCamera->fieldOfView = gmath::Lerp(mainCamera->fieldOfView, startFov + fovCameraOffcet, E(0.1f));
      rotationX = LerpAngle(rigAngles.x, 0.0f, E(0.1f));
      rotationY = LerpAngle(rigAngles.y, 0.0f, E(0.1f));
    } else if (target->onFly) {
      if (mainCamera) mainCamera->fieldOfView = gmath::Lerp(mainCamera->fieldOfView, fovCameraOffcet + 95.0f, E(0.01f));
      rotationX = LerpAngle(rigAngles.x, -15.0f, E(0.01f));
      // Yaw alone eases in scaled time, a quarter of the gap per 60 fps frame, so it slows down
      // together with the character in slow motion.
      rotationY = LerpAngle(rigAngles.y, characterYaw, gmath::FrameFactor(15.0f / 60.0f, Time::deltaTime));
    }
    const Vector3 goal = (state == GameState::Menu ? offcetMenuMainCamera : offcetGameMainCamera) +
                         Vector3(0, 0, offcetPosZCamera);
    if (cam) cam->SetLocalPosition(gmath::Lerp(cam->localPosition, goal, E(0.05f)));
  }
  rig->SetEulerAngles(Vector3(rotationX, rotationY, rotationZ));
}
