#pragma once
// The sky, sun, camera and flat ground that the character scenes stand on.
// The ground is a solid box on the ground layer whose top is y = 0, drawn as
// a chequer of two greens; it carries no tag.
#include "engine/MathTypes.h"

class Camera;
class GameObject;
class Scene;

struct Stage {
  Camera* camera = nullptr;
  GameObject* ground = nullptr;
};

Stage BuildStage(Scene& scene, float halfSize, Vector3 cameraAt, Vector3 lookAt);
