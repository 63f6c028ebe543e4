#pragma once
// Draws a mesh with one or more materials while its object is shown and the
// component is enabled. Material i draws the mesh's sub-mesh i (the whole
// mesh when it has no sub-meshes; extra materials draw the last sub-mesh
// again, as an overlay pass).
//
// Shared and own materials: sharedMaterial() is the material as assigned,
// possibly used by many renderers; material() gives this renderer its own
// copy on first use (later calls return the same copy), so changing it
// changes only this renderer. Assigning a material (SetMaterial,
// SetSharedMaterial) drops the own copy.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

/// A copy of a mesh with less detail and the distance (world units) beyond
/// which it is drawn. A distance of 0 or less means the fog's end, and the
/// copy is passed over while there is no fog: there a fogged material shows
/// only the fog's colour, so a copy with the same outline looks the same.
struct DetailLevel {
  MeshPtr mesh;
  float distance = 0;
};
using DetailLevels = std::vector<DetailLevel>;

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  /// Shown in the image; a hidden object or a disabled renderer draws nothing either.
  bool visible = true;
  /// Copies with less detail, each drawn instead of `mesh` while the camera
  /// is farther than its distance from every point of the mesh's bounds,
  /// nearest first and coarsest last (a copy from the fog's end comes last);
  /// none by default. Same sub-meshes as `mesh`. Renderers of one mesh share
  /// one list, made once with the mesh rather than for each renderer.
  std::shared_ptr<const DetailLevels> detailLevels;
  /// Left out once the camera is farther than the fog's end from all of it:
  /// for pieces lying on ground that the fog covers alike (there both show
  /// only the fog's colour), never for what stands against the sky.
  bool hiddenInFog = false;

  /// What is drawn while the camera is `distance` world units from the
  /// nearest point of the mesh's bounds: the last copy in `detailLevels`
  /// whose distance it is beyond, else `mesh`; nullptr when hiddenInFog
  /// leaves it out. Copies with no vertices are passed over.
  Mesh* MeshAt(float distance) const;

  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> ms);
  /// Same as SetSharedMaterial (an assigned material is used as it is).
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
  void SetMaterials(std::vector<MaterialPtr> ms) { SetSharedMaterials(std::move(ms)); }

  /// This renderer's own copy of the first material (made on first use);
  /// nullptr when it has no material.
  MaterialPtr material();
  /// Own copies of every material (made on first use).
  const std::vector<MaterialPtr>& materials();
  /// True when material `i` is this renderer's own copy.
  bool ownsMaterial(size_t i) const { return i < own_.size() && own_[i]; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  void MakeOwn(size_t i);
  std::vector<MaterialPtr> materials_;
  std::vector<bool> own_;  // empty until a copy is made (most renderers never make one)
  bool listed_ = false;  // in RenderRegistry::meshRenderers
};
