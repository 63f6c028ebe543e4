// The bonus collect flight of the collect cohort: glide length, the coin
// field, one payment per coin and no slow motion.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "characters/CharacterAnimations2.h"
#include "engine/Random.h"
#include "flight/Coin.h"
#include "flight/tests/FlightFixture.h"

namespace {

class CollectValueTest : public FlightFixture {
 protected:
  void Build(Cahort cohort = Cahort::CollectValue) {
    FlightFixture::Build(cohort);
    fly->coinPref = [](Scene& s) {
      GameObject* coin = s.CreateObject("Coin");
      coin->SetLayer(PhysicsLayers::Zones);
      auto* shape = coin->AddComponent<SphereCollider>();
      shape->SetIsTrigger(true);
      shape->SetRadius(1.5f);
      coin->AddComponent<Coin>();
      return coin;
    };
  }
  std::vector<Vector3> CoinPositions() const {
    std::vector<Vector3> out;
    for (Coin* c : scene->FindObjectsOfType<Coin>()) out.push_back(c->transform()->position());
    std::sort(out.begin(), out.end(), [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
    return out;
  }
};

TEST_F(CollectValueTest, CoinFieldStartsFiveHundredAheadInGroupsAtOneHeight) {
  Build();
  Frame();
  // A fixed seed makes the random groups repeatable.
  Random::InitState(7);
  fly->jumpingValueStreng = 10.0f;  // coins up to 1200 beyond the start
  const Vector3 start(3, 50, 100);
  fly->StartRoutine(fly->GenCoins(start, start));
  // Read without a frame in between, so the test needs GenCoins to lay the whole field before it
  // first suspends.
  const std::vector<Vector3> coins = CoinPositions();
  ASSERT_GE(coins.size(), 10u);
  // The first group: ten in a straight line from 500 ahead, 20 apart.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FLOAT_EQ(coins[i].x, 3.0f);
    EXPECT_FLOAT_EQ(coins[i].z, 600.0f + 20.0f * i);
  }
  // Later groups start 100 on, in one of three lanes, with 10 or 15 coins.
  std::map<int, int> perGroup;
  int group = 0;
  for (size_t i = 0; i < coins.size(); ++i) {
    EXPECT_FLOAT_EQ(coins[i].y, 50.0f);
    // Coins within a group are 20 apart and groups 100 apart, so a gap above 50 marks a new group.
    if (i > 0 && coins[i].z - coins[i - 1].z > 50.0f) {
      EXPECT_NEAR(coins[i].z - coins[i - 1].z, 100.0f, 1e-3f);
      EXPECT_TRUE(coins[i].x == -25.0f || coins[i].x == 0.0f || coins[i].x == 25.0f) << coins[i].x;
      ++group;
    }
    ++perGroup[group];
  }
  // The last group is left out because the distance limit may cut it short.
  for (auto [g, n] : perGroup)
    if (g + 1 < static_cast<int>(perGroup.size())) { EXPECT_TRUE(n == 10 || n == 15) << g; }
  EXPECT_LT(coins.back().z, 100.0f + 1200.0f + 20.0f);
}

TEST_F(CollectValueTest, WeakStrengthLaysNoCoinsAndAWaveFollowsTheSineSteps) {
  Build();
  Frame();
  fly->jumpingValueStreng = 4.0f;  // limit 480, short of the first coin at 500
  fly->StartRoutine(fly->GenCoins(Vector3(0), Vector3(0)));
  EXPECT_TRUE(CoinPositions().empty());

  // Find a seed whose second group is a wave, and check its sideways steps.
  const float offsets[] = {0, 4.207f, 8.754f, 9.459f, 5.675f, 0.881f, -0.516f, 2.769f,
                           7.715f, 9.776f, 7.056f, 2.056f, -0.627f, 1.474f, 6.427f};
  bool checked = false;
  for (uint32_t seed = 1; seed < 40 && !checked; ++seed) {
    // A fresh scene for each seed keeps the previous seed's coins out of the count.
    TearDown();
    SetUp();
    Build();
    Frame();
    Random::InitState(seed);
    fly->jumpingValueStreng = 10.0f;
    fly->StartRoutine(fly->GenCoins(Vector3(0), Vector3(0)));
    const std::vector<Vector3> coins = CoinPositions();
    // The first group ends at 500 + 9 * 20 = 680, so the second starts at 780. A wave needs 15
    // coins there, 25 in all, and shows itself by a sideways step between its first two coins.
    if (coins.size() < 25 || std::abs(coins[10].z - 780.0f) > 1e-3f || coins[11].x == coins[10].x) continue;
    // Subtracting the first coin's x removes the lane. The offsets are running sums of 5 sin(j):
    // 4.207, then 4.207 + 4.546 = 8.754 within rounding.
    for (int j = 0; j < 15; ++j) EXPECT_NEAR(coins[10 + j].x - coins[10].x, offsets[j], 1e-3f) << j;
    checked = true;
  }
  // Without this, the test would pass even if none of the seeds produced a wave.
  EXPECT_TRUE(checked);
}

TEST_F(CollectValueTest, CoinPaysOnceWhenTwoPlayerCollidersTouchItTogether) {
  Build();
  fly->transform()->GetChild(0)->gameObject()->tag = "Player";  // the sensor counts as the player too
  int fx = 0;
  fly->pickupFx = [&fx](Scene& s) {
    ++fx;
    return s.CreateObject("Sparkle");
  };
  StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 50));
  GameObject* coin = scene->Instantiate(fly->coinPref);
  // At 50 units per second the character covers these 5 units in about 0.1 s.
  coin->transform.SetPosition(Vector3(0, 60, 5));
  const float before = wg->countMoneyLocal;
  fly->countMoney = 0.0f;  // only the coin pays
  Frame(10);
  EXPECT_FLOAT_EQ(wg->countMoneyLocal - before, 1.0f);
  EXPECT_EQ(fx, 1);
  // The sparkle must outlive the coin that spawned it, while the coin itself is gone.
  EXPECT_TRUE(scene->Resolve(fly->lastSpawned) != nullptr);
  EXPECT_TRUE(CoinPositions().empty());
}

// One stop position of the power bar and the glide it should give. With strength 10 the full
// length is 10 * 120 = 1200; a stop at 0.2 keeps 80% of it, 960, and one at 0.05 gives no glide.
struct GlideCase {
  float barTime;
  float length;  // forward glide length; 0 = skipped
};

TEST_F(CollectValueTest, BonusGlideLengthFollowsStrengthAndGradeWithoutSlowMotion) {
  const GlideCase cases[] = {{0.5f, 1200.0f}, {0.2f, 960.0f}, {0.05f, 0.0f}};
  for (const GlideCase& c : cases) {
    SCOPED_TRACE(c.barTime);
    TearDown();
    SetUp();
    Build();
    // A ball character on the player: the glide holds its attitude and stops its roll.
    auto* ball = scene->CreateObject("Ball", fly->transform())->AddComponent<CharacterAnimations2>();
    Frame();
    fly->jumpingValueStreng = 10.0f;
    SetLaunchCartLevel(750);
    bar->time = c.barTime;
    wg->state = GameState::Game;
    fly->StartJump();
    ASSERT_FALSE(fly->jumpedAlreadyValue());
    FrameUntil([&] { return !fly->onJump; });
    if (c.length == 0.0f) {
      EXPECT_TRUE(fly->jumpedAlreadyValue());  // straight to ordinary flight
      EXPECT_EQ(fly->startJumpPos, Vector3(0));
      EXPECT_TRUE(CoinPositions().empty());
      continue;
    }
    const float startZ = fly->startJumpPos.z;
    EXPECT_FALSE(CoinPositions().empty());
    EXPECT_TRUE(fly->onFly);
    EXPECT_TRUE(fly->onMovement);
    EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::PlayerTakeOff);  // the window opens, but time runs at normal speed
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Frame(100);
    EXPECT_NEAR(rb->velocity.z, 250.0f, 1.0f);
    EXPECT_TRUE(ball->blockRot);
    EXPECT_TRUE(ball->idle);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    float endZ = 0;
    FrameUntil([&] {
      if (!fly->onMovement && endZ == 0) endZ = fly->transform()->position().z;
      return fly->jumpedAlreadyValue();
    });
    EXPECT_TRUE(fly->jumpedAlreadyValue());
    EXPECT_FALSE(ball->blockRot);
    EXPECT_FALSE(ball->idle);
    EXPECT_NEAR(endZ - startZ, c.length, 250.0f * kFrame + 1.0f);
    EXPECT_TRUE(fly->onControll);
  }
}

}  // namespace
