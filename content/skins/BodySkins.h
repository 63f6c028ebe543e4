#pragma once
// The body skins, each a low-poly shape of its own made in code. A body sits
// around the character's origin, nose towards +Z, back up (+Y), inside the
// character's capsule (radius 0.6, 2.2 long), so every body flies, lands and
// is framed alike.
#include "render/Mesh.h"

namespace body_skins {

/// Number of body skins; ids run 0 .. kCount - 1 (0 is the default glider).
inline constexpr int kCount = 13;
/// The shop's name of body `id` ("GLIDER", "PENGUIN", ...); "" outside the list.
const char* Name(int id);
/// The mesh of body `id` (the default glider for an id outside the list).
MeshPtr Mesh(int id);

}  // namespace body_skins
