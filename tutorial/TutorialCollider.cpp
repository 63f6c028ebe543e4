/*
 * Turns trigger calls and finger events into panel changes and time ramps. SetIDTrigger picks the
 * prompt, Update then swaps between Slow and Resume as the finger moves, and both start
 * SetTimeDelay as the single running ramp. EndPrompts undoes it all when the character lands or
 * the run is no longer in play.
 */
#include "tutorial/TutorialCollider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"

void TutorialCollider::Show(GameObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

bool TutorialCollider::Shown(const GameObject* obj) { return obj && obj->activeSelf(); }

void TutorialCollider::Start() {
  startFixedTime = Time::fixedDeltaTime;
  if (controllerFly) controllerFly->onControll = false;
}

void TutorialCollider::SetIDTrigger(int ID, bool onControll) {
  onControllFly = onControll;
  if (controllerFly) controllerFly->onControll = onControll;
  switch (ID) {
    case 0:
      Slow();
      idTap = 0;
      Show(tapPanel, true);
      Show(upPanel, false);
      break;
    case 1:
      Slow();
      Show(tapPanel, false);
      Show(upPanel, true);
      idTap = 1;
      break;
    case 2:
    case 3:
      Resume();
      Show(tapPanel, false);
      Show(upPanel, false);
      idTap = ID;
      break;
    // An unknown id leaves prompt and time alone, but the steering flag above has already changed.
    default:
      break;
  }
}

Routine TutorialCollider::SetTimeDelay(float t, float f, float speed) {
  // Starting from the current values lets a ramp that replaces another continue without a jump.
  const float s0 = Time::timeScale, f0 = Time::fixedDeltaTime;
  float p = 0.0f;
  for (;;) {
    // The last step lands exactly on the target, so the end values do not
    // depend on how the frames fell.
    const float k = std::min(p, 1.0f);
    Time::timeScale = s0 + (t - s0) * k;
    Time::fixedDeltaTime = f0 + (f - f0) * k;
    if (p >= 1.0f) break;
    // Unscaled time keeps the slowdown from stretching its own ramp: at speed 3 and 60 fps each
    // frame adds 0.05, so about 20 frames finish it.
    p += speed * Time::unscaledDeltaTime;
    co_await NextFrame();
  }
  co_await NextFrame();
  ramp_ = {};
}

void TutorialCollider::Slow() {
  // Two ramps would both write the time scale, so the old one stops first.
  StopAllRoutines();
  live_ = true;
  ramp_ = StartRoutine(SetTimeDelay(kSlowScale, kSlowStep, kSlowSpeed));
  Show(bgFade, true);
}

void TutorialCollider::Resume() {
  StopAllRoutines();
  live_ = true;
  ramp_ = StartRoutine(SetTimeDelay(kResumeScale, startFixedTime, kResumeSpeed));
  Show(bgFade, false);
}

void TutorialCollider::EndPrompts() {
  // Update calls this every frame outside play; the guard keeps it from overwriting the time scale
  // each time.
  if (!live_) return;
  live_ = false;
  StopAllRoutines();
  ramp_ = {};
  Show(bgFade, false);
  Show(tapPanel, false);
  Show(upPanel, false);
  // Normal speed of this scene load (1, or 1.2 in cohort AllSpeed) and its physics step.
  if (WorldGeneration* wg = WorldGeneration::instance)
    wg->UpdateTimeGame();
  else
    Time::timeScale = 1.0f;
  Time::fixedDeltaTime = startFixedTime;
}

void TutorialCollider::Update() {
  WorldGeneration* wg = WorldGeneration::instance;
  if (!wg || wg->state != GameState::Game) {
    EndPrompts();
    return;
  }
  if (!controllerFly) return;
  if (controllerFly->onFloor) {
    EndPrompts();
    return;
  }
  const bool faded = Shown(bgFade);
  if (idTap == 0) {
    if (Input::GetMouseButtonDown(0) && faded) {
      Resume();
      Show(tapPanel, false);
    } else if (Input::GetMouseButtonUp(0) && !faded) {
      Slow();
      Show(tapPanel, true);
    }
  } else if (idTap == 1) {
    // Mirrors the hold prompt: here touching slows and lifting resumes.
    if (Input::GetMouseButtonDown(0) && !faded) {
      Slow();
      Show(upPanel, true);
    } else if (Input::GetMouseButtonUp(0) && faded) {
      Resume();
      Show(upPanel, false);
    }
  } else if (idTap == 2) {
    controllerFly->onControll = onControllFly;
  }
}
