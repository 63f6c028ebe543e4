#pragma once
// Scripted input for unattended runs (screenshots, checks under xvfb): a
// text file of lines "FRAME down|move|up X Y", X and Y in game pixels (origin
// bottom-left, y up), and "FRAME key K", a key pressed and let go in that
// frame (K a letter, a digit, Space, Escape, Return, Left, Right, Up, Down,
// F1 or F12; letters in either case). FRAME counts 1/60 s steps of real time:
// an event is applied before the input is sampled in the frame that covers
// its time, so at 60 fps on frame FRAME and at other rates at the same moment.
// "FRAME away" and "FRAME back" stand for the game leaving the front (focus
// lost, minimised, sent to the background) and coming back.
// Blank lines and lines starting with '#' are skipped.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

class InputScript {
 public:
  /// Reads `path`; false with `error` naming the file and line on a bad line.
  [[nodiscard]] bool Load(const std::string& path, std::string& error);
  /// The same for a script's text; `name` stands for the file in errors.
  [[nodiscard]] bool LoadText(std::string_view text, const std::string& name, std::string& error);
  /// Feeds Input the events whose time falls in [fromSeconds, toSeconds).
  void Apply(double fromSeconds, double toSeconds) const;
  bool empty() const { return events_.empty(); }
  /// The key a script line names ("C", "5", "Space"...), None when unknown.
  static KeyCode KeyFromName(std::string_view name);

 private:
  bool Parse(std::istream& in, const std::string& path, std::string& error);
  struct Event {
    int frame = 0;
    char kind = 'm';  // 'd' down, 'm' move, 'u' up, 'k' key, 'a' away, 'b' back
    float x = 0, y = 0;
    KeyCode key = KeyCode::None;
  };
  std::vector<Event> events_;
};
