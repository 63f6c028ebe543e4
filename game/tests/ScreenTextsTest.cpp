// The screens of a run at the sizes players hold (a 16:9 phone, a 20:9 phone,
// a 4:3 tablet, a small old phone, a landscape window), laid out with the game's own font: no
// shown text covers another on the menu, in a glide with its hints and
// record line, under the revive's get-ready, on the passed and lose panels
// and under the skipped-video notice.
#include <string>
#include <vector>

#include "flight/ControllerFly.h"
#include "game/UIAnimation.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/Physics.h"
#include "platform/ImGuiSupport.h"
#include "tutorial/TutorialCollider.h"
#include "flight/PowerBarAnimation.h"
#include "render/Camera.h"
#include "render/LabelKeepOut.h"
#include "render/LabelLayout.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "ui/UiRenderer.h"

namespace {

struct Letters {
  std::string name;
  UiRect rect;
};

std::string PathOf(const GameObject* obj) {
  std::string path = obj->name;
  for (const Transform* t = obj->transform.parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

class ScreenTexts : public GameFlowFixture {
 protected:
  void SetUp() override {
    GameFlowFixture::SetUp();
    ImGuiSupport::Ensure();
  }
  void TearDown() override {
    GameFlowFixture::TearDown();
    Screen::SetWindowSize(1080, 1920);
  }

  /// The letters of every text shown: the capitals' band of each line (the
  /// middle of the line height, the rim left out), cut to its mask.
  std::vector<Letters> ShownLetters() {
    Canvas::ForceUpdateCanvases(scene.get());
    std::vector<Letters> out;
    for (Canvas* c : Canvas::Active()) {
      if (c->scene() != scene.get()) continue;
      for (const UiItem& it : c->items()) {
        const Text* t = dynamic_cast<const Text*>(it.graphic);
        if (!t || it.tint.a * t->color.a < 0.1f) continue;
        UiRect r;
        if (!t->LetterRect(r)) continue;
        r = UiRect{r.x, r.y + r.height * 0.15f, r.width, r.height * 0.7f}.Intersect(it.clip);
        if (r.width <= 0 || r.height <= 0) continue;
        out.push_back({PathOf(t->gameObject()), r});
      }
    }
    return out;
  }

  void ExpectNoOverlap(const std::string& screen) {
    const std::vector<Letters> shown = ShownLetters();
    EXPECT_FALSE(shown.empty()) << screen;
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const UiRect both = shown[i].rect.Intersect(shown[j].rect);
        if (both.width > 0 && both.height > 0)
          ADD_FAILURE() << screen << ": \"" << shown[i].name << "\" overlaps \"" << shown[j].name << "\"";
      }
  }

  /// The tap-to-start tap on whichever caption the screen shows (phone or tablet).
  void TapToStart() {
    if (Time::timeSinceLevelLoad <= 0.6) Seconds(0.7 - Time::timeSinceLevelLoad);
    ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 10));
    Tap(Shown(wg().TTSButtonIPad) ? wg().TTSButtonIPad : wg().TTSButtonStandart);
    ASSERT_EQ(wg().state, GameState::Game);
  }

  /// Holds to glide, answering the tutorial's prompts as a player does.
  void Glide(TutorialCollider* tutorial, bool& down) {
    const bool hold = tutorial && tutorial->tapPanel && tutorial->tapPanel->activeInHierarchy();
    const bool release = tutorial && tutorial->upPanel && tutorial->upPanel->activeInHierarchy();
    const Vector2 at(Screen::width * 0.5f, Screen::height * 0.5f);
    if (release || (hold && down)) {
      Input::PointerUp(at);
      down = false;
    } else if (!down) {
      Input::PointerDown(at);
      down = true;
    }
    Frame();
  }
};

struct Size {
  int width, height;
};
// The last, a desktop window, shows the game in its portrait column.
constexpr Size kSizes[] = {{540, 960}, {1080, 2400}, {768, 1024}, {320, 480}, {1920, 1080}};

TEST_F(ScreenTexts, NoTextCoversAnotherOnAnyScreenAtAnySize) {
  for (const Size size : kSizes) {
    for (int level : {0, 4}) {
      const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) + " level " +
                             std::to_string(level + 1) + ", ";
      SCOPED_TRACE(at);
      TearDown();
      SetUp();
      Screen::SetWindowSize(size.width, size.height);
      SavedKeys::LevelIdText.Write(level);
      SavedKeys::RecordDistance.Write(120.0f);
      Load();
      ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 10));
      Seconds(0.8);
      ExpectNoOverlap(at + "menu");

      TapToStart();
      TutorialCollider* tutorial = scene->FindObjectOfType<TutorialCollider>();
      bool down = false;
      // Every quarter second of a glide: the hints, the money and its
      // pop-ups, the record line's label wherever the ground puts it.
      for (int frame = 0; frame < 6 * 60 && wg().state == GameState::Game; ++frame) {
        Glide(tutorial, down);
        if (frame % 15 == 14) ExpectNoOverlap(at + "glide at " + std::to_string(frame) + " frames");
        if (frame == 90 && wg().state == GameState::Game) {
          // The record line's label over every stretch of ground in view,
          // from under the camera to far ahead of the character.
          GameObject* probe = scene->CreateObject("Probe");
          const Vector3 c = ControllerFly::controller->transform()->position();
          for (float dz = -20.0f; dz <= 120.0f; dz += 4.0f) {
            RaycastHit ground;
            if (!Physics::Raycast(c + Vector3(0, 200, dz), Vector3(0, -1, 0), 1000.0f, wg().layerRayRecord, ground))
              continue;
            probe->transform.SetPosition(ground.point + Vector3(0, 5, 0));
            wg().UpdateRecordLine(probe->transform, 123.4f);
            ASSERT_TRUE(Shown(wg().recordTextParent));
            ExpectNoOverlap(at + "record label " + std::to_string(static_cast<int>(dz)) + " ahead");
          }
          scene->Destroy(probe);
        }
      }
      if (down) Input::PointerUp(Vector2(0, 0));
      if (wg().state == GameState::Game) wg().GameOver();
      Seconds(3.0);
      ExpectNoOverlap(at + (wg().state == GameState::Passed ? "passed panel" : "lose panel"));
      // As a skipped video shows it.
      wg().noRewardNotice->SetActive(true);
      wg().noRewardNotice->GetComponent<UIAnimation>()->Play("Notice");
      Seconds(0.5);
      ExpectNoOverlap(at + "skipped-video notice");
      Seconds(2.0);  // the notice has gone before another video could end
      if (wg().state == GameState::Death) {
        wg().Revive();
        Frame();
        ExpectNoOverlap(at + "revive get-ready");
        for (int frame = 0; frame < 90 && wg().state == GameState::Game; ++frame) Frame();
      }
    }
    // A passed level with a new record, from a level past the tutorial.
    TearDown();
    SetUp();
    Screen::SetWindowSize(size.width, size.height);
    SavedKeys::LevelIdText.Write(4);
    Load();
    TapToStart();
    ControllerFly::controller->distanceEvaluate = 300.0f;
    wg().LevelPassed(5, Color::White());
    Seconds(3.0);
    ExpectNoOverlap(std::to_string(size.width) + "x" + std::to_string(size.height) + " passed with a new record");
  }
}

// The power bar is what the tap-to-start tap is timed on: in the menu no
// button, card or caption may hide it, on the tutorial levels nor once the
// cart row is shown. A finger icon pointing at it may cover a little.
TEST_F(ScreenTexts, ThePowerBarStaysInSightInTheMenuAtEverySize) {
  for (const Size size : kSizes) {
    for (int level : {1, 4}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " level " + std::to_string(level + 1));
      TearDown();
      SetUp();
      Screen::SetWindowSize(size.width, size.height);
      SavedKeys::LevelIdText.Write(level);
      Load();
      ASSERT_TRUE(RunUntil([&] { return Shown(wg().panelMenu); }, 10));
      Seconds(0.8);
      ControllerFly* cf = ControllerFly::controller;
      ASSERT_TRUE(cf && cf->powerBar && Camera::main);
      const LabelKeepOut* keepOut = cf->powerBar->gameObject()->GetComponent<LabelKeepOut>();
      ASSERT_NE(keepOut, nullptr);
      ScreenBox bar;
      ASSERT_TRUE(keepOut->ScreenArea(*Camera::main, bar));
      std::vector<ScreenBox> ui;
      UiRenderer::InterfaceAreas(scene.get(), ui);
      int covered = 0, points = 0;
      for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 8; ++j) {
          const Vector2 p(bar.min.x + (bar.max.x - bar.min.x) * (i + 0.5f) / 40, bar.min.y + (bar.max.y - bar.min.y) * (j + 0.5f) / 8);
          ++points;
          for (const ScreenBox& b : ui)
            if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y) {
              ++covered;
              break;
            }
        }
      EXPECT_LT(covered, points / 6) << covered << " of " << points << " points of the bar are under the interface";
    }
  }
}

}  // namespace
