#pragma once
// The cohort holder: decides the player's experiment cohort once per scene
// load, before the game-flow controller wakes up, and keeps it where every
// component can read it (ABTests::ABManager->cahort).
//
// Its object (tag "ABTESTS") survives scene loads. Each reload builds a fresh
// holder; the fresh one finds the survivor, hands the decision to it and goes,
// so exactly one holder lives and ABManager never points at a dying object.
#include "engine/Component.h"
#include "game/GameTypes.h"

class ABTests : public Component {
 public:
  ABTests();
  ~ABTests() override;
  /// Developer tools are enabled in this build (developer menu, cohort test
  /// panel, the chooser's save, the developer wallet credit). Build setting.
  bool onEnableDevMenu = false;
  /// Cohort test mode: the cohort comes from the saved number, not the publisher.
  bool onBeta = false;
  /// In test mode, take the saved number as the cohort.
  bool loadSavedCohort = true;
  /// The decided cohort, fixed for the scene load. Nobody else writes it.
  Cahort cahort = Cahort::BASE;
  /// The cohort number last saved or named by the publisher; the chooser's start value.
  int idCahort = 0;

  /// The single live holder, or null.
  static inline ABTests* ABManager = nullptr;

  /// Developer tools of this program (the --dev option of a test build);
  /// every holder the scene builds starts with it as onEnableDevMenu.
  static inline bool developerBuild = false;

  /// The developer tools work now: a live holder with its developer flag.
  /// Every developer key, hidden spot and panel asks this first.
  static bool DevToolsOn() { return ABManager && ABManager->onEnableDevMenu; }

  /// Tag of the holder's object.
  static constexpr const char* kTag = "ABTESTS";

  void Awake() override;
  void OnDestroy() override;

  /// Decides `cahort` for this scene load from "OnBetaAB", "idCahort_test" and
  /// the publisher's cohort name. Runs at creation (and on the survivor when a
  /// reload brings a fresh holder).
  void DecideCohort();
};
