#pragma once
// Small named motions of interface elements, played by name ("SetMoney" on
// the flight-money figure, "Pop" on a money pop-up, "Breathe" on the tap-to-
// start caption). Each clip moves the element's scale, offset and, for the
// pop-up, its transparency; clips run on scaled time unless `unscaled`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class UIAnimation : public Component {
 public:
  enum class Motion {
    Pulse,        ///< scale up by `amount` and back
    RiseAndHide,  ///< rise by `amount` canvas units while fading, then hide the object
    Float,        ///< as RiseAndHide at an even speed: copies started at even times stay evenly apart
    Breathe,      ///< endless gentle scale swing of `amount`
    Hop,          ///< jump up by `amount` canvas units and land again
  };
  struct Clip {
    std::string name;
    Motion motion = Motion::Pulse;
    float seconds = 0.25f;
    float amount = 0.2f;
  };

  std::vector<Clip> clips;
  /// Clip started whenever the object is shown ("" = none).
  std::string playOnEnable;
  /// Run on real time (menus shown while the game is slowed).
  bool unscaled = false;
  /// The element the clips move; this object when null. A child keeps a
  /// hop clear of a layout group that places this object.
  GameObject* target = nullptr;

  /// Starts `name` from its beginning; an unknown name does nothing.
  void Play(std::string_view name);
  bool playing() const { return current_ >= 0; }

  void OnEnable() override;
  void Update() override;

 private:
  GameObject* Moved() { return target ? target : gameObject(); }
  void Apply(float t);
  void Restore();
  int current_ = -1;
  float elapsed_ = 0.0f;
  bool haveBase_ = false;
  Vector3 baseScale_{1, 1, 1};
  Vector2 basePosition_{0, 0};
};
