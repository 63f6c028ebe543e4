#pragma once
// What an animator plays, shared by every character of one kind: named bool
// parameters and triggers, states that each play a clip, and transitions
// between them with a crossfade time. Built in code, once, and handed to any
// number of animators.
//
// A transition fires when every condition holds (a bool equals its value, a
// trigger is set) and, if it has an exit time, once the state has played that
// fraction of its clip. Transitions from any state are checked first, then
// those of the current state, in the order added; one fires per frame, and
// the triggers it tests are used up.
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  struct Parameter {
    std::string name;
    bool trigger = false;
    bool defaultValue = false;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< may be empty: the rest pose
    float speed = 1.0f;
  };
  struct Condition {
    int parameter = -1;
    bool value = true;  ///< for a trigger: set
  };
  struct Transition {
    int from = kAnyState;
    int to = 0;
    float duration = 0.2f;  ///< crossfade, seconds of scaled time
    float exitTime = -1;    ///< fraction of the source clip played first; < 0: none
    std::vector<Condition> conditions;
  };

  int AddBool(const std::string& name, bool defaultValue = false);
  int AddTrigger(const std::string& name);
  /// A state; the first one added is where every animator starts.
  int AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  /// A transition; `when` are (parameter name, value) pairs of parameters added before.
  Transition& AddTransition(int from, int to, float duration, std::vector<std::pair<std::string, bool>> when = {},
                            float exitTime = -1);

  int FindParameter(const std::string& name) const;
  int FindState(const std::string& name) const;
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return 0; }

 private:
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
};
