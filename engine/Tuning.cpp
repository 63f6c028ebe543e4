/*
 * Parses tuning text into one JSON document laid over the built-in values, and answers typed
 * lookups by dotted path from it. A load or a clear starts from a fresh copy of the shipped
 * document, so nothing from an earlier load survives. Each typed accessor hands a conversion to
 * one shared lookup, which finds the node, converts it and, when the form is wrong, logs an error
 * and tries the shipped node before the caller's fallback. The conversions report failure by
 * returning false with a reason. A counter shared by all instances stamps each new set of values.
 */
#include "engine/Tuning.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/DataJson.h"
#include "engine/Log.h"

using nlohmann::json;

namespace {

// The names carry their article so that they read on after "found " in the error texts.
std::string KindName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    case json::value_t::number_float: return "a number";
    default: return "an unsupported value";
  }
}

// The range is tested while the value is still a double, because converting one beyond float's
// range is undefined: 1e39 is refused, not turned into infinity. `out` is written only on success.
bool ToFiniteFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// JSON has no literal for infinity, so a step's tangent comes as a string. The spellings are
// matched exactly, case included; a tangent given as a number must still be finite.
bool ToTangent(const json& j, float& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "inf" || s == "+inf" || s == "Infinity") { out = std::numeric_limits<float>::infinity(); return true; }
    if (s == "-inf" || s == "-Infinity") { out = -std::numeric_limits<float>::infinity(); return true; }
    return false;
  }
  return ToFiniteFloat(j, out);
}

// Gives -1 for a character that is no hex digit, since 0 is a valid result; callers test for a
// negative value before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Tuning& Tuning::Get() {
  static Tuning instance;
  return instance;
}

TuningLoadResult Tuning::LoadFile(const std::string& path) {
  // Binary mode keeps line endings untranslated, so byte positions in a syntax error match the
  // file on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, "tuning file " + path + " cannot be opened"};
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return {false, "tuning file " + path + " cannot be read"};
  return LoadString(ss.str(), path);
}

// Both checks come before the first write to a member, so a failed load leaves document, source
// name and generation as they were.
TuningLoadResult Tuning::LoadString(std::string_view text, std::string_view sourceName) {
  const std::string name(sourceName);
  DataJsonResult parsed = ParseDataJson(text, name);
  if (!parsed) return {false, "tuning file " + parsed.error};
  if (!parsed.value.is_object())
    return {false, "tuning file " + name + ": the top level must be an object, found " + KindName(parsed.value)};
  // What the file leaves out keeps its shipped value.
  doc_ = Shipped();
  // `doc_` is a copy by now, so merging into it leaves the shared shipped document intact for
  // later loads and for wrong-kind lookups.
  MergeInto(doc_, std::move(parsed.value));
  source_ = name;
  generation_ = ++generations_;
  return {};
}

bool Tuning::LoadOrUseDefaults(const std::string& path) {
  const TuningLoadResult r = LoadFile(path);
  if (!r) Log::Error("{}; using the built-in defaults", r.error);
  return r.ok;
}

// The source name is reset too, because wrong-kind errors print it and would otherwise go on
// blaming the file loaded before.
void Tuning::Clear() {
  doc_ = Shipped();
  source_ = "tuning";
  generation_ = ++generations_;
}

// Parsed once, on first use, and kept for the life of the process. If the built-in text fails to
// parse, an empty object takes its place: merging still works, and paths the loaded file lacks end
// at the caller's fallback.
const json& Tuning::Shipped() {
  static const json shipped = [] {
    DataJsonResult r = ParseDataJson(ShippedTuningText(), "the built-in tuning");
    if (!r || !r.value.is_object()) {
      Log::Error("{}; the code's own defaults are used", r ? "the built-in tuning is no object" : r.error);
      return json::object();
    }
    // `r.value` is a member, not a local variable, so without the move the whole document would be
    // copied.
    return std::move(r.value);
  }();
  return shipped;
}

// {"a": {"x": 1, "y": 2}} merged with {"a": {"y": 5}} gives x 1 and y 5. Arrays are replaced
// whole: a list of one entry over a list of three leaves one. A null replaces as well; it does not
// delete the key.
void Tuning::MergeInto(json& base, json&& over) {
  if (!base.is_object() || !over.is_object()) {
    base = std::move(over);
    return;
  }
  for (auto it = over.begin(); it != over.end(); ++it) {
    auto found = base.find(it.key());
    if (found == base.end())
      base[it.key()] = std::move(it.value());
    else
      MergeInto(*found, std::move(it.value()));
  }
}

// Takes one part per round: "biomes.2.length" goes to key "biomes", element 2, then key "length".
// A key that itself contains a dot cannot be reached. The result points into `root` and must not
// be kept across a change to it.
const json* Tuning::FindIn(const json& root, std::string_view path) {
  const json* node = &root;
  while (true) {
    const size_t dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    // Refuses an empty path, a doubled dot and a leading or trailing one.
    if (part.empty()) return nullptr;
    if (node->is_object()) {
      const auto it = node->find(part);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      size_t index = 0;
      const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      // The whole part must be digits: "2x" stops before its end, and "-1" fails because the index
      // type is unsigned.
      if (ec != std::errc() || p != part.data() + part.size() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return node;
    path.remove_prefix(dot + 1);
  }
}

const json* Tuning::Find(std::string_view path) const {
  if (unshippedPaths && !FindIn(Shipped(), path)) unshippedPaths->emplace(path);
  return FindIn(doc_, path);
}

// `convert` takes the node, the output and a reason, and returns whether the form was right. `v`
// may be half written after a failure, so it is returned only after a success.
template <class T, class Convert>
T Tuning::Lookup(std::string_view path, const T& fallback, std::string_view expected, Convert convert) const {
  const json* j = Find(path);
  if (!j) return fallback;
  T v{};
  std::string why;
  if (convert(*j, v, why)) return v;
  WrongKind(path, expected, why);
  // The shipped value stands in for a wrong one, as it does for a missing one.
  std::string ignored;
  if (const json* s = FindIn(Shipped(), path); s && convert(*s, v, ignored)) return v;
  return fallback;
}

// Logs on each call without remembering earlier ones, so a wrong value that is read repeatedly
// repeats its line.
void Tuning::WrongKind(std::string_view path, std::string_view expected, const std::string& why) const {
  Log::Error("tuning {}: {} should be {} ({}); using the built-in default", source_, path, expected, why);
}

// A path holding null counts as present.
bool Tuning::Has(std::string_view path) const { return Find(path) != nullptr; }

float Tuning::Float(std::string_view path, float fallback) const {
  return Lookup(path, fallback, "a number", [](const json& j, float& v, std::string& why) {
    if (ToFiniteFloat(j, v)) return true;
    why = j.is_number() ? "out of range" : "found " + KindName(j);
    return false;
  });
}

int Tuning::Int(std::string_view path, int fallback) const {
  return Lookup(path, fallback, "a whole number", [](const json& j, int& v, std::string& why) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Unsigned must be tested first, since the library's integer test is true for unsigned numbers
    // too. Read as signed, 18446744073709551615 would wrap to -1 and pass the range check.
    if (j.is_number_unsigned()) {
      const auto u = j.get<json::number_unsigned_t>();
      // The comma operator stores the value and then returns true, so a stored 0 still counts as
      // success; the other accessors use the same form.
      if (u <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())) return v = static_cast<int>(u), true;
      why = "out of range";
      return false;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<json::number_integer_t>();
      if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return v = static_cast<int>(i), true;
      why = "out of range";
      return false;
    }
    if (j.is_number_float()) {
      // 3.0 is fine; 2.5 is a mistake in the file.
      const double d = j.get<double>();
      if (d == std::floor(d) && d >= lo && d <= hi) return v = static_cast<int>(d), true;
      why = "found " + j.dump();
      return false;
    }
    why = "found " + KindName(j);
    return false;
  });
}

bool Tuning::Bool(std::string_view path, bool fallback) const {
  return Lookup(path, fallback, "true or false", [](const json& j, bool& v, std::string& why) {
    // Only true and false pass; 0 and 1 are reported as the wrong kind.
    if (j.is_boolean()) return v = j.get<bool>(), true;
    why = "found " + KindName(j);
    return false;
  });
}

std::string Tuning::String(std::string_view path, std::string_view fallback) const {
  return Lookup(path, std::string(fallback), "a string", [](const json& j, std::string& v, std::string& why) {
    if (j.is_string()) return v = j.get<std::string>(), true;
    why = "found " + KindName(j);
    return false;
  });
}

AnimationCurve Tuning::Curve(std::string_view path, const AnimationCurve& fallback) const {
  return Lookup(path, fallback, "a curve", &Tuning::ToCurve);
}

::Color Tuning::Color(std::string_view path, const ::Color& fallback) const {
  return Lookup(path, fallback, "a colour", &Tuning::ToColor);
}

::Vector3 Tuning::Vector3(std::string_view path, const ::Vector3& fallback) const {
  return Lookup(path, fallback, "a vector [x, y, z]", &Tuning::ToVector3);
}

// Reads the keys into `frames`, then picks one of three results: all keys name their tangents and
// are used as given, none does and all are smoothed, or the two are mixed and merged.
bool Tuning::ToCurve(const json& j, AnimationCurve& out, std::string& why) {
  if (j.is_number()) {
    float v;
    if (!ToFiniteFloat(j, v)) { why = "value out of range"; return false; }
    // One key at time 0 with zero tangents holds the number.
    out = AnimationCurve({Keyframe{0, v, 0, 0}});
    return true;
  }
  const json* keys = &j;
  if (j.is_object()) {
    const auto it = j.find("keys");
    if (it == j.end()) { why = "an object without \"keys\""; return false; }
    keys = &*it;
  }
  if (!keys->is_array()) { why = "found " + KindName(*keys); return false; }
  if (keys->empty()) { why = "no keys"; return false; }
  std::vector<Keyframe> frames;
  frames.reserve(keys->size());
  bool anyWithoutTangents = false, anyWithTangents = false;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    const std::string at = "key " + std::to_string(i);
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      why = at + " should be [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    Keyframe f;
    if (!ToFiniteFloat(k[0], f.time) || !ToFiniteFloat(k[1], f.value)) {
      why = at + " needs a numeric time and value";
      return false;
    }
    if (k.size() == 4) {
      if (!ToTangent(k[2], f.inTangent) || !ToTangent(k[3], f.outTangent)) {
        why = at + " has a tangent that is neither a number nor \"inf\"/\"-inf\"";
        return false;
      }
      anyWithTangents = true;
    } else {
      anyWithoutTangents = true;
    }
    // Times are compared as floats, after conversion, so two numbers that round to the same float
    // count as a repeat. The merge below relies on unique times to pair keys.
    for (const Keyframe& prev : frames)
      if (prev.time == f.time) { why = at + " repeats time " + k[0].dump(); return false; }
    frames.push_back(f);
  }
  if (!anyWithoutTangents) {
    out = AnimationCurve(std::move(frames));
    return true;
  }
  // Keys given as [time, value] get smooth tangents; keys that name their
  // tangents keep them.
  AnimationCurve smooth = AnimationCurve::Smooth(frames);
  if (anyWithTangents) {
    std::vector<Keyframe> merged = smooth.keys();
    for (size_t i = 0; i < frames.size(); ++i) {
      if ((*keys)[i].size() != 4) continue;
      // Pairs keys by time, so it does not depend on the order `smooth` keeps them in. With [[0,
      // 0], [1, 5, 0, 0], [2, 0]] only the key at time 1 gets its own tangents back.
      for (Keyframe& m : merged)
        if (m.time == frames[i].time) m = frames[i];
    }
    smooth = AnimationCurve(std::move(merged));
  }
  out = std::move(smooth);
  return true;
}

bool Tuning::ToColor(const json& j, ::Color& out, std::string& why) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
      why = "\"" + s + "\" is not #RRGGBB or #RRGGBBAA";
      return false;
    }
    float c[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four, so alpha stays 1 when it is left out.
    // "#FF8000" becomes 1, 128 / 255 = 0.502, 0, 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
      if (hi < 0 || lo < 0) {
        why = "\"" + s + "\" has a character that is not a hex digit";
        return false;
      }
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = ::Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4) {
      why = "an array of " + std::to_string(j.size()) + " values, not 3 or 4";
      return false;
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!ToFiniteFloat(j[i], c[i])) {
        why = "component " + std::to_string(i) + " is not a number";
        return false;
      }
    }
    out = ::Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  why = "found " + KindName(j);
  return false;
}

// Components are written as they are read, so `out` may be partly changed when this returns false
// and must not be used then.
bool Tuning::ToVector3(const json& j, ::Vector3& out, std::string& why) {
  if (!j.is_array() || j.size() != 3) {
    why = j.is_array() ? "an array of " + std::to_string(j.size()) + " values" : "found " + KindName(j);
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!ToFiniteFloat(j[static_cast<size_t>(i)], out[i])) {
      why = "component " + std::to_string(i) + " is not a number";
      return false;
    }
  }
  return true;
}
