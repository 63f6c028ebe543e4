#pragma once
// The autoplay bot: plays whole runs through the same pointer input and the
// same buttons a player uses (tap to start at a good moment of the power bar,
// hold to glide, drag to steer towards a hole, release to drop in, claim or
// continue), and prints one JSON line per finished run.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/EconomyTable.h"
#include "engine/MathTypes.h"

class GameObject;
class HoleNumber;
class TutorialCollider;

/// A float as a JSON number: shortest exact decimal, null when not finite.
std::string JsonNumber(float v);

class AutoplayBot {
 public:
  /// Plays `runs` runs; `seed` varies the bot's own timing, never the game's.
  AutoplayBot(int runs, uint32_t seed, std::FILE* out);

  /// Feeds this frame's pointer input; call before Input::BeginFrame().
  void BeforeFrame();
  /// Watches the frame's outcome; call after the frame.
  void AfterFrame();
  bool finished() const { return runsDone_ >= runs_ || reachedStopLevel_; }
  /// Told of every finished run (the progression table listens).
  std::function<void(const RunRecord&)> onRun;
  /// When 0 or more: the bot stops once a run has passed into this level.
  int stopAtLevel = -1;
  int runsDone() const { return runsDone_; }
  int passedRuns() const { return passed_; }

 private:
  enum class Phase { WaitMenu, Launching, Gliding, Dropping, Result, WaitReload };
  void StartRun();
  void Tap(Vector2 pixels);
  bool ButtonCentre(const GameObject* button, Vector2& pixels) const;
  const GameObject* FindShown(const GameObject* root, const std::string& name) const;
  void Steer();
  void ChooseTarget();
  /// Seconds a drop from `height` above a target with vertical speed `vy` takes to reach it.
  static float DropSeconds(float height, float vy);
  void Report(const char* outcome);
  /// In the menu, buys as a player would: the cheapest affordable cart first,
  /// else a video upgrade on offer. True while buying (the start waits).
  bool BuyCarts();
  /// A tutorial prompt on screen is answered as it asks (a fresh touch for
  /// the hold prompt, a lift for the release prompt); true when it acted.
  bool AnswerPrompt();
  /// The new-skin reward on screen is answered: claimed when a video can
  /// play, else given up. True while busy with it.
  bool AnswerNewSkin();
  /// In the menu, before the carts: opens the shop, buys the cheapest money
  /// skin the wallet affords, and goes back. True while busy.
  bool VisitShop();
  /// The enabled carts' levels as a JSON list.
  std::string CartLevels() const;
  /// The phase clocks start again.
  void NewPhase();

  int runs_;
  std::FILE* out_;
  std::mt19937 rng_;
  int runsDone_ = 0;
  int passed_ = 0;
  Phase phase_ = Phase::WaitMenu;
  int runFrames_ = 0;
  int phaseFrames_ = 0;
  double phaseSeconds_ = 0;  // real seconds in this phase
  double nextChoice_ = 0;    // when the target is chosen again
  double lastLevelTime_ = 0;
  int levelAtStart_ = 0;
  float barTarget_ = 0.5f;
  float lastBarTime_ = -1;  // the bar's time seen at the last frame (-1: none yet)
  bool tapPending_ = false;  // a press was sent last frame; release it now
  Vector2 tapAt_{0, 0};
  bool reported_ = false;
  bool holding_ = false;
  Vector2 pressAt_{0, 0};
  std::vector<HoleNumber*> holes_;
  HoleNumber* target_ = nullptr;
  /// The shown tutorial course's prompts of this run, or null.
  TutorialCollider* tutorial_ = nullptr;
  // Cart purchases of this menu visit.
  bool reachedStopLevel_ = false;
  int32_t walletAtLoad_ = -1;
  int32_t spent_ = 0;
  int buyWait_ = 0;
  int buysThisRun_ = 0;
  static constexpr int kBuysPerRun = 12;
  std::vector<int> videoTried_;
  // The shop visit of this menu: its step (0 not begun, -1 done) and the skin chosen.
  int shopStep_ = 0;
  int shopWait_ = 0;
  const GameObject* shopSkin_ = nullptr;
  int shopPage_ = 0;
  // The new-skin reward panel: the wait after an answer, and the answers given.
  int newSkinWait_ = 0;
  int newSkinAnswers_ = 0;
  /// A passed level's panel is watched this long (real seconds) before its
  /// claim: the count-up, the box's fill and, when full, its reward.
  static constexpr double kPassedWatchSeconds = 4.8;

 public:
  int newSkinAnswers() const { return newSkinAnswers_; }
};
