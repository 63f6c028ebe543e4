#include "targets/LightFlash.h"

#include <unordered_map>

#include "engine/Time.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "platform/Audio.h"
#include "platform/Services.h"

namespace {

// Flashes running on each plane: a plane two flashes share (the player enters
// a hole twice in quick succession) ends when the last of them ends.
std::unordered_map<const MeshRenderer*, int>& Running() {
  static std::unordered_map<const MeshRenderer*, int> running;
  return running;
}

// Counts one flash on its plane for as long as the routine lives, also when
// the routine is stopped half-way.
class FlashOnPlane {
 public:
  explicit FlashOnPlane(const MeshRenderer* plane) : plane_(plane) { ++Running()[plane_]; }
  ~FlashOnPlane() { Leave(); }
  FlashOnPlane(const FlashOnPlane&) = delete;
  FlashOnPlane& operator=(const FlashOnPlane&) = delete;
  /// Stops counting; true when no other flash runs on the plane.
  bool Leave() {
    if (!plane_) return false;
    auto it = Running().find(plane_);
    plane_ = nullptr;
    if (it == Running().end()) return true;
    if (--it->second > 0) return false;
    Running().erase(it);
    return true;
  }

 private:
  const MeshRenderer* plane_;
};

}  // namespace

Routine LightFlash(MeshRenderer* plane, const AnimationCurve* curve) {
  if (!plane || !curve) co_return;
  Services::audio().Play(SoundEffect::HoleFlash);
  FlashOnPlane counted(plane);
  Material* m = plane->material().get();
  // The plane is drawn only while it flashes: at alpha 0 it would cost a draw for nothing.
  plane->visible = true;
  float t = 0;
  do {
    t += 3.0f * Time::deltaTime;
    Color c = m->GetColor("_Color");
    c.a = curve->Evaluate(t);
    m->SetColor("_Color", c);
    co_await NextFrame();
  } while (t <= 1.0f);
  if (counted.Leave()) {
    Color c = m->GetColor("_Color");
    c.a = 0;
    m->SetColor("_Color", c);
    plane->visible = false;
  }
  co_await NextFrame();
}
