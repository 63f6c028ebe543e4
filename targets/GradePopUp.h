#pragma once
// The motion of the launch-grade pop-up: every time it is shown it springs
// up from small to a little larger than its size and settles, stays a moment
// and hides itself again. Showing it again restarts the motion.
#include "engine/Component.h"

class GradePopUp : public Component {
 public:
  float growSeconds = 0.22f;  ///< scaled seconds of the spring
  float holdSeconds = 1.1f;   ///< scaled seconds it stays up
  float overshoot = 1.18f;    ///< peak scale of the spring

  void OnEnable() override;

 private:
  Routine Pop();
};
