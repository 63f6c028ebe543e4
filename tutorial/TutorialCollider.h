#pragma once
// The prompts of a tutorial course. Trigger volumes along the course select
// a prompt as the character flies into them:
//   0  hold prompt: the world dims and almost stops until the player touches;
//      it runs (at 0.9) while the finger is down and stops again when it lifts;
//   1  release prompt: the world stops while the finger is down and runs
//      while it is up;
//   2  no prompt; the steering flag the trigger gave is kept every frame;
//   3  no prompt.
// Slowing and resuming are time ramps over real time (a third and a fifth of
// a second), so they take as long however slow the game is and at any frame
// rate; a new ramp replaces the running one at once.
//
// The prompts end with the run: once the character is on the ground, or the
// run is over (passed or lost), the dimming and the instructions go, a ramp
// still running stops, and normal speed and the physics step come back. The
// prompts never catch a tap: the flight reads the finger underneath.
#include "engine/Component.h"
#include "engine/Routine.h"

class ControllerFly;
class GameObject;

class TutorialCollider : public Component {
 public:
  /// The character's flight controller.
  ControllerFly* controllerFly = nullptr;
  /// Current prompt: 0 hold, 1 release, 2 and 3 none, -1 none yet.
  int idTap = -1;
  /// Dimming overlay.
  GameObject* bgFade = nullptr;
  /// Instruction asking the player to touch and hold.
  GameObject* tapPanel = nullptr;
  /// Instruction asking the player to let go.
  GameObject* upPanel = nullptr;
  /// Physics step to return to after slow motion; replaced at the first frame by the step in force then.
  float startFixedTime = 0.1f;
  /// Steering control granted by the last trigger.
  bool onControllFly = true;

  // The two ramps: time scale, physics step (resume: startFixedTime) and speed (1 / real seconds).
  static constexpr float kSlowScale = 0.1f, kSlowStep = 0.005f, kSlowSpeed = 3.0f;
  static constexpr float kResumeScale = 0.9f, kResumeSpeed = 5.0f;

  /// The physics step in force becomes startFixedTime; no steering until a trigger grants it.
  void Start() override;
  /// The finger against the prompt on screen (only while the run is in play).
  void Update() override;

  /// A trigger selects prompt `ID` and passes its steering flag.
  void SetIDTrigger(int ID, bool onControll);
  /// Ramps the time scale to `t` and the physics step to `f` at `speed` per real second.
  Routine SetTimeDelay(float t, float f, float speed);

  /// A ramp is running.
  bool ramping() const { return static_cast<bool>(ramp_); }

 private:
  void Slow();
  void Resume();
  /// The run left the air: prompts and dimming off, ramp stopped, normal speed.
  void EndPrompts();
  static void Show(GameObject* obj, bool shown);
  static bool Shown(const GameObject* obj);
  RoutineHandle ramp_;
  /// Something of the prompts is on screen or a ramp runs.
  bool live_ = false;
};
