/*
 * Builds the tables an animator reads: parameters, states and transitions are appended to vectors,
 * and their positions serve as ids that stay valid because nothing here removes or reorders
 * entries. Transitions store parameter indices, resolved from names as they are added, so the
 * parameters must be added first.
 */
#include "engine/AnimatorController.h"

#include "engine/Log.h"

int AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  parameters_.push_back({name, false, defaultValue});
  return static_cast<int>(parameters_.size() - 1);
}

int AnimatorController::AddTrigger(const std::string& name) {
  parameters_.push_back({name, true, false});
  return static_cast<int>(parameters_.size() - 1);
}

int AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
  states_.push_back({name, std::move(clip), speed});
  return static_cast<int>(states_.size() - 1);
}

// The returned reference points into transitions_, so a later AddTransition may reallocate the
// vector and leave it dangling.
AnimatorController::Transition& AnimatorController::AddTransition(int from, int to, float duration,
                                                                  std::vector<std::pair<std::string, bool>> when,
                                                                  float exitTime) {
  Transition t;
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.exitTime = exitTime;
  for (const auto& [name, value] : when) {
    const int p = FindParameter(name);
    if (p < 0) {
      Log::Error("animator transition names no parameter \"{}\"", name);
      continue;
    }
    t.conditions.push_back({p, value});
  }
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The first of several equal names wins. An unknown name gives -1, the same value as kAnyState, so
// check it before using it as `from`.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}
