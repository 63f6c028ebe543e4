#pragma once
// The rules every landing target shares: who the player is, whether a flight
// is in progress, the at-rest test, the player's layer while inside a hole's
// opening, the colour of a target and handing the finish to the level outcome.
#include "engine/MathTypes.h"
#include "game/PhysicsLayers.h"

class Collider;
class ControllerFly;
class GameObject;
class Material;
class MeshRenderer;

namespace TargetRules {

/// Physics layer of the player in normal play and while inside a hole's opening.
inline constexpr int kPlayerLayer = PhysicsLayers::Player;
inline constexpr int kPlayerInHoleLayer = PhysicsLayers::PlayerInHole;

/// The collider belongs to the player (tag "Player").
bool IsPlayer(const Collider& other);
/// The object whose layer a target moves: the flight controller's object when
/// the collider is part of the character, else the collider's own object.
GameObject* PlayerObject(const Collider& other, const ControllerFly* controller);
/// A flight is in progress (the game-flow controller exists and its state is Game).
bool InGame();
/// The flight controller's body is at rest (squared speed x 100 <= 50); false without one.
bool PlayerAtRest(const ControllerFly* controller);
/// Colour "_MidColor" of a material (opaque white without one, or without the property).
Color MidColor(const Material* material);
/// Colour "_MidColor" of a renderer's material (white without one).
Color MidColor(const MeshRenderer* renderer);
/// Hands (x, colour) to the level outcome; nothing without a game-flow controller.
void Finish(int x, const Color& color);

}  // namespace TargetRules
