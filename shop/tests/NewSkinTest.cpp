// New-skin progress: the box that fills with every passed level, the reward
// a full box opens, and the faults an early tap, a missing video or a late
// answer could cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "game/SavedKeys.h"
#include "game/tests/GameFlowFixture.h"
#include "shop/ButtonUpgrade.h"
#include "shop/NewSkinBoxManager.h"
#include "shop/PanelNewSkin.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Canvas.h"

namespace {

// Both answers arrive inside the call itself, before ShowRewardedVideo returns, so the receiver
// has to have noted the first one by the time the second comes in.
class AnswersTwice : public LocalPublisherServices {
 public:
  void ShowRewardedVideo(std::function<void(bool)> onResult) override {
    onResult(true);
    onResult(true);
  }
};

// The accessors look their objects up through wg() at each call instead of keeping pointers, so a
// test can go on using them after TearDown, SetUp and a new Load.
class NewSkin : public GameFlowFixture {
 protected:
  /// A player past the tutorials whose box holds `box`.
  void LoadWith(float box) {
    // Written before Load, so the scene already starts from these values.
    SavedKeys::LevelIdText.Write(3);
    SavedKeys::UpgradeTutorial.Write(2);
    SavedKeys::CurrentValueNewSkin.Write(box);
    Load();
  }
  NewSkinBoxManager& box() { return *wg().newSkinBoxManager; }
  PanelNewSkin& panel() { return *wg().panelNewSkin; }
  ShopManager& shop() { return *wg().shopManager->GetComponent<ShopManager>(); }
  SkinsManager& world() { return *shop().skinManagerWorld; }
  bool PanelShown() { return Shown(panel().gameObject()); }
  std::string BoxText() { return TextOf(box().textPercent); }
  // Reports the level as passed straight after the start, with no flight in between.
  void Pass() {
    StartRun();
    wg().LevelPassed(2, Color::White());
  }
};

// Follows the box through ten levels. Each pass first shows the old share, then fills to the new
// one: pass 4 reads 30% and then 40%. Passes 1 to 9 end with a claim, which leads to the next
// menu; the tenth leaves the claim untapped and waits for the reward panel.
TEST_F(NewSkin, TenPassesFromANewPlayerFillTheBoxAndItsRewardOpensOneAndAHalfSecondsAfterTheFill) {
  SavedKeys::LevelIdText.Write(3);
  SavedKeys::UpgradeTutorial.Write(2);
  Load();
  for (int pass = 1; pass <= 10; ++pass) {
    SCOPED_TRACE(pass);
    Pass();
    ASSERT_TRUE(RunUntil([&] { return Shown(box().textPercent); }, 3));
    EXPECT_EQ(BoxText(), std::to_string((pass - 1) * 10) + "%");
    ASSERT_TRUE(RunUntil([&] { return box().filling(); }, 4));
    const double fillStarted = Time::timeSinceLevelLoad;
    ASSERT_TRUE(RunUntil([&] { return !box().filling(); }, 2));
    EXPECT_EQ(BoxText(), std::to_string(pass * 10) + "%");
    EXPECT_EQ(Shown(box().imageDone), pass == 10);
    if (pass < 10) {
      // Two further seconds outlast the 1.5 s after which a full box opens its panel, so a panel
      // opened by mistake would be seen here.
      Seconds(2);
      EXPECT_FALSE(PanelShown());
      Tap(wg().passedButtonsClaim[0]);
      WatchAdToTheEnd();  // the claim's interstitial plays over the next menu
      continue;
    }
    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 3));
    // The tolerance is 1.5 / 60 = 0.025 s, one and a half frames at 60 a second, because both
    // moments are noticed only between frames.
    EXPECT_NEAR(Time::timeSinceLevelLoad - fillStarted, 1.5, 1.5 / 60.0 + 1e-6);
    // Opening the panel is what empties the saved box and counts it; nothing has been claimed or
    // refused yet.
    EXPECT_EQ(SavedKeys::CurrentValueNewSkin.Read(), 0.0f);
    EXPECT_EQ(SavedKeys::CurrentIDCountNewSkin.Read(), 1);
  }
}

TEST_F(NewSkin, TheBoxReadsItsFillTruncated) {
  struct Case {
    float value;
    // The odd values are what three, seven and ten additions of 0.1f give in single precision.
    const char* text;
  } cases[] = {{0.0f, "0%"}, {0.30000001f, "30%"}, {0.70000005f, "70%"}, {0.99f, "99%"}, {1.0000001f, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(NewSkinBoxManager::PercentText(c.value), c.text) << c.value;
  float tenSteps = 0;
  // The loop matters: 10 * 0.1f would round to exactly 1, while the running sum ends just above
  // it. A fullness check that compared with 1 for equality would miss this box.
  for (int i = 0; i < 10; ++i) tenSteps += 0.1f;
  EXPECT_EQ(tenSteps, 1.0000001f);  // ten single-precision steps overfill a little: full
}

// The lists hold the ids still to be won. `r` picks the kind, bodies from 0.5 up and wings below,
// and `pick` the entry: 0.99 of two bodies is 1.98, so slot 1, id 7. If the chosen kind has
// nothing left the reward is money, even when the other kind still has skins.
TEST_F(NewSkin, WhatAFullBoxDraws) {
  const std::vector<int> none, someBodies{2, 7}, someWings{4};
  struct Case {
    std::vector<int> bodies, wings;
    float r, pick;
    bool money;
    PurchasedSkinName kind;
    int id;
  } cases[] = {
      {none, someWings, 0.7f, 0.0f, true, PurchasedSkinName::Body, 0},           // every body owned: money, not wings
      {someBodies, someWings, 0.5f, 0.99f, false, PurchasedSkinName::Body, 7},   // 0.5 is the body branch
      {someBodies, someWings, 0.49f, 0.0f, false, PurchasedSkinName::Wings, 4},
      {someBodies, none, 0.2f, 0.0f, true, PurchasedSkinName::Body, 0},          // every wing owned: money
      {someBodies, someWings, 1.0f, 0.0f, false, PurchasedSkinName::Body, 2},
  };
  for (const Case& c : cases) {
    const NewSkinReward got = NewSkinReward::Draw(c.bodies, c.wings, c.r, c.pick);
    EXPECT_EQ(got.money, c.money) << c.r;
    // In money rows `kind` and `id` are only fillers and are not compared. Their pick is 0, hence
    // the first prize.
    if (c.money) {
      EXPECT_EQ(got.amount, NewSkinReward::MoneyPrizes()[0]);
    } else {
      EXPECT_EQ(got.kind, c.kind) << c.r;
      EXPECT_EQ(got.id, c.id) << c.r;
    }
  }
  EXPECT_EQ(NewSkinReward::MoneyPrizes().size(), 11u);
  // 0.999 of 11 prizes is 10.989, so slot 10, the last one.
  EXPECT_EQ(NewSkinReward::Draw(none, none, 0.3f, 0.999f).amount, 15000.0f);  // the last prize
}

TEST_F(NewSkin, GivingUpEmptiesTheBoxAndCountsIt) {
  LoadWith(1.0000001f);
  ASSERT_TRUE(PanelShown());  // a box left full opens on the menu
  EXPECT_EQ(SavedKeys::CurrentValueNewSkin.Read(), 0.0f);
  EXPECT_EQ(SavedKeys::CurrentIDCountNewSkin.Read(), 1);
  // It covers the menu: a tap on the start button's place does not start the run.
  Seconds(1);
  // The reward is drawn at random, so either the money text or the skin name is showing; the tap
  // goes to whichever is active.
  Tap(panel().textMoney->gameObject()->activeInHierarchy() ? panel().textMoney->gameObject() : panel().textSkinName->gameObject());
  EXPECT_EQ(wg().state, GameState::Menu);
  const int before = reloads;
  Tap(scene->Find("NoThanks"));
  EXPECT_EQ(reloads, before + 1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(wg().currentValueNewSkin, 0.0f);
  // Still 1: the box was counted when the panel opened, and refusing must not count it a second
  // time.
  EXPECT_EQ(wg().currentIDCountNewSkin, 1);
}

TEST_F(NewSkin, AClaimedSkinIsOwnedWornNextSceneAndShownWornInTheShop) {
  LoadWith(1.0000001f);
  ASSERT_TRUE(PanelShown());
  // Replaces the random draw, so the checks on body 3 below hold on every run.
  panel().LoadSkin(3, PurchasedSkinName::Body);  // the robot, whatever was drawn
  Seconds(1);
  const int before = reloads;
  Tap(panel().claimButton->gameObject());
  // The first call plays out the claim's rewarded video, the second the interstitial that follows
  // it. Together they must cause a single reload.
  WatchAdToTheEnd();
  WatchAdToTheEnd();  // the next level loads behind the interstitial
  EXPECT_EQ(reloads, before + 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SavedKeys::PurchasedSkinsBody(3)), 1);
  EXPECT_EQ(SavedKeys::BodySID.Read(), 3);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(world().currentBody, 3);
  EXPECT_TRUE(world().body[3]->activeSelf());
  shop().OpenShopMenu();
  EXPECT_TRUE(shop().panelButtons[0].buttonUpgrades[3]->selectSkinOutline->activeSelf());
  EXPECT_TRUE(shop().panelButtons[0].buttonUpgrades[3]->imageFill2->gameObject()->activeSelf());
}

TEST_F(NewSkin, AClaimBeforeTheBoxHasFilledOnScreenKeepsTheLevelsShare) {
  LoadWith(0.3f);
  Pass();
  ASSERT_TRUE(RunUntil([&] { return Shown(wg().passedButtonsClaim[0]); }, 3));
  // Just one frame, so that the claim is tapped before the fill animation starts; the next check
  // confirms it has not.
  Frame();
  EXPECT_FALSE(box().filling());
  Tap(wg().passedButtonsClaim[0]);
  // The level's 0.1 has to be in the save although its animation never ran.
  EXPECT_FLOAT_EQ(SavedKeys::CurrentValueNewSkin.Read(), 0.3f + 0.1f);
  EXPECT_FLOAT_EQ(wg().currentValueNewSkin, 0.3f + 0.1f);
  // A full box is never stepped past full.
  TearDown();
  SetUp();
  SavedKeys::CurrentValueNewSkin.Write(1.0000001f);
  SavedKeys::LevelIdText.Write(3);
  Load();
  // Loading a full box opened the panel and saved 0. Hiding the panel and putting 1.5 in memory
  // makes the two values differ, so a step that was wrongly taken and saved would show as 1.6
  // instead of 0.
  wg().panelNewSkin->gameObject()->SetActive(false);
  wg().currentValueNewSkin = 1.5f;
  Pass();
  Seconds(1.2);
  EXPECT_FLOAT_EQ(SavedKeys::CurrentValueNewSkin.Read(), 0.0f);  // the value saved when it opened
}

TEST_F(NewSkin, ASkinOwnedFromTheStartIsNeverTheReward) {
  LoadWith(0);
  const std::vector<int> startBodies{0, 5, 6, 11, 12}, startWings{0, 1, 2, 3, 5};
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // A fixed seed per round makes the 60 draws varied yet repeatable.
    Random::InitState(seed);
    // Refilled each round, since opening the panel empties the box.
    wg().currentValueNewSkin = 1.0f;
    wg().StartUpdateNewSkin();
    ASSERT_TRUE(PanelShown());
    // A money reward names no skin, so there is no id to check.
    if (panel().onMoney) continue;
    const auto& fixed = panel().currentPurchasedSkinName == 0 ? startBodies : startWings;
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), panel().currentIDSkin), 0)
        << "kind " << panel().currentPurchasedSkinName << " id " << panel().currentIDSkin;
  }
}

TEST_F(NewSkin, APictureListShorterThanTheSkinsLeavesThePictureEmpty) {
  LoadWith(0);
  // One picture for thirteen bodies: id 12 is a real skin without a picture, id 0 the only one
  // with.
  panel().spritesSkinBody = {std::make_shared<RenderTexture>(4, 4)};
  panel().LoadSkin(12, PurchasedSkinName::Body);
  EXPECT_EQ(panel().skinImage->texture, nullptr);
  panel().LoadSkin(0, PurchasedSkinName::Body);
  EXPECT_EQ(panel().skinImage->texture, panel().spritesSkinBody[0]);
  // Body 0 has just put a picture there, so this also proves that the old one is cleared and not
  // left standing.
  panel().LoadSkin(9, PurchasedSkinName::Wings);  // an id past the wings: no picture, no crash
  EXPECT_EQ(panel().skinImage->texture, nullptr);
}

TEST_F(NewSkin, WithoutAVideoTheClaimIsNotOfferedAndASkippedOneGrantsNothing) {
  // Changed ahead of TearDown and SetUp, so that the rebuilt game starts with the new setting.
  publisherSettings.adsAvailable = false;
  TearDown();
  SetUp();
  LoadWith(1.0000001f);
  ASSERT_TRUE(PanelShown());
  EXPECT_FALSE(panel().claimButton->interactable);
  EXPECT_TRUE(Shown(panel().noVideoHint));

  publisherSettings.adsAvailable = true;
  publisherSettings.rewardedCompletesWhenUntouched = false;
  TearDown();
  SetUp();
  LoadWith(1.0000001f);
  Frame();
  EXPECT_TRUE(panel().claimButton->interactable);
  EXPECT_FALSE(Shown(panel().noVideoHint));
  // A fixed money reward makes a wrong grant visible as a change in the wallet.
  panel().LoadMoney(8000);
  const int wallet = wg().countDiamant;
  Seconds(1);
  Tap(panel().claimButton->gameObject());
  WatchAdToTheEnd();
  EXPECT_EQ(wg().countDiamant, wallet);
  EXPECT_TRUE(PanelShown());  // the player may try again or give up
}

TEST_F(NewSkin, ACompletedClaimAnsweredTwiceGrantsOnce) {
  LoadWith(1.0000001f);
  auto twice = std::make_unique<AnswersTwice>();
  // The raw pointer is taken before the move, because Services owns the publisher afterwards.
  ads = twice.get();
  Services::SetPublisher(std::move(twice));
  panel().LoadMoney(8000);
  const int wallet = wg().countDiamant;
  // Called directly, not by a tap. Both answers are in when it returns, so the wallet can be read
  // at once; a double grant would show as 16000.
  wg().ClaimNewSkinPanelVideo();
  EXPECT_EQ(wg().countDiamant, wallet + 8000);
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), wallet + 8000);
}

// Lays the panel out at four window sizes and compares world rectangles: the buttons and the hint
// must lie within the card, and the passed panel's claim button must be either covered by the card
// or out of the skip button's row.
TEST_F(NewSkin, TheRewardPanelKeepsItsButtonsOnItsCardClearOfThePassedPanelBeneath) {
  // The passed panel stays under the reward panel's dimming; its claim button
  // must not read as one line with "NO, THANKS" ("CLAIM NO, THANKS").
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1080, 2400}, Size{768, 1024}, Size{320, 480}}) {
    const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
    TearDown();
    SetUp();
    Screen::SetWindowSize(size.width, size.height);
    // One level adds 0.1, so 0.9 is the share that this single pass fills.
    LoadWith(0.9f);
    Seconds(0.7);
    Tap(Shown(wg().TTSButtonIPad) ? wg().TTSButtonIPad : wg().TTSButtonStandart);  // the tablet's caption
    wg().LevelPassed(2, Color::White());
    ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 6)) << at;
    panel().noVideoHint->SetActive(true);  // as it shows when no video is ready
    // The hint was only just switched on, so the layout is brought up to date before any rectangle
    // is read.
    Canvas::ForceUpdateCanvases(scene.get());
    auto rectOf = [&](const char* name) {
      // Searched below the panel only, so an object of the same name elsewhere is not measured. A
      // missing one fails the test and yields an empty rectangle instead of a null access.
      GameObject* obj = FindBelow(panel().gameObject(), name);
      EXPECT_NE(obj, nullptr) << name;
      return obj ? RectTransform::Of(obj)->worldRect() : UiRect{};
    };
    const UiRect card = rectOf("Card"), skip = rectOf("NoThanks"), hint = rectOf("NoVideo");
    for (const UiRect& r : {skip, hint, panel().claimButton->rectTransform()->worldRect()}) {
      EXPECT_GE(r.x, card.x) << at;
      EXPECT_GE(r.y, card.y) << at;
      EXPECT_LE(r.xMax(), card.xMax()) << at;
      EXPECT_LE(r.yMax(), card.yMax()) << at;
    }
    EXPECT_LT(skip.Intersect(hint).height, 1.0f) << at;
    const UiRect passedClaim = RectTransform::Of(wg().passedButtonsClaim[0])->worldRect();
    // An intersection equal to the button itself means that the card covers it completely.
    const bool underTheCard = passedClaim.Intersect(card) == passedClaim;
    // Two vertical ranges overlap when each starts before the other ends: 100..180 and 150..200
    // share a row, 100..140 and 150..200 do not.
    const bool besideTheSkip = passedClaim.y < skip.yMax() && skip.y < passedClaim.yMax();
    EXPECT_TRUE(underTheCard || !besideTheSkip) << at << ": the passed claim shows beside \"NO, THANKS\"";
  }
  // The window size is global, so it is put back for the tests that follow.
  Screen::SetWindowSize(1080, 1920);
}

}  // namespace
