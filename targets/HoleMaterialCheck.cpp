/*
 * Overwrites material slots on each HoleNumber it finds and logs once per hole.
 */
#include "targets/HoleMaterialCheck.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextLabel.h"
#include "targets/HoleNumber.h"

void HoleMaterialCheck::FindMaterials() {
  if (!scene()) return;
  for (HoleNumber* h : scene()->FindObjectsOfType<HoleNumber>(true)) {
    if (MeshRenderer* r = h->meshRendererHoleV2) {
      // This list is a copy, edited by slot and written back whole, so materials past the second
      // survive; a null m1 or m2 is written as it is.
      std::vector<MaterialPtr> ms = r->sharedMaterials();
      if (ms.size() > 0) ms[0] = m1;
      if (ms.size() > 1) ms[1] = m2;
      r->SetSharedMaterials(std::move(ms));
    }
    if (TextLabel* label = h->numberLabelV2; label && m3) {
      // The label's own copy, so the fade of one hole leaves the others alone.
      h->thisMaterialTextV2 = std::make_shared<Material>(*m3);
      label->color = m3->GetColor("_Color");
    }
    Log::Error("DONE!");
  }
}
