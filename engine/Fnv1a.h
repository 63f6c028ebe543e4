#pragma once
// FNV-1a, 64 bits: the check our own files carry (replays, the record
// ghost's path), so a file cut short or changed on disk is told from a good one.
#include <cstddef>
#include <cstdint>

inline constexpr uint64_t kFnv1aStart = 1469598103934665603ull;

/// FNV-1a over `size` bytes, continuing from `h` (kFnv1aStart for a fresh hash).
inline uint64_t Fnv1a(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
