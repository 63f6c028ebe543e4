#include "app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Input.h"
#include "engine/Log.h"

bool InputScript::Load(const std::string& path, std::string& error) {
  std::error_code ec;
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
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    Event e;
    std::string kind, rest;
    if (!(ls >> e.frame >> kind >> e.x >> e.y) || (ls >> rest) || e.frame < 0 ||
        (kind != "down" && kind != "move" && kind != "up")) {
      error = path + ":" + std::to_string(number) + ": expected 'FRAME down|move|up X Y', got '" + Log::Excerpt(line) + "'";
      return false;
    }
    e.kind = kind[0];
    events_.push_back(e);
  }
  return true;
}

void InputScript::Apply(double fromSeconds, double toSeconds) const {
  // A little slack, so that frame f of a 60 fps run covers event f exactly.
  constexpr double kSlack = 1e-9;
  for (const Event& e : events_) {
    const double at = e.frame / 60.0;
    if (at < fromSeconds - kSlack || at >= toSeconds - kSlack) continue;
    const Vector2 p(e.x, e.y);
    if (e.kind == 'd') Input::PointerDown(p);
    else if (e.kind == 'u') Input::PointerUp(p);
    else Input::PointerMove(p);
  }
}
