#pragma once
// Developer tool: puts three given materials on every numbered hole of the
// scene (the second hole model's first two materials and the simple label's).
#include <memory>

#include "engine/Component.h"

class Material;

class HoleMaterialCheck : public Component {
 public:
  std::shared_ptr<Material> m1;  ///< first material of each second hole model
  std::shared_ptr<Material> m2;  ///< its second material
  std::shared_ptr<Material> m3;  ///< the simple label's material

  /// Applies the materials to every HoleNumber in the scene, shown or hidden (a
  /// scan of the whole scene: a tool, never called per frame).
  void FindMaterials();
};
