// The settings screen of the menu: the gear button at the top left, and the
// panel it opens: a card with a close button and a scrolling list of rows
// (vibration, sound, the record ghost, privacy, the version line that hides the cohort test gesture,
// the cohort test panel with its chooser). Also the screen-fitting switches
// of the game-flow canvas: tall-screen margins for the menu and in-play
// panels.
//
// A new row goes into `rows` below with its height; the list grows with it.
#include <functional>
#include <string>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/WorldGeneration.h"
#include "platform/Localization.h"
#include "settings/ABTESTButton.h"
#include "settings/IphoneXFix.h"
#include "settings/PanelSettings.h"
#include "settings/ScrollSensitivity.h"
#include "ui/Button.h"
#include "ui/HoldSpot.h"
#include "ui/Image.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

#ifndef GLIDEFALL_VERSION  // set by the build
#define GLIDEFALL_VERSION "0.0.0"
#endif

namespace {

constexpr float kRowWidth = 820;
constexpr float kThumb = 140;  // a button a thumb hits without looking

std::string T(const char* key, const char* fallback) { return Localization::Get(key, fallback); }

Image* IconButton(Transform* parent, const char* name, UiIcon icon, Vector2 anchor, Vector2 size, Vector2 pos,
                  Color face, std::function<void()> onClick) {
  Button* b = UiFactory::TextButton(parent, name, "", anchor, size, pos, face);
  b->onClick.AddListener(std::move(onClick));
  RectTransform* iconRt = UiFactory::Box(&b->gameObject()->transform, "Icon", {0.5f, 0.5f}, size * 0.5f, {0, 6});
  Image* img = iconRt->gameObject()->AddComponent<Image>();
  img->icon = icon;
  img->raycastTarget = false;
  return img;
}

/// A row of the list: a caption on the left, its control on the right.
GameObject* Row(Transform* list, const char* name, float top, float height, const std::string& caption) {
  RectTransform* row = UiFactory::Box(list, name, {0.5f, 1}, {kRowWidth, height}, {0, -top - height * 0.5f});
  if (!caption.empty()) {
    Text* t = UiFactory::Label(&row->gameObject()->transform, "Caption", caption, 56, {0, 0.5f}, {460, height},
                               {230, 0});
    t->alignment = TextAnchor::MiddleLeft;
  }
  return row->gameObject();
}

/// An on/off switch at the right of `row`: grey when off, its green "on"
/// face shown over it when on. Returns the "on" face.
GameObject* Switch(GameObject* row, UiIcon icon, std::function<void()> onClick) {
  Button* toggle = UiFactory::TextButton(&row->transform, "Switch", "", {1, 0.5f}, {260, kThumb}, {-130, 0},
                                         Color(0.3f, 0.32f, 0.45f, 1));
  toggle->onClick.AddListener(std::move(onClick));
  Image* offIcon = UiFactory::Box(&toggle->gameObject()->transform, "Icon", {0.5f, 0.5f}, {80, 80}, {0, 6})
                       ->gameObject()->AddComponent<Image>();
  offIcon->icon = icon;
  offIcon->raycastTarget = false;
  Image* on = UiFactory::Panel(&toggle->gameObject()->transform, "On", {0.5f, 0.5f}, {260, kThumb}, {0, 0},
                               UiPalette::green, 40);
  on->raycastTarget = false;
  on->edgeDepth = 14;
  Image* onIcon = UiFactory::Box(&on->gameObject()->transform, "Icon", {0.5f, 0.5f}, {80, 80}, {0, 6})
                      ->gameObject()->AddComponent<Image>();
  onIcon->icon = icon;
  onIcon->raycastTarget = false;
  return on->gameObject();
}

// The cohort test panel: the chooser's back, name and next, and apply.
GameObject* CohortTestPanel(Transform* list, float top, PanelSettings* ps) {
  GameObject* panel = Row(list, "ABTest Panel", top, 370, "");
  Image* bg = panel->AddComponent<Image>();
  bg->color = Color(0.05f, 0.07f, 0.16f, 0.6f);
  bg->cornerRadius = 36;
  bg->raycastTarget = false;
  Transform* p = &panel->transform;
  UiFactory::Label(p, "Title", T("Settings.cohorttest", "COHORT TEST"), 48, {0.5f, 1}, {760, 70}, {0, -50},
                   Color(1.0f, 0.84f, 0.25f, 1));
  auto* chooser = panel->AddComponent<ABTESTButton>();
  chooser->textCahort = UiFactory::Label(p, "Cohort", "BASE", 52, {0.5f, 1}, {420, 120}, {0, -150});
  IconButton(p, "Back", UiIcon::ArrowLeft, {0, 1}, {kThumb, 120}, {100, -150}, UiPalette::blue,
             [chooser] { chooser->BackCahort(); });
  IconButton(p, "Next", UiIcon::ArrowRight, {1, 1}, {kThumb, 120}, {-100, -150}, UiPalette::blue,
             [chooser] { chooser->NextCahort(); });
  Button* apply = UiFactory::TextButton(p, "Apply", T("Settings.apply", "APPLY AND RESTART"), {0.5f, 0}, {600, 110},
                                        {0, 65}, UiPalette::orange);
  apply->onClick.AddListener([chooser] { chooser->SaveCahort(); });
  ps->ABTEstPanel = panel;
  panel->SetActive(false);
  return panel;
}

GameObject* BuildPanel(Scene& scene, GameObject* canvas, PanelSettings* ps) {
  // Full screen: dims the menu and keeps taps off it while the panel is up.
  RectTransform* root = UiFactory::Box(&canvas->transform, "PanelSettings", {0.5f, 0.5f}, {0, 0});
  root->Stretch();
  Image* dim = root->gameObject()->AddComponent<Image>();
  dim->color = Color(0.02f, 0.03f, 0.08f, 0.6f);
  ps->panelSettings = root->gameObject();

  Image* card = UiFactory::Panel(&root->gameObject()->transform, "Card", {0.5f, 0.5f}, {940, 1520}, {0, 20});
  Transform* c = &card->gameObject()->transform;
  UiFactory::Label(c, "Title", T("Settings.title", "SETTINGS"), 88, {0.5f, 1}, {700, 140}, {0, -110});
  IconButton(c, "Close", UiIcon::Close, {1, 1}, {kThumb, kThumb}, {-100, -100}, Color(0.3f, 0.32f, 0.45f, 1),
             [ps] { ps->CloseSettings(); });

  // The list scrolls when its rows outgrow the card.
  RectTransform* view = UiFactory::Box(c, "List", {0.5f, 1}, {kRowWidth + 60, 1260}, {0, -220 - 630});
  Image* viewHit = view->gameObject()->AddComponent<Image>();
  viewHit->color = Color(0, 0, 0, 0);
  view->gameObject()->AddComponent<RectMask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = UiFactory::Box(&view->gameObject()->transform, "Content", {0, 1}, {0, 1000});
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  scroll->content = content;
  view->gameObject()->AddComponent<ScrollSensitivity>()->scrollRect = scroll;
  Transform* list = &content->gameObject()->transform;

  float top = 20;
  // Vibration and sound: switches with their "on" indicators.
  GameObject* vibro = Row(list, "Vibration", top, 160, T("Settings.vibration", "VIBRATION"));
  ps->vibroImage = Switch(vibro, UiIcon::Vibration, [ps] { ps->EnableVibro(); });
  top += 180;
  GameObject* sound = Row(list, "Sound", top, 160, T("Settings.sound", "SOUND"));
  ps->soundImage = Switch(sound, UiIcon::Sound, [ps] { ps->EnableSound(); });
  top += 180;
  GameObject* ghost = Row(list, "Ghost", top, 160, T("Settings.ghost", "RECORD GHOST"));
  ps->ghostImage = Switch(ghost, UiIcon::Wing, [ps] { ps->EnableGhost(); });
  top += 180;

  // Privacy: the publisher's consent settings, shown where the rules apply.
  GameObject* privacy = Row(list, "Privacy", top, 160, "");
  Button* gdpr = UiFactory::TextButton(&privacy->transform, "ButtonGDPR", T("Settings.privacy", "PRIVACY SETTINGS"),
                                       {0.5f, 0.5f}, {kRowWidth, kThumb}, {0, 0}, UiPalette::blue);
  gdpr->onClick.AddListener([ps] { ps->GDPR(); });
  ps->gdprButton = gdpr->gameObject();
  gdpr->gameObject()->SetActive(false);
  top += 180;

  // The version line: holding it is the cohort test gesture of test builds.
  GameObject* version = Row(list, "Version", top, 120, "");
  // The number is the build's own, the one --version prints.
  Text* v = UiFactory::Label(&version->transform, "Text", T("Settings.version", "GLIDEFALL") + "  " + GLIDEFALL_VERSION,
                             40, {0.5f, 0.5f},
                             {kRowWidth, 120}, {0, 0}, Color(0.75f, 0.8f, 0.95f, 1));
  v->outline = false;
  v->raycastTarget = true;
  auto* spot = version->AddComponent<HoldSpot>();
  spot->onPress.AddListener([ps] { ps->OpenABTESTDeveloper(); });
  spot->onRelease.AddListener([ps] { ps->DisableTimeABDev(); });
  top += 140;

  CohortTestPanel(list, top, ps);
  top += 390;
  content->sizeDelta = {0, top};

  root->gameObject()->SetActive(false);
  return root->gameObject();
}

// The margins of tall screens for a stretched panel of the game-flow canvas.
void FitTallScreen(GameObject* panel, float top, float bottom) {
  if (!panel) return;
  auto* fit = panel->AddComponent<IphoneXFix>();
  fit->uiMargins = RectTransform::Of(panel);
  fit->marginTop = top;
  fit->marginBottom = bottom;
}

}  // namespace

void BuildSettings(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  if (!ctx.canvas || !ctx.menuPanel) return;
  GameObject* holder = scene.CreateObject("Settings");
  auto* ps = holder->AddComponent<PanelSettings>();
  ctx.panelSettings = ps;

  // The gear: top left of the menu, thumb-size.
  IconButton(&ctx.menuPanel->transform, "ButtonSettings", UiIcon::Gear, {0, 1}, {kThumb, kThumb}, {130, -130},
             Color(0.3f, 0.32f, 0.45f, 1), [ps] { ps->ShowSettings(); });
  BuildPanel(scene, ctx.canvas, ps);

  FitTallScreen(ctx.menuPanel, 90, 40);
  FitTallScreen(ctx.inPlayPanel, 90, 40);
}
