/*
 * Plays one clip at a time, held as an index in playing_, where -1 means none. Play() binds the
 * rig on first use and rewinds the clock; LateUpdate() then advances it through Tick(), which
 * samples the clip and writes its joints.
 */
#include "engine/AnimationPlayer.h"

#include "engine/Time.h"

int AnimationPlayer::Find(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] && clips[i]->name == name) return static_cast<int>(i);
  return -1;
}

const AnimationClip* AnimationPlayer::GetClip(const std::string& name) const {
  const int i = Find(name);
  return i < 0 ? nullptr : clips[static_cast<size_t>(i)].get();
}

float AnimationPlayer::ClipLength(const std::string& name) const {
  const AnimationClip* c = GetClip(name);
  return c ? c->length : 0.0f;
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips[static_cast<size_t>(playing_)]->name == name;
}

void AnimationPlayer::BindIfNeeded() {
  if (rig_.bound()) return;
  std::vector<const AnimationClip*> raw;
  // Null clips are passed on too, so that playing_ is the same index in `clips` and in the rig.
  for (const auto& c : clips) raw.push_back(c.get());
  rig_.Bind(*transform(), raw);
  rig_.Reset(pose_);
}

bool AnimationPlayer::Play(const std::string& name) {
  const int i = Find(name);
  if (i < 0) return false;
  BindIfNeeded();
  playing_ = i;
  time_ = 0;
  return true;
}

void AnimationPlayer::Start() {
  if (!playAutomatically.empty()) Play(playAutomatically);
}

void AnimationPlayer::Tick(float dt) {
  if (playing_ < 0) return;
  const AnimationClip& clip = *clips[static_cast<size_t>(playing_)];
  time_ += dt;
  rig_.Sample(playing_, clip.LocalTime(time_), pose_);
  rig_.WriteClipJoints(playing_, pose_);
  // Checked after the write, so the end pose, which LocalTime() holds at the clip's length, is on
  // the joints before play stops.
  if (!clip.loop && time_ >= clip.length) playing_ = -1;
}

void AnimationPlayer::LateUpdate() { Tick(Time::deltaTime); }
