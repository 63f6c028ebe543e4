#pragma once
// Tuning values read from data/tuning.json: speeds, curves, prices, palettes,
// so the game can be tuned without a rebuild.
//
// Values are looked up by dotted path ("flight.speed"; a numeric part indexes
// an array, "biomes.2.length"). The values shipped in data/tuning.json are
// built into the program as its defaults: a file that leaves a value out (or
// an empty, missing or broken file) plays the shipped game. A present value
// of the wrong kind writes an error line naming the path and gives the
// shipped value. The fallback every accessor takes is the last resort, for
// paths the shipped file does not have.
//
// Forms accepted:
//   Float / Int / Bool / String  the JSON number (Int: a whole number), boolean, string
//   Color    [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   Vector3  [x, y, z]
//   Curve    {"keys": [[time, value, inTangent, outTangent], ...]}, or [[time, value], ...]
//            (keys without tangents get smooth ones), or a number for a flat curve;
//            a tangent may be "inf" / "-inf" to make a step
//
// Set-up code reads values once (at creation or the first frame), not per frame:
// lookups walk the document and Curve() builds a new curve.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/AnimationCurve.h"
#include "engine/MathTypes.h"

/// The text of data/tuning.json as it was when the program was built.
std::string_view ShippedTuningText();

/// Outcome of loading a tuning file; check it.
struct [[nodiscard]] TuningLoadResult {
  bool ok = true;
  std::string error;  // names the file; for a syntax error also line, column and byte
  explicit operator bool() const { return ok; }
};

class Tuning {
 public:
  /// The process-wide tuning the app loads at start-up; the shipped values until loaded.
  static Tuning& Get();
  /// The shipped values alone.
  Tuning() : doc_(Shipped()) {}

  /// Reads and parses `path`; its values replace the shipped ones they name.
  /// On failure the values loaded before stay (at start-up: the shipped ones).
  [[nodiscard]] TuningLoadResult LoadFile(const std::string& path);
  /// Parses `text`; `sourceName` stands for the file name in error texts.
  [[nodiscard]] TuningLoadResult LoadString(std::string_view text, std::string_view sourceName = "tuning text");
  /// LoadFile, and on failure one error line saying the built-in defaults are used.
  /// Returns whether the file was loaded.
  bool LoadOrUseDefaults(const std::string& path);
  /// Back to the shipped values.
  void Clear();

  /// True when the path names a value (of any kind).
  bool Has(std::string_view path) const;

  float Float(std::string_view path, float fallback) const;
  int Int(std::string_view path, int fallback) const;
  bool Bool(std::string_view path, bool fallback) const;
  std::string String(std::string_view path, std::string_view fallback) const;
  AnimationCurve Curve(std::string_view path, const AnimationCurve& fallback) const;
  ::Color Color(std::string_view path, const ::Color& fallback) const;
  ::Vector3 Vector3(std::string_view path, const ::Vector3& fallback) const;

  /// The raw document, for sections with their own layout (lists of templates).
  const nlohmann::json& document() const { return doc_; }
  /// Differs between any two sets of values (of this or another Tuning): it
  /// changes at every load and Clear, so values read once can be kept until then.
  uint64_t generation() const { return generation_; }

  /// While set, every path asked for (by the accessors and Has) that the
  /// shipped file does not hold is added here: data/tuning.json is meant to
  /// list every value the game reads.
  static inline std::set<std::string>* unshippedPaths = nullptr;

  // Conversions used by the accessors; each returns false (with `why`) for a wrong form.
  static bool ToCurve(const nlohmann::json& j, AnimationCurve& out, std::string& why);
  static bool ToColor(const nlohmann::json& j, ::Color& out, std::string& why);
  static bool ToVector3(const nlohmann::json& j, ::Vector3& out, std::string& why);

 private:
  /// data/tuning.json as built into the program.
  static const nlohmann::json& Shipped();
  /// Objects merge key by key; anything else in `over` replaces what `base` has.
  static void MergeInto(nlohmann::json& base, nlohmann::json&& over);
  static const nlohmann::json* FindIn(const nlohmann::json& root, std::string_view path);
  const nlohmann::json* Find(std::string_view path) const;
  template <class T, class Convert>
  T Lookup(std::string_view path, const T& fallback, std::string_view expected, Convert convert) const;
  void WrongKind(std::string_view path, std::string_view expected, const std::string& why) const;

  nlohmann::json doc_;
  std::string source_ = "tuning";
  static inline uint64_t generations_ = 0;
  uint64_t generation_ = ++generations_;
};
