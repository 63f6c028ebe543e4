/*
 * Runs a controller's states on a rig: each Tick() binds if needed, fires at most one transition,
 * advances the clocks, samples and blends poses, writes the joints and then runs inverse
 * kinematics. current_ and time_ describe the state being played or faded to, while from_ holds
 * the pose being faded out. Play(), CrossFade() and transitions all change that shared state, and
 * output_ keeps the last written pose so that an interrupted fade can continue from it.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TwoBoneIK.h"

namespace {
// currentStateName() returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;

// The crossfade weight: eased at both ends so a fade neither starts nor stops with a jerk.
float FadeWeight(float x) {
  x = gmath::Clamp01(x);
  // A quarter of the way through, x = 0.25 gives 0.0625 * 2.5, about 0.16.
  return x * x * (3 - 2 * x);
}

// Both inputs need at least as many joints as `out`; BindIfNeeded() resets all three poses from
// the same rig.
void Blend(const std::vector<JointOffset>& a, const std::vector<JointOffset>& b, float w, std::vector<JointOffset>& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    out[i].euler = a[i].euler + (b[i].euler - a[i].euler) * w;
    out[i].position = a[i].position + (b[i].position - a[i].position) * w;
    out[i].scale = a[i].scale + (b[i].scale - a[i].scale) * w;
  }
}
}  // namespace

void Animator::SetIKChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end, Vector3 bendHint) {
  chains_[Index(goal)] = {upper, lower, end, bendHint};
  boundTo_ = nullptr;  // the chain's joints join the rig at the next frame
}

void Animator::SetBool(const std::string& name, bool value) {
  if (!controller) return;
  const int p = controller->FindParameter(name);
  if (p < 0) return;
  values_.resize(controller->parameters().size(), false);
  values_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(const std::string& name) const {
  if (!controller) return false;
  const int p = controller->FindParameter(name);
  if (p < 0) return false;
  if (static_cast<size_t>(p) < values_.size()) return values_[static_cast<size_t>(p)];
  return controller->parameters()[static_cast<size_t>(p)].defaultValue;
}

void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { goals_[Index(goal)].weight = gmath::Clamp01(weight); }
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& p) { goals_[Index(goal)].position = p; }

const std::string& Animator::currentStateName() const {
  if (!controller || current_ < 0 || static_cast<size_t>(current_) >= controller->states().size()) return kNoState;
  return controller->states()[static_cast<size_t>(current_)].name;
}

bool Animator::Play(const std::string& state) {
  if (!controller) return false;
  const int s = controller->FindState(state);
  if (s < 0) return false;
  BindIfNeeded();
  current_ = s;
  time_ = 0;
  // Drops a fade in progress, which would otherwise go on blending the old pose into the new
  // state.
  fading_ = false;
  return true;
}

bool Animator::CrossFade(const std::string& state, float seconds) {
  if (!controller) return false;
  const int s = controller->FindState(state);
  if (s < 0) return false;
  // Before the first frame this puts the default state in current_, which gives the fade a state
  // to leave from.
  BindIfNeeded();
  StartFade(s, seconds);
  return true;
}

void Animator::BindIfNeeded() {
  if (!controller) return;
  if (boundTo_ == controller.get() && rig_.bound()) return;
  // SetIKChain() also clears boundTo_, so current_ is checked too: adding a chain later rebinds
  // the joints without sending the running state back to the default.
  const bool first = boundTo_ == nullptr && current_ < 0;
  std::vector<const AnimationClip*> clips;
  for (const auto& s : controller->states()) clips.push_back(s.clip.get());
  std::vector<Transform*> extra;
  for (const Chain& c : chains_)
    for (Transform* t : {c.upper, c.lower, c.end})
      if (t) extra.push_back(t);
  rig_.Bind(*transform(), clips, extra);
  rig_.Reset(pose_);
  rig_.Reset(from_);
  rig_.Reset(output_);
  // Parameters keep what the game set before the first frame; the rest take their defaults.
  const auto& params = controller->parameters();
  const size_t known = values_.size();
  values_.resize(params.size(), false);
  for (size_t i = known; i < params.size(); ++i) values_[i] = params[i].defaultValue;
  if (first || current_ >= static_cast<int>(controller->states().size())) {
    current_ = controller->states().empty() ? -1 : controller->defaultState();
    time_ = 0;
    fading_ = false;
  }
  boundTo_ = controller.get();
}

// Not wrapped for loops: 3 s into a 2 s clip gives 1.5, so an exit time stays reached once passed.
// A state without a clip, or with a zero length, counts as 1 s long.
float Animator::NormalizedTime(int state, float time) const {
  const auto& s = controller->states()[static_cast<size_t>(state)];
  const float len = s.clip && s.clip->length > 0 ? s.clip->length : 1.0f;
  return time / len;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
  // A negative exit time means there is no wait. With no conditions either, the transition holds
  // at once.
  if (t.exitTime >= 0 && NormalizedTime(current_, time_) < t.exitTime) return false;
  for (const auto& c : t.conditions)
    if (values_[static_cast<size_t>(c.parameter)] != c.value) return false;
  return true;
}

void Animator::FireTransitions() {
  const auto& all = controller->transitions();
  // Any-state transitions first, then the current state's own.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : all) {
      const bool any = t.from == AnimatorController::kAnyState;
      if (pass == 0 ? !any : (any || t.from != current_)) continue;
      // Without this, an any-state transition whose condition stays true would restart its own
      // target every frame.
      if (any && t.to == current_) continue;
      if (!Holds(t)) continue;
      // Only the transition that fires uses up its triggers; those of transitions that do not hold
      // stay set for later frames.
      for (const auto& c : t.conditions)
        if (controller->parameters()[static_cast<size_t>(c.parameter)].trigger) values_[static_cast<size_t>(c.parameter)] = false;
      StartFade(t.to, t.duration);
      return;
    }
  }
}

void Animator::StartFade(int to, float seconds) {
  // With no duration or no state to leave, this is a jump, which also keeps fadeDuration_ above
  // zero for the division in Tick().
  if (seconds <= 0 || current_ < 0) {
    current_ = to;
    time_ = 0;
    fading_ = false;
    return;
  }
  if (fading_) {
    // A fade cut short: blend on from exactly where the rig stands.
    from_ = output_;
    // Tick() then skips sampling previous_, which would overwrite the frozen pose in from_.
    fromFrozen_ = true;
  } else {
    // The outgoing state keeps its own clock, so its clip plays on from where it was during the
    // fade.
    previous_ = current_;
    previousTime_ = time_;
    fromFrozen_ = false;
  }
  current_ = to;
  time_ = 0;
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = seconds;
}

void Animator::Tick(float dt) {
  if (!controller || controller->states().empty()) return;
  BindIfNeeded();
  // Needs the binding above, since Holds() indexes values_ by parameter. It runs before `cur` is
  // taken, so a new state is sampled in this same frame.
  FireTransitions();
  const auto& states = controller->states();
  const auto& cur = states[static_cast<size_t>(current_)];
  const float step = dt * speed;
  time_ += step * cur.speed;
  rig_.Sample(current_, cur.clip ? cur.clip->LocalTime(time_) : 0.0f, pose_);
  if (fading_) {
    // The fade ignores `speed`: at speed 2 and dt 0.1, clips move by 0.2 s times their state's
    // speed but the fade by 0.1 s.
    fadeElapsed_ += dt;
    if (!fromFrozen_) {
      const auto& prev = states[static_cast<size_t>(previous_)];
      previousTime_ += step * prev.speed;
      rig_.Sample(previous_, prev.clip ? prev.clip->LocalTime(previousTime_) : 0.0f, from_);
    }
    Blend(from_, pose_, FadeWeight(fadeElapsed_ / fadeDuration_), output_);
    // Ends only after the blend, whose clamped weight has reached 1, so the last fade frame
    // already shows the new pose.
    if (fadeElapsed_ >= fadeDuration_) fading_ = false;
  } else {
    output_ = pose_;
  }
  rig_.Write(output_);
  RunIK();
}

void Animator::RunIK() {
  // A goal lasts one frame: a component has to set its weight again in each OnAnimatorIK() call,
  // or the limb returns to the clip's pose.
  for (Goal& g : goals_) g.weight = 0;
  bool anyChain = false;
  // A chain counts only with all three joints; with none complete, the callbacks are not called at
  // all.
  for (const Chain& c : chains_) anyChain = anyChain || (c.upper && c.lower && c.end);
  if (!anyChain) return;
  for (const auto& c : gameObject()->components())
    if (c.get() != this && c->enabled()) c->OnAnimatorIK(0);
  for (size_t i = 0; i < chains_.size(); ++i) {
    const Chain& c = chains_[i];
    if (!c.upper || !c.lower || !c.end || goals_[i].weight <= 0) continue;
    // Runs on joints already written for this frame. The bend hint is stored in this object's
    // frame, so it is turned to world space here and follows the object as it rotates.
    SolveTwoBoneIK(*c.upper, *c.lower, *c.end, goals_[i].position, goals_[i].weight,
                   transform()->TransformDirection(c.bendHint));
  }
}

void Animator::LateUpdate() { Tick(Time::deltaTime); }
