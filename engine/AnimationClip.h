#pragma once
// A clip for a rig of rigid parts: per joint, curves (or endless sine cycles)
// that offset the joint's rest pose. Rotation channels are Euler degrees added
// to the rest rotation (applied after it, about the joint's own axes),
// position channels are units added to the rest position, scale channels
// multiply the rest scale (a missing scale channel is 1).
//
// A looping clip wraps its time by `length`; a clip that does not loop holds
// its last pose once played through.
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/MathTypes.h"

enum class ClipProperty : uint8_t { RotX, RotY, RotZ, PosX, PosY, PosZ, ScaleX, ScaleY, ScaleZ };

/// One animated value of one joint.
struct ClipChannel {
  std::string joint;  ///< name of the joint object under the animator
  ClipProperty property = ClipProperty::RotX;
  /// Keyed shape over the clip's time, used when `cycle` is false.
  AnimationCurve curve;
  /// An endless cycle offset + amplitude * sin(2 pi (cycles * t / length + phase)).
  bool cycle = false;
  float amplitude = 0, phase = 0, offset = 0, cycles = 1;
};

/// The offset a clip (or a blend of clips) puts on one joint.
struct JointOffset {
  Vector3 euler{0};     ///< degrees, about the joint's own axes
  Vector3 position{0};  ///< units, in the parent's frame
  Vector3 scale{1};     ///< factors
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string n, float len, bool looping) : name(std::move(n)), length(len), loop(looping) {}

  std::string name;
  float length = 1.0f;  ///< seconds; > 0
  bool loop = true;
  std::vector<ClipChannel> channels;

  /// A keyed channel: `points` are (time, value) pairs joined smoothly.
  AnimationClip& Keys(const std::string& joint, ClipProperty p, std::vector<Keyframe> points);
  /// A sine cycle channel (see ClipChannel).
  AnimationClip& Cycle(const std::string& joint, ClipProperty p, float amplitude, float phase = 0,
                       float offset = 0, float cycles = 1);

  /// Clip time of `elapsed` seconds of play: wrapped when looping, held at the end otherwise.
  float LocalTime(float elapsed) const;
  /// Value of `channel` at clip time `t` (already wrapped).
  float Sample(const ClipChannel& channel, float t) const;
  /// Adds the value of `channel` at clip time `t` into `out`.
  void Apply(const ClipChannel& channel, float t, JointOffset& out) const;
};
