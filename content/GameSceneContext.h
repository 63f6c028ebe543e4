#pragma once
#include <vector>

// What the builders of the game scene hand one another while the scene is
// being built: the objects one part makes and another part wires to. Each
// subsystem's builder fills its own section; cross references are wired in
// WireGameScene once every part exists (Awake runs only after the whole build).
class Scene;
class GameObject;
class Transform;

class ABTests;
class WorldGeneration;
class RecordPlane;
class ControllerFly;
class Follow;
class Camera;
class HoleNumber;
class BiomeLoadNew;
class BiomeCPI;
class SkyPosiiton;
class PanelSettings;
class UpgradeManager;
class SkinsManager;
class ShopManager;

struct GameSceneContext {
  explicit GameSceneContext(Scene& s) : scene(s) {}
  Scene& scene;

  // Game flow (cohort holder, controller, canvas and panels).
  ABTests* abTests = nullptr;  ///< this build's holder; after waking read ABTests::ABManager
  WorldGeneration* worldGeneration = nullptr;
  GameObject* canvas = nullptr;       ///< the game-flow canvas (sort order 10), 1080 x 1920 reference
  GameObject* menuPanel = nullptr;    ///< shown before the first tap (upgrade carts, shop and settings go here)
  GameObject* inPlayPanel = nullptr;  ///< shown during the run (the power bar goes here)
  GameObject* passedPanel = nullptr;
  GameObject* losePanel = nullptr;
  RecordPlane* recordPlane = nullptr;
  PanelSettings* panelSettings = nullptr;  ///< the settings panel (gear button of the menu)

  // Flight (character, launch path, power bar, camera).
  ControllerFly* controllerFly = nullptr;
  SkinsManager* worldSkins = nullptr;  ///< the flying character's skins manager (owned flags)
  Follow* follow = nullptr;
  Camera* camera = nullptr;

  // Upgrade carts (the row along the bottom of the menu).
  UpgradeManager* upgradeManager = nullptr;
  GameObject* cartShop = nullptr;  ///< the row's shop tile; its button opens the shop

  // Shop (its canvas, the preview character and its cameras).
  ShopManager* shopManager = nullptr;

  // Landing field. Its root sits on the course at "targets.field.startZ" of the
  // tuning file; the course builder may move the root (before the scene wakes)
  // to where the course ends. The field covers, in the root's frame, x in
  // [-landingFieldHalfWidth, landingFieldHalfWidth] and z in [0, landingFieldLength]
  // at y = 0, with its own ground (tag "Plane") and real openings.
  GameObject* landingField = nullptr;
  float landingFieldLength = 0;
  float landingFieldHalfWidth = 0;
  /// Holder whose direct children are the numbered holes (each carries a HoleNumber),
  /// for a biome that assigns their entries or a terrain that fades around them.
  GameObject* landingHolesParent = nullptr;
  std::vector<HoleNumber*> landingHoles;

  // World (course, biomes, terrain). The course of the cohort's scenery set is
  // built before the first frame; the landing field then moves to its end.
  GameObject* course = nullptr;
  BiomeLoadNew* biomeLoadNew = nullptr;        ///< course of the standard scenery set
  BiomeLoadNew* biomeLoadNewBiomes = nullptr;  ///< course of cohort NewBiomesNewHoles (hidden otherwise)
  BiomeCPI* biomeCPI = nullptr;                ///< sky and fog settings of the world (developer tools)
  SkyPosiiton* skyPosiiton = nullptr;          ///< fog end and sky gradient by camera height
};
