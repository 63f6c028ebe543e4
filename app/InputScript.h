#pragma once
// Scripted pointer input for unattended runs (screenshots, checks under
// xvfb): a text file of lines "FRAME down|move|up X Y", X and Y in game
// pixels (origin bottom-left, y up), applied before the input of that frame
// is sampled. Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

class InputScript {
 public:
  /// Reads `path`; false with `error` naming the file and line on a bad line.
  [[nodiscard]] bool Load(const std::string& path, std::string& error);
  /// Feeds the events of `frame` (0-based) to Input.
  void Apply(int frame) const;
  bool empty() const { return events_.empty(); }

 private:
  struct Event {
    int frame = 0;
    char kind = 'm';  // 'd' down, 'm' move, 'u' up
    float x = 0, y = 0;
  };
  std::vector<Event> events_;
};
