#pragma once
// A scene with a frame loop and no physics for the character components: a
// flight controller that gets no callbacks of its own (its flags are set by
// the test), and helpers to hold the finger and run frames at any rate.
#include <gtest/gtest.h>

#include <memory>

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"

struct FlightFlags {
  bool onControll, onFloor, onJump, onFly, onMovement;
};

class CharacterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    GameObject* flyer = scene->CreateObject("Flyer");
    fly = flyer->AddComponent<ControllerFly>();
    fly->SetEnabled(false);  // only its flags are read
  }
  void TearDown() override {
    loop.reset();
    scene.reset();
    Time::Reset();
    Input::Reset();
  }
  void SetFlags(const FlightFlags& f) {
    fly->onControll = f.onControll;
    fly->onFloor = f.onFloor;
    fly->onJump = f.onJump;
    fly->onFly = f.onFly;
    fly->onMovement = f.onMovement;
  }
  /// The finger down (or up) from the next frame on.
  void Hold(bool held) {
    if (held) Input::PointerDown(Vector2(100, 100));
    else Input::PointerUp(Vector2(100, 100));
  }
  void Frame(float dt = 1.0f / 60.0f, int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      loop->RunFrame(dt);
    }
  }
  GameObject* Make(const char* name, Transform* parent = nullptr) { return scene->CreateObject(name, parent); }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  ControllerFly* fly = nullptr;
};
