#include "content/TestSceneUi.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

void BuildTestSceneUi(Scene& scene) {
  Scene::CreationScope scope(scene);
  UiFactory::MakeEventSystem(scene);
  Canvas* canvas = UiFactory::MakeCanvas(scene, "Test UI");
  Transform* root = &canvas->gameObject()->transform;

  // Wallet at the top right: gem icon and figure.
  RectTransform* wallet = UiFactory::Panel(root, "Wallet", {1, 1}, {330, 110}, {-200, -95}, {0, 0, 0, 0.35f}, 55)
                              ->rectTransform();
  Image* gem = UiFactory::Box(&wallet->gameObject()->transform, "Gem", {0, 0.5f}, {84, 84}, {62, 0})
                   ->gameObject()->AddComponent<Image>();
  gem->icon = UiIcon::Gem;
  gem->color = UiPalette::gem;
  Text* money = UiFactory::Label(&wallet->gameObject()->transform, "Money", "1250", 64, {0.5f, 0.5f}, {200, 100},
                                 {40, 0});
  money->alignment = TextAnchor::MiddleRight;

  // The panel in the lower half, leaving the block, its label and the trail in view.
  Image* panel = UiFactory::Panel(root, "Panel", {0.5f, 0}, {880, 940}, {0, 500});
  panel->edgeDepth = 18;
  panel->edgeColor = {0.07f, 0.09f, 0.2f, 0.96f};
  Transform* p = &panel->gameObject()->transform;

  UiFactory::Label(p, "Title", "GLIDEFALL", 110, {0.5f, 1}, {800, 150}, {0, -130}, {1, 0.86f, 0.25f, 1});
  Text* info = UiFactory::Label(p, "Info", "Hold to glide, slide to steer.\nLand in a hole to multiply your money.",
                                46, {0.5f, 1}, {760, 150}, {0, -285}, {0.9f, 0.93f, 1, 1});
  info->wrap = true;
  info->outline = false;

  // A gauge half full, with its share written over it.
  RectTransform* gauge = UiFactory::Box(p, "Gauge", {0.5f, 1}, {720, 70}, {0, -430});
  Image* gaugeBack = gauge->gameObject()->AddComponent<Image>();
  gaugeBack->color = UiPalette::track;
  gaugeBack->cornerRadius = 35;
  Image* gaugeFill = UiFactory::Panel(&gauge->gameObject()->transform, "Fill", {0.5f, 0.5f}, {720, 70}, {0, 0},
                                      UiPalette::orange, 35);
  gaugeFill->fillAmount = 0.5f;
  UiFactory::Label(&gauge->gameObject()->transform, "Percent", "50%", 48, {0.5f, 0.5f}, {720, 70}, {0, 0});

  // A slider with its value beside it.
  Slider* slider = UiFactory::MakeSlider(p, "Slider", {0.5f, 1}, {560, 44}, {-60, -570});
  Text* sliderValue = UiFactory::Label(p, "SliderValue", "0.65", 52, {0.5f, 1}, {150, 80}, {310, -570});
  slider->onValueChanged.AddListener([sliderValue](float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    sliderValue->text = buf;
  });
  slider->SetValueWithoutNotify(0.65f);

  // The button counts its presses on its own label.
  Button* button = UiFactory::TextButton(p, "Claim", "CLAIM", {0.5f, 0}, {500, 170}, {-90, 200});
  Text* label = button->gameObject()->transform.GetChild(0)->gameObject()->GetComponent<Text>();
  auto presses = std::make_shared<int>(0);
  button->onClick.AddListener([label, presses] { label->text = "CLAIMED " + std::to_string(++*presses); });

  // The double-reward button beside it with a video badge, dimmed: no video to show.
  Button* video = UiFactory::TextButton(p, "Double", "X2", {1, 0}, {170, 170}, {-150, 200}, UiPalette::blue);
  video->interactable = false;
  Image* badge = UiFactory::Box(&video->gameObject()->transform, "Video", {1, 1}, {70, 70}, {-8, -8})
                     ->gameObject()->AddComponent<Image>();
  badge->icon = UiIcon::Video;
}
