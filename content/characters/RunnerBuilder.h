#pragma once
// The ground runner with its pushed block, the bots that chase it and the
// "Plane" pickups that widen the block, each built ready to wire into a scene.
#include "engine/MathTypes.h"

class Bot;
class Controller;
class GameObject;
class Scene;

/// The runner at `at` facing +Z: body, person rig with hand pinning, the
/// block (tag "Player Plane") on a mount that plays "Push".
Controller* BuildRunner(Scene& scene, Vector3 at, float speed);
/// A bot at `at` that stands on the ground layer.
Bot* BuildBot(Scene& scene, Vector3 at, float speed);
/// A flat pickup tagged "Plane" lying on the ground at `at`.
GameObject* BuildPickup(Scene& scene, Vector3 at);
