/*
 * Builds the characters' motion in code and wires it into state machines. The clip builders each
 * make a new clip; the controller functions add clips as states and link them by the numbers
 * AddState returns. Controllers, and the loose Push and Wave clips, are function-local statics:
 * made at the first call, then shared as const, so nothing about one character can be kept in
 * them. Parameter and joint names must match those used by the code and rigs that play them.
 */
#include "content/characters/CharacterClips.h"

#include "characters/RigJoints.h"

namespace character_clips {
namespace {

using P = ClipProperty;
using Clip = std::shared_ptr<AnimationClip>;

Clip Make(const char* name, float length, bool loop) { return std::make_shared<AnimationClip>(name, length, loop); }

// ---------------------------------------------------------------- glider
// The glider's body skins are one rigid piece each: the clips move the whole
// body on the "Hips" joint and the wing root with it, so every skin shares them.

Clip GliderIdle() {
  Clip c = Make("Idle", 2.4f, true);
  // After the property come the swing, a shift as a share of the cycle, the middle value and the
  // repeats per loop. ScaleY below, 0.03 about 1.0, runs from 0.97 to 1.03; a scale needs a middle
  // near 1, as a swing about 0 would flatten the body.
  c->Cycle(RigJoint::Hips, P::PosY, 0.05f);
  c->Cycle(RigJoint::Hips, P::RotX, 3.0f, 0.25f);
  c->Cycle(RigJoint::Hips, P::RotY, 12.0f, 0, 0, 0.5f);  // a slow look around
  c->Cycle(RigJoint::Hips, P::ScaleY, 0.03f, 0, 1.0f);    // breathing
  c->Cycle("Wings", P::PosY, 0.05f);
  return c;
}

Clip GliderRun() {
  // A hopping waddle: two bounces per stride, rolling from foot to foot.
  Clip c = Make("Run", 0.36f, true);
  // Swing and middle are both 0.1, so the body hops between 0 and 0.2 and does not sink below its
  // rest height. Two hops in 0.36 s give one every 0.18 s.
  c->Cycle(RigJoint::Hips, P::PosY, 0.1f, 0.75f, 0.1f, 2);
  c->Cycle(RigJoint::Hips, P::RotZ, 9.0f);
  c->Cycle(RigJoint::Hips, P::RotX, 4.0f, 0, 8.0f, 2);  // leaning into the run
  c->Cycle("Wings", P::RotZ, 9.0f);
  c->Cycle("Wings", P::PosY, 0.1f, 0.75f, 0.1f, 2);
  return c;
}

Clip GliderJump() {
  // Squash on the kicker, stretch into the air, nose up.
  Clip c = Make("Jump", 0.45f, false);
  c->Keys(RigJoint::Hips, P::RotX, {{0, 6}, {0.15f, -22}, {0.45f, -8}});
  // The three scales work together: at 0.08 s, 0.78 high, 1.12 wide and 1.14 deep multiply to
  // about 1, so the squashed body keeps its volume.
  c->Keys(RigJoint::Hips, P::ScaleY, {{0, 1}, {0.08f, 0.78f}, {0.22f, 1.16f}, {0.45f, 1}});
  c->Keys(RigJoint::Hips, P::ScaleZ, {{0, 1}, {0.08f, 1.14f}, {0.22f, 0.9f}, {0.45f, 1}});
  c->Keys(RigJoint::Hips, P::ScaleX, {{0, 1}, {0.08f, 1.12f}, {0.22f, 0.9f}, {0.45f, 0.94f}});
  c->Keys("Wings", P::RotX, {{0, 0}, {0.15f, -22}, {0.45f, -8}});
  return c;
}

Clip GliderFly() {
  // The glide: a slow sway from wing to wing, riding up and down.
  Clip c = Make("Fly", 3.0f, true);
  c->Cycle(RigJoint::Hips, P::RotZ, 7.0f);
  c->Cycle(RigJoint::Hips, P::PosX, 0.06f, 0.25f);
  // Two repeats against one of the roll: the body rises once in each half of the sway. The wing
  // tracks below repeat the sway and the bob, and must change with them.
  c->Cycle(RigJoint::Hips, P::PosY, 0.08f, 0, 0, 2);
  c->Cycle(RigJoint::Hips, P::RotX, 2.0f, 0.1f, 0, 2);
  c->Cycle("Wings", P::RotZ, 7.0f);
  c->Cycle("Wings", P::PosX, 0.06f, 0.25f);
  c->Cycle("Wings", P::PosY, 0.08f, 0, 0, 2);
  return c;
}

Clip GliderFold() {
  // Released: folded tight and narrow, dropping nose first.
  Clip c = Make("Fold", 1.6f, true);
  c->Cycle(RigJoint::Hips, P::ScaleX, 0.02f, 0, 0.9f);
  // Half a cycle away from ScaleX, so the body is longest (1.07) when it is narrowest (0.88).
  c->Cycle(RigJoint::Hips, P::ScaleZ, 0.02f, 0.5f, 1.05f);
  c->Cycle(RigJoint::Hips, P::RotX, 3.0f, 0, 4.0f);
  c->Cycle(RigJoint::Hips, P::RotZ, 2.0f, 0.3f);
  return c;
}

Clip GliderTumble() {
  // A roll over the side on touching down, a bounce, and a dazed wobble to rest.
  Clip c = Make("Tumble", 1.6f, false);
  // The angle runs on past 360 because keys blend by value: going back to 0 would unwind the roll.
  // From 385 on, the keys are a wobble of +25, -10, +5 and 0 degrees about upright.
  c->Keys(RigJoint::Hips, P::RotZ, {{0, 0}, {0.35f, 200}, {0.7f, 360}, {0.95f, 385}, {1.2f, 350}, {1.4f, 365}, {1.6f, 360}});
  c->Keys(RigJoint::Hips, P::PosY, {{0, 0}, {0.2f, 0.7f}, {0.45f, 0.15f}, {0.65f, 0.35f}, {0.85f, 0}, {1.6f, 0}});
  c->Keys(RigJoint::Hips, P::RotX, {{0, 0}, {0.3f, -25}, {0.7f, 15}, {1.0f, -6}, {1.6f, 4}});
  // The squash at 0.9 s follows the landing, where PosY reaches 0 at 0.85 s; retime them together.
  c->Keys(RigJoint::Hips, P::ScaleY, {{0, 1}, {0.8f, 1}, {0.9f, 0.8f}, {1.05f, 1.06f}, {1.2f, 1}});
  // These two tracks copy the hips' RotZ and PosY key for key, or the wings would leave the body
  // during the roll.
  c->Keys("Wings", P::RotZ, {{0, 0}, {0.35f, 200}, {0.7f, 360}, {0.95f, 385}, {1.2f, 350}, {1.4f, 365}, {1.6f, 360}});
  c->Keys("Wings", P::PosY, {{0, 0}, {0.2f, 0.7f}, {0.45f, 0.15f}, {0.65f, 0.35f}, {0.85f, 0}, {1.6f, 0}});
  return c;
}

// ---------------------------------------------------------------- person

Clip PersonIdle() {
  Clip c = Make("Idle", 2.8f, true);
  c->Cycle(RigJoint::Spine, P::RotX, 2.0f);
  c->Cycle(RigJoint::Hips, P::PosY, 0.015f, 0, 0, 2);
  c->Cycle(RigJoint::Head, P::RotY, 15.0f, 0, 0, 0.5f);
  // The middles are mirrored, -6 and 6, and larger than the swing, so neither arm crosses its rest
  // angle: the left stays within -9 to -3, the right within 3 to 9.
  c->Cycle(RigJoint::ArmUpperL, P::RotZ, 3.0f, 0, -6.0f);
  c->Cycle(RigJoint::ArmUpperR, P::RotZ, 3.0f, 0, 6.0f);
  return c;
}

Clip PersonRun() {
  Clip c = Make("Run", 0.6f, true);
  c->Cycle(RigJoint::LegL, P::RotX, 40.0f);
  c->Cycle(RigJoint::LegR, P::RotX, 40.0f, 0.5f);
  // 30 about 35 keeps the knee between 5 and 65 degrees, so it does not bend the wrong way. The
  // shins are half a cycle apart, like the legs.
  c->Cycle(RigJoint::ShinL, P::RotX, 30.0f, 0.75f, 35.0f);
  c->Cycle(RigJoint::ShinR, P::RotX, 30.0f, 0.25f, 35.0f);
  // Each arm has the shift of the opposite leg, so arms and legs swing crosswise.
  c->Cycle(RigJoint::ArmUpperL, P::RotX, 35.0f, 0.5f);
  c->Cycle(RigJoint::ArmUpperR, P::RotX, 35.0f);
  c->Cycle(RigJoint::ArmLowerL, P::RotX, 10.0f, 0, -50.0f);
  c->Cycle(RigJoint::ArmLowerR, P::RotX, 10.0f, 0, -50.0f);
  c->Cycle(RigJoint::Hips, P::PosY, 0.05f, 0.25f, 0.0f, 2);
  c->Cycle(RigJoint::Spine, P::RotX, 3.0f, 0, 10.0f, 2);  // leaning into the run
  c->Cycle(RigJoint::Spine, P::RotY, 8.0f, 0.5f);
  return c;
}

Clip PersonFly() {
  // Hanging under the open fold-out: legs dangling and swinging together.
  Clip c = Make("Fly", 2.0f, true);
  // Shifts of 0 to 0.3 keep legs and shins nearly together without moving as one stiff piece.
  c->Cycle(RigJoint::LegL, P::RotX, 12.0f, 0, 10.0f);
  c->Cycle(RigJoint::LegR, P::RotX, 12.0f, 0.1f, 6.0f);
  c->Cycle(RigJoint::ShinL, P::RotX, 8.0f, 0.2f, 15.0f);
  c->Cycle(RigJoint::ShinR, P::RotX, 8.0f, 0.3f, 15.0f);
  c->Cycle(RigJoint::Spine, P::RotZ, 4.0f);
  c->Cycle(RigJoint::Head, P::RotX, 5.0f, 0.25f, -8.0f);
  return c;
}

Clip PersonFall() {
  // Knocked over backwards, arms up, then lying flat and kicking a little.
  Clip c = Make("Fall", 1.2f, false);
  // The body tips past flat to -95, rebounds to -88 and settles at -90. The hips' height has its
  // keys at the same times, so the drop and the tip stay in step.
  c->Keys(RigJoint::Hips, P::RotX, {{0, 0}, {0.3f, -70}, {0.5f, -95}, {0.6f, -88}, {1.2f, -90}});
  c->Keys(RigJoint::Hips, P::PosY, {{0, 0}, {0.3f, -0.35f}, {0.5f, -0.78f}, {0.6f, -0.72f}, {1.2f, -0.75f}});
  c->Keys(RigJoint::ArmUpperL, P::RotX, {{0, 0}, {0.3f, -150}, {1.2f, -160}});
  c->Keys(RigJoint::ArmUpperR, P::RotX, {{0, 0}, {0.3f, -140}, {1.2f, -165}});
  c->Keys(RigJoint::LegL, P::RotX, {{0, 0}, {0.3f, -40}, {0.6f, -15}, {0.9f, -30}, {1.2f, -10}});
  c->Keys(RigJoint::LegR, P::RotX, {{0, 0}, {0.3f, -20}, {0.6f, -35}, {0.9f, -10}, {1.2f, -25}});
  c->Keys(RigJoint::Head, P::RotX, {{0, 0}, {0.35f, 25}, {1.2f, 10}});
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> Glider() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Fly");
    c->AddBool("Run");
    c->AddBool("Air");
    c->AddBool("Ground");
    c->AddTrigger("Jump1");
    const int idle = c->AddState("Idle", GliderIdle());
    const int run = c->AddState("Run", GliderRun());
    const int jump = c->AddState("Jump", GliderJump());
    const int fly = c->AddState("Fly", GliderFly());
    const int fold = c->AddState("Fold", GliderFold());
    const int tumble = c->AddState("Tumble", GliderTumble());
    const int any = AnimatorController::kAnyState;
    // From any state, so a touchdown breaks off whatever is playing.
    c->AddTransition(any, tumble, 0.12f, {{"Ground", true}});
    c->AddTransition(any, jump, 0.08f, {{"Jump1", true}});
    c->AddTransition(idle, run, 0.15f, {{"Run", true}});
    c->AddTransition(idle, fold, 0.25f, {{"Air", true}});
    // The last number is a share of the clip: Fly can take over from 0.6 of 0.45 s, about 0.27 s.
    // With no condition, the next line moves to Fold at the clip's end.
    c->AddTransition(jump, fly, 0.2f, {{"Fly", true}}, 0.6f);
    c->AddTransition(jump, fold, 0.3f, {}, 1.0f);
    // Both conditions must hold, so clearing Run on the ground does not lead to Fold.
    c->AddTransition(run, fold, 0.2f, {{"Run", false}, {"Air", true}});
    c->AddTransition(fold, fly, 0.2f, {{"Fly", true}});
    c->AddTransition(fly, fold, 0.3f, {{"Fly", false}});
    // Air decides the way out once Ground clears: a body still airborne folds again, one at rest
    // goes to Idle.
    c->AddTransition(tumble, fold, 0.25f, {{"Ground", false}, {"Air", true}});
    c->AddTransition(tumble, idle, 0.3f, {{"Ground", false}, {"Air", false}});
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> Person() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Fly");
    c->AddBool("Run");
    c->AddBool("Fall");
    c->AddTrigger("Jump1");
    const int idle = c->AddState("Idle", PersonIdle());
    const int run = c->AddState("Run", PersonRun());
    const int fly = c->AddState("Fly", PersonFly());
    const int fall = c->AddState("Fall", PersonFall());
    const int any = AnimatorController::kAnyState;
    c->AddTransition(any, fall, 0.1f, {{"Fall", true}});
    // Run splits the way out of Fall, so exactly one of these two transitions fits once Fall
    // clears.
    c->AddTransition(fall, idle, 0.4f, {{"Fall", false}, {"Run", false}});
    c->AddTransition(fall, run, 0.4f, {{"Fall", false}, {"Run", true}});
    c->AddTransition(idle, run, 0.15f, {{"Run", true}});
    c->AddTransition(run, idle, 0.2f, {{"Run", false}});
    // Fly is entered from Idle alone: a runner needs Run cleared first, then passes through Idle.
    c->AddTransition(idle, fly, 0.2f, {{"Fly", true}});
    c->AddTransition(fly, idle, 0.25f, {{"Fly", false}});
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> FoldOut() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    Clip closed = Make("Closed", 1.0f, true);
    // Two equal keys hold the canopy at zero turn for the whole loop.
    closed->Keys(RigJoint::Canopy, P::RotY, {{0, 0}, {1, 0}});
    Clip open = Make("Open", 1.4f, true);
    open->Cycle(RigJoint::Canopy, P::ScaleY, 0.08f, 0, 1.0f);  // the canopy breathing in the wind
    open->Cycle(RigJoint::Canopy, P::RotZ, 3.0f, 0.25f);
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("State");
    const int shut = c->AddState("Closed", closed);
    const int opened = c->AddState("Open", open);
    c->AddTransition(shut, opened, 0.2f, {{"State", true}});
    c->AddTransition(opened, shut, 0.1f, {{"State", false}});
    return c;
  }();
  return controller;
}

std::shared_ptr<const AnimationClip> Push() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    Clip c = Make("Push", 0.6f, false);
    // Out 1.4 in 0.18 s and back over the remaining 0.42 s, ending where it began so it can be
    // played again without a jump.
    c->Keys("Block Mount", P::PosZ, {{0, 0}, {0.18f, 1.4f}, {0.6f, 0}});
    return c;
  }();
  return clip;
}

std::shared_ptr<const AnimationClip> Wave() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    Clip c = Make("Wave", 1.5f, false);
    c->Keys(RigJoint::ArmUpperR, P::RotZ, {{0, 0}, {0.3f, 150}, {1.2f, 150}, {1.5f, 0}});
    // The forearm waits until the upper arm is up at 0.3 s, swings twice between 30 and -20, and
    // is straight again at 1.3 s while the arm comes down.
    c->Keys(RigJoint::ArmLowerR, P::RotZ, {{0, 0}, {0.3f, 0}, {0.5f, 30}, {0.7f, -20}, {0.9f, 30}, {1.1f, -20}, {1.3f, 0}});
    return c;
  }();
  return clip;
}

}  // namespace character_clips
