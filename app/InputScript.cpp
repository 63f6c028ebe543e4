/*
 * Turns script lines into a list of timed events and feeds those of a given time span to Input or
 * AppFocus. Load and LoadText both end in Parse, which replaces the list. Apply consumes nothing,
 * so an event fires once only if the caller passes spans that follow on without overlap. Events in
 * one span fire in the order of the lines, not sorted by frame.
 */
#include "app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AppFocus.h"
#include "engine/Input.h"
#include "engine/Log.h"

bool InputScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // On some systems a folder opens like a file and then yields no lines, which would pass for an
  // empty script.
  if (std::filesystem::is_directory(path, ec)) {
    error = "the input script '" + path + "' is a folder, not a file";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the input script '" + path + "'";
    return false;
  }
  return Parse(in, path, error);
}

bool InputScript::LoadText(std::string_view text, const std::string& name, std::string& error) {
  std::istringstream in{std::string(text)};
  return Parse(in, name, error);
}

bool InputScript::Parse(std::istream& in, const std::string& path, std::string& error) {
  events_.clear();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Counting '\r' as blank lets the empty lines of a file with Windows line ends be skipped too.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    Event e;
    std::string kind, keyName, rest;
    const bool framed = static_cast<bool>(ls >> e.frame >> kind) && e.frame >= 0;
    bool good = false;
    if (framed && kind == "key") {
      // The failed read of a further word is what proves that the line ends here; "key C D" is
      // refused.
      good = (ls >> keyName) && !(ls >> rest) && (e.key = KeyFromName(keyName)) != KeyCode::None;
      e.kind = 'k';
    } else if (framed && (kind == "down" || kind == "move" || kind == "up")) {
      good = (ls >> e.x >> e.y) && !(ls >> rest);
      // The word's first letter is the code Apply tests, so a new word needs a first letter of its
      // own.
      e.kind = kind[0];
    } else if (framed && (kind == "away" || kind == "back")) {
      good = !(ls >> rest);
      e.kind = kind[0];
    }
    if (!good) {
      error = path + ":" + std::to_string(number) +
              ": expected 'FRAME down|move|up X Y', 'FRAME key K' or 'FRAME away|back', got '" +
              Log::Excerpt(line) + "'";
      return false;
    }
    events_.push_back(e);
  }
  return true;
}

KeyCode InputScript::KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    // Needs the digit and letter codes to run without gaps: '7' is Alpha0 + 7, and 'c' and 'C' are
    // both A + 2.
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    return KeyCode::None;
  }
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {{"Space", KeyCode::Space},       {"Escape", KeyCode::Escape},
                                     {"Return", KeyCode::Return},     {"Left", KeyCode::LeftArrow},
                                     {"Right", KeyCode::RightArrow},  {"Up", KeyCode::UpArrow},
                                     {"Down", KeyCode::DownArrow},    {"F1", KeyCode::F1},
                                     {"F12", KeyCode::F12}};
  for (const Named& n : kNamed)
    if (n.name == name) return n.key;
  return KeyCode::None;
}

void InputScript::Apply(double fromSeconds, double toSeconds) const {
  // A little slack, so that frame f of a 60 fps run covers event f exactly.
  constexpr double kSlack = 1e-9;
  for (const Event& e : events_) {
    const double at = e.frame / 60.0;
    // Both ends shift by the same slack, so adjoining spans neither miss nor repeat an event. At
    // 30 fps the first span covers frames 0 and 1; frame 2, at 1/30 s, falls to the next.
    if (at < fromSeconds - kSlack || at >= toSeconds - kSlack) continue;
    const Vector2 p(e.x, e.y);
    if (e.kind == 'k') {
      // A tap of the key: it goes down in the coming frame and is up again after it.
      Input::KeyDown(e.key);
      Input::KeyUp(e.key);
    } else if (e.kind == 'a') AppFocus::Leave();
    else if (e.kind == 'b') AppFocus::Return();
    else if (e.kind == 'd') Input::PointerDown(p);
    else if (e.kind == 'u') Input::PointerUp(p);
    else Input::PointerMove(p);
  }
}
