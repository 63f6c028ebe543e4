#pragma once
// The developer menu of test builds: a hidden overlay opened by holding a
// hidden spot for the developer hold time, with panels for the camera, fog
// and sky, interface visibility, a frame-rate counter, a touch marker for
// screen recordings, the experiment cohort, cart levels and resets.
//
// The controls are plain fields here (slider values 0..1 or offsets, toggle
// states, label texts); the Dear ImGui window (DevMenuWindow) draws them and
// calls the handlers below, so tests drive the menu without a window.
// Nothing works unless the cohort holder's developer flag is set.
//
// Index: creation and start; the hold; per frame; panels and origins; fog;
// toggles; carts and money; cohort and reloads.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class ButtonColor;
class DevMenuCamera;
class DevMenuGameSettings;
class EnableDevButton;
class Follow;
class GameObject;
class MeshRenderer;
class Transform;
class UpgradeManager;
class WorldGeneration;

class DevMenu : public Component {
 public:
  /// The menu's panels, in OpenPanel order.
  enum PanelId : int { kInterfacePanel = 0, kCameraPanel = 1, kFogPanel = 2, kCohortPanel = 3, kCartsPanel = 4,
                       kResetPanel = 5, kToolsPanel = 6, kPanelCount = 7 };

  // ---- Scene references (set by the builder; each optional) ---------------
  Follow* followCamera = nullptr;
  /// The object the camera panel moves and turns (between the rig and the camera).
  Transform* cameraOffcetTrasform = nullptr;
  std::vector<GameObject*> UIPanels1, UIPanels2, UIPanels3;
  /// An object shown with the touch marker (optional). The marker itself is
  /// drawn over everything by the window and is never a tap target.
  GameObject* thumbTracking = nullptr;
  /// Where the marker is drawn: the pointer, in pixels (origin bottom-left).
  Vector2 thumbPosition{0, 0};
  GameObject* crossPromo = nullptr;
  GameObject* fpsCounterObject = nullptr;
  /// Enabled together with the interface layer.
  GameObject* plusOne = nullptr;
  GameObject* gui = nullptr;
  GameObject* MainMenuUI = nullptr;
  GameObject* replaceObj = nullptr;
  /// The character whose renderers the substitute hides.
  GameObject* character = nullptr;
  /// The character's renderers, gathered when the substitute is switched (a
  /// skin change may have made new ones since).
  std::vector<MeshRenderer*> characterToDisable;
  /// The sky material in use and its pristine copy (taken at creation).
  MaterialPtr skybox, skyboxBackup;
  UpgradeManager* upgradeManager = nullptr;
  // The tools beside the menu, drawn in its tools panel.
  std::vector<ButtonColor*> colorTools;
  DevMenuGameSettings* gameSettings = nullptr;
  EnableDevButton* devButton = nullptr;
  DevMenuCamera* menuCamera = nullptr;

  // ---- Controls ---------------------------------------------------------------
  /// Panel shown (-1 none).
  int shownPanel = -1;
  std::array<float, 3> slidersPos{0, 0, 0};  ///< x, y, z offsets from cameraPos
  std::array<float, 3> slidersRot{0, 0, 0};  ///< x, y, z angle offsets, degrees
  float sliderFOV = 0;                       ///< field-of-view offset, degrees
  std::array<std::string, 3> slidersPosLabel, slidersRotLabel;
  std::string sliderFOVLabel;
  Vector3 cameraPos{0, 0, 0}, cameraRot{0, 0, 0};
  float cameraFov = 0;
  bool toggleUI1 = true, toggleUI2 = true, toggleUI3 = true;
  bool toggleThumbTracking = false;
  bool toggleFPS = false;
  bool togglePause = false;
  bool replaceCharacter = false;
  bool menuUI = true;
  /// The material colour picker (used by the colour tools).
  bool colorPickerShown = false;
  Color colorPicker{1, 1, 1, 1};
  /// The fog colour picker; while it shows, the menu's own window is closed.
  bool fogColorPicker = false;
  /// Cohort drop-down: its options (the cohort names in value order) and value.
  std::vector<std::string> dropdownLOL;
  int dropdownValue = 0;
  float fogStart = 0;  ///< fog start distance / 500
  float fogEnd = 0;    ///< fog end distance / 1000
  std::string fogColorHex;
  std::string fogStartInfo, fogEndInfo, qualityText, jumpLevel, cashLevel, moneyCount;
  /// The menu's window is open.
  bool canvas = false;
  /// The on-screen button that opens the menu again.
  bool buttonDevMenu = false;
  float holdOpenTimer = 0;
  bool onTapOpenDevMenu = false;

  /// The menu created last; the colour tools read it.
  static inline DevMenu* devMenu = nullptr;
  static inline bool m_isFPSCounterActive = false;
  /// A developer menu has started since the program launched (survives reloads).
  static inline bool started = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // ---- Bound to controls --------------------------------------------------------
  void OpenPanel(int openPanelID);
  void HoldOpenButton();
  void HoldOpenButtonUp();
  void ResetHoldTimer() { holdOpenTimer = 0; }
  void PauseGame();
  void ReplaceCharacter();
  void SetMenuUI();
  void SetGUI();
  void SetCrosspromo();
  void SetCrossPromo();
  void EnableFpsCounter();
  void ThumbTracking();
  void SetFogStart();
  void SetFogEnd();
  void SetFogColor();
  /// Sky colour `index` (0 top, 1 middle, 2 horizon) from the fog and sky
  /// panel; kept over reloads as the fog colour is.
  void SetSkyColor(int index, Color c);
  /// Saves the sky's three colours as they are now (after any edit of the
  /// sky material); a colour equal to the scene's own is saved as empty.
  void SaveSkyColors();
  void OpenFogColorPicker();
  void ClosePicker();
  void AddJumpLevel(int v);
  void AddMoneyLevel(int v);
  void ResetParameters();
  void ResetAllMats();
  void ClearAllPrefs();
  void ReloadGame();
  void LoadABTest();
  /// Closes the window (the on-screen button opens it again).
  void CloseMenu() { canvas = false; }

  // ---- Internal, public for the window and tests ----------------------------
  void SaveOrigins();
  void SetupAllSettigns();
  void UpdateMoneyInfo();
  void UpdateInfo();
  void UpdateFogInfo();
  void SetFogStartSlider();
  void SetFogEndSlider();

  /// Parses an HTML colour ("#RGB", "#RRGGBB", "#RRGGBBAA", or a few names).
  static bool ParseHtmlColor(const std::string& text, Color& out);
  /// "#RRGGBB" of a colour.
  static std::string ToHtmlColor(Color c);
  /// The developer fog end wins over the sky's per-height fog while set.
  bool fogEndOverride() const { return fogEndOverride_; }

 private:
  static bool On();
  void ApplyRestoredToggles();
  void ApplySavedSkyColors();
  void ShowSubstitute();
  int overlay_ = 0;  // the window's drawing hook, while registered
  bool fogEndOverride_ = false;
  float timeScaleBeforePause_ = 1.0f;
  bool paused_ = false;
};
