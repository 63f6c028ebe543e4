// The upgrade carts in the real game scene: saved levels applied at screen
// start, prices against the wallet, the paid and the video path, the
// tutorial of the third level and the dune cohort's tap-bounce cart.
#include <cmath>
#include <limits>
#include <string>

#include "flight/ControllerFly.h"
#include "physics/Rigidbody.h"
#include "game/tests/GameFlowFixture.h"
#include "game/UIAnimation.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/CanvasGroup.h"
#include "upgrades/UpgradeManager.h"

namespace {

class UpgradeCarts : public GameFlowFixture {
 protected:
  /// A saved player at `level` with `wallet`, in the menu of a fresh scene load.
  void LoadPlayer(int level, int32_t wallet, std::function<void(UpgradeManager&)> tune = nullptr) {
    SavedKeys::LevelIdText.Write(level);
    SavedKeys::DiamantCount.Write(wallet);
    Load([tune](Scene& s) {
      // Before the scene wakes: the carts' scene values, as a builder sets them.
      if (tune)
        for (UpgradeManager* m : s.FindObjectsOfType<UpgradeManager>(true)) tune(*m);
    });
  }
  UpgradeManager& um() { return *UpgradeManager::upgradeManager; }
  UpgradeManager::Cart& cart(int id) { return um().carts[static_cast<size_t>(id)]; }
  ControllerFly& fly() { return *ControllerFly::controller; }
  GameObject* button(int id) { return cart(id).button->gameObject(); }
  /// The cart's value as the flight controller holds it.
  float FlightValue(int id) {
    switch (id) {
      case 0: return fly().jumpingValueStreng;
      case 1: return fly().roFlight;
      case 2: return fly().countMoney;
      default: return fly().bounceControllerValue;
    }
  }
  void Reload() {
    scene->RequestReload();
    Frame();
    Frame();
  }
};

/// A constant price, so a case names the price it means.
std::function<void(UpgradeManager&)> Price(float price) {
  return [price](UpgradeManager& m) { m.carts[0].cashZone = Vector2(price, price); };
}

}  // namespace

TEST_F(UpgradeCarts, NewPlayerSeesFirstLevelsAndStartPricesAndTheFlightHoldsStartValues) {
  LoadPlayer(2, 0);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Shown(button(id)));
    EXPECT_EQ(TextOf(cart(id).levelIndexText), "1 LEVEL");
    EXPECT_EQ(TextOf(cart(id).priceText), std::to_string(static_cast<int>(cart(id).cashZone.x)));
    EXPECT_EQ(cart(id).levelIndex, 0);
    EXPECT_FLOAT_EQ(FlightValue(id), cart(id).upgradeZone.x);
  }
  EXPECT_FALSE(Shown(button(3)));  // the tap-bounce cart belongs to the dune cohort
  EXPECT_TRUE(Shown(um().cartShop));
  EXPECT_EQ(UpgradeManager::LaunchCartLevel(), 0);
}

TEST_F(UpgradeCarts, FirstTwoLevelsShowNoCartsAndNoShopTile) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    LoadPlayer(level, 100000);
    for (int id = 0; id < 3; ++id) EXPECT_FALSE(Shown(button(id)));
    EXPECT_FALSE(Shown(um().cartShop));
    EXPECT_FALSE(cart(0).freeCartUpgrade);
  }
}

struct PriceCase {
  const char* name;
  float price;
  int32_t wallet;
  const char* label;
  bool pressable;
  int32_t walletAfterPress;
};

TEST_F(UpgradeCarts, PriceAgainstWalletDecidesAndTheTruncatedPriceIsTaken) {
  const PriceCase cases[] = {
      {"price equal to the wallet", 100.0f, 100, "100", true, 0},
      {"half a gem above a whole wallet", 122.5f, 200, "122", true, 78},
      {"the label rounds down, the price does not", 122.5f, 122, "122", false, 122},
      // A float wallet would read 16777219 as 16777220 and sell at a loss.
      {"wallets beyond float precision", 16777220.0f, 16777219, "16777220", false, 16777219},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ads->settings().adsAvailable = false;  // no video offer stands in for money
    LoadPlayer(5, c.wallet, Price(c.price));
    EXPECT_EQ(TextOf(cart(0).priceText), c.label);
    EXPECT_EQ(cart(0).button->interactable, c.pressable);
    EXPECT_EQ(Shown(cart(0).cashUpgrade), true);
    EXPECT_EQ(Shown(cart(0).freeUpgrade), false);
    Tap(button(0));
    EXPECT_EQ(wg().countDiamant, c.walletAfterPress);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.walletAfterPress);
    EXPECT_EQ(cart(0).levelIndex, c.pressable ? 1 : 0);
  }
}

TEST_F(UpgradeCarts, StalePressesAreCheckedAgainstTheWallet) {
  // Two presses reach the cart before any refresh (a double tap, or a press in
  // the frame of another purchase): only the one the wallet covers buys.
  ads->settings().adsAvailable = false;
  LoadPlayer(5, 150, Price(100));
  ASSERT_TRUE(cart(0).button->interactable);
  um().UpdateCart(0);
  um().UpdateCart(0);
  EXPECT_EQ(wg().countDiamant, 50);
  EXPECT_EQ(cart(0).levelIndex, 1);
  EXPECT_FALSE(cart(0).button->interactable);

  // Another cart's purchase leaves this one's button stale.
  TearDown();
  SetUp();
  ads->settings().adsAvailable = false;
  LoadPlayer(5, 150, [](UpgradeManager& m) {
    for (auto& c : m.carts) c.cashZone = Vector2(100, 100);
  });
  um().UpdateCart(1);
  cart(0).button->interactable = true;  // as a button not yet refreshed would be
  um().UpdateCart(0);
  EXPECT_EQ(wg().countDiamant, 50);
  EXPECT_EQ(cart(0).levelIndex, 0);
}

TEST_F(UpgradeCarts, BuyingFarPastTheLineEndKeepsPriceAndValueLinearAndSaved) {
  // The cart record's own defaults: price 100 to 5000 and value 1 to 4 over t 0..1.
  LoadPlayer(5, std::numeric_limits<int32_t>::max(), [](UpgradeManager& m) {
    m.carts[0].cashZone = Vector2(100, 5000);
    m.carts[0].upgradeZone = Vector2(1, 4);
    m.carts[0].timeAdd = 0.025f;
  });
  for (int n = 1; n <= 60; ++n) um().UpdateCart(0);
  // Single-precision steps: forty of them fall just short of t = 1.
  float t = 0;
  for (int n = 0; n < 60; ++n) t += 0.025f;
  EXPECT_FLOAT_EQ(cart(0).timeGlobal, t);
  EXPECT_EQ(cart(0).levelIndex, 60);
  EXPECT_NEAR(um().GetCash(0), 100.0f + 122.5f * 60, 0.05f);
  EXPECT_NEAR(fly().jumpingValueStreng, 1.0f + 0.075f * 60, 1e-4f);
  EXPECT_EQ(TextOf(cart(0).levelIndexText), "61 LEVEL");
  EXPECT_EQ(UpgradeManager::LaunchCartLevel(), 60);

  // The next visit reads the same cart back.
  Reload();
  EXPECT_EQ(cart(0).levelIndex, 60);
  EXPECT_FLOAT_EQ(cart(0).timeGlobal, t);
  EXPECT_NEAR(fly().jumpingValueStreng, 1.0f + 0.075f * 60, 1e-4f);
}

struct VideoCase {
  bool watched;
  int levelAfter;
};

TEST_F(UpgradeCarts, UnaffordableCartOffersOneVideoUpgradePerVisit) {
  for (const VideoCase c : {VideoCase{true, 1}, VideoCase{false, 0}}) {
    SCOPED_TRACE(c.watched ? "watched" : "skipped");
    TearDown();
    publisherSettings.rewardedCompletesWhenUntouched = c.watched;
    SetUp();
    LoadPlayer(5, 20);
    ASSERT_TRUE(cart(0).freeCartUpgrade);
    EXPECT_TRUE(cart(0).button->interactable);
    EXPECT_TRUE(Shown(cart(0).freeUpgrade));
    EXPECT_FALSE(Shown(cart(0).cashUpgrade));
    Tap(button(0));
    WatchAdToTheEnd();
    EXPECT_EQ(cart(0).levelIndex, c.levelAfter);
    EXPECT_EQ(wg().countDiamant, 20);  // a video never costs money
    EXPECT_EQ(cart(0).freeCartUpgrade, !c.watched);
    EXPECT_EQ(cart(0).button->interactable, !c.watched);
    EXPECT_EQ(Shown(cart(0).cashUpgrade), c.watched);
    // The periodic refresh offers no second video for the same cart.
    Seconds(2);
    EXPECT_EQ(cart(0).freeCartUpgrade, !c.watched);
    EXPECT_TRUE(cart(1).freeCartUpgrade);  // the others still offer theirs
  }
  // A new visit offers it again.
  Reload();
  EXPECT_TRUE(cart(0).freeCartUpgrade);
}

TEST_F(UpgradeCarts, ThirdLevelTutorialPointsAtPressableCartsUntilTheFirstUpgrade) {
  ads->settings().adsAvailable = false;
  LoadPlayer(2, 150, [](UpgradeManager& m) {
    for (auto& c : m.carts) c.cashZone = Vector2(100, 100);
    m.carts[1].cashZone = Vector2(500, 500);
  });
  ASSERT_TRUE(Shown(wg().planeBackground));
  EXPECT_TRUE(Shown(cart(0).tutorialUpgrade));
  EXPECT_FALSE(Shown(cart(1).tutorialUpgrade));  // not affordable
  EXPECT_TRUE(Shown(cart(2).tutorialUpgrade));
  // While a cart can be bought, the dimming keeps the start tap off.
  Seconds(0.7);
  Tap(wg().TTSButtonStandart);
  EXPECT_EQ(wg().state, GameState::Menu);

  Tap(button(0));
  for (int id = 0; id < 3; ++id) EXPECT_FALSE(Shown(cart(id).tutorialUpgrade));
  EXPECT_FALSE(Shown(wg().planeBackground));
  EXPECT_EQ(SavedKeys::UpgradeTutorial.Read(), 2);

  // Done for good: the next visit of the same level shows neither.
  SavedKeys::DiamantCount.Write(500);
  Reload();
  EXPECT_FALSE(Shown(wg().planeBackground));
  for (int id = 0; id < 3; ++id) EXPECT_FALSE(Shown(cart(id).tutorialUpgrade));
}

TEST_F(UpgradeCarts, TutorialDimmingLetsTheStartTapThroughWhenNothingIsPressable) {
  ads->settings().adsAvailable = false;
  LoadPlayer(2, 0);
  ASSERT_TRUE(Shown(wg().planeBackground));
  for (int id = 0; id < 3; ++id) EXPECT_FALSE(Shown(cart(id).tutorialUpgrade));
  StartRun();  // asserts the run started
}

TEST_F(UpgradeCarts, TutorialDimmingCoversTheWholeScreenAtEverySize) {
  // A tall phone gives the menu margins at the top and bottom; the dimming
  // still reaches both edges, so no bright strip is left over the top bar.
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 2400}, Size{768, 1024}, Size{320, 480}}) {
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    TearDown();
    SetUp();
    Screen::SetWindowSize(size.width, size.height);
    LoadPlayer(2, 0);
    ASSERT_TRUE(Shown(wg().planeBackground)) << at;
    Canvas::ForceUpdateCanvases(scene.get());
    const RectTransform* dim = RectTransform::Of(wg().planeBackground);
    const Vector2 canvas = dim->canvas()->size();
    const UiRect r = dim->worldRect();
    EXPECT_LE(r.x, 0.0f) << at;
    EXPECT_LE(r.y, 0.0f) << at;
    EXPECT_GE(r.xMax(), canvas.x) << at;
    EXPECT_GE(r.yMax(), canvas.y) << at;
  }
  Screen::SetWindowSize(1080, 1920);
}

TEST_F(UpgradeCarts, DuneCohortShowsTheBounceCartWhoseValueSurvivesTheReload) {
  publisherSettings.cohortName = "DuneBouncing";
  TearDown();
  SetUp();
  LoadPlayer(5, 100000);
  ASSERT_EQ(ABTests::ABManager->cahort, Cahort::DuneBouncing);
  EXPECT_TRUE(cart(3).enableCart);
  EXPECT_TRUE(Shown(button(3)));
  EXPECT_FALSE(Shown(um().cartShop));
  Tap(button(3));
  const float bought = um().GetUpgrade(3);
  EXPECT_GT(bought, cart(3).upgradeZone.x);
  EXPECT_FLOAT_EQ(fly().bounceControllerValue, bought);
  EXPECT_EQ(TextOf(cart(3).levelIndexText), "2 LEVEL");

  // A bounce bought in an earlier visit is applied at the screen start.
  Reload();
  EXPECT_FLOAT_EQ(fly().bounceControllerValue, bought);
  EXPECT_EQ(TextOf(cart(3).levelIndexText), "2 LEVEL");
}

struct DamagedSave {
  const char* name;
  float level;
  float time;
  int32_t levelRead;
};

TEST_F(UpgradeCarts, DamagedSavedCartsNeverGiveANegativeOrEndlessPrice) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DamagedSave cases[] = {
      {"negative", -3.0f, -5.0f, 0},
      {"not a number", nan, nan, 0},
      {"beyond any play", 1e30f, 1e30f, UpgradeManager::kMaxLevel},
      {"infinite", std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), UpgradeManager::kMaxLevel},
  };
  for (const DamagedSave& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PlayerPrefs::SetFloat(SavedKeys::UpgradeLevel(0), c.level);
    PlayerPrefs::SetFloat(SavedKeys::UpgradeTime(0), c.time);
    LoadPlayer(5, 1000);
    EXPECT_EQ(cart(0).levelIndex, c.levelRead);
    const float price = um().GetCash(0);
    EXPECT_TRUE(std::isfinite(price));
    EXPECT_GE(price, cart(0).cashZone.x);
    EXPECT_TRUE(std::isfinite(fly().jumpingValueStreng));
    EXPECT_EQ(TextOf(cart(0).priceText).front() == '-', false);
    Tap(button(0));
    EXPECT_LE(wg().countDiamant, 1000);  // buying never pays
  }
}

TEST_F(UpgradeCarts, DeveloperLevelsAndUnknownCartsAreKeptInRange) {
  LoadPlayer(5, 50);
  um().NextUpgradeDev(0, 10);
  EXPECT_EQ(cart(0).levelIndex, 10);
  EXPECT_EQ(TextOf(cart(0).levelIndexText), "11 LEVEL");
  EXPECT_FLOAT_EQ(cart(0).timeGlobal, 0.25f);
  EXPECT_FLOAT_EQ(fly().jumpingValueStreng, um().GetUpgrade(0));
  EXPECT_EQ(wg().countDiamant, 50);

  um().NextUpgradeDev(0, -4);
  EXPECT_EQ(cart(0).levelIndex, 0);
  EXPECT_FLOAT_EQ(um().GetCash(0), cart(0).cashZone.x);

  for (int id : {-1, 99}) {
    SCOPED_TRACE(id);
    const float price = um().GetCash(id);
    EXPECT_TRUE(std::isfinite(price));
    EXPECT_GT(price, 1e30f);  // never affordable
    um().UpdateCart(id);
    um().NextUpgradeDev(id, 3);
    um().UpdateCartsInfo(id);
  }
  EXPECT_EQ(wg().countDiamant, 50);

  um().UpdateCartsInfo(0);
  EXPECT_EQ(TextOf(cart(0).levelIndexText), "0 LEVEL");  // the saved level itself, no + 1
}

TEST_F(UpgradeCarts, PressableCartsHopInTurnAndStopWhenNoneIsLeft) {
  ads->settings().adsAvailable = false;
  LoadPlayer(5, 240, [](UpgradeManager& m) {
    m.carts[0].cashZone = Vector2(100, 4100);  // 200 after one upgrade
    m.carts[1].cashZone = Vector2(900, 900);
    m.carts[2].cashZone = Vector2(150, 150);
  });
  auto hopping = [&](int id) { return button(id)->GetComponent<UIAnimation>()->playing(); };
  // Uneven frames: the hops follow scaled seconds, not frame counts.
  const double frames[] = {1.0 / 30, 1.0 / 144, 1.0 / 60, 1.0 / 90};
  std::vector<std::pair<double, int>> hops;
  bool was[3] = {false, false, false};
  double t = 0;
  for (int i = 0; t < 4.6; ++i) {
    Frame(frames[i % 4]);
    t += frames[i % 4];
    for (int id = 0; id < 3; ++id) {
      if (hopping(id) && !was[id]) hops.emplace_back(t, id);
      was[id] = hopping(id);
    }
  }
  ASSERT_GE(hops.size(), 3u);
  EXPECT_EQ(hops[0].second, 0);
  EXPECT_NEAR(hops[0].first, 1.0, 0.05);
  EXPECT_EQ(hops[1].second, 2);
  EXPECT_NEAR(hops[1].first, 2.0, 0.05);
  EXPECT_EQ(hops[2].second, 0);
  EXPECT_NEAR(hops[2].first, 4.0, 0.05);

  // Buying cart 0 leaves nothing affordable: no cart hops again.
  um().UpdateCart(0);
  ASSERT_FALSE(cart(2).button->interactable);
  Seconds(0.5);  // the purchase's own press clip
  for (int i = 0; i < 4 * 60; ++i) {
    Frame();
    for (int id = 0; id < 3; ++id) ASSERT_FALSE(hopping(id)) << id << " at frame " << i;
  }
}

struct HighCartCase {
  int launchLevel;
  double frame;  // real seconds per frame
};

TEST_F(UpgradeCarts, FlightAtAHighLaunchCartLevelLandsOnTheGroundAndEnds) {
  // The launch cart's level opens a long slow-motion window after take-off;
  // the character must keep its ground contact inside it, and however far the
  // launch throws it, the run ends.
  const HighCartCase cases[] = {{750, 1.0 / 60}, {750, 1.0 / 30}, {120, 1.0 / 144}};
  for (const HighCartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.launchLevel << " at " << 1.0 / c.frame << " fps");
    TearDown();
    SetUp();
    ads->settings().adsAvailable = false;
    LoadPlayer(5, 0);
    um().NextUpgradeDev(0, c.launchLevel);
    ASSERT_EQ(UpgradeManager::LaunchCartLevel(), c.launchLevel);
    StartRun();
    bool sawWindow = false, ended = false;
    for (int i = 0; i < static_cast<int>(90 / c.frame) && !ended; ++i) {
      Frame(c.frame);
      sawWindow = sawWindow || fly().slowMotionOpen();
      ended = wg().state != GameState::Game;
    }
    EXPECT_TRUE(sawWindow);
    ASSERT_TRUE(ended) << "still flying at " << fly().transform()->position().z;
    EXPECT_GT(fly().distanceFly, 100.0f);
    // It lies on what it landed on (a target, the ground, at worst the world's floor), not below it.
    EXPECT_GT(fly().transform()->position().y, -31.0f);
  }
}

TEST_F(UpgradeCarts, HeldGlideStillSinksAtTheLiftCartLevelOfAThousandLevelsOfPlay) {
  // A thousand levels, a few attempts each, a free video level at every
  // visit and the paid ones on top: two thousand lift levels is beyond reach.
  ads->settings().adsAvailable = false;
  LoadPlayer(5, 0);
  um().NextUpgradeDev(1, 2000);
  ASSERT_GT(fly().roFlight, cart(1).upgradeZone.x);
  StartRun();
  ASSERT_TRUE(RunUntil([&] { return fly().onFly; }, 10));
  Input::PointerDown(Vector2(Screen::width * 0.5f, Screen::height * 0.5f));
  float highest = fly().transform()->position().y;
  double heldSeconds = 0;
  while (wg().state == GameState::Game && heldSeconds < 120) {
    Frame();
    heldSeconds += 1.0 / 60;
    highest = std::max(highest, fly().transform()->position().y);
  }
  EXPECT_NE(wg().state, GameState::Game) << "a held glide at y " << fly().transform()->position().y << " never came down";
  EXPECT_LT(highest, 200.0f);
}
