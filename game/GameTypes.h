#pragma once
// Enumerations every part of the game compares against, and the at-rest test
// of the landing targets. The numbers are fixed: cohorts are saved by number
// and components test states by number.
#include "engine/MathTypes.h"

/// State of play. Each scene load starts in Menu; only Game, Death and Passed
/// are entered by code.
enum class GameState : int {
  Game = 0,        ///< the run is in progress
  Pause = 1,       ///< declared, never entered
  Death = 2,       ///< the run was lost; the lose panel is up
  Passed = 3,      ///< the character finished in a hole; the passed panel is up
  Other = 4,       ///< declared, never entered
  Menu = 5,        ///< before the first tap of a scene load
  PassedGame = 6,  ///< declared, never entered
};

/// The two panel groups of the game-flow controller.
enum class Panel : int {
  Default = 0,     ///< `panels`: element 0 is the in-play panel
  Additional = 1,  ///< `additionalPanels`: 0 passed panel, 1 lose panel
};

/// Experiment cohort; saved under "idCahort_test" by number.
enum class Cahort : int {
  BASE = 0,
  BatutForward = 1,
  AllSpeed = 2,
  NewBiomesNewHoles = 3,
  DuneBouncing = 4,
  JumpWithDirection = 5,
  Simplified_Start = 6,
  Revive = 7,
  CollectValue = 8,
};
inline constexpr int kCahortCount = 9;

/// Skin kind; a skin is named by kind and index.
enum class PurchasedSkinName : int {
  Body = 0,
  Wings = 1,
};

/// The value name of a cohort ("AllSpeed"), or "" for a number outside the list.
const char* CahortName(Cahort c);
/// Exact, case-sensitive match of a cohort value name; false when none matches.
bool CahortFromName(const char* name, Cahort& out);

/// The landing targets' finishing condition: squared speed * 100 <= 50.
inline bool IsAtRest(const Vector3& velocity) {
  const float sq = velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z;
  return sq * 100.0f <= 50.0f;
}
