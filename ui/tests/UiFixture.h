#pragma once
// A headless scene with one full-screen canvas and an event system, and
// scripted pointer gestures in canvas units.
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    events = scene->CreateObject("EventSystem")->AddComponent<EventSystem>();
    canvas = scene->CreateObject("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    loop.reset();
    scene.reset();
    Input::Reset();
  }

  /// A fixed-size box anchored at `anchor` of `parent` (the canvas when null).
  RectTransform* Box(const char* name, Vector2 anchor, Vector2 size, Vector2 pos = {0, 0}, Transform* parent = nullptr) {
    GameObject* o = scene->CreateObject(name, parent ? parent : &canvas->gameObject()->transform);
    RectTransform* rt = o->AddComponent<RectTransform>();
    rt->Place(anchor, size, pos);
    return rt;
  }
  /// A button with an image that counts its clicks into `clicks`.
  Button* MakeButton(const char* name, Vector2 anchor, Vector2 size, Vector2 pos, int* clicks,
                     Transform* parent = nullptr) {
    RectTransform* rt = Box(name, anchor, size, pos, parent);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  Vector2 Px(Vector2 canvasUnits) const { return canvasUnits * canvas->scaleFactor(); }
  void Frame() {
    Input::BeginFrame();
    loop->RunFrame(1.0 / 60.0);
  }
  void Down(Vector2 at) {
    Input::PointerDown(Px(at));
    Frame();
  }
  void Move(Vector2 to) {
    Input::PointerMove(Px(to));
    Frame();
  }
  void Up(Vector2 at) {
    Input::PointerUp(Px(at));
    Frame();
  }
  void Tap(Vector2 at) {
    Down(at);
    Up(at);
  }
  /// Press at `from`, move to `to` in `steps` frames, release there.
  void Swipe(Vector2 from, Vector2 to, int steps) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};
