#pragma once
// The character's looks: every body skin under one "Body" object and every
// wing skin under one "Wings" object, the first two children of the
// character, each skin hidden until a skins manager wears it. The flying
// character and the shop's preview character are dressed alike.
#include <vector>

#include "render/Mesh.h"

class GameObject;
class Scene;
class Transform;
class Wing;

struct CharacterLook {
  GameObject* bodyRoot = nullptr;   ///< child 0 "Body": one child per body skin id
  GameObject* wingsRoot = nullptr;  ///< child 1 "Wings": one child per wing skin id
  std::vector<GameObject*> bodies;
  std::vector<Wing*> wings;
};

/// Builds the looks under `character`, as its first two children. `wingSpan`
/// is root to tip in world units; `trailTime` the trails' length in seconds.
CharacterLook BuildCharacterLook(Scene& scene, Transform* character, float wingSpan, float trailTime);

/// The mesh of every body skin by id, made once and shared by every character.
const std::vector<MeshPtr>& BodySkinMeshes();
/// The mesh of every wing skin by id, open, `wingSpan` units from root to tip.
std::vector<MeshPtr> WingSkinMeshes(float wingSpan);
