// The tools beside the developer menu on a small scene of their own: colour
// tools, the capture key, the resolution key, the developer settings and the
// on-screen button switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "devtools/ButtonColor.h"
#include "devtools/DevMenu.h"
#include "devtools/DevMenuGameSettings.h"
#include "devtools/EnableDevButton.h"
#include "devtools/MaterialsManager.h"
#include "devtools/TestResolution.h"
#include "devtools/TransparencyCaptureToFile.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"

namespace {

// Fixture that gives each test a quiet log, reset time and input, an in-memory preference store
// and a loaded scene. Tests add components to `scene` and drive them with Frame() or PressKey().
// NewScene() leaves the preferences alone, so one test can play several program runs against the
// same saved values.
class DevTools : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    PlayerPrefs::SetBackend(MakeMemoryStore());
    NewScene();
  }
  void TearDown() override {
    // The loop was built on a reference to the scene, so it is destroyed first.
    loop.reset();
    scene.reset();
    Input::Reset();
    // These hooks are static and the tests' lambdas capture locals by reference; left set, they
    // would point into a finished test's stack.
    TransparencyCaptureToFile::writer = nullptr;
    TestResolution::setResolution = nullptr;
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  /// A fresh scene (a new run of the program) with a holder of the given flag.
  void NewScene(bool dev = true) {
    // The old loop must go before the assignment below destroys the scene it refers to.
    loop.reset();
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    // `dev` is captured by value because the loop keeps this builder after NewScene() has
    // returned.
    loop->sceneBuilder = [dev](Scene& s) { s.CreateObject("Cohorts")->AddComponent<ABTests>()->onEnableDevMenu = dev; };
    loop->LoadScene();
  }
  void Frame() {
    Input::BeginFrame();
    loop->RunFrame(1.0 / 60.0);
  }
  // Press and release are both fed in before the frame runs, so a tap shorter than one frame still
  // has to be noticed.
  void PressKey(KeyCode k) {
    Input::KeyDown(k);
    Input::KeyUp(k);
    Frame();
  }
  // Start() is called by hand so a tool can be used before any frame. The materials are set before
  // it, as it may copy them; the menu is set after it, so the tool ends up with exactly the menu
  // passed here, null included.
  ButtonColor* MakeTool(MaterialPtr material, MaterialPtr pristine, DevMenu* menu) {
    auto* b = scene->CreateObject("Tool")->AddComponent<ButtonColor>();
    b->material = std::move(material);
    b->materialReset = std::move(pristine);
    b->nameMaterial = {"_Color", "_Emission"};
    b->Start();
    b->devMenu = menu;
    return b;
  }
  std::unique_ptr<Scene> scene;
  std::unique_ptr<FrameLoop> loop;
  std::filesystem::path folder;
};

// Each call makes a separate material, so an edited one and its pristine twin never share colours.
MaterialPtr Coloured(Color c) {
  auto m = std::make_shared<Material>(ShaderKind::LitOpaque, "Edited");
  m->SetColor("_Color", c);
  m->SetColor("_Emission", Color(0, 0, 0, 1));
  return m;
}

TEST_F(DevTools, ColourToolEditsFromThePickerAndASecondTapRestores) {
  struct Case {
    const char* what;
    bool pristine;  // the tool has pristine values; else the copy taken at start is the way back
  };
  const Color start(0.2f, 0.4f, 0.6f, 1), pristine(1, 1, 1, 1), picked(0.9f, 0.1f, 0.1f, 1);
  for (const Case& c : {Case{"pristine values", true}, Case{"the copy taken at start", false}}) {
    SCOPED_TRACE(c.what);
    auto* menu = scene->CreateObject("Menu")->AddComponent<DevMenu>();
    scene->CreateObject("Manager")->AddComponent<MaterialsManager>();
    MaterialPtr mat = Coloured(start);
    ButtonColor* tool = MakeTool(mat, c.pristine ? Coloured(pristine) : nullptr, menu);
    tool->SetColor(0);
    EXPECT_TRUE(tool->onEnable);
    EXPECT_TRUE(menu->colorPickerShown);
    EXPECT_EQ(menu->colorPicker, start) << "the picker starts at the property's colour";
    EXPECT_EQ(SavedKeys::AreMaterialsChanged.Read(), 1);
    menu->colorPicker = picked;
    // The picked colour reaches the material and the swatch during a frame, not when the picker is
    // assigned.
    Frame();
    EXPECT_EQ(mat->GetColor("_Color"), picked);
    EXPECT_EQ(tool->images[0], picked) << "the swatch follows";
    tool->SetColor(0);  // the same swatch again: the edits are undone, editing goes on
    // Editing is still on, so the restored colour has to survive a frame: (1, 1, 1) with pristine
    // values, (0.2, 0.4, 0.6) with the copy.
    Frame();
    EXPECT_EQ(mat->GetColor("_Color"), c.pristine ? pristine : start);
    EXPECT_TRUE(tool->onEnable);
    // Two property names make 0 and 1 the valid ids; 2 is the first one past the end.
    for (int bad : {-1, 2, 99}) tool->SetColor(bad);  // ids outside the swatches are ignored
    EXPECT_EQ(tool->currentID, 0);
    tool->Drop();
    EXPECT_EQ(SavedKeys::AreMaterialsChanged.Read(), 0);
    // The next case needs its own menu, manager and tool, without this case's objects beside them.
    NewScene();
  }
}

TEST_F(DevTools, ASecondColourToolStopsTheFirstAndResetAllDropsBoth) {
  auto* menu = scene->CreateObject("Menu")->AddComponent<DevMenu>();
  auto* manager = scene->CreateObject("Manager")->AddComponent<MaterialsManager>();
  // The tools are never handed the manager, so the test stops here if the static Instance does not
  // lead to it.
  ASSERT_EQ(MaterialsManager::Instance, manager);
  MaterialPtr a = Coloured(Color(1, 0, 0, 1)), b = Coloured(Color(0, 1, 0, 1));
  ButtonColor* first = MakeTool(a, Coloured(Color(0.5f, 0.5f, 0.5f, 1)), menu);
  ButtonColor* second = MakeTool(b, Coloured(Color(0.25f, 0.25f, 0.25f, 1)), menu);
  first->SetColor(0);
  second->SetColor(1);
  EXPECT_FALSE(first->onEnable);
  EXPECT_TRUE(second->onEnable);
  EXPECT_EQ(manager->lastButton, second);
  EXPECT_EQ(SavedKeys::DoMaterialsChanged.Read(), 1);
  // `second` edited swatch 1, `_Emission`, yet b's `_Color` also goes from green to the 0.25 grey:
  // a drop restores more than the swatch being edited. The first tool, already stopped, is
  // restored as well.
  manager->DropAll();
  EXPECT_EQ(a->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(b->GetColor("_Color"), Color(0.25f, 0.25f, 0.25f, 1));
}

TEST_F(DevTools, AColourToolWithoutAManagerOrMenuStillDoesNoHarm) {
  MaterialPtr mat = Coloured(Color(1, 0, 0, 1));
  ButtonColor* tool = MakeTool(mat, nullptr, nullptr);
  // Swatch 1 is `_Emission`, so with no menu to pick from, `_Color` must stay red.
  tool->SetColor(1);
  Frame();
  EXPECT_TRUE(tool->onEnable);
  EXPECT_EQ(mat->GetColor("_Color"), Color(1, 0, 0, 1));
}

TEST_F(DevTools, CaptureKeyWritesNumberedFilesThatKeepCountingAcrossRuns) {
  // The process id keeps test processes running at the same time out of each other's folder.
  folder = std::filesystem::temp_directory_path() / ("glidefall-captures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  TransparencyCaptureToFile::folder = folder;
  bool fail = false;
  // Replaces the real capture. `fail` is captured by reference, so the test can switch later runs
  // to failure without a new writer.
  TransparencyCaptureToFile::writer = [&](const std::string& path, std::string& error) {
    if (fail) {
      error = "no window";
      return false;
    }
    std::ofstream(path) << "png";
    return true;
  };
  // Plays one program run: the component is new each time, so only the preferences can carry the
  // count over. The first frame lets it start before a key arrives.
  auto run = [&](const std::vector<KeyCode>& keys) {
    NewScene();
    scene->CreateObject("Capture")->AddComponent<TransparencyCaptureToFile>();
    Frame();
    for (KeyCode k : keys) PressKey(k);
    Frame();
  };
  run({KeyCode::C});
  EXPECT_TRUE(std::filesystem::exists(folder / "capture_0.png"));
  EXPECT_EQ(SavedKeys::CountScreen.Read(), 1);
  run({KeyCode::C});  // the next run goes on from the saved number
  EXPECT_TRUE(std::filesystem::exists(folder / "capture_1.png"));
  EXPECT_EQ(SavedKeys::CountScreen.Read(), 2);
  fail = true;
  run({KeyCode::C});
  EXPECT_EQ(SavedKeys::CountScreen.Read(), 2) << "a failed capture does not use up its number";
  EXPECT_FALSE(std::filesystem::exists(folder / "capture_2.png"));
  fail = false;
  // The saved count is 2 and that name is now taken, so the capture moves on to 3 and leaves 4 as
  // the next number.
  std::ofstream(folder / "capture_2.png") << "somebody else's";
  run({KeyCode::C});
  EXPECT_TRUE(std::filesystem::exists(folder / "capture_3.png")) << "an existing file is never overwritten";
  EXPECT_EQ(SavedKeys::CountScreen.Read(), 4);
  std::ifstream kept(folder / "capture_2.png");
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "somebody else's");
}

TEST_F(DevTools, ResolutionKeyCyclesTheListWhenTheScreenChangesSize) {
  std::vector<std::pair<int, int>> asked;
  TestResolution::setResolution = [&](int w, int h) { asked.emplace_back(w, h); };
  auto* res = scene->CreateObject("Resolution")->AddComponent<TestResolution>();
  // The fractions check the conversion to whole pixels: 100.7 by 200.2 must be asked for as 100 by
  // 200.
  res->resolutions = {{100.7f, 200.2f}, {300, 400}, {500, 600}};
  // The fourth press wraps from the last entry back to the first.
  const std::vector<int> order = {0, 1, 2, 0};
  for (int expected : order) {
    SCOPED_TRACE(expected);
    PressKey(KeyCode::M);
    Frame();
    Frame();
    Screen::width += 10;  // the screen changes size: the request goes through
    Frame();
    ASSERT_FALSE(asked.empty());
    const Vector2 want = res->resolutions[static_cast<size_t>(expected)];
    EXPECT_EQ(asked.back(), std::make_pair(static_cast<int>(want.x), static_cast<int>(want.y)));
  }
  // Four presses give four requests, so none is sent again on the later frames.
  EXPECT_EQ(asked.size(), order.size());
  // A request that never sees the screen change ends after 5 s without effect.
  asked.clear();
  PressKey(KeyCode::M);
  // 360 frames at 1/60 s make 6 s, past the 5 s limit, before the width finally changes.
  for (int i = 0; i < 6 * 60; ++i) Frame();
  Screen::width += 10;
  Frame();
  EXPECT_TRUE(asked.empty());
  // Screen::width is static and has grown by 50 in this test, so it is set back for the tests that
  // follow.
  Screen::width = 540;
  // An empty list makes the key do nothing.
  res->resolutions.clear();
  PressKey(KeyCode::M);
  Frame();
  // Five presses take the index from 0 through 1, 2, 0 and 1 to 2. The expired request still used
  // up its turn; the press on the empty list does not.
  EXPECT_EQ(res->i, 2);
}

TEST_F(DevTools, DeveloperKeysDoNothingOutsideATestBuild) {
  // Replaces the scene from SetUp(), whose holder has the developer flag on.
  NewScene(false);
  int resized = 0;
  TestResolution::setResolution = [&](int, int) { ++resized; };
  bool wrote = false;
  // The assignment both records the call and reports success.
  TransparencyCaptureToFile::writer = [&](const std::string&, std::string&) { return wrote = true; };
  auto* res = scene->CreateObject("Resolution")->AddComponent<TestResolution>();
  res->resolutions = {{1, 1}};
  scene->CreateObject("Capture")->AddComponent<TransparencyCaptureToFile>();
  Frame();
  PressKey(KeyCode::M);
  PressKey(KeyCode::C);
  // A pending resolution request would go through on this size change, so a zero count shows that
  // none was made.
  Screen::width += 10;
  for (int i = 0; i < 5; ++i) Frame();
  Screen::width -= 10;
  EXPECT_EQ(resized, 0);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(res->i, 0);
  EXPECT_EQ(SavedKeys::CountScreen.Read(), 0);
}

TEST_F(DevTools, GameSettingsCountLevelsWithoutLimitsAndTruncateTypes) {
  auto* g = scene->CreateObject("Settings")->AddComponent<DevMenuGameSettings>();
  EXPECT_EQ(g->levelIDText, "LEVEL 1");
  EXPECT_EQ(g->archerIDText, "VISUAL TYPE: 0");
  // Starting from 1, two steps down pass zero and reach -1 without being stopped.
  const std::vector<std::string> down = {"LEVEL 0", "LEVEL -1"};
  for (const std::string& want : down) {
    g->SubtractLevel();
    EXPECT_EQ(g->levelIDText, want);
  }
  g->AddLevel();
  // One step up from -1 saves 0, the same number the label shows, so label and key differ by no
  // offset.
  EXPECT_EQ(SavedKeys::Level.Read(), 0);
  // 2.7 tells truncation from rounding: the type must be 2, not 3.
  g->infantrySlider = 2.7f;
  g->ChangeInfantryType();
  EXPECT_EQ(g->infantryIDText, "INFANTRY TYPE: 2");
  EXPECT_EQ(SavedKeys::InfantryType.Read(), 2);
  g->archerSlider = 3.9f;
  g->ChangeVisualType();
  EXPECT_EQ(g->archerIDText, "VISUAL TYPE: 3");
  EXPECT_FALSE(PlayerPrefs::HasKey("ArcherType")) << "the visual type is not saved";
  SavedKeys::EnvironmentInt.Write(4);
  // The label goes back to the saved environment number, 4, not to the 3 last taken from the
  // slider.
  g->ResetVisual();
  EXPECT_EQ(g->archerIDText, "VISUAL TYPE: 4");
}

TEST_F(DevTools, OnScreenButtonSwitchFollowsItsSavedValue) {
  struct Case {
    bool has;
    int saved;
    bool shown;
  };
  // Only a saved 1 hides the button; a missing key, 0 or another number such as 7 shows it.
  const Case cases[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}, {true, 7, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Earlier cases wrote the key, so a new store is needed for it to be truly absent.
    PlayerPrefs::SetBackend(MakeMemoryStore());
    if (c.has) SavedKeys::EnableDevButton.Write(c.saved);
    auto* b = scene->CreateObject("Button")->AddComponent<EnableDevButton>();
    EXPECT_EQ(b->visualDevButton, c.shown);
    // The saved value is inverted: switching off stores 1 and switching on stores 0.
    b->EnableDevMenu(false);
    EXPECT_EQ(SavedKeys::EnableDevButton.Read(), 1);
    EXPECT_FALSE(b->visualDevButton);
    b->EnableDevMenu(true);
    EXPECT_EQ(SavedKeys::EnableDevButton.Read(), 0);
    EXPECT_TRUE(b->visualDevButton);
  }
}

}  // namespace
