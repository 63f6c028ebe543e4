#pragma once
// A numbered hole: its palette of entries (number, material, marker, size),
// the active entry, the start-up choice of that entry (as placed, random,
// custom, or cycling every 0.3 s until the player arrives), the magnet that
// pulls the player towards the centre, and the hole's number (numberLabelV2),
// which clears as the player comes close so it never covers the character.
// The companion trigger `Hole` finishes the level here. In the game scene a
// HoleWake keeps the holes far from the player asleep.
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

class ControllerFly;
class GameObject;
class Material;
class MeshRenderer;
class TextLabel;
class Texture;

class HoleNumber : public Component {
 public:
  /// One palette entry.
  struct Number {
    int number = 10;                     ///< the multiplier, shown as "X<number>"
    std::shared_ptr<Material> material;  ///< its "_MidColor" is the entry's colour
    GameObject* numberTransform = nullptr;  ///< marker shown when the entry loads (never hidden here)
    float scale = 1.2f;                  ///< horizontal size of the hole with this entry
  };

  bool onRandomNumber = false;  ///< custom hole: draw numberHole at random
  bool onRandomColor = false;   ///< custom hole: draw the colour entry at random
  Vector2 randomNumbers{10, 40};  ///< custom number range, x = low, y = high (both included before truncation)
  bool onCustomHole = false;    ///< the start-up choice is the custom load
  int numberHole = 0;           ///< the custom hole's number
  int idColorHole = 0;          ///< the custom hole's colour entry
  bool onEnableScale = true;    ///< loading an entry resizes scaleTransform
  bool onEnableIDonBiome = true;  ///< the containing biome may assign the entry
  bool onRandomColorAndUI = false;  ///< cycle through the first four entries every 0.3 s
  bool onStopRandom = false;    ///< set while the player is inside; ends the cycling
  bool onRandomID = true;       ///< at start, draw the entry at random
  int idLoad = 0;               ///< index of the active entry in numbers
  std::vector<Number> numbers;  ///< the palette
  std::vector<GameObject*> visualsHoles;  ///< bookkeeping of the hole's models
  TextLabel* numberLabel = nullptr;       ///< first label, "X<n>"
  std::vector<MeshRenderer*> meshRenderers;    ///< take the active entry's material
  std::vector<MeshRenderer*> spriteRenderers;  ///< flat decorations: own material "_Color" = entry colour
  std::vector<std::shared_ptr<Texture>> texturesMaterial;   ///< per entry: "_Texture" of the second model's first material
  std::vector<std::shared_ptr<Texture>> texturesMaterial2;  ///< per entry: "_Texture" of its second material
  MeshRenderer* meshRendererHoleV2 = nullptr;  ///< optional second hole model (two materials or more)
  TextLabel* numberLabelV2 = nullptr;          ///< the hole's number; clears near the player, hidden at the finish
  /// The label's own colour holder, captured at every load; its "_Color" alpha is the fade.
  std::shared_ptr<Material> thisMaterialTextV2;
  MeshRenderer* lightObject = nullptr;  ///< the flash plane
  AnimationCurve lightMaterialCurve;    ///< flash alpha over t in [0, 1]
  GameObject* scaleTransform = nullptr;  ///< resized to (scale, 1, scale) on a load
  float force = 0.5f;            ///< magnet: units/s added to the player's velocity per 1/60 s frame (scaled to the frame)
  float distanceMagnet = 35.0f;  ///< magnet range, units
  bool onMagnetController = false;  ///< magnet on (scene switch); spent within 3 units
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start
  Vector3 targetVector{0};  ///< last GetDistance difference, target - start
  float squaredDistance = 0;  ///< its squared length
  /// The number is clear while the player is within this many units of the
  /// hole's centre and fully shown from labelShowDistance on, so it never
  /// washes over the character flying over or into the hole.
  float labelHideDistance = 6.0f;
  float labelShowDistance = 16.0f;

  /// Makes entry `ID` active (a uniform draw in [0, entries) when `random`) and loads it.
  void SetLoadID(int ID, bool random);
  /// Shows entry `id`: materials, colours, labels, marker, size. Set idLoad first.
  void LoadHole(int id);
  /// The custom load: a colour entry (drawn or set) with a free number written into it.
  void LoadHoleCustom();
  /// The cycling sequence: a new entry among the first four every 0.3 s until onStopRandom.
  Routine RandomID();
  /// The light flash on lightObject with lightMaterialCurve; run it on the starter's object.
  Routine MaterialLight();
  /// |target - start|; stores targetVector and squaredDistance.
  float GetDistance(const Vector3& start, const Vector3& target);

  /// The start-up choice, before the first frame.
  void Start() override;
  /// Magnet and label fade.
  void Update() override;
  /// The number's alpha for the player `distance` units from the hole's centre.
  void FadeLabel(float distance);
  /// The number as a far player leaves it (fully shown): the wake calls it when the hole sleeps.
  void RestLabel() { FadeLabel(labelShowDistance); }

 private:
  void ShowEntry(int colourId, int number);
  bool ValidIndex(int id) const { return id >= 0 && id < static_cast<int>(numbers.size()); }
};
