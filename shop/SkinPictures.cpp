/*
 * Draws every skin into a texture of its own and hands the textures out by kind and id. Make
 * borrows the shop's character, turntable and camera, poses them for one picture after another,
 * then puts them back. The results sit in a single static Store shared by all the functions here,
 * so they belong to no scene object. Until Make has run, Get answers null.
 */
#include "shop/SkinPictures.h"

#include <chrono>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "shop/SkinsManager.h"
#include "shop/Wing.h"

namespace {

// The index in each list is the skin id.
struct Store {
  std::vector<RenderTexturePtr> body, wings;
  bool made = false;
  double milliseconds = 0;
};
Store& S() {
  static Store s;
  return s;
}

// The wings are wider than any body and read best from above: their camera
// stands further off and higher, looking down on them.
constexpr Vector3 kWingsView{0, 12.0f, 8.5f};
// A three-quarter view shows a body's face and side; wings are seen from the front, above.
constexpr float kBodyYaw = 35.0f;
constexpr float kWingsYaw = 0.0f;

}  // namespace

RenderTexturePtr SkinPictures::Get(PurchasedSkinName kind, int id) {
  const std::vector<RenderTexturePtr>& list = kind == PurchasedSkinName::Body ? S().body : S().wings;
  // The line above picks the wings list for any kind but Body, so this check keeps an unknown kind
  // from getting a wing picture.
  if (kind != PurchasedSkinName::Body && kind != PurchasedSkinName::Wings) return nullptr;
  if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(id)];
}

bool SkinPictures::made() { return S().made; }
double SkinPictures::lastMakeMilliseconds() { return S().milliseconds; }
// Also resets made, which lets the next MakePictures draw again.
void SkinPictures::Clear() { S() = Store{}; }

bool SkinPictures::Make(SkinsManager& dresser, Transform* turntable, Camera& camera) {
  if (!Renderer::available()) return false;
  const auto t0 = std::chrono::steady_clock::now();
  Store& s = S();
  // Remembered because each LoadSkin below overwrites the dresser's current ids.
  const int body = dresser.currentBody, wings = dresser.currentWings;
  const Quaternion turn = turntable ? turntable->localRotation : Quaternion(1, 0, 0, 0);
  const Vector3 home = camera.transform()->position();
  const Quaternion homeTurn = camera.transform()->rotation();
  const Vector3 target = turntable ? turntable->position() : Vector3(0);
  // Grows the list to reach the id and reuses a texture already there, so a repeated Make redraws
  // into the same textures.
  auto Draw = [&](std::vector<RenderTexturePtr>& list, int id) {
    if (static_cast<int>(list.size()) <= id) list.resize(static_cast<size_t>(id) + 1);
    if (!list[static_cast<size_t>(id)]) list[static_cast<size_t>(id)] = std::make_shared<RenderTexture>(kSize, kSize);
    return Renderer::RenderToTexture(camera, *list[static_cast<size_t>(id)]);
  };
  bool ok = true;
  // Bodies without wings.
  if (Wing* w = dresser.GetCurrentWing()) w->gameObject()->SetActive(false);
  if (turntable) turntable->SetLocalEulerAngles(Vector3(0, kBodyYaw, 0));
  for (int id = 0; id < dresser.Count(PurchasedSkinName::Body); ++id) {
    dresser.LoadSkin(id, PurchasedSkinName::Body);
    // Draw stands left of && so that one failure does not skip the remaining pictures.
    ok = Draw(s.body, id) && ok;
  }
  // Wings without a body, open.
  for (GameObject* b : dresser.body)
    if (b) b->SetActive(false);
  if (turntable) turntable->SetLocalEulerAngles(Vector3(0, kWingsYaw, 0));
  // With the target at the origin the camera stands at (0, 12, 8.5), about 14.7 units away.
  camera.transform()->SetPosition(target + kWingsView);
  camera.transform()->LookAt(target);
  for (int id = 0; id < dresser.Count(PurchasedSkinName::Wings); ++id) {
    // Loading wings touches only the wings list, so the bodies hidden above stay hidden
    // throughout.
    dresser.LoadSkin(id, PurchasedSkinName::Wings);
    Wing* w = dresser.wings[static_cast<size_t>(id)];
    const Vector3 scale = w->transform()->localScale;
    // An x scale of 1 is the open pose; the wing's own scale returns after the picture.
    w->transform()->SetLocalScale(Vector3(1, scale.y, scale.z));
    ok = Draw(s.wings, id) && ok;
    w->transform()->SetLocalScale(scale);
  }
  camera.transform()->SetPosition(home);
  camera.transform()->SetRotation(homeTurn);
  if (turntable) turntable->SetLocalRotation(turn);
  // These two loads also show again the body and wing that were hidden for the pictures.
  dresser.LoadSkin(body, PurchasedSkinName::Body);
  dresser.LoadSkin(wings, PurchasedSkinName::Wings);
  // A single failed picture leaves this false, so a later call tries the whole set again.
  s.made = ok;
  s.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  Log::Info("Skin pictures: {} bodies and {} wings drawn in {:.1f} ms", s.body.size(), s.wings.size(), s.milliseconds);
  return ok;
}
