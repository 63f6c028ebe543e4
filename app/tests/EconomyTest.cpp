// The progression table: a fresh player's levels, one row each, with the
// wallet falling only by what the menu spent, and what each row's carts give
// in the air.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/EconomyTable.h"
#include "app/GlideProbe.h"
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

namespace {
std::string Printed(const EconomyTable& t) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  t.Print(out, "BASE");
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}
// The last column of each level's row, in order.
std::vector<std::string> GlideColumn(const std::string& table) {
  std::istringstream in(table);
  std::string line;
  std::vector<std::string> column;
  std::getline(in, line);
  std::getline(in, line);
  EXPECT_EQ(line.substr(line.rfind(' ') + 1), "glide");
  while (std::getline(in, line)) column.push_back(line.substr(line.rfind(' ') + 1));
  return column;
}
}  // namespace

TEST(Economy, EachCartStateIsListedOnceAndItsGlideShowsOnEveryRowPlayedWithIt) {
  EconomyTable t;
  t.Add({0, "passed", 10, {0, 0, 0}, 0, 0, 2000, 180.0f, 0.0f, 180.0f});
  t.Add({1, "passed", 10, {0, 0, 0}, 2000, 0, 4000, 180.0f, 0.0f, 180.0f});
  t.Add({2, "lost", 1, {2, 0, 0}, 4000, 1500, 2600, 90.0f, 612.0f, 95.0f});
  t.Add({2, "passed", 4, {2, 0, 1}, 2600, 540, 3000, 190.0f, 612.0f, 190.0f});  // the row shows its last carts
  t.Add({3, "passed", 4, {0, 2, 0}, 3000, 0, 3500, 190.0f, 612.0f, 190.0f});
  const std::vector<std::vector<int>> states = t.CartStates();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0], (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(states[1], (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(states[2], (std::vector<int>{0, 2, 0}));
  // Before any flight every row shows a dash; a flight that could not be made stays a dash.
  EXPECT_EQ(GlideColumn(Printed(t)), (std::vector<std::string>{"-", "-", "-", "-"}));
  t.SetGlide({0, 0, 0}, 284.44f);
  t.SetGlide({2, 0, 1}, 289.0f);
  t.SetGlide({0, 2, 0}, -1.0f);
  EXPECT_EQ(GlideColumn(Printed(t)), (std::vector<std::string>{"284.4", "284.4", "289.0", "-"}));
}

struct GlideCase {
  std::vector<int> carts;  // launch / lift / income
  const char* what;
};

TEST(Economy, GlideProbeFliesTheSameCourseEveryTimeAndTheCartsInTheAirLengthenIt) {
  Log::SetQuiet(true);
  const ParsedOptions parsed = [] {
    const char* argv[] = {"glidefall", "--economy", "1", "--ads", "none"};
    return ParseOptions(5, argv);
  }();
  ASSERT_TRUE(parsed.ok) << parsed.error;
  Session s;
  std::string error;
  int code = 0;
  ASSERT_TRUE(s.Init(parsed.options, error, code)) << error;
  s.loop.RunFrame(1.0 / 60.0);
  GlideProbe probe(s.loop, GlideProbeSettings{});
  const GlideCase cases[] = {
      {{0, 0, 0}, "nothing bought"}, {{10, 0, 0}, "launch 10"}, {{20, 0, 0}, "launch 20"},
      {{40, 0, 0}, "launch 40"},     {{0, 300, 0}, "lift 300"}, {{0, 0, 20}, "income 20"},
      {{0, 0, 0}, "nothing bought, again"},
  };
  std::vector<float> d;
  for (const GlideCase& c : cases) {
    d.push_back(probe.HeldGlide(c.carts));
    SCOPED_TRACE(c.what);
    EXPECT_GT(d.back(), 100.0f);
  }
  // The same carts fly the same flight, and income buys nothing in the air.
  EXPECT_EQ(d[6], d[0]);
  EXPECT_EQ(d[5], d[0]);
  // Launch strength and lift each carry the glide further.
  EXPECT_LT(d[0], d[1]);
  EXPECT_LT(d[1], d[2]);
  EXPECT_LT(d[2], d[3]);
  EXPECT_LT(d[0], d[4]);
  // A list that does not match the scene's carts is no flight.
  EXPECT_LT(probe.HeldGlide({1, 2}), 0.0f);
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
