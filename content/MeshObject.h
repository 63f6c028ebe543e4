#pragma once
// The builders' one way to put a drawn mesh into the scene.
#include <memory>

#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

class GameObject;
class Scene;
class Transform;

/// Copies with less detail, each drawn beyond its distance (see
/// MeshRenderer::detailLevels): made once, shared by the renderers of one mesh.
using SharedDetailLevels = std::shared_ptr<const DetailLevels>;
SharedDetailLevels MakeDetailLevels(DetailLevels levels);

/// A new object under `parent` drawing `mesh` with the shared `material`.
GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material);
/// The object made by MakeMeshObject draws the copies of `levels` at range.
void DrawAtRange(GameObject* obj, SharedDetailLevels levels);
/// One more renderer on `obj` (a piece of a large mesh, drawn and left out
/// on its own) drawing `mesh`, or the copies of `levels` at range. Pieces
/// share their object, as the number of objects a scene makes is kept.
/// Returns the new renderer.
MeshRenderer* AddMeshPiece(GameObject* obj, MeshPtr mesh, MaterialPtr material, SharedDetailLevels levels = nullptr);
