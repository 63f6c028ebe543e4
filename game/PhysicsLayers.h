#pragma once
// The game's physics layers and which of them meet.
//
// How the layers are used:
//   Ground (8)       the terrain tiles (tag "Plane"); each hole's opening is a
//                    pit sunk into them.
//   Player (9)       the character and every object below it in normal play.
//   Hole (10)        the cups and rims of the landing targets, below and around
//                    the openings.
//   PlayerInHole (11) the character while it is inside a hole's opening: it
//                    meets everything the player meets except the ground, so it
//                    drops through the opening into the cup instead of resting
//                    on the terrain's rim; its ground trigger then no longer
//                    touches "Plane" either, so coming to rest in a hole can
//                    never count as lying on the ground. Leaving the hole's
//                    trigger puts it back on 9.
//   NoHaptic (12)    solid scenery whose contacts give no haptic (the launch
//                    path and its props); it meets the player like the ground.
//   PlayerTakeOff (14) the character's body during the slow-motion window
//                    after take-off: it passes through the launch path and its
//                    props (and through no zone), but keeps standing on the
//                    ground and the targets, so a landing in the window ends.
//   Zones (13)       trigger volumes: hole and finish triggers, trampolines,
//                    teleports, coins. They meet the character on 9 and 11 and
//                    nothing else, so the terrain and scenery never wake them.
//   ShopPreview (15) the shop's preview character: drawn only by the shop's own
//                    cameras (the main camera leaves it out); it has no colliders.
// Every other pair of layers meets.
#include <cstdint>

class PhysicsLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int Ground = 8;
  static constexpr int Player = 9;
  static constexpr int Hole = 10;
  static constexpr int PlayerInHole = 11;
  static constexpr int NoHaptic = 12;
  static constexpr int Zones = 13;
  static constexpr int PlayerTakeOff = 14;
  static constexpr int ShopPreview = 15;

  static constexpr uint32_t Bit(int layer) { return 1u << layer; }
  /// What the character's floor probe and the record line's ray stand on.
  static constexpr uint32_t FloorMask = (1u << Ground) | (1u << Hole) | (1u << NoHaptic);

  /// Writes the game's collision matrix (call once at start-up, before the scene is built).
  static void ApplyCollisionMatrix();
};
