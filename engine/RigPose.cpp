/*
 * Binds animation channels to transforms by name and writes sampled offsets on top of each joint's
 * rest pose. Bind must come first and builds the index tables; a caller then sizes a buffer with
 * Reset, fills it with Sample and hands it to Write or WriteClipJoints. The buffer is indexed like
 * joints_, so a new Bind calls for a new Reset.
 */
#include "engine/RigPose.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace {
// Depth first, parent before children, so the first of several objects with the same name wins.
Transform* FindBelow(Transform& t, const std::string& name) {
  if (t.gameObject()->name == name) return &t;
  for (Transform* c : t.children())
    if (Transform* f = FindBelow(*c, name)) return f;
  return nullptr;
}
}  // namespace

int RigPose::AddJoint(Transform* t) {
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].transform == t) return static_cast<int>(i);
  // The rest pose is whatever the transform holds now, so binding while a clip has it posed would
  // make that pose the rest.
  joints_.push_back({t, t->localPosition, t->localRotation, t->localScale});
  return static_cast<int>(joints_.size() - 1);
}

void RigPose::Bind(Transform& root, const std::vector<const AnimationClip*>& clips, const std::vector<Transform*>& extra) {
  joints_.clear();
  clips_ = clips;
  channelJoint_.assign(clips.size(), {});
  clipJoints_.assign(clips.size(), {});
  for (size_t k = 0; k < clips.size(); ++k) {
    if (!clips[k]) continue;
    for (const ClipChannel& ch : clips[k]->channels) {
      Transform* t = FindBelow(root, ch.joint);
      int j = -1;
      if (t) {
        j = AddJoint(t);
        auto& cj = clipJoints_[k];
        if (std::find(cj.begin(), cj.end(), j) == cj.end()) cj.push_back(j);
      } else {
        Log::Error("clip \"{}\" names no joint \"{}\" under \"{}\"", clips[k]->name, ch.joint, root.gameObject()->name);
      }
      // The -1 of a missing joint is stored too, keeping this list parallel to the clip's channels
      // for Sample.
      channelJoint_[k].push_back(j);
    }
  }
  for (Transform* t : extra)
    if (t) AddJoint(t);
  bound_ = true;
}

int RigPose::FindJoint(const std::string& name) const {
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].transform->gameObject()->name == name) return static_cast<int>(i);
  return -1;
}

void RigPose::Sample(int clipIndex, float t, std::vector<JointOffset>& out) const {
  // Clears without resizing: out needs at least jointCount() entries. An invalid index or null
  // clip leaves identity offsets.
  std::fill(out.begin(), out.end(), JointOffset{});
  if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips_.size() || !clips_[static_cast<size_t>(clipIndex)]) return;
  const AnimationClip& clip = *clips_[static_cast<size_t>(clipIndex)];
  const std::vector<int>& map = channelJoint_[static_cast<size_t>(clipIndex)];
  for (size_t c = 0; c < clip.channels.size(); ++c)
    if (map[c] >= 0) clip.Apply(clip.channels[c], t, out[static_cast<size_t>(map[c])]);
}

void RigPose::WriteJoint(size_t i, const JointOffset& o) const {
  const Joint& j = joints_[i];
  j.transform->SetLocalPosition(j.restPosition + o.position);
  // The offset stands on the right, so it turns the joint within its rest orientation.
  j.transform->SetLocalRotation(glm::normalize(j.restRotation * gmath::Euler(o.euler)));
  j.transform->SetLocalScale(j.restScale * o.scale);
}

void RigPose::Write(const std::vector<JointOffset>& offsets) const {
  const size_t n = std::min(offsets.size(), joints_.size());
  for (size_t i = 0; i < n; ++i) WriteJoint(i, offsets[i]);
}

void RigPose::WriteClipJoints(int clipIndex, const std::vector<JointOffset>& offsets) const {
  if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clipJoints_.size()) return;
  for (int j : clipJoints_[static_cast<size_t>(clipIndex)])
    if (static_cast<size_t>(j) < offsets.size()) WriteJoint(static_cast<size_t>(j), offsets[static_cast<size_t>(j)]);
}
