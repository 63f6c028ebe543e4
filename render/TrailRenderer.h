#pragma once
// A ribbon left behind a moving object: a point is laid every
// minVertexDistance of movement while emitting, each lives `time` seconds of
// scaled game time, and the ribbon narrows and fades from the newest point
// (startWidth, startColor) to the oldest (endWidth, endColor). The ribbon
// turns to face the camera. Points sit in a fixed ring, so a trail never
// allocates after it is made; the oldest point goes when the ring is full.
#include <array>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class TrailRenderer : public Component {
 public:
  static constexpr int kMaxPoints = 256;

  float time = 0.5f;               ///< seconds a point lives
  float startWidth = 0.4f;         ///< world units at the object
  float endWidth = 0.0f;           ///< world units at the tail
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.2f;  ///< world units between laid points
  /// New points are laid only while set; existing ones still age out.
  bool emitting = true;
  /// Drawn with this unlit transparent material (its _Color tints the
  /// ribbon); none = plain alpha blending.
  MaterialPtr material;

  /// Forgets every point.
  void Clear() { count_ = 0; }
  /// Points alive, the oldest first; the newest follows the object.
  int positionCount() const { return count_; }
  Vector3 GetPosition(int i) const { return points_[Index(i)].position; }
  /// Age of point i in seconds.
  float GetAge(int i) const;

  /// Lays and ages points (after every object has moved for the frame).
  void LateUpdate() override;
  /// A trail shown again starts afresh (no streak from where it was hidden).
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  struct Point {
    Vector3 position{0};
    double time = 0;
  };
  int Index(int i) const { return (head_ + i) % kMaxPoints; }
  std::array<Point, kMaxPoints> points_{};
  int head_ = 0;   // index of the oldest point
  int count_ = 0;
};
