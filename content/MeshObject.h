#pragma once
// The builders' one way to put a drawn mesh into the scene.
#include "render/Material.h"
#include "render/Mesh.h"

class GameObject;
class Scene;
class Transform;

/// A new object under `parent` drawing `mesh` with the shared `material`.
GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material);
