// A hole's number as the player sees it: one label on its hole wherever the
// camera is, faded out far away, never over a nearer number or the interface
// (the menu's pills, an end panel, the shop).
#include <gtest/gtest.h>

#include "content/HoleNumberLabel.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/tests/GameFlowFixture.h"
#include "render/Camera.h"
#include "render/LabelLayout.h"
#include "render/RenderRegistry.h"
#include "render/TextLabel.h"
#include "shop/ShopManager.h"
#include "targets/HoleNumber.h"
#include "ui/RectTransform.h"
#include "ui/UiRenderer.h"

namespace {

struct LabelWorld : ::testing::Test {
  void SetUp() override {
    Log::SetQuiet(true);
    Screen::width = 540;
    Screen::height = 960;
    camObj = scene.CreateObject("Camera");
    cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
  }
  TextLabel* Number(const Vector3& hole, const char* text) {
    GameObject* h = scene.CreateObject("Hole");
    h->transform.SetPosition(hole);
    TextLabel* l = AddHoleNumberLabel(scene, &h->transform, Tuning::Get());
    l->text = text;
    return l;
  }
  std::vector<PlacedLabel> Place(const std::vector<ScreenBox>& interface = {}) {
    std::vector<PlacedLabel> out;
    LabelLayout::Place(*cam, RenderRegistry::labels, interface, nullptr, out);
    return out;
  }
  static const PlacedLabel* Find(const std::vector<PlacedLabel>& placed, const TextLabel* l) {
    for (const PlacedLabel& p : placed)
      if (p.label == l) return &p;
    return nullptr;
  }
  Scene scene;
  GameObject* camObj = nullptr;
  Camera* cam = nullptr;
};

TEST_F(LabelWorld, NumberStaysOnItsHoleAsTheCameraMoves) {
  const Vector3 hole(0, 0, 0);
  TextLabel* l = Number(hole, "X5");
  // The camera behind and above the character, low and high, and off to the side.
  const Vector3 poses[] = {{0, 6, -30}, {0, 20, -45}, {0, 40, -40}, {-15, 10, -35}, {18, 25, -25}, {0, 3, -60}};
  for (const Vector3& at : poses) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y << ", " << at.z);
    camObj->transform.SetPosition(at);
    camObj->transform.SetRotation(gmath::LookRotation(hole - at));
    const std::vector<PlacedLabel> placed = Place();
    const PlacedLabel* p = Find(placed, l);
    ASSERT_TRUE(p);
    const Vector3 centre = cam->WorldToScreenPoint(hole);
    const Vector3 rim = cam->WorldToScreenPoint(hole + Vector3(3.0f, 0, 0));
    const float radius = glm::distance(Vector2(centre), Vector2(rim));
    // Well inside the opening's picture, wherever the camera stands.
    EXPECT_LT(glm::distance(p->centre, Vector2(centre)), 0.45f * radius);
  }
}

TEST_F(LabelWorld, NumbersFadeWithDistanceAndNeverCoverANearerOne) {
  camObj->transform.SetPosition(Vector3(0, 0, 0));
  struct Case {
    float depth;
    bool shown;
    float alpha;
  };
  const float near = Tuning::Get().Float("targets.number.fadeNear", 70.0f);
  const float far = Tuning::Get().Float("targets.number.fadeFar", 130.0f);
  for (const Case& c : {Case{40, true, 1.0f}, Case{near, true, 1.0f}, Case{(near + far) * 0.5f, true, 0.5f},
                        Case{far + 1, false, 0.0f}}) {
    SCOPED_TRACE(c.depth);
    TextLabel* l = Number(Vector3(5, 0, c.depth), "X8");
    const std::vector<PlacedLabel> placed = Place();
    const PlacedLabel* p = Find(placed, l);
    ASSERT_EQ(p != nullptr, c.shown);
    if (p) {
      EXPECT_NEAR(p->alpha, c.alpha, 1e-3f);
    }
    l->gameObject()->SetActive(false);
  }
  // A row of numbers straight ahead, one behind the other: from the camera
  // they stack on one spot, and only the nearest is drawn.
  std::vector<TextLabel*> row;
  for (int i = 0; i < 6; ++i) row.push_back(Number(Vector3(0, -6, 30.0f + 8.0f * i), "X2"));
  std::vector<PlacedLabel> placed = Place();
  EXPECT_TRUE(Find(placed, row[0]));
  for (size_t a = 0; a < placed.size(); ++a)
    for (size_t b = a + 1; b < placed.size(); ++b)
      EXPECT_FALSE(placed[a].box.Overlaps(placed[b].box)) << placed[a].label->text << " over " << placed[b].label->text;
  // Under the interface even the nearest gives way; a label that does not keep clear stays.
  const Vector3 s = cam->WorldToScreenPoint(row[0]->transform()->position());
  const ScreenBox pill{Vector2(s) - Vector2(60, 30), Vector2(s) + Vector2(60, 30)};
  row[1]->keepsClear = false;
  placed = Place({pill});
  EXPECT_FALSE(Find(placed, row[0]));
  EXPECT_TRUE(Find(placed, row[1]));
}

// In the game scene: the menu's pills, an end panel and the shop keep the
// hole numbers off.
class HoleNumbersUnderTheInterface : public GameFlowFixture {
 protected:
  std::vector<PlacedLabel> Placed() {
    std::vector<ScreenBox> interface;
    UiRenderer::InterfaceAreas(scene.get(), interface);
    std::vector<PlacedLabel> out;
    LabelLayout::Place(*Camera::main, RenderRegistry::labels, interface, nullptr, out);
    return out;
  }
  static int Numbers(const std::vector<PlacedLabel>& placed) {
    int n = 0;
    for (const PlacedLabel& p : placed) n += p.label->keepsClear ? 1 : 0;
    return n;
  }
  // Brings the camera down over the course holes, so plenty of numbers show.
  void LookAtHoles() {
    Transform& cam = Camera::main->gameObject()->transform;
    for (HoleNumber* h : scene->FindObjectsOfType<HoleNumber>()) {
      const Vector3 p = h->transform()->position();
      if (p.z < 60) continue;
      cam.SetPosition(p + Vector3(0, 14, -30));
      cam.SetRotation(gmath::LookRotation(Vector3(0, -14, 30)));
      return;
    }
  }
};

TEST_F(HoleNumbersUnderTheInterface, MenuPillsStayClearAndTheShopHidesThem) {
  SavedKeys::LevelIdText.Write(3);
  ads->settings().adsAvailable = false;
  Load();
  Frame();
  LookAtHoles();
  ASSERT_GT(Numbers(Placed()), 5) << "numbers show over the course";
  // The menu: none under the record pill, the level caption or the wallet.
  std::vector<ScreenBox> pills;
  for (GameObject* o : {wg().menuRecordText->gameObject()->transform.parent()->gameObject(),
                        wg().thisLevelText->gameObject(), wg().menuDiamantText->gameObject()}) {
    const UiRect r = RectTransform::Of(o)->drawRect();
    const float k = RectTransform::Of(o)->canvas()->scaleFactor();
    pills.push_back({Vector2(r.x, r.y) * k, Vector2(r.xMax(), r.yMax()) * k});
  }
  for (const Vector3 offset : {Vector3(0, 40, -60), Vector3(0, 60, -20), Vector3(0, 25, -90)}) {
    // Camera poses that put far numbers where the pills are.
    Transform& cam = Camera::main->gameObject()->transform;
    cam.SetPosition(cam.position() + offset * 0.2f);
    for (const PlacedLabel& p : Placed())
      for (const ScreenBox& pill : pills)
        if (p.label->keepsClear) {
          EXPECT_FALSE(p.box.Overlaps(pill)) << p.label->text;
        }
  }
  // The shop covers the screen: no number shows while it is open.
  ShopManager* shop = scene->FindObjectOfType<ShopManager>(true);
  ASSERT_TRUE(shop);
  shop->OpenShopMenu();
  Frame();
  LookAtHoles();
  EXPECT_EQ(Numbers(Placed()), 0) << "under the shop";
  shop->CloseShopMenu();
  Frame();
  LookAtHoles();
  EXPECT_GT(Numbers(Placed()), 5) << "back once the shop closes";
}

TEST_F(HoleNumbersUnderTheInterface, NoneShowsUnderAnEndPanel) {
  for (const bool passed : {false, true}) {
    SCOPED_TRACE(passed ? "passed" : "lost");
    TearDown();
    SetUp();
    SavedKeys::LevelIdText.Write(3);
    ads->settings().adsAvailable = false;
    Load();
    Frame();
    StartRun();
    if (passed)
      wg().LevelPassed(5, Color::White());
    else
      wg().GameOver();
    Seconds(2);
    ASSERT_TRUE(Shown(wg().additionalPanels[passed ? 0 : 1]));
    LookAtHoles();
    EXPECT_EQ(Numbers(Placed()), 0);
  }
}

}  // namespace

// The labels' look is read from the tuning once, not per hole; a tuning load
// (the developer menu's, or another set of values) must still show on the
// next labels made.
TEST_F(LabelWorld, NumbersFollowTheTuningLoadedBeforeTheyAreMade) {
  Tuning tuning;
  struct Case {
    const char* text;  // tuning file text
    float height, size, fadeNear;
  };
  const Case cases[] = {
      {R"({"targets": {"number": {"height": 1.5, "size": 4.0, "fadeNear": 20}}})", 1.5f, 4.0f, 20.0f},
      {R"({"targets": {"number": {"height": 2.5, "size": 6.0}}})", 2.5f, 6.0f, 70.0f},
      {R"({})", 0.6f, 3.0f, 70.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(tuning.LoadString(c.text));
    GameObject* h = scene.CreateObject("Hole");
    TextLabel* l = AddHoleNumberLabel(scene, &h->transform, tuning);
    EXPECT_FLOAT_EQ(l->transform()->localPosition.y, c.height);
    EXPECT_FLOAT_EQ(l->fontSize, c.size);
    EXPECT_FLOAT_EQ(l->fadeNear, c.fadeNear);
  }
  // Another tuning object's values, too.
  Tuning other;
  GameObject* h = scene.CreateObject("Hole");
  EXPECT_FLOAT_EQ(AddHoleNumberLabel(scene, &h->transform, other)->fontSize, Tuning().Float("targets.number.size", 0));
}
