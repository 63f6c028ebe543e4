// Flight controller: trampoline and boost relaunches with their heading turn.
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/ControllerFlyDetail.h"
#include "physics/Rigidbody.h"
#include "platform/Haptics.h"
#include "platform/Audio.h"
#include "platform/Services.h"

using flight_detail::LerpAngle;

// Relaunches the character by overwriting its velocity, so the speed it arrived with is lost. Both
// sequences take steering away and scale the new velocity by the force of the stopped bar.
// HeadingTurn then swings the character to the course marker, and steering returns half a second
// later; one trampoline cohort skips that turn and wait.
void ControllerFly::StartTrampoline(float directionRange) {
  StartRoutine(TrampolineDelay(Cohort() == Cahort::AllSpeed ? 1.6f : directionRange));
}

Routine ControllerFly::HeadingTurn() {
  const float H = CourseHeading();
  // rotationY is held during the turn, so each frame blends from the heading
  // before the turn; about a tenth of a second.
  float u = 0.0f;
  // The last step may carry u past 1; LerpAngle clamps it, so the turn still ends on H.
  while (u <= 1.0f) {
    u += Time::deltaTime * 10.0f;
    transform()->SetEulerAngles(Vector3(rotationX, LerpAngle(rotationY, H, u), rotationZ));
    co_await NextFrame();
  }
  rotationY = H;
}

Routine ControllerFly::TrampolineDelay(float directionRange) {
  Services::haptics().Play(HapticKind::SoftImpact);
  Services::audio().Play(SoundEffect::LaunchWhoosh, 1.25f);
  onControll = false;
  onMovement = false;
  const float tNow = StopBar();
  const Vector3 f = direction ? direction->forward() : Vector3(0, 0, 1);
  // This cohort keeps the character's own horizontal direction and takes only the climb from the
  // marker, so there is no heading to turn to and directionRange is unused.
  if (Cohort() == Cahort::BatutForward) {
    const Vector3 g = transform()->forward();
    if (rb) rb->velocity = Vector3(g.x, f.y, g.z) * startSpeedSpline * tNow * 1.1f;
    onControll = true;
    co_return;
  }
  // Only z is stretched: a range of 1.6 turns a forward part of 0.5 into 0.8 and leaves the climb
  // unchanged.
  if (rb) rb->velocity = Vector3(f.x, f.y, f.z * directionRange) * startSpeedSpline * tNow * 1.1f;
  co_await HeadingTurn();
  co_await WaitForSeconds(0.5);
  onControll = true;
}

Routine ControllerFly::BoostDelay(Vector3 directionForce, float directionRange) {
  Services::haptics().Play(HapticKind::SoftImpact);
  Services::audio().Play(SoundEffect::LaunchWhoosh, 1.25f);
  onMovement = false;
  onControll = false;
  const float tNow = StopBar();
  if (rb)
    rb->velocity = Vector3(directionForce.x, directionForce.y, directionForce.z * directionRange) * startSpeedSpline *
                   tNow * 1.1f;
  co_await HeadingTurn();
  co_await WaitForSeconds(0.5);
  onControll = true;
}
