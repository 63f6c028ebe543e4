// The developer menu over the real game scene: the hidden hold spot, the
// camera, fog, cart and cohort controls, pause, the resets, and that outside a
// test build none of it does anything.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>


#include "devtools/ButtonColor.h"
#include "devtools/DevMenu.h"
#include "devtools/DevMenuWindow.h"
#include "platform/ImGuiSupport.h"
#include "engine/FrameLoop.h"
#include "flight/Follow.h"
#include "game/SavedKeys.h"
#include "game/tests/GameFlowFixture.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "settings/DeveloperHold.h"
#include "ui/Canvas.h"
#include "upgrades/UpgradeManager.h"

namespace {

// Runs each test with the developer flag on. The flag, the menu's statics and the render settings
// outlive a scene, so they are put back after each test.
class DevMenuTest : public GameFlowFixture {
 public:
  void SetUp() override {
    GameFlowFixture::SetUp();
    ABTests::developerBuild = true;
    DevMenu::started = false;
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
    ABTests::developerBuild = false;
    DevMenu::started = false;
    DevMenu::m_isFPSCounterActive = false;
    RenderSettings::Reset();
  }
  // Needs a Load() with the developer flag on; without the flag devMenu stays null.
  DevMenu& menu() { return *DevMenu::devMenu; }
  // Gives the hidden spot's centre in screen pixels, as PointerDown() takes it. The layout is
  // forced first so that the rectangle is current, and the canvas scale turns its units into
  // pixels.
  Vector2 SpotCentre() {
    GameObject* spot = FindBelow(menu().gui, "Developer Spot");
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_NE(spot, nullptr);
    Canvas::ForceUpdateCanvases(scene.get());
    RectTransform* rt = RectTransform::Of(spot);
    return rt->worldRect().center() * rt->canvas()->scaleFactor();
  }
  /// Holds the hidden spot for `seconds` of real time in frames of `dt`.
  void HoldSpot(double seconds, double dt) {
    const Vector2 p = SpotCentre();
    Input::PointerDown(p);
    // Adding 0.5 rounds to the nearest frame count, so that a quotient just under a whole number
    // does not lose a frame: 0.5 s at 1/60 gives 30 frames.
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) Frame(dt);
    Input::PointerUp(p);
    // The release needs a frame of its own to reach the game.
    Frame(dt);
  }
  // Loads the scene again over the same saved keys, so what still holds afterwards came from
  // storage or from statics.
  void Reload() {
    SceneManager::LoadScene();
    Frame();
    Frame();
  }
};

TEST_F(DevMenuTest, HoldingTheHiddenSpotOpensTheMenuAndItReopensAfterAReload) {
  struct Case {
    const char* what;
    double seconds, dt;
    float timeScale;
    bool opens;
  };
  const Case cases[] = {
      {"released before the hold time", kDeveloperHoldSeconds - 0.5, 1.0 / 60, 1.0f, false},
      {"held past it at 60 fps", kDeveloperHoldSeconds + 0.5, 1.0 / 60, 1.0f, true},
      {"held past it at 30 fps", kDeveloperHoldSeconds + 0.5, 1.0 / 30, 1.0f, true},
      {"held past it at 120 fps", kDeveloperHoldSeconds + 0.5, 1.0 / 120, 1.0f, true},
      {"held in a game paused at time scale 0 (real time counts)", kDeveloperHoldSeconds + 0.5, 1.0 / 60, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an empty store. Otherwise the started flag saved by an earlier case would
    // open the menu at load and fail the check before the hold.
    PlayerPrefs::SetBackend(MakeMemoryStore());
    Load();
    Seconds(1);
    ASSERT_FALSE(menu().canvas);
    Time::timeScale = c.timeScale;
    HoldSpot(c.seconds, c.dt);
    EXPECT_EQ(menu().canvas, c.opens);
    EXPECT_EQ(SavedKeys::IsDevMenuStarted.Read(), c.opens ? 1 : 0);
    Time::timeScale = 1;
    Reload();
    EXPECT_EQ(menu().canvas, c.opens) << "once opened by the hold it opens by itself at every load";
  }
}

TEST_F(DevMenuTest, CameraSlidersMoveTheOffsetObjectAndTheFieldOfView) {
  Load();
  DevMenu& m = menu();
  ASSERT_NE(m.cameraOffcetTrasform, nullptr);
  ASSERT_NE(m.followCamera, nullptr);
  // The scene's own values are the baseline: the sliders are offsets added to them, so the test
  // compares differences.
  const Vector3 start = m.cameraOffcetTrasform->localPosition;
  const float fov = m.followCamera->fovCameraOffcet;
  m.OpenPanel(DevMenu::kCameraPanel);
  m.slidersPos[0] = 2.0f;
  m.slidersRot[1] = 30.0f;
  m.sliderFOV = -5.0f;
  Frame();
  EXPECT_NEAR(m.cameraOffcetTrasform->localPosition.x - start.x, 2.0f, 1e-5f);
  EXPECT_EQ(m.slidersPosLabel[0], "2.0");
  EXPECT_EQ(m.slidersRotLabel[1], "30.0");
  EXPECT_FLOAT_EQ(m.followCamera->fovCameraOffcet, fov - 5.0f);
  // With no panel shown, the 7 written to the slider next must not be applied, and the offset
  // stays at 2.
  m.OpenPanel(-1);
  m.slidersPos[0] = 7.0f;
  Frame();
  EXPECT_NEAR(m.cameraOffcetTrasform->localPosition.x - start.x, 2.0f, 1e-5f) << "only the camera panel moves it";
}

TEST_F(DevMenuTest, FogEndFromTheMenuWinsOverTheSkysHeightFog) {
  Load();
  DevMenu& m = menu();
  m.fogEnd = 0.25f;
  m.SetFogEnd();
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 250.0f);
  EXPECT_EQ(m.fogEndInfo, "250");
  EXPECT_FLOAT_EQ(SavedKeys::FogEnd.Read(), 0.25f);
  StartRun();
  Seconds(2);  // the character climbs; the sky's fog would follow its height
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 250.0f);
  // Start and end use different scales: 0.25 on the end slider is a distance of 250 (times 1000),
  // while 0.1 on the start slider is 50 (times 500).
  m.fogStart = 0.1f;
  m.SetFogStart();
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 50.0f);
  EXPECT_EQ(m.fogStartInfo, "50");
}

TEST_F(DevMenuTest, FogColourTextIsTakenOnlyWhenItIsAnHtmlColour) {
  Load();
  DevMenu& m = menu();
  struct Case {
    const char* text;
    bool taken;
    Color colour;
  };
  // Covers the short form, where each digit is doubled (#0f0 is 0, 255, 0), the eight-digit form
  // with alpha, and a colour name. The refused ones have five digits, no hash sign, letters beyond
  // F, or no text. Alpha is listed but not compared below.
  const Case cases[] = {{"#FF0000", true, {1, 0, 0, 1}},   {"#0f0", true, {0, 1, 0, 1}},
                        {"#0000FF80", true, {0, 0, 1, 128 / 255.0f}}, {"blue", true, {0, 0, 1, 1}},
                        {"#12345", false, {}},             {"FF0000", false, {}},
                        {"#GG0000", false, {}},            {"", false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A grey and a saved text that no case uses, so a refused colour shows as both being
    // unchanged.
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1);
    SavedKeys::FogColor.Write("before");
    m.fogColorHex = c.text;
    m.SetFogColor();
    if (c.taken) {
      EXPECT_NEAR(RenderSettings::fogColor.r, c.colour.r, 1e-6f);
      EXPECT_NEAR(RenderSettings::fogColor.g, c.colour.g, 1e-6f);
      EXPECT_NEAR(RenderSettings::fogColor.b, c.colour.b, 1e-6f);
      // The text is saved as typed, not in a normalised form: "#0f0" stays "#0f0".
      EXPECT_EQ(SavedKeys::FogColor.Read(), c.text);
      if (m.skybox) {
        EXPECT_EQ(m.skybox->GetColor("_BgColor3"), RenderSettings::fogColor);
      }
    } else {
      EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
      EXPECT_EQ(SavedKeys::FogColor.Read(), "before");
    }
  }
  // The fog picker closes the menu; its way back opens it again.
  m.canvas = true;
  m.OpenFogColorPicker();
  EXPECT_FALSE(m.canvas);
  m.ClosePicker();
  EXPECT_FALSE(m.fogColorPicker);
  EXPECT_TRUE(m.canvas);
}

// The sky's colours, from the sky fields, the fog colour or the sky's colour
// tool, are there again after a reload, as the fog colour is; resetting the
// materials gives the scene's own sky back.
TEST_F(DevMenuTest, SkyColoursAreKeptOverAReloadAsTheFogColourIs) {
  Load();
  ASSERT_NE(menu().skybox, nullptr);
  // Asks menu() at every call, because a reference kept from before a reload would not follow the
  // new scene's menu.
  auto sky = [&](const char* p) { return menu().skybox->GetColor(p); };
  const Color ownTop = sky("_BgColor1"), ownMiddle = sky("_BgColor2"), ownHorizon = sky("_BgColor3");
  // The fog value is #336699 by hand: 51, 102 and 153 of 255, or 0.2, 0.4 and 0.6.
  const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), fog(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1);

  // Index 0 is _BgColor1 and index 2 is _BgColor3, so _BgColor2 has to keep the scene's own colour
  // over the reload.
  menu().SetSkyColor(0, red);
  menu().SetSkyColor(2, blue);
  menu().SetSkyColor(3, red);  // no such colour: ignored
  Reload();
  EXPECT_EQ(sky("_BgColor1"), red);
  EXPECT_EQ(sky("_BgColor2"), ownMiddle);
  EXPECT_EQ(sky("_BgColor3"), blue);

  // Set after the single sky colours, the fog colour replaces them: red and blue are gone and all
  // three carry it.
  menu().fogColorHex = "#336699";
  menu().SetFogColor();
  Reload();
  for (const char* p : {"_BgColor1", "_BgColor2", "_BgColor3"}) EXPECT_EQ(sky(p), fog) << p;
  EXPECT_EQ(RenderSettings::fogColor, fog);

  ASSERT_FALSE(menu().colorTools.empty());
  ButtonColor* tool = menu().colorTools.front();
  ASSERT_EQ(tool->material, menu().skybox);
  // Selects the tool's second colour, _BgColor2. The picker's value is taken over during the next
  // frame, so Frame() must run before the reload.
  tool->SetColor(1);
  menu().colorPicker = red;
  Frame();
  Reload();
  EXPECT_EQ(sky("_BgColor2"), red);
  EXPECT_EQ(sky("_BgColor1"), fog);

  menu().ResetAllMats();
  Frame();
  Frame();
  EXPECT_EQ(sky("_BgColor1"), ownTop);
  EXPECT_EQ(sky("_BgColor2"), ownMiddle);
  EXPECT_EQ(sky("_BgColor3"), ownHorizon);
  EXPECT_EQ(SavedKeys::SkyColor1.Read(), "");
}

TEST_F(DevMenuTest, CartLevelCountersMoveTheCartsAndNeverGoBelowZero) {
  Load();
  DevMenu& m = menu();
  UpgradeManager* um = UpgradeManager::upgradeManager;
  ASSERT_NE(um, nullptr);
  struct Step {
    bool jump;
    int add, expected;
  };
  // Each counter runs on from its last value: jump goes 5, 10, then 10 - 20 is held at 0; money
  // goes 3, 2, then 2 - 9 is held at 0.
  const Step steps[] = {{true, 5, 5}, {true, 5, 10}, {true, -20, 0}, {false, 3, 3}, {false, -1, 2}, {false, -9, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.add));
    if (s.jump) m.AddJumpLevel(s.add);
    else m.AddMoneyLevel(s.add);
    // The jump counter drives cart 0 and the money counter cart 2.
    const int id = s.jump ? 0 : 2;
    const UpgradeManager::Cart& cart = um->carts[static_cast<size_t>(id)];
    EXPECT_EQ(cart.levelIndex, s.expected);
    ASSERT_NE(cart.levelIndexText, nullptr);
    // The label counts from 1, so level index 5 reads "6 ". Searching at position 0 only makes
    // this a prefix test, and the trailing space keeps "6" from matching "60".
    EXPECT_EQ(cart.levelIndexText->text.rfind(std::to_string(s.expected + 1) + " ", 0), 0u) << cart.levelIndexText->text;
    EXPECT_EQ(s.jump ? SavedKeys::DevJumpLevel.Read() : SavedKeys::DevMoneyLevel.Read(), s.expected);
    EXPECT_EQ(s.jump ? m.jumpLevel : m.cashLevel,
              std::string(s.jump ? "JUMP LEVEL: " : "MONEY LEVEL: ") + std::to_string(s.expected));
  }
}

TEST_F(DevMenuTest, CohortDropDownListsTheNineCohortsAndLoadsTheChosenOne) {
  Load();
  DevMenu& m = menu();
  const std::vector<std::string> names = {"BASE",       "BatutForward",      "AllSpeed",
                                          "NewBiomesNewHoles", "DuneBouncing", "JumpWithDirection",
                                          "Simplified_Start",  "Revive",       "CollectValue"};
  EXPECT_EQ(m.dropdownLOL, names);
  const int before = reloads;
  // Counted from 0, entry 5 is "JumpWithDirection". The choice must be saved and cause exactly one
  // reload.
  m.dropdownValue = 5;
  m.LoadABTest();
  Frame();
  EXPECT_EQ(SavedKeys::IdCahortTest.Read(), 5);
  EXPECT_EQ(SavedKeys::DevMenu.Read(), 1);
  EXPECT_EQ(reloads, before + 1);
}

TEST_F(DevMenuTest, UnpauseGivesBackTheTimeScaleBeforeThePause) {
  Load();
  DevMenu& m = menu();
  // Scales other than 1 are included because an unpause that simply set 1 would pass with the
  // first value alone.
  for (float before : {1.0f, 1.2f, 0.3f}) {
    SCOPED_TRACE(before);
    Time::timeScale = before;
    m.togglePause = true;
    m.PauseGame();
    EXPECT_EQ(Time::timeScale, 0.0f);
    // If this call stored the current scale again, it would store 0 and the game would stay frozen
    // after the unpause.
    m.PauseGame();  // a second call while paused keeps the scale to give back
    m.togglePause = false;
    m.PauseGame();
    EXPECT_EQ(Time::timeScale, before);
  }
}

TEST_F(DevMenuTest, ResetParametersEmptiesTheLiveWalletSoTheNextCreditCannotBringTheOldTotalBack) {
  Load();
  wg().UpdateDiamant(500);
  ASSERT_EQ(SavedKeys::DiamantCount.Read(), 500);
  menu().ResetParameters();
  EXPECT_EQ(wg().countDiamant, 0);
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 0);
  EXPECT_EQ(menu().moneyCount, "MONEY \n0");
  // A credit adds to the live count and saves the sum. Had only the saved key been cleared, this
  // would store 510 instead of 10.
  wg().UpdateDiamant(10);
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 10);
}

TEST_F(DevMenuTest, SavedSettingsAreAppliedAtStartNotOnlyShown) {
  // A device where the menu has started before, with settings changed.
  SavedKeys::StartedBefore.Write(1);
  // The origins differ from the current values on purpose: applying them by mistake would give
  // distances of 120 and 900 instead of the 150 and 500 expected below.
  SavedKeys::FogStartOrigin.Write(0.24f);
  SavedKeys::FogEndOrigin.Write(0.9f);
  SavedKeys::FogStart.Write(0.3f);
  SavedKeys::FogEnd.Write(0.5f);
  SavedKeys::ReplaceCharacter.Write(1);
  SavedKeys::FpsCounter.Write(1);
  SavedKeys::IsGuiEnabled.Write(1);
  SavedKeys::MenuUI.Write(1);
  SavedKeys::FogColor.Write("#336699");
  Load();
  Seconds(1);
  DevMenu& m = menu();
  EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 150.0f);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 500.0f);
  EXPECT_FLOAT_EQ(m.fogStart, 0.3f);
  EXPECT_FLOAT_EQ(m.fogEnd, 0.5f);
  EXPECT_NEAR(RenderSettings::fogColor.r, 0x33 / 255.0f, 1e-6f);
  EXPECT_TRUE(m.replaceCharacter);
  ASSERT_NE(m.replaceObj, nullptr);
  EXPECT_TRUE(m.replaceObj->activeSelf());
  ASSERT_FALSE(m.characterToDisable.empty());
  // The substitute's own renderer may be in this list and is exempt, as it has to stay visible.
  for (MeshRenderer* r : m.characterToDisable)
    if (r->gameObject() != m.replaceObj) {
      EXPECT_FALSE(r->enabled());
    }
  EXPECT_TRUE(DevMenu::m_isFPSCounterActive);
}

TEST_F(DevMenuTest, FirstStartSavesTheOriginsOnce) {
  Load();
  EXPECT_EQ(SavedKeys::StartedBefore.Read(), 1);
  EXPECT_EQ(SavedKeys::IsGuiEnabled.Read(), 1);
  EXPECT_EQ(SavedKeys::MenuUIOrigin.Read(), 1);
  EXPECT_FLOAT_EQ(SavedKeys::FogEndOrigin.Read(), menu().fogEnd);
  // A marker value: if the second start took the origins again, it would overwrite 0.77 with the
  // scene's fog end.
  SavedKeys::FogEndOrigin.Write(0.77f);
  Reload();
  EXPECT_FLOAT_EQ(SavedKeys::FogEndOrigin.Read(), 0.77f) << "origins are taken at the first start only";
}

TEST_F(DevMenuTest, OpeningAPanelShowsTheOnScreenButton) {
  Load();
  DevMenu& m = menu();
  EXPECT_EQ(SavedKeys::DevMenu.Read(), 0);
  m.OpenPanel(DevMenu::kFogPanel);
  EXPECT_EQ(m.shownPanel, DevMenu::kFogPanel);
  EXPECT_TRUE(m.buttonDevMenu);
  EXPECT_EQ(SavedKeys::DevMenu.Read(), 1);
  m.OpenPanel(99);
  EXPECT_EQ(m.shownPanel, -1) << "an id out of range shows no panel";
}

TEST_F(DevMenuTest, APressOnTheMenuWindowGoesToTheWindowAndNeverToTheGame) {
  Load();
  StartRun();
  DevMenu& m = menu();
  m.canvas = true;
  // Static, so it is switched back at the end of the test to keep it from reaching later ones.
  ImGuiSupport::pointerFromInput = true;
  // One frame as the windowed run plays it: input, the ImGui frame (which
  // claims a press on its window), the game, the window drawn.
  auto frame = [&] {
    Input::BeginFrame();
    ImGuiSupport::NewFrame(1.0f / 60.0f);
    // Read after NewFrame(), which may claim the press, and before the game's frame, so it is what
    // the game itself would see.
    const bool gameSaw = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    loop->RunFrame(1.0 / 60.0);
    DrawDevMenuWindow(m);
    ImGuiSupport::Render();
    return gameSaw;
  };
  // Two frames without a press let the window appear and get its layout, since ImGui tests the
  // pointer against windows it already knows.
  frame();
  frame();
  // The window's title bar, in pixels with the origin bottom-left.
  const Vector2 title(Screen::width * 0.03f + 120.0f, Screen::height * (1.0f - 0.06f) - 10.0f);
  bool gameSaw = false;
  Input::PointerDown(title);
  gameSaw |= frame();
  // Twenty moves of 5 pixels end at 100, where the pointer is released. The result is gathered
  // over all frames, so one leaked frame fails the test.
  for (int i = 1; i <= 20; ++i) {
    Input::PointerMove(title + Vector2(static_cast<float>(i) * 5.0f, 0));
    gameSaw |= frame();
  }
  Input::PointerUp(title + Vector2(100, 0));
  gameSaw |= frame();
  EXPECT_FALSE(gameSaw) << "the drag on the window reached the game";
  // A press beside the window is the game's as ever.
  Input::PointerDown(Vector2(Screen::width * 0.5f, 100.0f));
  EXPECT_TRUE(frame());
  Input::PointerUp(Vector2(Screen::width * 0.5f, 100.0f));
  frame();
  ImGuiSupport::pointerFromInput = false;
}

TEST_F(DevMenuTest, WithoutTheDeveloperFlagTheSpotAndTheMenuDoNothing) {
  ABTests::developerBuild = false;
  Load();
  // Found through the scene, because menu() would dereference the null devMenu that the next line
  // expects.
  DevMenu& m = *scene->FindObjectsOfType<DevMenu>()[0];
  EXPECT_EQ(DevMenu::devMenu, nullptr);
  GameObject* spot = FindBelow(m.gui, "Developer Spot");
  ASSERT_NE(spot, nullptr);
  // Called directly, so the flag is tested on the handler itself and not only on the spot that
  // leads to it. The wait runs a second past the hold time.
  m.HoldOpenButton();
  Seconds(kDeveloperHoldSeconds + 1);
  EXPECT_FALSE(m.canvas);
  EXPECT_EQ(SavedKeys::IsDevMenuStarted.Read(), 0);
  EXPECT_EQ(SavedKeys::StartedBefore.Read(), 0) << "nothing of the menu runs, not even its first start";
}

}  // namespace
