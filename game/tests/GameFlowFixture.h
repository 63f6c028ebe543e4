#pragma once
// The real game scene on a memory store with the local service stand-ins,
// stepped frame by frame in 1/60 s of real time. Taps go through the event
// system at the centre of a button, as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "physics/PhysicsWorld.h"
#include "platform/LocalPublisherServices.h"
#include "platform/LocalSocialNetwork.h"
#include "platform/Localization.h"
#include "platform/RecordingHaptics.h"
#include "platform/Services.h"
#include "engine/Assets.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

class GameFlowFixture : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    MainThreadQueue::Clear();
    Screen::width = 1080;
    Screen::height = 1920;
    PlayerPrefs::SetBackend(MakeMemoryStore());
    physics = std::make_unique<PhysicsWorld>();
    (void)Localization::Load(Assets::Path("data/strings.json"));
    auto a = std::make_unique<LocalPublisherServices>(publisherSettings);
    ads = a.get();
    Services::SetPublisher(std::move(a));
    auto h = std::make_unique<RecordingHaptics>();
    haptics = h.get();
    Services::SetHaptics(std::move(h));
    auto s = std::make_unique<LocalSocialNetwork>();
    social = s.get();
    Services::SetSocial(std::move(s));
  }

  void TearDown() override {
    loop.reset();
    scene.reset();
    physics.reset();
    MainThreadQueue::Clear();
    Services::Reset();
    Input::Reset();
  }

  /// Builds the game scene (with `extra` run after the builder, before the
  /// scene wakes) and runs its first frame.
  void Load(std::function<void(Scene&)> extra = nullptr) {
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    loop->physics = physics.get();
    loop->sceneBuilder = [extra](Scene& s) {
      BuildGameScene(s);
      if (extra) extra(s);
    };
    loop->onBeforeBuild.push_back([this] { ++reloads; });
    loop->LoadScene();
    Frame();
  }

  void Frame(double realSeconds = 1.0 / 60.0) {
    Input::BeginFrame();
    loop->RunFrame(realSeconds);
  }
  void Seconds(double realSeconds) {
    const int n = static_cast<int>(realSeconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Frames until `done` holds (at most `maxSeconds` of real time); true if it did.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  /// Presses and releases the pointer at the centre of `obj`'s rectangle.
  void Tap(GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    Canvas::ForceUpdateCanvases(scene.get());
    RectTransform* rt = RectTransform::Of(obj);
    ASSERT_NE(rt, nullptr);
    ASSERT_NE(rt->canvas(), nullptr) << obj->name << " is not laid out (hidden?)";
    const Vector2 px = rt->worldRect().center() * rt->canvas()->scaleFactor();
    Input::PointerDown(px);
    Frame();
    Input::PointerUp(px);
    Frame();
  }

  /// The tap-to-start tap, after the guard time of a fresh scene load and,
  /// on the first level, once the power-bar demonstration has let the menu in.
  void StartRun() {
    if (Time::timeSinceLevelLoad <= 0.6) Seconds(0.7 - Time::timeSinceLevelLoad);
    ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 10)) << "the menu never came";
    Tap(wg().TTSButtonStandart);
    ASSERT_EQ(wg().state, GameState::Game);
  }

  WorldGeneration& wg() { return *WorldGeneration::instance; }
  /// `root` or the first object under it named `name` (hidden ones too), or null.
  static GameObject* FindBelow(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name == name) return root;
    for (Transform* ch : root->transform.children())
      if (GameObject* g = FindBelow(ch->gameObject(), name)) return g;
    return nullptr;
  }
  static std::string TextOf(const Text* t) { return t ? t->text : std::string("<no text>"); }
  static bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
  static bool Shown(const Text* t) { return t && t->gameObject()->activeInHierarchy(); }
  /// Finishes any ad on screen the way a viewer who watches it through would.
  void WatchAdToTheEnd() {
    RunUntil([&] { return ads->overlay().kind == AdKind::None; }, 20);
    Frame();
  }

  LocalPublisherSettings publisherSettings;  // set before SetUp runs (in a derived constructor)
  LocalPublisherServices* ads = nullptr;
  RecordingHaptics* haptics = nullptr;
  LocalSocialNetwork* social = nullptr;
  std::unique_ptr<PhysicsWorld> physics;  // outlives every collider of the scene
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  int reloads = 0;
};
