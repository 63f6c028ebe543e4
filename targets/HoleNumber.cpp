/*
 * Chooses the hole's palette entry at start and shows it, then applies the magnet and fades the
 * label by the player's distance in Update. The custom, cycling and plain start-up paths all reach
 * ShowEntry, which writes colours, materials and texts. They share idLoad, which Hole reads to
 * finish the level, so each path sets it before showing the entry. The fade has no effect until
 * ShowEntry has made the label's colour holder.
 */
#include "targets/HoleNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextLabel.h"
#include "targets/HoleWake.h"
#include "targets/LightFlash.h"
#include "targets/TargetRules.h"

void HoleNumber::Start() {
  controllerFly = ControllerFly::controller;
  if (HoleWake::instance && HoleWake::instance->scene() == scene()) HoleWake::instance->Register(this);
  // The first match wins: a custom hole ignores onRandomColorAndUI, and a cycling hole ignores
  // onRandomID.
  if (onCustomHole) {
    LoadHoleCustom();
    return;
  }
  if (onRandomColorAndUI) {
    StartRoutine(RandomID());
    return;
  }
  SetLoadID(idLoad, onRandomID);
}

void HoleNumber::SetLoadID(int ID, bool random) {
  if (random) ID = Random::Range(0, static_cast<int>(numbers.size()));
  idLoad = ID;
  LoadHole(idLoad);
}

void HoleNumber::LoadHole(int id) {
  // A bad id leaves the hole looking as it was, but idLoad still holds it, so readers of idLoad
  // must check the range themselves.
  if (!ValidIndex(id)) {
    Log::Error("HoleNumber {}: entry {} is outside the palette of {}", gameObject()->name, id, numbers.size());
    return;
  }
  const Number& e = numbers[static_cast<size_t>(id)];
  ShowEntry(id, e.number);
  if (e.numberTransform) e.numberTransform->SetActive(true);
  // A cycling hole skips the resize, which would otherwise change its size at every draw.
  if (!onRandomColorAndUI && onEnableScale && scaleTransform)
    scaleTransform->transform.SetLocalScale(Vector3(e.scale, 1.0f, e.scale));
}

void HoleNumber::LoadHoleCustom() {
  if (onRandomColor) idColorHole = Random::Range(0, static_cast<int>(numbers.size()));
  idLoad = idColorHole;
  // The cast drops the fraction: a draw of 39.7 gives 39, so with the default range 40 needs a
  // draw of exactly 40.
  if (onRandomNumber) numberHole = static_cast<int>(Random::Range(randomNumbers.x, randomNumbers.y));
  if (!ValidIndex(idLoad)) {
    Log::Error("HoleNumber {}: custom colour entry {} is outside the palette of {}", gameObject()->name, idLoad,
               numbers.size());
    return;
  }
  // The palette entry is overwritten so the finish reports the drawn number.
  numbers[static_cast<size_t>(idLoad)].number = numberHole;
  // This bypasses LoadHole, so a custom hole's scale and marker are left untouched.
  ShowEntry(idColorHole, numberHole);
}

// Colours, materials, textures and both labels for entry `colourId` showing `number`.
void HoleNumber::ShowEntry(int colourId, int number) {
  const Number& e = numbers[static_cast<size_t>(colourId)];
  const Color c = TargetRules::MidColor(e.material.get());
  for (MeshRenderer* r : spriteRenderers)
    if (r) r->material()->SetColor("_Color", c);
  for (MeshRenderer* r : meshRenderers)
    if (r) r->SetSharedMaterial(e.material);
  const std::string text = "X" + std::to_string(number);
  if (numberLabel) numberLabel->text = text;
  if (meshRendererHoleV2) {
    // The renderer's own copies, so other holes sharing the model keep their textures.
    const std::vector<MaterialPtr>& own = meshRendererHoleV2->materials();
    const size_t i = static_cast<size_t>(colourId);
    if (own.size() >= 1 && i < texturesMaterial.size()) own[0]->SetTexture("_Texture", texturesMaterial[i]);
    if (own.size() >= 2 && i < texturesMaterial2.size()) own[1]->SetTexture("_Texture", texturesMaterial2[i]);
  }
  if (numberLabelV2) {
    // The label's own colour holder: made once, recoloured at every load; the
    // fade writes its alpha and the label shows it. A new entry keeps the fade
    // as it stands, so a cycling hole near the player does not flash.
    if (!thisMaterialTextV2) thisMaterialTextV2 = std::make_shared<Material>(ShaderKind::UnlitTransparent, "Hole Label");
    // Read from the label because a holder made just above carries no fade yet.
    const float alpha = numberLabelV2->color.a;
    thisMaterialTextV2->SetColor("_Color", Color(c.r, c.g, c.b, alpha));
    numberLabelV2->text = text;
    numberLabelV2->color = Color(c.r, c.g, c.b, alpha);
  }
}

Routine HoleNumber::RandomID() {
  // Tested at the start of each step, so no further entry is drawn once the flag is set.
  if (onStopRandom) co_return;
  // Draws from entries 0 to 3, so the palette needs at least four. With one redraw, the same entry
  // comes up again about once in 16 steps (1/4 x 1/4).
  int draw = Random::Range(0, 4);
  if (draw == idLoad) draw = Random::Range(0, 4);  // the second draw stands, even if it repeats
  idLoad = draw;
  LoadHole(idLoad);
  co_await WaitForSeconds(0.3);
  StartRoutine(RandomID());
}

Routine HoleNumber::MaterialLight() { return LightFlash(lightObject, &lightMaterialCurve); }

float HoleNumber::GetDistance(const Vector3& start, const Vector3& target) {
  targetVector = target - start;
  squaredDistance = glm::dot(targetVector, targetVector);
  return std::sqrt(squaredDistance);
}

void HoleNumber::Update() {
  if (!controllerFly) return;
  const Vector3 player = controllerFly->transform()->position();
  if (onMagnetController && controllerFly->rb) {
    const Vector3 centre = transform()->position();
    const float d = glm::distance(centre, player);
    // At force 0.5 a 60 fps frame adds 0.5 and a 30 fps frame adds 1.0, so the pull per second is
    // the same; unscaled time keeps slow motion from weakening it. The lower limit of 3 also keeps
    // normalize away from a zero vector.
    if (d < distanceMagnet && d > 3.0f) controllerFly->rb->velocity += glm::normalize(centre - player) * (force * Time::unscaledDeltaTime * 60.0f);
    if (glm::distance(centre, player) <= 3.0f) {
      controllerFly->rb->drag = 10.0f;
      onMagnetController = false;  // spent: it never pulls again
    }
  }
  if (thisMaterialTextV2 && numberLabelV2) FadeLabel(GetDistance(transform()->position(), player));
}

void HoleNumber::FadeLabel(float distance) {
  if (!thisMaterialTextV2 || !numberLabelV2) return;
  // The floor prevents a division by zero when both distances are equal. With the defaults 6 and
  // 16, a player 11 units away gets (11 - 6) / 10 = 0.5.
  const float span = std::max(labelShowDistance - labelHideDistance, 1e-3f);
  Color c = thisMaterialTextV2->GetColor("_Color");
  c.a = std::clamp((distance - labelHideDistance) / span, 0.0f, 1.0f);
  thisMaterialTextV2->SetColor("_Color", c);
  // The label must carry the same alpha as the holder, because ShowEntry reads it back from here
  // at the next load.
  numberLabelV2->color.a = c.a;
}
