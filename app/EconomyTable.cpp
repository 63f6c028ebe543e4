/*
 * Folds finished runs into one row per level and prints them as fixed-width text. Add uses the
 * level as the row's index. CartStates lists the cart levels of the rows' last runs, so that a
 * glide can be measured for each, and Print looks that glide up by the same cart levels.
 */
#include "app/EconomyTable.h"

#include <algorithm>

namespace {
// Levels 3, 0 and 2 give "3/0/2"; an empty list gives "-", so the column is not left blank.
std::string Levels(const std::vector<int>& carts) {
  std::string s;
  for (size_t i = 0; i < carts.size(); ++i) s += (i ? "/" : "") + std::to_string(carts[i]);
  return s.empty() ? "-" : s;
}
}  // namespace

void EconomyTable::Add(const RunRecord& run) {
  if (run.level < 0) return;
  // Unplayed levels below this one become rows with 0 attempts, which CartStates and Print pass
  // over.
  if (static_cast<size_t>(run.level) >= rows_.size()) rows_.resize(static_cast<size_t>(run.level) + 1);
  Row& row = rows_[static_cast<size_t>(run.level)];
  if (row.attempts == 0) row.first = run;
  row.last = run;
  row.attempts += 1;
  row.spent += run.spent;
}

std::vector<std::vector<int>> EconomyTable::CartStates() const {
  std::vector<std::vector<int>> states;
  for (const Row& r : rows_)
    if (r.attempts > 0 && std::find(states.begin(), states.end(), r.last.carts) == states.end())
      states.push_back(r.last.carts);
  return states;
}

void EconomyTable::Print(std::FILE* out, const std::string& cohort) const {
  std::fprintf(out, "# progression of a fresh player, cohort %s\n", cohort.c_str());
  std::fprintf(out, "%5s  %-14s  %9s  %8s  %9s  %8s  %9s  %9s  %-7s  %3s  %8s  %7s\n", "level", "carts", "wallet_in", "spent",
               "wallet_out", "distance", "flight_z", "course_z", "outcome", "x", "attempts", "glide");
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    if (r.attempts == 0) continue;
    // A cart state not measured (or whose flight could not be made) shows a dash.
    const auto glide = glides_.find(r.last.carts);
    char glideText[16] = "-";
    if (glide != glides_.end() && glide->second >= 0) std::snprintf(glideText, sizeof glideText, "%.1f", glide->second);
    // A row spans its attempts: wallet_in comes from the first, spent is the sum, wallet_out and
    // the flight come from the last.
    std::fprintf(out, "%5zu  %-14s  %9d  %8d  %9d  %8.1f  %9.1f  %9.1f  %-7s  %3d  %8d  %7s\n", i, Levels(r.last.carts).c_str(),
                 r.first.walletBefore, r.spent, r.last.walletAfter, r.last.distance, r.last.flightEnd, r.last.courseEnd,
                 r.last.outcome.c_str(), r.last.x, r.attempts, glideText);
  }
}
