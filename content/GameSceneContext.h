#pragma once
// What the builders of the game scene hand one another while the scene is
// being built: the objects one part makes and another part wires to. Each
// subsystem's builder fills its own section; cross references are wired in
// WireGameScene once every part exists (Awake runs only after the whole build).
class Scene;
class GameObject;
class Transform;

class ABTests;
class WorldGeneration;
class ControllerFly;
class Follow;
class Camera;

struct GameSceneContext {
  explicit GameSceneContext(Scene& s) : scene(s) {}
  Scene& scene;

  // Game flow (cohort holder, controller, canvas and panels).
  ABTests* abTests = nullptr;
  WorldGeneration* worldGeneration = nullptr;
  GameObject* canvas = nullptr;

  // Flight (character, launch path, power bar, camera).
  ControllerFly* controllerFly = nullptr;
  Follow* follow = nullptr;
  Camera* camera = nullptr;

  // Landing field.
  GameObject* landingField = nullptr;

  // World (course, biomes, terrain).
  GameObject* course = nullptr;
};
