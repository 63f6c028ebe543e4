#pragma once
// The builders' one way to put a drawn mesh into the scene.
#include "render/Material.h"
#include "render/Mesh.h"

class GameObject;
class Scene;
class Transform;

/// A new object under `parent` drawing `mesh` with the shared `material`.
GameObject* MakeMeshObject(Scene& scene, const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material);
/// The object made by MakeMeshObject draws `far` instead of its mesh while the
/// camera is farther than `distance` world units from all of it (0: beyond
/// the fog's end; see MeshRenderer::lowDetailDistance).
void DrawAtRange(GameObject* obj, MeshPtr far, float distance);
/// One more renderer on `obj` (a piece of a large mesh, drawn and left out
/// on its own) drawing `mesh`, or `far` beyond `distance` as above. Pieces
/// share their object, as the number of objects a scene makes is kept.
void AddMeshPiece(GameObject* obj, MeshPtr mesh, MaterialPtr material, MeshPtr far, float distance);
