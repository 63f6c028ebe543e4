#pragma once
// The direction pointer of the direction-launch cohort: a pointer object whose
// local horizontal position (moved by its own sweep) aims the launch sideways.
#include "engine/Component.h"

class Transform;

class ABJumpWithDir : public Component {
 public:
  /// The live direction pointer; set when first enabled, before the first frame.
  static inline ABJumpWithDir* Instance = nullptr;

  Transform* GetPointer() const { return pointer; }
  /// Does nothing.
  void Jump() {}
  /// Set by the scene builder.
  void SetPointer(Transform* p) { pointer = p; }

  void Start() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Transform* pointer = nullptr;
};
