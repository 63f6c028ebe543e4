#pragma once
// The game-flow controller: one object per scene load that owns the state of
// play, the level number, the two panel groups, the wallet and the run's
// flight money, the end-of-level sequences and the distance record.
//
// Every attempt is one load of the game scene: the controller reads the saved
// progress at creation, shows the menu, a tap starts the run, the run ends
// passed or lost, and a button reloads the scene for the next attempt.
//
// Sections of this class: fields (in the game's declaration order); creation
// and first frame; start and panels; time scale; money (WorldGenerationMoney.cpp);
// outcome (WorldGenerationOutcome.cpp); record (WorldGenerationRecord.cpp);
// operations waiting for their subsystems.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/GameTypes.h"
#include "platform/Haptics.h"
#include "platform/SoundEffect.h"

class GameObject;
class Transform;
class Text;
class Image;
class Camera;
class ControllerFly;
class Level;
class RecordPlane;
class RectTransform;
class UIAnimation;
class NewSkinBoxManager;
class PanelNewSkin;
class AnimationPlayer;

class WorldGeneration : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  /// Standard physics step in seconds, restored whenever normal speed resumes.
  float standartFixedTimestep = 0.02f;
  /// Standard global time scale.
  float standartTimeScale = 1.0f;
  /// Time scale of this scene load (1.2 in cohort AllSpeed); restored whenever normal speed resumes.
  float currentTimeScale = 1.0f;
  /// Magnitude of world gravity, pointing straight down.
  float gravity = 45.0f;
  /// State of play; every scene load starts in Menu.
  GameState state = GameState::Menu;
  /// The flight controller; must be wired by the builder (creation uses it), then
  /// replaced at first frame by its single instance.
  ControllerFly* controller = nullptr;
  /// Level-test switch: when set, the saved level index is ignored.
  bool onBeta = false;
  /// Index into `levels` of the template in use.
  int levelID = 0;
  /// Zero-based number of the level being played; captions show levelIDText + 1.
  int levelIDText = 0;
  /// The level templates (at least one when onBeta is false).
  std::vector<Template> levels;
  /// The instantiated level of this scene load.
  Level* currentLevel = nullptr;
  /// Not used by the logic.
  int IDStartPanel = 0;
  /// The menu panel (tap-to-start screen).
  GameObject* panelMenu = nullptr;
  /// Panel group Default; element 0 is the in-play panel.
  std::vector<GameObject*> panels;
  /// Panel group Additional; element 0 passed panel, element 1 lose panel.
  std::vector<GameObject*> additionalPanels;
  /// Cached index of the shown Default panel, -1 when not yet determined.
  int IDActiveDefaultPanel = -1;
  /// Cached index of the shown Additional panel, -1 when not yet determined.
  int IDActiveAdditionalPanel = -1;
  /// Level captions of the passed and lose panels.
  Text* passedLevelText = nullptr;
  Text* loseLevelText = nullptr;
  /// Not used by the logic.
  Text* loseProcentText = nullptr;
  GameObject* slider = nullptr;
  /// Level numbers of the level-progress display (optional).
  Text* thisLevelText = nullptr;
  Text* nextLevelText = nullptr;
  /// Not used by the logic.
  Text* valueGameText = nullptr;
  /// Parent for pop-up copies.
  GameObject* canvas = nullptr;
  /// Wallet display.
  Text* menuDiamantText = nullptr;
  /// Multiplier caption of the passed panel ("X5" in the hole's colour).
  Text* levelPassedX = nullptr;
  /// Counting reward figures of the passed and lose panels.
  Text* textCashAddPassed = nullptr;
  Text* textAddCashLose = nullptr;
  /// Claim buttons of the passed panel; double-reward buttons of both panels.
  std::vector<GameObject*> passedButtonsClaim;
  std::vector<GameObject*> buttonsX2;
  /// Celebration effect shown when a level is passed (optional).
  GameObject* particlePassed = nullptr;
  /// Shown for a moment when a rewarded video ends without its reward.
  GameObject* noRewardNotice = nullptr;
  /// Template of the flying-gem effect (a UI element copied under `canvas`) and its target point.
  Template diamantTransform;
  Transform* endPositionDiamant = nullptr;
  /// Wallet: the player's money, saved as "DiamantCount". Saturates at the int32 limits.
  int32_t countDiamant = 0;
  /// Count of finished flying-gem effects.
  int countDiamantLevel = 0;
  /// Record displays (loseRecordText and newRecordLose optional).
  Text* menuRecordText = nullptr;
  Text* loseRecordText = nullptr;
  Text* loseYourRecordText = nullptr;
  Text* newRecordLose = nullptr;
  Text* passedRecord = nullptr;
  Text* passedYourRecord = nullptr;
  /// Caption before the record figure; replaced at creation by the text of "Canvas.yourecord".
  std::string yourRecordString = "YOUR RECORD";
  /// New-record caption.
  Text* newRecord = nullptr;
  /// The in-world record marker.
  RecordPlane* recordPlane = nullptr;
  /// Record flight distance in raw world units (loaded from the third level on).
  float recordDistance = 0.0f;
  /// Record line under the flying character: camera, line, label parent, label.
  Transform* cameraTransform = nullptr;
  GameObject* recordLine = nullptr;
  GameObject* recordTextParent = nullptr;
  Text* recordText = nullptr;
  /// Prompts and counts the record line's label makes way for: it hides while
  /// one of them shows (the tutorial's prompts, the revive's get-ready).
  std::vector<GameObject*> recordTextGivesWayTo;
  /// Interface low on the screen the label stays above while it shows (the
  /// control hints, the ad banner).
  std::vector<GameObject*> recordTextStaysAbove;
  /// Layers hit by the record line's downward ray.
  uint32_t layerRayRecord = 0;
  /// Plays the money pop clip "SetMoney" on the flight-money display.
  UIAnimation* showAddMoney = nullptr;
  /// Flight-money display during the run (one decimal).
  Text* moneyGameText = nullptr;
  /// The flight money figure with its icon; hidden while an end panel is up.
  GameObject* moneyGameParent = nullptr;
  /// Flight money of this run.
  float countMoneyLocal = 0.0f;
  /// Multiplier of the finished run (hole number when passed, 1 when lost).
  int localX = 1;
  /// Template of the money pop-up: a UI element whose first child is a text,
  /// built at its design position; copies go under `canvas`.
  Template addMoney;
  /// Backdrop of the upgrade tutorial (hidden by the upgrade carts).
  GameObject* planeBackground = nullptr;
  /// Not used by the logic.
  GameObject* upgradePlane = nullptr;
  /// Control hints of the first two levels.
  GameObject* tutorialControlls = nullptr;
  /// Tutorial scenery of level 1 and level 2.
  GameObject* levelTutorial1 = nullptr;
  GameObject* levelTutorial2 = nullptr;
  /// The normal level scenery, hidden on the two tutorial levels.
  GameObject* myLevels = nullptr;
  /// Tap-to-start button, phone and tablet variants.
  GameObject* TTSButtonStandart = nullptr;
  GameObject* TTSButtonIPad = nullptr;
  /// Power-bar demonstration of the first level: its picture, and the player
  /// holding the clip "PowerBarTutorial" (hidden when the first run starts).
  Image* sliderBarImage = nullptr;
  AnimationPlayer* animationSliderBar = nullptr;
  /// Not used by the logic.
  GameObject* panelMenuTutorial = nullptr;
  /// Container of the cross-promotion display.
  GameObject* canvasCrossPromo = nullptr;
  /// Launch multiplier of the direction launch; saved as "losePlayerValue"; 1 in practice.
  float losePlayerValue = 1.0f;
  /// Scenery sets switched by cohort.
  GameObject* visualSettingsStandart = nullptr;
  GameObject* visualSettingsAbTest1 = nullptr;
  GameObject* visualSettingsAbTestNewHoles2 = nullptr;
  GameObject* visualStartStandart = nullptr;
  GameObject* visualStartGolf = nullptr;
  /// The one revive of this scene load has been used.
  bool onRevive = false;
  /// Revive button and double-reward button of the lose panel.
  GameObject* reviveButton = nullptr;
  GameObject* xTwoButton = nullptr;
  /// Shop button of the menu.
  GameObject* buttonShop = nullptr;
  /// Shop and new-skin progress objects.
  GameObject* shopManager = nullptr;
  PanelNewSkin* panelNewSkin = nullptr;
  NewSkinBoxManager* newSkinBoxManager = nullptr;
  /// New-skin progress 0..1, saved.
  float currentValueNewSkin = 0.0f;
  /// Number of new-skin boxes opened, saved.
  int currentIDCountNewSkin = 0;

  /// The single live controller, or null.
  static inline WorldGeneration* instance = nullptr;

  // Beyond the declared fields: the camera that maps world points to the
  // screen for the record label (set by the builder; optional).
  Camera* mainCamera = nullptr;
  /// Most pop-up copies kept for reuse. A copy is taken again once its rise
  /// has ended; a long flight pays up to once a physics step, so a few dozen
  /// rise at once. Past this many the oldest is taken even while it rises.
  int popUpPoolSize = 64;
  /// Flight payments come up to once a physics step; a pop-up shows what was
  /// paid over this many seconds, so they rise one by one, evenly spaced.
  float popUpInterval = 0.25f;

  // ---- Creation and first frame ------------------------------------------
  /// Creation step: reads the saved progress, sets physics and frame rate,
  /// loads the level template and fills the captions.
  void Awake() override;
  /// First-frame set-up: cohort scenery, time scale, banner, game started.
  void Start() override;
  /// Developer key 5: new-skin progress + 0.1.
  void Update() override;
  void OnDestroy() override;

  // ---- Start and panels --------------------------------------------------
  /// Tap-to-start: ignored in the first 0.5 s (scaled) of a scene load.
  void StartGame();
  /// Copies `level` under this object and keeps it as `currentLevel`.
  void LoadLevel(const Template& level);
  /// Completion handler of the social-network initialisation.
  void InitCallback();
  /// Index of the shown panel of a group (cached; -1 when none is shown).
  int GetIDActivePanel(Panel panel);
  void ShowPanel(int IDPanel, Panel panel);
  void HidePanel(Panel panel);
  void HidePanel(int IDPanel, Panel panel);

  // ---- Time scale --------------------------------------------------------
  /// Stores `t` as this load's time scale and applies it.
  void SetTimeScale(float t);
  /// Back to normal speed: time scale currentTimeScale, physics step standartFixedTimestep.
  void UpdateTimeGame();

  // ---- Money -------------------------------------------------------------
  /// Flight money += count, display (one decimal), pop-up, "SetMoney" clip.
  void AddMoney(float count);
  /// Flight money += count, display; no pop-up.
  void AddMoneyWithoutUI(float count);
  /// Wallet += trunc(count), never below 0, saved, displayed, with a pop-up.
  void AddMoneyGlobal(float count);
  /// AddMoneyGlobal, only when developer tools are enabled.
  void AddMoneyGlobalEditor(float count);
  /// Wallet += trunc(count), never below 0, saved, displayed; no pop-up.
  void UpdateDiamant(float count);
  /// Developer reset: the live wallet emptied, saved and shown, so the next
  /// credit cannot write the old total back.
  void ResetWallet();
  /// Flying-gem effect from a world position to the wallet display.
  void SetDiamant(Vector3 position);
  /// Double reward: a rewarded video, then the passed (true) or lose (false) sequence.
  void TakeX2(bool onPassed);

  // ---- Outcome -----------------------------------------------------------
  /// A finishing target: hole number `x` (positive) and its colour. Starts the passed sequence.
  void LevelPassed(int x, Color color);
  /// The character lies on the ground. Starts the lose sequence.
  void GameOver();
  /// Claim: normal speed, interstitial request, scene reload.
  void LevelRestart();
  /// Continue on the lose panel: the pending credit in cohort Revive, interstitial, reload.
  void LevelRestartLose();
  /// Saves "level_id" (unchanged) and "level_id_text".
  void SaveLevel();
  /// The revive button: a rewarded video, then Revive().
  void OnReviveButton();
  /// Back to Game after a completed revive video (once per scene load).
  void Revive();
  /// The interstitial is done.
  void MyInterstitialCompleteCallback();

  // ---- Record ------------------------------------------------------------
  /// Record check and end-of-run record texts; called by both outcome sequences.
  void SetRecord();
  /// Adds `value` (raw units) to the saved record, saves it, refreshes the menu figure.
  void SetDistanceRecord(float value);
  /// Every frame in flight (after the per-frame updates): the label on the ground
  /// under `source`, showing `distance` (displayed metres, one decimal).
  void UpdateRecordLine(const Transform& source, float distance);

  // ---- New-skin progress (WorldGenerationNewSkin.cpp) ---------------------
  /// A full box opens: it empties (saved, the boxes counted), a reward is
  /// drawn and the reward panel shown. Nothing while the box is not full.
  void StartUpdateNewSkin();
  /// The box fills to the progress after this level, animated over a second.
  /// The step itself was taken and saved when the level was passed, so a
  /// player who leaves the panel early keeps it.
  void UpdateNewSkinValue();
  /// The reward panel's claim: a rewarded video, then the reward (once) and the next level.
  void ClaimNewSkinPanelVideo();
  /// The reward panel's "NO, THANKS": the next level; the reward is lost.
  void CloseNewSkinPanel();

  // ---- Tutorial ----------------------------------------------------------
  /// The first level's power-bar demonstration: the menu waits 1 s plus the clip's length.
  Routine TutorialSliderBar();

  // ---- Helpers shared by the sequences and tests ------------------------
  /// `wallet` + trunc(`amount`), saturated at the int32 limits instead of wrapping.
  static int32_t SaturatingCredit(int32_t wallet, double amount);
  /// Truncation toward zero into an int32, saturated (NaN gives 0).
  static int32_t TruncToInt(double v);
  /// The flight controller's distance conversion, identity while none is wired.
  float DisplayedDistance(float raw) const;
  /// The finish fanfare rises with the multiplier: brighter for a bigger hole.
  static float FanfarePitch(int x);
  /// A count-up's ticks rise in pitch as the count goes on (0..1 s of it).
  static float CountTickPitch(float elapsed);
  /// "Level " + levelIDText, the name reported to analytics.
  std::string LevelName() const;

  // Meaningful ranges of saved values; a saved value outside is logged and replaced.
  /// The direction launch's multiplier is 1 in practice; far from it every run is lost or stuck.
  static constexpr float kLaunchMultiplierMin = 0.5f, kLaunchMultiplierMax = 1.5f;
  /// The new-skin box is full at 1; the developer key may overfill it a little.
  static constexpr float kNewSkinFillMax = 2.0f;
  /// No flight gets this far (raw world units): a larger saved record counts as none.
  static constexpr float kRecordMax = 1.0e7f;
  /// Saved marker positions lie inside this box around the world's origin.
  static constexpr float kWorldBound = 1.0e7f;

 private:
  /// One box step for the level just passed (below full only), saved at once.
  void AdvanceNewSkinValue();
  bool newSkinClaimed_ = false;
  Routine LevelPassedCoroutine(int x, Color color);
  Routine GameOverCoroutine();
  Routine X2Coroutine(bool onPassed);
  Routine CountUp(Text* text, float target);
  Routine SetDiamantCoroutine(Vector3 position);
  void RefreshWallet();
  void ShowPopUp(float count);
  /// A pop-up copy still shown and rising.
  static bool PopUpRising(const GameObject* popUp);
  void SaveWallet();
  void CreditLoss(const char* logLine);
  /// The saved record, range-checked.
  static float SavedRecord();
  /// Where the record line's label goes for its line's canvas point `at`:
  /// kept on the canvas, above recordTextStaysAbove while they show and below
  /// the flight money figure.
  Vector2 RecordLabelClearOfTheInterface(const RectTransform& label, Vector2 at) const;
  void HideDoubleReward();
  /// Says for a moment that a rewarded video ended without its reward.
  void ShowNoReward();
  void Haptic(HapticKind kind) const;
  void Sound(SoundEffect effect, float pitch = 1.0f) const;
  /// Shows the flight money paid since the last pop-up, if it reads as more than nothing.
  void FlushFlightPopUp();
  std::vector<GameObject*> popUps_;
  // Flight money for pop-ups: all paid, and all shown in tenths (what the
  // figure reads), so the pop-ups always add up to the money paid.
  double popUpPaid_ = 0.0;
  int64_t popUpShownTenths_ = 0;
  float sincePopUp_ = 1e9f;
  std::vector<Vector2> homePositions_;
  size_t nextPopUp_ = 0;
  bool doubleRewardTaken_ = false;
  RoutineHandle loseSequence_;
  /// Bumped when a count-up must stop writing (the revive); a stopped
  /// sequence does not stop the count-up it awaits.
  int countUpGeneration_ = 0;
};
