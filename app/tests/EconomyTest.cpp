// The progression table: a fresh player's levels, one row each, with the
// wallet falling only by what the carts cost.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/EconomyTable.h"
#include "app/Session.h"
#include "engine/Log.h"

TEST(Economy, TableFoldsAttemptsIntoOneRowPerLevel) {
  EconomyTable t;
  t.Add({0, "lost", 1, {0, 0, 0}, 0, 0, 150, 140.0f, 600.0f, 142.0f});
  t.Add({0, "passed", 5, {0, 0, 0}, 150, 0, 900, 150.0f, 600.0f, 151.0f});
  t.Add({1, "passed", 3, {1, 0, 0}, 900, 800, 400, 160.0f, 600.0f, 161.0f});
  EXPECT_EQ(t.levels(), 2);
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  t.Print(out, "BASE");
  std::fclose(out);
  std::istringstream in(std::string(buffer, size));
  std::free(buffer);
  std::string heading, columns, row0, row1;
  std::getline(in, heading);
  std::getline(in, columns);
  std::getline(in, row0);
  std::getline(in, row1);
  EXPECT_NE(heading.find("BASE"), std::string::npos);
  std::istringstream r0(row0), r1(row1);
  std::string level, carts, outcome;
  int walletIn = 0, spent = 0, walletOut = 0, x = 0, attempts = 0;
  float distance = 0, flightZ = 0, courseZ = 0;
  r0 >> level >> carts >> walletIn >> spent >> walletOut >> distance >> flightZ >> courseZ >> outcome >> x >> attempts;
  EXPECT_EQ(level, "0");
  EXPECT_EQ(walletIn, 0);  // the first attempt's wallet
  EXPECT_EQ(walletOut, 900);  // after the last
  EXPECT_EQ(outcome, "passed");
  EXPECT_EQ(attempts, 2);
  r1 >> level >> carts >> walletIn >> spent >> walletOut;
  EXPECT_EQ(carts, "1/0/0");
  EXPECT_EQ(spent, 800);
}

TEST(Economy, FreshPlayerReachesTheAskedLevelsAndTheWalletFallsOnlyByPurchases) {
  Log::SetQuiet(true);
  const ParsedOptions parsed = [] {
    const char* argv[] = {"glidefall", "--economy", "4", "--seed", "5", "--ads", "none"};
    return ParseOptions(7, argv);
  }();
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_TRUE(parsed.options.headless);
  std::vector<RunRecord> runs;
  {
    Session s;
    std::string error;
    int code = 0;
    ASSERT_TRUE(s.Init(parsed.options, error, code)) << error;
    s.bot->onRun = [&](const RunRecord& r) {
      runs.push_back(r);
      s.economy.Add(r);
    };
    int frame = 0;
    for (; !s.Done(frame); ++frame) {
      s.BeforeFrame(frame);
      s.loop.RunFrame(1.0 / 60.0);
      s.AfterFrame();
    }
    EXPECT_EQ(s.economy.levels(), 4);
  }
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().walletBefore, 0);  // a fresh player
  for (size_t i = 1; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].walletBefore, runs[i - 1].walletAfter);
    EXPECT_GE(runs[i].walletAfter, runs[i].walletBefore - runs[i].spent);
    EXPECT_GE(runs[i].level, runs[i - 1].level);
  }
}
