#pragma once
// The progression table of --economy: one row per level a fresh player
// reached, built from the bot's runs (several attempts of a level fold into
// its row): the cart levels the level was played with, the wallet before the
// menu's purchases and after the level's last run, what was spent, the last
// flight's distance, where the course ended, the outcome and the attempts;
// and, once measured, what the level's carts give in the air (the held glide
// of a fair launch, see GlideProbe), so the table shows flight length
// following the cart levels apart from where the bot chose to drop.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// What the bot saw of one finished run.
struct RunRecord {
  int level = 0;
  std::string outcome;  ///< "passed", "lost" or "stuck"
  int x = 1;
  std::vector<int> carts;  ///< levels of the enabled carts when the run started
  int walletBefore = 0;    ///< at the menu, before this visit's purchases
  int spent = 0;           ///< on carts in this visit's menu
  int walletAfter = 0;     ///< after the run's credit
  float distance = 0;      ///< displayed metres
  float courseEnd = 0;     ///< z of the course's end (where the field sits from the third level on)
  float flightEnd = 0;     ///< z where the character came to rest
};

class EconomyTable {
 public:
  void Add(const RunRecord& run);
  /// The table, one line per level, with a heading naming `cohort`.
  void Print(std::FILE* out, const std::string& cohort) const;
  /// Levels with at least one run.
  int levels() const { return static_cast<int>(rows_.size()); }
  /// The distinct cart levels the rows were played with, in the order they first appear.
  std::vector<std::vector<int>> CartStates() const;
  /// The held glide's displayed distance with `carts`; rows with these carts show it.
  void SetGlide(const std::vector<int>& carts, float distance) { glides_[carts] = distance; }

 private:
  struct Row {
    RunRecord first, last;
    int attempts = 0, spent = 0;
  };
  std::vector<Row> rows_;
  std::map<std::vector<int>, float> glides_;
};
