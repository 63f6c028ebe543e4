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

  /// Beyond the declared fields: the visible marker that sweeps with the
  /// pointer, shown in the direction cohort only (optional).
  GameObject* marker = nullptr;

  /// Publishes Instance; shows the marker where the cohort aims by it.
  void Start() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  Transform* pointer = nullptr;
};
