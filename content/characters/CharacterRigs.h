#pragma once
// The character kinds' rigs of rigid low-poly parts, built in code. Joints
// carry the names of characters/RigJoints.h; each part is a mesh under its
// joint, so a look can be changed by changing the parts, never the joints.
#include <array>

#include "engine/MathTypes.h"

class Animator;
class ControllerFly;
class GameObject;
class Scene;
class Transform;
struct CharacterLook;

/// A person: hips, spine, head, two-part arms ending in hands, two-part legs.
/// The model stands with its feet at its origin, facing +Z; its animator
/// (the person clips) is on the model, with both hands set up for IK.
struct PersonRig {
  GameObject* model = nullptr;
  Animator* animator = nullptr;
  Transform* hips = nullptr;
  Transform* spine = nullptr;
  Transform* head = nullptr;
  std::array<Transform*, 2> armUpper{}, armLower{}, hand{}, leg{}, shin{};  ///< [0] left, [1] right
};

struct PersonColors {
  Color skin{1.0f, 0.8f, 0.62f};
  Color shirt{0.2f, 0.55f, 0.95f};
  Color trousers{0.2f, 0.22f, 0.35f};
  Color shoes{0.12f, 0.1f, 0.1f};
  Color hair{0.35f, 0.2f, 0.1f};
};

PersonRig BuildPersonRig(Scene& scene, Transform* parent, const char* name, const PersonColors& colors);

/// A striped ball of `radius` (the "Ball" joint) under a model at `parent`'s origin.
struct BallRig {
  GameObject* model = nullptr;
  Transform* ball = nullptr;
};
BallRig BuildBallRig(Scene& scene, Transform* parent, float radius, Color a, Color b);

/// Rigs the flying character dressed by `look`: a "Hips" joint under the body
/// root carries every body skin, the character kind's component eases the
/// body root, and the animator (on the character, moving the hips and the
/// wing root together) is told the flight's state by a feed.
void RigFlyingCharacter(Scene& scene, GameObject* character, const CharacterLook& look, ControllerFly* fly);
