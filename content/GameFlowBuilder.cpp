// The game-flow part of the game scene: the controller, its level template,
// the record marker and line, and the screens of a run: the menu, the in-play
// panel, the passed and lose panels, money pop-ups, and the ad overlay.
//
// Layout is in canvas units of the 1080 x 1920 reference canvas; elements are
// anchored to the edges they belong to, so tall phones and tablets keep the
// top bar at the top and the buttons in thumb reach.
//
// Sections: small widget makers; menu; in-play panel; end panels; ad overlay;
// world markers; BuildGameFlow.
#include <algorithm>
#include <functional>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/AdOverlayView.h"
#include "game/Level.h"
#include "game/RecordPlane.h"
#include "game/StateVisibility.h"
#include "game/ReviveButtonTimer.h"
#include "game/ReviveGetReady.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "game/PhysicsLayers.h"
#include "platform/Localization.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/TextLabel.h"
#include "settings/ABTestEnable.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

namespace {

// ---- Palette --------------------------------------------------------------
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGem = UiPalette::gem;
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};
constexpr Color kPillDark{0.06f, 0.08f, 0.18f, 0.55f};
constexpr Color kClaimGreen = UiPalette::green;
constexpr Color kVideoOrange = UiPalette::orange;
constexpr Color kContinueBlue = UiPalette::blue;
constexpr Color kReviveViolet{0.62f, 0.38f, 0.95f, 1};
// Light enough that the celebration shows through; the texts carry outlines.
constexpr Color kPassedDim{0.10f, 0.06f, 0.02f, 0.32f};
constexpr Color kLoseDim{0.03f, 0.06f, 0.16f, 0.62f};
constexpr Color kLoseCaption{0.62f, 0.80f, 1.0f, 1};

// ---- Widget makers --------------------------------------------------------
GameObject* Node(Scene& scene, GameObject* parent, const char* name) {
  // A null parent puts the object at the top level of the scene.
  GameObject* obj = scene.CreateObject(name, parent ? &parent->transform : nullptr);
  // Placed and Stretched use RectTransform::Of on the result without a null check, so the
  // component must be there before this returns.
  RectTransform::Require(obj);
  return obj;
}

GameObject* Placed(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos) {
  GameObject* obj = Node(scene, parent, name);
  // Anchors are fractions of the parent, with {0, 0] at the lower left and {1, 1} at the upper
  // right; `pos` runs from the anchor to the element's centre. The wallet, 330 wide at {1, 1} with
  // x = -205, thus ends 205 - 165 = 40 units short of the right edge.
  RectTransform::Of(obj)->Place(anchor, size, pos);
  return obj;
}

GameObject* Stretched(Scene& scene, GameObject* parent, const char* name) {
  GameObject* obj = Node(scene, parent, name);
  RectTransform::Of(obj)->Stretch();
  return obj;
}

Text* AddText(GameObject* obj, const std::string& s, float size, Color color = kWhite,
              TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = obj->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->outline = true;
  t->outlineColor = UiPalette::textOutline;
  // The outline grows with the text, but never gets thinner than 2 units: size 132 gives 7.92,
  // while sizes below about 33 get the minimum.
  t->outlineWidth = std::max(2.0f, size * 0.06f);
  return t;
}

Text* Label(Scene& scene, GameObject* parent, const char* name, const std::string& s, float size, Vector2 anchor,
            Vector2 boxSize, Vector2 pos, Color color = kWhite, TextAnchor align = TextAnchor::MiddleCenter) {
  return AddText(Placed(scene, parent, name, anchor, boxSize, pos), s, size, color, align);
}

Image* AddImage(GameObject* obj, Color color, float radius = 0, float edge = 0) {
  Image* img = obj->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->edgeDepth = edge;
  return img;
}

Image* Icon(Scene& scene, GameObject* parent, const char* name, UiIcon icon, Color color, Vector2 anchor, Vector2 size,
            Vector2 pos) {
  Image* img = AddImage(Placed(scene, parent, name, anchor, size, pos), color);
  img->icon = icon;
  // Icons lie on top of buttons as their children, so they must not catch the tap meant for the
  // button below.
  img->raycastTarget = false;
  return img;
}

/// A rounded, filled button with a darker lower edge and a bold label (the toolkit's look).
GameObject* MakeButton(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos,
                       Color color, const std::string& label, float labelSize, std::function<void()> onClick) {
  Button* b = UiFactory::TextButton(&parent->transform, name, label, anchor, size, pos, color);
  b->onClick.AddListener(std::move(onClick));
  // A size of 0 leaves the factory's label as it is; the picture buttons pass that with an empty
  // string and add their own children. The label is looked up as the button's first child, which
  // holds because callers add theirs after this function has returned.
  if (labelSize > 0)
    if (Text* t = b->gameObject()->transform.children().front()->gameObject()->GetComponent<Text>()) {
      t->fontSize = labelSize;
      t->outlineWidth = std::max(2.0f, labelSize * 0.06f);
    }
  return b->gameObject();
}

/// The wallet-style pill: gem icon and a figure.
Text* GemFigure(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos,
                float textSize, bool pill) {
  GameObject* box = Placed(scene, parent, name, anchor, size, pos);
  if (pill) {
    Image* bg = AddImage(box, kPillDark, size.y * 0.5f);
    bg->raycastTarget = false;
  }
  // The pill is laid out from its height. For 330 x 110 the icon is 68.2 wide and centred 60.5
  // from the left edge, so it ends at 94.6. The figure's box is 330 - 121 = 209 wide and centred
  // at 220, so its text starts at 115.5 and has room up to 324.5.
  const float icon = size.y * 0.62f;
  Icon(scene, box, "Gem", UiIcon::Gem, kGem, {0, 0.5f}, {icon, icon}, {size.y * 0.55f, 0});
  return Label(scene, box, "Figure", "0", textSize, {0, 0.5f}, {size.x - size.y * 1.1f, size.y},
               {size.y * 1.05f + (size.x - size.y * 1.1f) * 0.5f, 0}, kWhite, TextAnchor::MiddleLeft);
}

// ---- Menu ---------------------------------------------------------------
void BuildMenu(GameSceneContext& ctx, GameObject* canvas, WorldGeneration* wg) {
  Scene& scene = ctx.scene;
  GameObject* menu = Stretched(scene, canvas, "PanelMenu");
  // The panel goes to the controller, which switches it during the game, and to the context, where
  // later builders can find it.
  wg->panelMenu = menu;
  ctx.menuPanel = menu;

  // Tap anywhere to start: a clear full-screen button under everything else
  // of the menu, with its caption in the lower third (phone and tablet).
  auto tapToStart = [&](const char* name, float captionY, float captionSize) {
    GameObject* b = Stretched(scene, menu, name);
    // The image has alpha 0 and draws nothing; it is there to give the full-screen button an area
    // that the pointer can hit.
    Image* hit = AddImage(b, Color(0, 0, 0, 0));
    hit->raycastTarget = true;
    Button* button = b->AddComponent<Button>();
    // Caption and hand are children of this button, so a scale of 1 keeps them from shrinking
    // under the finger.
    button->pressedScale = 1.0f;
    // The handler holds a plain pointer to the controller, as do the other buttons of this flow,
    // so the controller must live as long as its panels.
    button->onClick.AddListener([wg] { wg->StartGame(); });
    Text* caption = Label(scene, b, "Caption", Localization::Get("Canvas.taptostart", "TAP TO START"), captionSize,
                          {0.5f, 0.0f}, {1000, 160}, {0, captionY});
    UIAnimation* breathe = caption->gameObject()->AddComponent<UIAnimation>();
    // playOnEnable finds the clip by its name, so the two strings must stay the same.
    breathe->clips.push_back({"Breathe", UIAnimation::Motion::Breathe, 1.4f, 0.08f});
    breathe->playOnEnable = "Breathe";
    breathe->unscaled = true;
    // The hand stands 150 above the caption's centre. With the caption at 640, its box ends at 720
    // and the hand starts at 730, so they stay 10 units apart in both variants.
    Icon(scene, b, "Hand", UiIcon::Hand, kWhite, {0.5f, 0.0f}, {120, 120}, {0, captionY + 150});
    return b;
  };
  wg->TTSButtonStandart = tapToStart("TapToStart", 640, 96);
  wg->TTSButtonIPad = tapToStart("TapToStartTablet", 720, 80);
  // Both variants start the game and cover the same area, so one at a time may be active; the
  // standard one is on until the controller chooses otherwise.
  wg->TTSButtonIPad->SetActive(false);

  // Top bar: wallet at the top right, level caption at the top centre and the
  // record figure under it.
  wg->menuDiamantText = GemFigure(scene, menu, "Wallet", {1, 1}, {330, 110}, {-205, -130}, 62, true);
  GameObject* level = Placed(scene, menu, "LevelCaption", {0.5f, 1}, {600, 120}, {0, -300});
  Label(scene, level, "Word", Localization::Get("Upgrade.Level", "LEVEL"), 92, {0.5f, 0.5f}, {360, 120}, {-72, 0},
        kWhite, TextAnchor::MiddleRight);
  // Word and number are aligned towards each other, so the gap holds for a word or number of
  // another length: the word's box ends at -72 + 180 = 108 and the number's starts at 248 - 120 =
  // 128, 20 units on.
  wg->thisLevelText = Label(scene, level, "Number", "1", 92, {0.5f, 0.5f}, {240, 120}, {248, 0}, kGold,
                            TextAnchor::MiddleLeft);
  GameObject* record = Placed(scene, menu, "Record", {0.5f, 1}, {420, 84}, {0, -410});
  Image* recordBg = AddImage(record, kPillDark, 42);
  recordBg->raycastTarget = false;
  Icon(scene, record, "Star", UiIcon::Star, kGold, {0, 0.5f}, {56, 56}, {56, 0});
  wg->menuRecordText = Label(scene, record, "Figure", "0m", 56, {0, 0.5f}, {300, 84}, {250, 0}, kWhite);
}

// ---- In-play panel ----------------------------------------------------------
void BuildInPlay(GameSceneContext& ctx, GameObject* canvas, WorldGeneration* wg) {
  Scene& scene = ctx.scene;
  GameObject* play = Stretched(scene, canvas, "PanelGame");
  wg->panels.push_back(play);
  ctx.inPlayPanel = play;

  // The flight money, large at the top centre; it pulses with each payment.
  GameObject* money = Placed(scene, play, "FlightMoney", {0.5f, 1}, {700, 170}, {0, -210});
  Icon(scene, money, "Gem", UiIcon::Gem, kGem, {0.5f, 0.5f}, {104, 104}, {-190, 0});
  wg->moneyGameText = Label(scene, money, "Figure", "0", 132, {0.5f, 0.5f}, {480, 170}, {110, 0}, kWhite,
                            TextAnchor::MiddleLeft);
  UIAnimation* pulse = money->AddComponent<UIAnimation>();
  pulse->clips.push_back({"SetMoney", UIAnimation::Motion::Pulse, 0.18f, 0.12f});
  wg->showAddMoney = pulse;
  wg->moneyGameParent = money;

  // "+1.0" pop-ups rise from the right of the figure, clear of its digits.
  wg->canvas = canvas;
  wg->addMoney = [](Scene& s) {
    GameObject* pop = s.CreateObject("AddMoney");
    RectTransform::Require(pop)->Place({0.5f, 1}, {240, 80}, {300, -250});
    pop->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    UIAnimation* rise = pop->AddComponent<UIAnimation>();
    // One pop-up each quarter second at an even 160 / 0.6 s: 67 units apart, clear of the 48-unit text.
    rise->clips.push_back({"Pop", UIAnimation::Motion::Float, 0.6f, 160.0f});
    GameObject* label = s.CreateObject("Text", &pop->transform);
    RectTransform::Require(label)->Stretch();
    AddText(label, "+0.0", 48, kGold);
    return pop;
  };

  // The distance label of the record line.
  GameObject* lineLabel = Placed(scene, play, "RecordLineLabel", {0, 0}, {320, 80}, {0, 0});
  wg->recordTextParent = lineLabel;
  wg->recordText = AddText(lineLabel, "0.0m", 54);
  lineLabel->SetActive(false);

  // Control hints of the first two levels, low under the power bar and clear of
  // the character and its distance label; only while flying.
  GameObject* hints = Placed(scene, play, "ControlHints", {0.5f, 0}, {900, 200}, {0, 215});
  hints->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* hintContent = Stretched(scene, hints, "Content");
  Icon(scene, hintContent, "Hand", UiIcon::Hand, kWhite, {0.5f, 0.5f}, {100, 100}, {0, 45});
  Text* hint = Label(scene, hintContent, "Text", Localization::Get("Tutorial.hint", "HOLD TO GLIDE  -  SLIDE TO STEER"), 48,
                     {0.5f, 0.5f}, {900, 70}, {0, -45});
  // Cohort Simplified_Start skips the steering lesson; its hint says it all at once.
  Text* simpleHint = Label(scene, hintContent, "Text Simplified",
                           Localization::Get("Tutorial.hintSimple", "HOLD TO GLIDE, SLIDE TO TURN"), 48, {0.5f, 0.5f},
                           {900, 70}, {0, -45});
  ABTestEnable* byCohort = hintContent->AddComponent<ABTestEnable>();
  byCohort->original = hint->gameObject();
  byCohort->abTest = simpleHint->gameObject();
  StateVisibility* onlyInPlay = hints->AddComponent<StateVisibility>();
  onlyInPlay->target = hintContent;
  wg->tutorialControlls = hints;
  wg->recordTextStaysAbove.push_back(hints);
  hints->SetActive(false);

  // The revive's get-ready: the caption over its count, in the upper middle
  // between the flight money and the hanging character.
  GameObject* getReady = Stretched(scene, play, "ReviveGetReady");
  getReady->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* readyContent = Placed(scene, getReady, "Content", {0.5f, 0.5f}, {1000, 420}, {0, 360});
  Label(scene, readyContent, "Caption", Localization::Get("Canvas.getready", "GET READY"), 110, {0.5f, 1}, {1000, 140},
        {0, -70}, kGold)
      ->outlineWidth = 8.0f;
  Text* readyCount = Label(scene, readyContent, "Count", "3", 220, {0.5f, 0}, {400, 260}, {0, 130});
  readyCount->outlineWidth = 10.0f;
  UIAnimation* tick = readyCount->gameObject()->AddComponent<UIAnimation>();
  tick->clips.push_back({"Tick", UIAnimation::Motion::Pulse, 0.3f, 0.35f});
  tick->unscaled = true;
  ReviveGetReady* readyView = getReady->AddComponent<ReviveGetReady>();
  readyView->content = readyContent;
  readyView->count = readyCount;
  readyView->tick = tick;
  readyContent->SetActive(false);
  wg->recordTextGivesWayTo.push_back(readyContent);
  play->SetActive(false);
}

// ---- End panels -------------------------------------------------------------
struct EndPanelParts {
  // These pointers own nothing; the objects belong to the scene. They let each end panel store the
  // same widgets in its own set of controller fields.
  GameObject* root = nullptr;
  Text* caption = nullptr;
  Text* reward = nullptr;
  Text* distance = nullptr;
  Text* yourRecord = nullptr;
  Text* newRecord = nullptr;
};

EndPanelParts EndPanel(Scene& scene, GameObject* canvas, const char* name, Color dim, Color captionColor) {
  EndPanelParts p;
  p.root = Stretched(scene, canvas, name);
  AddImage(p.root, dim);  // dims the world and keeps taps off it
  p.caption = Label(scene, p.root, "LevelCaption", "LEVEL 1", 84, {0.5f, 1}, {1000, 120}, {0, -420}, captionColor);
  // The flight's distance and the record (blank on the tutorial levels, which keep no record).
  p.distance = Label(scene, p.root, "Distance", "", 78, {0.5f, 0.5f}, {800, 100}, {0, 60});
  p.yourRecord = Label(scene, p.root, "YourRecord", "", 46, {0.5f, 0.5f}, {800, 130}, {0, -50},
                       Color(0.9f, 0.92f, 1.0f, 1));
  p.yourRecord->lineSpacing = 1.05f;
  p.newRecord = Label(scene, p.root, "NewRecord", Localization::Get("Canvas.newrecord", "NEW RECORD!"), 64,
                      {0.5f, 0.5f}, {800, 100}, {0, -50}, kGold);
  // A new record gets its moment: the caption bursts in when the panel shows it.
  UIAnimation* cheer = p.newRecord->gameObject()->AddComponent<UIAnimation>();
  cheer->clips.push_back({"Cheer", UIAnimation::Motion::Pulse, 0.5f, 0.45f});
  cheer->playOnEnable = "Cheer";
  cheer->unscaled = true;
  p.newRecord->outlineWidth = 6.0f;
  p.newRecord->gameObject()->SetActive(false);
  GameObject* reward = Placed(scene, p.root, "Reward", {0.5f, 0}, {700, 150}, {0, 720});
  Icon(scene, reward, "Gem", UiIcon::Gem, kGem, {0.5f, 0.5f}, {110, 110}, {-170, 0});
  p.reward = Label(scene, reward, "Figure", "0", 120, {0.5f, 0.5f}, {460, 150}, {120, 0}, kWhite,
                   TextAnchor::MiddleLeft);
  return p;
}

GameObject* DoubleRewardButton(Scene& scene, GameObject* parent, Vector2 pos, std::function<void()> onClick) {
  GameObject* b = MakeButton(scene, parent, "DoubleReward", {0.5f, 0}, {420, 190}, pos, kVideoOrange, "", 0,
                             std::move(onClick));
  // Icon and label share the button side by side: the icon covers 42 to 138 from the left edge and
  // the label's box starts at 140. The 7 units upwards shift both towards the face above the
  // darker lower edge.
  Icon(scene, b, "Video", UiIcon::Video, kWhite, {0, 0.5f}, {96, 96}, {90, 7});
  Label(scene, b, "Label", "X2", 92, {0.5f, 0.5f}, {240, 150}, {50, 7});
  return b;
}

void BuildPassed(GameSceneContext& ctx, GameObject* canvas, WorldGeneration* wg) {
  Scene& scene = ctx.scene;
  EndPanelParts p = EndPanel(scene, canvas, "PanelPassed", kPassedDim, kWhite);
  wg->additionalPanels.push_back(p.root);
  ctx.passedPanel = p.root;
  wg->passedLevelText = p.caption;
  wg->textCashAddPassed = p.reward;
  wg->passedRecord = p.distance;
  wg->passedYourRecord = p.yourRecord;
  wg->newRecord = p.newRecord;
  // The multiplier, huge, in the hole's colour.
  wg->levelPassedX = Label(scene, p.root, "Multiplier", "X1", 300, {0.5f, 1}, {1000, 340}, {0, -680}, kGold);
  // This replaces the width AddText worked out, which would be 300 * 0.06 = 18.
  wg->levelPassedX->outlineWidth = 10.0f;

  // Claim covers -460 to -20 and the double reward button 30 to 450, which leaves 50 units between
  // them.
  GameObject* claim = MakeButton(scene, p.root, "Claim", {0.5f, 0}, {440, 190}, {-240, 430}, kClaimGreen,
                                 Localization::Get("Canvas.claim", "CLAIM"), 76, [wg] { wg->LevelRestart(); });
  wg->passedButtonsClaim.push_back(claim);
  // The argument of TakeX2 tells the controller which panel asked: true here, false on the lose
  // panel. As this panel is built first, its button also comes first in buttonsX2.
  wg->buttonsX2.push_back(DoubleRewardButton(scene, p.root, {240, 430}, [wg] { wg->TakeX2(true); }));
  p.root->SetActive(false);
}

void BuildLose(GameSceneContext& ctx, GameObject* canvas, WorldGeneration* wg) {
  Scene& scene = ctx.scene;
  EndPanelParts p = EndPanel(scene, canvas, "PanelLose", kLoseDim, kLoseCaption);
  wg->additionalPanels.push_back(p.root);
  ctx.losePanel = p.root;
  wg->loseLevelText = p.caption;
  wg->textAddCashLose = p.reward;
  wg->loseRecordText = p.distance;
  wg->loseYourRecordText = p.yourRecord;
  wg->newRecordLose = p.newRecord;

  GameObject* x2 = DoubleRewardButton(scene, p.root, {0, 500}, [wg] { wg->TakeX2(false); });
  wg->buttonsX2.push_back(x2);
  wg->xTwoButton = x2;

  // The revive offer with its clock: a ring that fills over the offer's time.
  // Wide enough that the caption sits between the video icon and the clock.
  GameObject* revive = MakeButton(scene, p.root, "Revive", {0.5f, 0}, {580, 190}, {0, 500}, kReviveViolet, "", 0,
                                  [wg] { wg->OnReviveButton(); });
  Icon(scene, revive, "Video", UiIcon::Video, kWhite, {0, 0.5f}, {90, 90}, {85, 7});
  Label(scene, revive, "Label", Localization::Get("Canvas.revive", "REVIVE"), 76, {0.5f, 0.5f}, {300, 150}, {10, 7});
  GameObject* clock = Placed(scene, revive, "Timer", {1, 0.5f}, {96, 96}, {-70, 7});
  Image* ringBack = AddImage(clock, Color(0, 0, 0, 0.25f), 48);
  ringBack->raycastTarget = false;
  Image* ring = Icon(scene, clock, "Fill", UiIcon::None, kWhite, {0.5f, 0.5f}, {80, 80}, {0, 0});
  ring->cornerRadius = 40;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillAmount = 0;
  ReviveButtonTimer* timer = clock->AddComponent<ReviveButtonTimer>();
  timer->filledImage = ring;
  wg->reviveButton = revive;
  revive->SetActive(false);

  MakeButton(scene, p.root, "Continue", {0.5f, 0}, {460, 150}, {0, 290}, kContinueBlue,
             Localization::Get("Canvas.continue", "CONTINUE"), 70, [wg] { wg->LevelRestartLose(); });
  p.root->SetActive(false);
}

// ---- Ad overlay -------------------------------------------------------------
void BuildAdOverlay(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  GameObject* root = UiFactory::MakeCanvas(scene, "AdCanvas", 100)->gameObject();
  AdOverlayView* view = root->AddComponent<AdOverlayView>();

  GameObject* banner = Placed(scene, root, "Banner", {0.5f, 0}, {1080, 96}, {0, 48});
  RectTransform::Of(banner)->anchorMin = {0, 0};
  RectTransform::Of(banner)->anchorMax = {1, 0};
  RectTransform::Of(banner)->sizeDelta = {0, 96};
  AddImage(banner, Color(0.93f, 0.94f, 0.97f, 1));
  Label(scene, banner, "Text", "AD BANNER", 40, {0.5f, 0.5f}, {600, 96}, {0, 0}, Color(0.35f, 0.38f, 0.48f, 1))
      ->outline = false;
  banner->SetActive(false);
  view->banner = banner;
  if (ctx.worldGeneration) ctx.worldGeneration->recordTextStaysAbove.push_back(banner);

  GameObject* overlay = Stretched(scene, root, "Overlay");
  AddImage(overlay, Color(0.02f, 0.02f, 0.06f, 0.94f));  // blocks every tap to the game
  view->title = Label(scene, overlay, "Title", "REWARDED VIDEO", 84, {0.5f, 0.5f}, {1000, 140}, {0, 260});
  GameObject* screen = Placed(scene, overlay, "Screen", {0.5f, 0.5f}, {860, 420}, {0, -60});
  AddImage(screen, Color(0.16f, 0.18f, 0.30f, 1), 36)->raycastTarget = false;
  Icon(scene, screen, "Play", UiIcon::Play, Color(1, 1, 1, 0.85f), {0.5f, 0.5f}, {180, 180}, {0, 20});
  GameObject* bar = Placed(scene, screen, "Bar", {0.5f, 0}, {760, 26}, {0, 46});
  AddImage(bar, Color(1, 1, 1, 0.18f), 13)->raycastTarget = false;
  Image* fill = AddImage(Stretched(scene, bar, "Fill"), kGold, 13);
  fill->raycastTarget = false;
  fill->fillAmount = 0;
  view->progress = fill;
  view->countdown = Label(scene, overlay, "Countdown", "REWARD IN 5", 64, {0.5f, 0.5f}, {1000, 110}, {0, -380});
  GameObject* close = MakeButton(scene, overlay, "Close", {1, 1}, {150, 150}, {-120, -160}, Color(0.3f, 0.32f, 0.42f, 1),
                                 "", 0, [view] { view->OnClose(); });
  Icon(scene, close, "X", UiIcon::Close, kWhite, {0.5f, 0.5f}, {70, 70}, {0, 7});
  view->closeButton = close;
  view->overlay = overlay;
  overlay->SetActive(false);

  // The consent settings screen the settings panel can open.
  GameObject* consent = Stretched(scene, root, "Consent");
  AddImage(consent, Color(0.02f, 0.03f, 0.08f, 0.8f));
  GameObject* card = Placed(scene, consent, "Card", {0.5f, 0.5f}, {900, 760}, {0, 0});
  AddImage(card, UiPalette::panel, 48)->raycastTarget = false;
  Label(scene, card, "Title", "PRIVACY", 80, {0.5f, 1}, {800, 120}, {0, -110});
  Text* about = Label(scene, card, "About", "Choose whether the ads you see\nmay be based on how you play.", 44,
                      {0.5f, 1}, {800, 160}, {0, -260});
  about->lineSpacing = 1.1f;
  Button* toggle = UiFactory::TextButton(&card->transform, "Toggle", "PERSONALISED ADS: OFF", {0.5f, 0}, {760, 130},
                                         {0, 300}, UiPalette::blue);
  toggle->onClick.AddListener([view] { view->OnToggleConsent(); });
  view->consentChoice = toggle->gameObject()->transform.children().front()->gameObject()->GetComponent<Text>();
  view->consentChoice->fontSize = 48;
  MakeButton(scene, card, "Done", {0.5f, 0}, {420, 140}, {0, 120}, kClaimGreen, "DONE", 64,
             [view] { view->OnConsentDone(); });
  view->consent = consent;
  consent->SetActive(false);
}

// ---- World markers ----------------------------------------------------------
MeshPtr Quad(float halfWidth, float halfHeight, bool lying) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  // A lying quad spans x and z at y = 0, with halfHeight running along z; an upright one spans x
  // and y. Quad(7, 0.35, true) gives a strip 14 wide and 0.7 deep.
  const Vector3 a = lying ? Vector3(-halfWidth, 0, -halfHeight) : Vector3(-halfWidth, -halfHeight, 0);
  const Vector3 b = lying ? Vector3(halfWidth, 0, -halfHeight) : Vector3(halfWidth, -halfHeight, 0);
  const Vector3 c = lying ? Vector3(halfWidth, 0, halfHeight) : Vector3(halfWidth, halfHeight, 0);
  const Vector3 d = lying ? Vector3(-halfWidth, 0, halfHeight) : Vector3(-halfWidth, halfHeight, 0);
  mesh->vertices = {a, b, c, d};
  mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Both faces, so the marker reads from either side.
  mesh->triangles = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};
  // Normals are worked out from the vertices and triangles, so both must be complete by now, and
  // the change is marked last.
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// A skipped rewarded video says so over whichever panel asked for it.
void BuildNoRewardNotice(Scene& scene, GameObject* canvas, WorldGeneration* wg) {
  // High in the gap between the top bar and the panel's caption, where it
  // covers none of the panel's figures.
  GameObject* notice = Placed(scene, canvas, "NoReward", {0.5f, 1}, {960, 130}, {0, -272});
  notice->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* bg = AddImage(notice, Color(0.08f, 0.09f, 0.16f, 0.85f), 60);
  bg->raycastTarget = false;
  Label(scene, notice, "Text", Localization::Get("Ads.noreward", "VIDEO SKIPPED - NO REWARD"), 56, {0.5f, 0.5f},
        {920, 120}, {0, 0}, kWhite);
  UIAnimation* rise = notice->AddComponent<UIAnimation>();
  rise->clips.push_back({"Notice", UIAnimation::Motion::RiseAndHide, 2.2f, 40.0f});
  rise->unscaled = true;
  notice->SetActive(false);
  wg->noRewardNotice = notice;
}

void BuildWorldMarkers(GameSceneContext& ctx, WorldGeneration* wg) {
  Scene& scene = ctx.scene;
  // The record line: a bright strip on the ground under the flying character.
  GameObject* line = scene.CreateObject("RecordLine");
  MeshRenderer* lr = line->AddComponent<MeshRenderer>();
  lr->mesh = Quad(7.0f, 0.35f, true);
  lr->SetSharedMaterial(MakeMaterial(ShaderKind::UnlitTransparent, Color(1, 1, 1, 0.85f), "RecordLine"));
  line->SetActive(false);
  wg->recordLine = line;
  wg->layerRayRecord = PhysicsLayers::FloorMask | PhysicsLayers::Bit(PhysicsLayers::Default);

  // The record marker: a thin gold gate across the course (a line on the
  // ground, two posts and a bar), which reads as a goal and leaves the view
  // untinted as the character flies through it; its label stands in the world.
  GameObject* marker = scene.CreateObject("RecordPlane");
  marker->transform.SetLocalPosition(Vector3(0, 10000, -100));
  RecordPlane* rp = marker->AddComponent<RecordPlane>();
  rp->minAndMaxPosY = {14, 80};  // from the holder: 4 to 70 over the ground
  GameObject* plane = scene.CreateObject("Plane", &marker->transform);
  plane->transform.SetLocalPosition(Vector3(0, 20, 0));
  MaterialPtr gateMaterial = MakeMaterial(ShaderKind::UnlitTransparent, Color(1.0f, 0.84f, 0.25f, 0.95f), "RecordGate");
  struct Bar {
    const char* name;
    Vector3 at;
    float halfWidth, halfHeight;
    bool lying;
  };
  const Bar bars[] = {
      {"Ground Line", {0, -19.9f, 0}, 30.0f, 0.5f, true},
      {"Left Post", {-30.0f, 10.0f, 0}, 0.35f, 30.0f, false},
      {"Right Post", {30.0f, 10.0f, 0}, 0.35f, 30.0f, false},
      {"Top Bar", {0, 40.0f, 0}, 30.35f, 0.35f, false},
  };
  for (const Bar& b : bars) {
    GameObject* bar = scene.CreateObject(b.name, &plane->transform);
    bar->transform.SetLocalPosition(b.at);
    MeshRenderer* r = bar->AddComponent<MeshRenderer>();
    r->mesh = Quad(b.halfWidth, b.halfHeight, b.lying);
    r->SetSharedMaterial(gateMaterial);
  }
  // The marker lifts its label to 13 units over the character's height from
  // this holder, which brings it down to just over the character: on the
  // gate, below the flight money figure at the top of the screen.
  GameObject* labelHolder = scene.CreateObject("Label Holder", &plane->transform);
  labelHolder->transform.SetLocalPosition(Vector3(0, -30.0f, 0));
  GameObject* label = scene.CreateObject("Label", &labelHolder->transform);
  TextLabel* tl = label->AddComponent<TextLabel>();
  tl->SetText(Localization::Get("Canvas.yourecord", "YOUR RECORD"));
  tl->SetColor(kGold);
  tl->fontSize = 5.0f;
  rp->text = &label->transform;
  plane->SetActive(false);
  wg->recordPlane = rp;
  ctx.recordPlane = rp;
}

}  // namespace

void BuildGameFlow(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;

  GameObject* root = scene.CreateObject("WorldGeneration");
  WorldGeneration* wg = root->AddComponent<WorldGeneration>();
  ctx.worldGeneration = wg;
  wg->levels.push_back([](Scene& s) {
    GameObject* level = s.CreateObject("Level");
    level->AddComponent<Level>();
    return level;
  });

  // One event system routes the pointer to every canvas of the scene.
  UiFactory::MakeEventSystem(scene);
  GameObject* canvas = UiFactory::MakeCanvas(scene, "GameFlowCanvas", 10)->gameObject();
  ctx.canvas = canvas;

  BuildInPlay(ctx, canvas, wg);
  BuildMenu(ctx, canvas, wg);
  BuildPassed(ctx, canvas, wg);
  BuildLose(ctx, canvas, wg);
  BuildNoRewardNotice(scene, canvas, wg);
  BuildAdOverlay(ctx);
  BuildWorldMarkers(ctx, wg);
}

void BuildCelebration(GameSceneContext& ctx) {
  WorldGeneration* wg = ctx.worldGeneration;
  if (!wg || !ctx.camera) return;
  // Confetti in front of the camera, shown when a level is passed: three
  // colours shoot up from below the view as a fountain and rain down through
  // it over the panel's first seconds, large enough to read through the
  // panel's dimming.
  GameObject* confetti = ctx.scene.CreateObject("Passed Confetti", ctx.camera->transform());
  confetti->transform.SetLocalPosition(Vector3(0, -4.0f, 9));
  confetti->transform.SetLocalEulerAngles(Vector3(-90, 0, 0));  // the bursts' cone points up
  const Color colours[] = {kGold, Color(0.25f, 0.8f, 1.0f), Color(1.0f, 0.35f, 0.55f)};
  for (int i = 0; i < 3; ++i) {
    GameObject* emitter = ctx.scene.CreateObject("Burst", &confetti->transform);
    // Each colour's cone turned a third round: the bursts draw alike, so
    // unturned they would fly as one, the last colour over the others.
    emitter->transform.SetLocalEulerAngles(Vector3(0, 0, 120.0f * static_cast<float>(i)));
    auto* p = emitter->AddComponent<ParticleSystem>();
    p->looping = false;
    p->duration = 2.5f;
    p->rateOverTime = 0.0f;
    p->bursts = {{0.0f, 45}, {0.35f, 25}};
    p->coneAngle = 40.0f;
    p->startSpeed = 10.0f;
    p->startLifetime = 2.2f;
    p->startSize = 0.42f;
    p->startColor = colours[i];
    p->endColor = Color(1, 1, 1, 0.5f);
    p->gravityModifier = 0.8f;
  }
  confetti->SetActive(false);
  wg->particlePassed = confetti;
}
