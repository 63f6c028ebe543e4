#pragma once
// Plays single clips by name on the joints below its object (and the object
// itself): a push, a tutorial hint, an idle flourish. Playing a clip restarts
// it; a clip that does not loop stops at its end and leaves its last pose.
// Only the joints the playing clip names are written, so the player can share
// a rig with an animator that moves other joints.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RigPose.h"

class AnimationPlayer : public Component {
 public:
  /// The clips this player knows; set by the builder.
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  /// Played on the first frame, if named.
  std::string playAutomatically;

  /// Starts `name` from its beginning; false (nothing changes) if there is no such clip.
  bool Play(const std::string& name);
  void Stop() { playing_ = -1; }
  bool isPlaying() const { return playing_ >= 0; }
  /// Whether `name` is the clip playing now.
  bool IsPlaying(const std::string& name) const;
  /// The clip called `name`, or null.
  const AnimationClip* GetClip(const std::string& name) const;
  /// Length in seconds of `name`, or 0 when there is none.
  float ClipLength(const std::string& name) const;
  /// Seconds the playing clip has played.
  float time() const { return time_; }

  void Start() override;
  void LateUpdate() override;
  /// Advances the playing clip by `dt` scaled seconds and writes its pose.
  void Tick(float dt);

 private:
  int Find(const std::string& name) const;
  void BindIfNeeded();
  RigPose rig_;
  std::vector<JointOffset> pose_;
  int playing_ = -1;
  float time_ = 0;
};
