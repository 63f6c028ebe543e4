#pragma once
// The joints of a rig that clips move, found by name below one object, with
// their rest poses. Both the animator and the clip player sample clips into
// per-joint offsets and write them here, so every joint a clip names is set
// from its rest pose each frame and never drifts.
//
// Binding walks the tree once; per frame there is no search and no allocation.
#include <string>
#include <vector>

#include "engine/AnimationClip.h"

class Transform;

class RigPose {
 public:
  /// Finds the joints every clip names, plus `extra` (kept at rest each frame
  /// too, such as inverse-kinematics chains), below and including `root`.
  /// Channels naming no joint are skipped (logged once).
  void Bind(Transform& root, const std::vector<const AnimationClip*>& clips, const std::vector<Transform*>& extra = {});
  bool bound() const { return bound_; }
  int jointCount() const { return static_cast<int>(joints_.size()); }
  Transform* joint(int i) const { return joints_[static_cast<size_t>(i)].transform; }
  /// Index of a joint by object name, or -1.
  int FindJoint(const std::string& name) const;

  /// Offsets of `clip` (the clipIndex-th clip bound) at clip time `t`, from identity.
  void Sample(int clipIndex, float t, std::vector<JointOffset>& out) const;
  /// Sets every bound joint to rest pose + offset.
  void Write(const std::vector<JointOffset>& offsets) const;
  /// Sets only the joints the clipIndex-th clip names.
  void WriteClipJoints(int clipIndex, const std::vector<JointOffset>& offsets) const;

  /// Identity offsets for every joint (the buffer callers keep).
  void Reset(std::vector<JointOffset>& offsets) const { offsets.assign(joints_.size(), JointOffset{}); }

 private:
  struct Joint {
    Transform* transform = nullptr;
    Vector3 restPosition{0};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1};
  };
  void WriteJoint(size_t i, const JointOffset& o) const;
  int AddJoint(Transform* t);
  std::vector<Joint> joints_;
  std::vector<const AnimationClip*> clips_;
  std::vector<std::vector<int>> channelJoint_;  // per clip, per channel: joint index or -1
  std::vector<std::vector<int>> clipJoints_;    // per clip: distinct joints it names
  bool bound_ = false;
};
