/*
 * Picks the mesh to draw for a distance and tracks which materials are shared and which are
 * private copies. materials_ holds both sorts and own_ marks the copies; assigning a material
 * clears its mark, so the next material() or materials() call copies again.
 */
#include "render/MeshRenderer.h"

#include "render/RenderRegistry.h"
#include "render/RenderSettings.h"

Mesh* MeshRenderer::MeshAt(float distance) const {
  const float fogEnd = RenderSettings::fog ? RenderSettings::fogEndDistance : -1.0f;
  if (hiddenInFog && fogEnd >= 0 && distance > fogEnd) return nullptr;
  if (detailLevels)
    for (auto level = detailLevels->rbegin(); level != detailLevels->rend(); ++level) {
      // With copies at 50 and 100, distance 120 gives the second and 70 the first, because the
      // search starts at the coarsest. Without fog a fog-end copy gets -1 here and is skipped
      // below.
      const float from = level->distance > 0 ? level->distance : fogEnd;
      if (from >= 0 && distance > from && level->mesh && !level->mesh->vertices.empty()) return level->mesh.get();
    }
  return mesh.get();
}

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
  } else {
    materials_[0] = std::move(m);
    if (!own_.empty()) own_[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> ms) {
  materials_ = std::move(ms);
  own_.clear();
}

void MeshRenderer::MakeOwn(size_t i) {
  if (i >= materials_.size() || ownsMaterial(i) || !materials_[i]) return;
  materials_[i] = std::make_shared<Material>(*materials_[i]);
  // The suffix is added once, even when the source is itself a copy.
  if (!materials_[i]->name.ends_with(" (Instance)")) materials_[i]->name += " (Instance)";
  if (own_.size() < materials_.size()) own_.resize(materials_.size(), false);
  own_[i] = true;
}

MaterialPtr MeshRenderer::material() {
  if (materials_.empty()) return nullptr;
  MakeOwn(0);
  return materials_[0];
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
  return materials_;
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::meshRenderers, this, listed_); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::meshRenderers, this, listed_); }
