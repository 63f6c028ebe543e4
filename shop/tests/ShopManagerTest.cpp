// The shop screen in the real game scene: opening, tabs, previewing and
// wearing, buying with money or a video, the video bundle, and the faults a
// quick finger or a late answer could cause.
#include <gtest/gtest.h>

#include "flight/ControllerFly.h"
#include "game/PhysicsLayers.h"
#include "game/SavedKeys.h"
#include "game/tests/GameFlowFixture.h"
#include "shop/ButtonUpgrade.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "render/Camera.h"
#include "ui/PageSnapList.h"

namespace {

// A publisher whose rewarded video answers "completed" twice, as a flaky SDK may.
class AnswersTwice : public LocalPublisherServices {
 public:
  void ShowRewardedVideo(std::function<void(bool)> onResult) override {
    ++requests;
    onResult(true);
    onResult(true);
  }
  int requests = 0;
};

class Shop : public GameFlowFixture {
 protected:
  /// A scene past the tutorial levels (the shop button shows) with `wallet` money.
  void LoadWith(int wallet) {
    SavedKeys::LevelIdText.Write(3);
    SavedKeys::DiamantCount.Write(wallet);
    Load();
  }
  ShopManager& shop() { return *wg().shopManager->GetComponent<ShopManager>(); }
  SkinsManager& world() { return *shop().skinManagerWorld; }
  SkinsManager& preview() { return *shop().skinManagerShop; }
  ButtonUpgrade* BodyButton(int id) { return shop().panelButtons[0].buttonUpgrades[static_cast<size_t>(id)]; }
  ButtonUpgrade* WingButton(int id) { return shop().panelButtons[1].buttonUpgrades[static_cast<size_t>(id)]; }
  Button* BuyButton(int page) { return shop().panelButtons[static_cast<size_t>(page)].buttonBuy; }
  void Open() {
    Tap(wg().buttonShop);
    ASSERT_TRUE(shop().isOpen());
    Frame();  // the page list lays its pages out at its first frame
  }
  bool BodyOwned(int id) { return world().GetValuePurchasedSkins(id, PurchasedSkinName::Body) == 1; }
  /// The turntable's turn about the vertical, in -180 .. 180 degrees.
  float TurntableYaw() {
    const float y = shop().rotationUpgrade->localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }
};

TEST_F(Shop, OpensOnPageZeroTurnedToMinus75AndKeepsTapsOffTheMenu) {
  LoadWith(0);
  ASSERT_TRUE(Shown(wg().buttonShop));
  Open();
  shop().ButtonMenuDown(2);
  Seconds(1);
  EXPECT_EQ(shop().pageSnapList->targetPage(), 2);
  // The world beneath is not drawn while the shop covers it, and comes back after.
  EXPECT_EQ(shop().worldCamera->cullingMask, 0u);
  shop().CloseShopMenu();
  EXPECT_FALSE(shop().isOpen());
  EXPECT_EQ(shop().worldCamera->cullingMask, ~PhysicsLayers::Bit(PhysicsLayers::ShopPreview));
  shop().OpenShopMenu();
  EXPECT_EQ(shop().currentPanel, 0);
  EXPECT_EQ(shop().pageSnapList->targetPage(), 0);
  EXPECT_NEAR(TurntableYaw(), -75.0f, 0.01f);
  Frame();
  EXPECT_NEAR(TurntableYaw(), -75.0f + 50.0f / 60.0f, 0.05f);  // then turns 50 degrees a second
  // A tap anywhere on the shop does not start the run beneath.
  Seconds(1);
  Tap(shop().textPercentProgress->gameObject());
  EXPECT_EQ(wg().state, GameState::Menu);
  EXPECT_EQ(TextOf(shop().textPercentProgress), "47% UPGRADE");
}

TEST_F(Shop, TappingAnOwnedSkinWearsItOnBothCharactersAndANotOwnedOneOnlyOnThePreview) {
  LoadWith(0);
  Open();
  Tap(BodyButton(5)->gameObject());  // the fox, owned from the start
  EXPECT_EQ(world().currentBody, 5);
  EXPECT_TRUE(world().body[5]->activeSelf());
  EXPECT_TRUE(preview().body[5]->activeSelf());
  EXPECT_EQ(SavedKeys::BodySID.Read(), 5);
  EXPECT_TRUE(BodyButton(5)->selectSkinOutline->activeSelf());

  Tap(BodyButton(8)->gameObject());  // the shark, not owned
  EXPECT_TRUE(preview().body[8]->activeSelf());
  EXPECT_FALSE(world().body[8]->activeSelf());
  EXPECT_EQ(world().currentBody, 5);
  EXPECT_EQ(SavedKeys::BodySID.Read(), 5);
  EXPECT_EQ(BodyButton(8)->imageFill->color, BodyButton(8)->selectFillColor);
  EXPECT_TRUE(BodyButton(5)->selectSkinOutline->activeSelf());  // the worn one keeps its ring
  Tap(shop().buttonsMenu[0]->gameObject());
  shop().CloseShopMenu();
  EXPECT_TRUE(world().body[5]->activeSelf());
  Load();
  EXPECT_EQ(world().currentBody, 5);
}

TEST_F(Shop, WhatAWalletCanUnlock) {
  struct Case {
    int wallet;
    StateButton state;
    float price;
    bool offered;
    int walletAfter;
  } cases[] = {
      {500, StateButton::GameMoneyBuy, 500, true, 0},
      {499, StateButton::GameMoneyBuy, 500, false, 499},
      {0, StateButton::VideoBuy, 0, true, 0},
      {299, StateButton::VideoBuy, 300, false, 299},
      {300, StateButton::VideoBuy, 300, true, 300},  // the video costs nothing
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    LoadWith(c.wallet);
    Open();
    ButtonUpgrade* b = BodyButton(7);
    b->stateButton = c.state;
    b->price = c.price;
    Tap(b->gameObject());
    EXPECT_EQ(BuyButton(0)->interactable, c.offered) << c.wallet << " / " << c.price;
    EXPECT_EQ(BuyButton(0)->transform()->GetChild(0)->gameObject()->activeSelf(), c.offered);
    Tap(BuyButton(0)->gameObject());
    shop().ButtonBuy(0);  // a request that arrives anyway
    WatchAdToTheEnd();
    EXPECT_EQ(BodyOwned(7), c.offered) << c.wallet << " / " << c.price;
    EXPECT_EQ(wg().countDiamant, c.walletAfter);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.walletAfter);
    if (c.offered) {
      EXPECT_EQ(world().currentBody, 7);
      EXPECT_EQ(SavedKeys::BodySID.Read(), 7);
      EXPECT_TRUE(world().body[7]->activeSelf());
      EXPECT_FALSE(BuyButton(0)->interactable);  // owned now: nothing more to buy
      EXPECT_EQ(SavedKeys::PurchasedSkinsBody(7), "purchasedSkinsBody7");
      EXPECT_EQ(PlayerPrefs::GetInt("purchasedSkinsBody7"), 1);
    }
  }
}

TEST_F(Shop, ABoughtSkinIsNeverSoldTwiceAndItsKindIsTheTappedButtons) {
  LoadWith(1000);
  Open();
  BodyButton(4)->stateButton = StateButton::GameMoneyBuy;
  BodyButton(4)->price = 400;
  Tap(BodyButton(4)->gameObject());
  // Pressed through the wing page's buy button (a tap during a page glide):
  // it is still the body that is bought, once.
  shop().ButtonBuy(1);
  shop().ButtonBuy(1);
  shop().ButtonBuy(0);
  Tap(BuyButton(0)->gameObject());
  EXPECT_TRUE(BodyOwned(4));
  EXPECT_EQ(world().GetValuePurchasedSkins(4, PurchasedSkinName::Wings), 0);
  EXPECT_EQ(world().currentWings, 0);
  EXPECT_EQ(wg().countDiamant, 600);
  // The spending reads as what left the wallet, in the shop and in the game's pop-up.
  EXPECT_EQ(TextOf(shop().textSpending), "-400");
  std::vector<std::string> popUps;
  for (Transform* t : wg().canvas->transform.children())
    if (t->gameObject()->name == "AddMoney" && t->childCount() > 0)
      popUps.push_back(TextOf(t->GetChild(0)->gameObject()->GetComponent<Text>()));
  ASSERT_FALSE(popUps.empty());
  EXPECT_EQ(popUps.back(), "-400");
  EXPECT_EQ(TextOf(shop().textPercentProgress), "52% UPGRADE");
}

TEST_F(Shop, TheVideoBundlePaysOnceEverAlsoAfterARestart) {
  LoadWith(100);
  Open();
  shop().ButtonMenuDown(2);
  Seconds(1);  // the page glides into view
  const float record = SavedKeys::RecordDistance.Read();
  Tap(shop().packPanels[0].buttonFree);
  WatchAdToTheEnd();
  EXPECT_EQ(wg().countDiamant, 2100);
  EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), record + 100);
  EXPECT_TRUE(BodyOwned(1));
  EXPECT_EQ(world().currentBody, 1);
  EXPECT_TRUE(Shown(shop().packPanels[0].buttonDone));
  EXPECT_FALSE(Shown(shop().packPanels[0].buttonFree));
  const int requests = ads->rewardedRequests();
  shop().BuyPack(0);
  EXPECT_EQ(ads->rewardedRequests(), requests);

  Load();
  shop().OpenShopMenu();
  shop().ButtonMenuDown(2);
  Seconds(1);
  EXPECT_TRUE(Shown(shop().packPanels[0].buttonDone));
  EXPECT_FALSE(Shown(shop().packPanels[0].buttonFree));
  shop().BuyPack(0);
  WatchAdToTheEnd();
  EXPECT_EQ(wg().countDiamant, 2100);
}

TEST_F(Shop, AnAnswerThatArrivesTwicePaysOnce) {
  LoadWith(0);
  auto twice = std::make_unique<AnswersTwice>();
  AnswersTwice* fake = twice.get();
  Services::SetPublisher(std::move(twice));
  ads = fake;
  shop().BuyPack(0);
  EXPECT_EQ(wg().countDiamant, 2000);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PackPanels(0)), 1);
  // A video skin answered twice is unlocked once and nothing is charged.
  shop().OpenShopMenu();
  BodyButton(9)->price = 0;
  shop().PressButtonShop(BodyButton(9));
  shop().ButtonBuy(0);
  EXPECT_TRUE(BodyOwned(9));
  EXPECT_EQ(wg().countDiamant, 2000);
  EXPECT_EQ(fake->requests, 2);
}

TEST_F(Shop, ADisabledButtonShowsOnlyItsFourthBadgeAndIgnoresTaps) {
  LoadWith(100000);
  Open();
  ButtonUpgrade* soon = shop().panelButtons[0].buttonUpgrades.back();
  ASSERT_FALSE(soon->enableButton);
  for (size_t i = 0; i < soon->panelsBuy.size(); ++i) EXPECT_EQ(soon->panelsBuy[i]->activeSelf(), i == 3) << i;
  ButtonUpgrade* before = shop().currentButtonUpgrade;
  haptics->Clear();
  Tap(soon->gameObject());
  shop().PressButtonShop(soon);
  EXPECT_EQ(shop().currentButtonUpgrade, before);
  EXPECT_TRUE(haptics->played().empty());
  EXPECT_FALSE(BuyButton(0)->interactable);
}

TEST_F(Shop, ATabPressReactsOnceAndATabOutsideTheListIsIgnored) {
  LoadWith(0);
  shop().OpenShopMenu();
  Seconds(1);
  haptics->Clear();
  shop().ButtonMenuDown(1);
  EXPECT_EQ(haptics->Count(HapticKind::LightImpact), 1);
  EXPECT_EQ(shop().currentPanel, 1);
  EXPECT_EQ(shop().pageSnapList->targetPage(), 1);
  EXPECT_EQ(shop().backgroundColor->color, shop().buttonColors[1].colorBackground);
  EXPECT_EQ(shop().buttonsMenu[1]->gameObject()->GetComponent<Image>()->color, shop().colorNormal);
  EXPECT_EQ(shop().buttonsMenu[0]->gameObject()->GetComponent<Image>()->color, shop().colorPressed);
  Seconds(1);
  for (int bad : {-1, 3, 99}) {
    haptics->Clear();
    shop().ButtonMenuDown(bad);
    shop().ChangeMenuButtons(bad);
    EXPECT_TRUE(haptics->played().empty()) << bad;
    EXPECT_EQ(shop().currentPanel, 1);
  }
  // A swipe to another page is one reaction too, in the tabs' own colours.
  haptics->Clear();
  shop().pageSnapList->GoToPage(2);
  EXPECT_EQ(haptics->Count(HapticKind::LightImpact), 1);
  EXPECT_EQ(shop().currentPanel, 2);
  EXPECT_EQ(shop().buttonsMenu[0]->gameObject()->GetComponent<Image>()->color, shop().buttonColors[0].colorButton);
  EXPECT_EQ(shop().backgroundColor->color, shop().buttonColors[2].colorBackground);
}

}  // namespace
