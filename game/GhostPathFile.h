#pragma once
// The record ghost's path on disk: a small binary file of the data folder,
// little-endian throughout:
//   8 bytes  "GFGHOST\n"
//   u32      format version (kVersion)
//   u32      number of poses N (1 .. kMaxPoses)
//   f32      raw distance of the flight
//   N x 7    f32 position x, y, z and rotation w, x, y, z of each step
//   u64      FNV-1a of every byte before it
// It is written to a temporary file beside it and renamed over the old one,
// so a game killed while saving leaves the old path or the new, never half
// of one; a file cut short, changed or of another version is refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/GhostPath.h"

namespace GhostPathFile {

inline constexpr uint32_t kVersion = 1;
/// Longest path kept: over twenty minutes of flight at 0.02 s a step.
inline constexpr size_t kMaxPoses = 65536;

/// The file's bytes for `path` (at most kMaxPoses poses are written).
std::string Encode(const GhostPath& path);
/// Reads `bytes`; false with `error` saying what is wrong (and `out` empty).
[[nodiscard]] bool Decode(std::string_view bytes, GhostPath& out, std::string& error);

/// Writes `path` to `file` through a temporary file and a rename.
[[nodiscard]] bool Write(const std::filesystem::path& file, const GhostPath& path, std::string& error);
/// Reads `file`; false with `error` when it is missing, unreadable or damaged.
[[nodiscard]] bool Read(const std::filesystem::path& file, GhostPath& out, std::string& error);

}  // namespace GhostPathFile
