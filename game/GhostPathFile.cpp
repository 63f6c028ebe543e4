/*
 * Turns a flight path into checksummed bytes and back, and moves those bytes to and from disk.
 * Write encodes the whole path in memory, fills a temporary file and renames it into place; Read
 * collects a bounded number of bytes and leaves every judgement of them to Decode. Decode tests
 * size, version, pose count and checksum before it reads a pose, and hands over a path only when
 * all of it passed. Encode and Decode must keep the same field order.
 */
#include "game/GhostPathFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Fnv1a.h"
#include "platform/StorageSync.h"

namespace GhostPathFile {
namespace {

constexpr char kMagic[8] = {'G', 'F', 'G', 'H', 'O', 'S', 'T', '\n'};
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 4;
constexpr size_t kPoseBytes = 7 * 4;
constexpr size_t kCheckBytes = 8;

// Shifting puts the low byte first on any host: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The float's bits by memcpy: the web build's standard library has no std::bit_cast.
void PutF32(std::string& out, float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, bits);
}

uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float GetF32(const unsigned char* p) {
  const uint32_t bits = GetU32(p);
  float v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
uint64_t GetU64(const unsigned char* p) { return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32; }

}  // namespace

std::string Encode(const GhostPath& path) {
  const size_t n = std::min(path.poses.size(), kMaxPoses);
  std::string out;
  // Two poses take 20 + 56 + 8 = 84 bytes.
  out.reserve(kHeaderBytes + n * kPoseBytes + kCheckBytes);
  out.append(kMagic, sizeof kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(n));
  PutF32(out, path.distance);
  for (size_t i = 0; i < n; ++i) {
    const GhostPose& p = path.poses[i];
    for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x, p.rotation.y, p.rotation.z})
      PutF32(out, v);
  }
  // The sum covers the header as well as the poses, and its low half goes first, as GetU64
  // expects.
  const uint64_t check = Fnv1a(kFnv1aStart, out.data(), out.size());
  PutU32(out, static_cast<uint32_t>(check));
  PutU32(out, static_cast<uint32_t>(check >> 32));
  return out;
}

bool Decode(std::string_view bytes, GhostPath& out, std::string& error) {
  out = GhostPath{};
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // The size is tested first, so the comparison and the header reads below stay inside the buffer.
  if (bytes.size() < kHeaderBytes + kCheckBytes || std::memcmp(b, kMagic, sizeof kMagic) != 0) {
    error = "not a ghost path file";
    return false;
  }
  if (const uint32_t version = GetU32(b + 8); version != kVersion) {
    error = "a ghost path of format version " + std::to_string(version) + " (this game reads version " +
            std::to_string(kVersion) + ")";
    return false;
  }
  const uint32_t n = GetU32(b + 12);
  // Bounding the count here also limits the memory that the resize below can ask for.
  if (n == 0 || n > kMaxPoses) {
    error = "damaged: it claims " + std::to_string(n) + " poses";
    return false;
  }
  // An exact match keeps every pose read in bounds and refuses extra bytes at the end too.
  if (bytes.size() != kHeaderBytes + size_t(n) * kPoseBytes + kCheckBytes) {
    error = "cut short or damaged: " + std::to_string(bytes.size()) + " bytes for " + std::to_string(n) + " poses";
    return false;
  }
  const size_t body = bytes.size() - kCheckBytes;
  if (GetU64(b + body) != Fnv1a(kFnv1aStart, b, body)) {
    error = "damaged: its content does not match its check";
    return false;
  }
  // Filled apart from the result, so a failure halfway through the poses still leaves `out` empty.
  GhostPath path;
  path.distance = GetF32(b + 16);
  if (!std::isfinite(path.distance) || path.distance < 0) {
    error = "damaged: the distance is not a length";
    return false;
  }
  path.poses.resize(n);
  const unsigned char* p = b + kHeaderBytes;
  for (GhostPose& pose : path.poses) {
    float v[7];
    for (float& x : v) {
      x = GetF32(p);
      p += 4;
      if (!std::isfinite(x)) {
        error = "damaged: a pose is not a finite number";
        return false;
      }
    }
    pose.position = Vector3(v[0], v[1], v[2]);
    const Quaternion q(v[3], v[4], v[5], v[6]);
    const float len = glm::length(q);
    // Accepts a length a little off 1 and divides it out below, since slerp needs unit rotations.
    // A near-zero one has no direction to restore, and a length that overflowed to infinity fails
    // here too.
    if (!(len > 0.5f && len < 2.0f)) {
      error = "damaged: a rotation is not a turn";
      return false;
    }
    pose.rotation = q / len;
  }
  out = std::move(path);
  return true;
}

bool Write(const std::filesystem::path& file, const GhostPath& path, std::string& error) {
  const std::string bytes = Encode(path);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
  if (!f) {
    error = "cannot write " + tmp.string();
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes what is still buffered, so a full disk may show up only here; the file is
  // closed even after a short write.
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (!written || !closed) {
    error = "cannot write " + tmp.string() + " in full";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The temporary file lies in the same folder, so this is a plain rename, and until it succeeds
  // the old path stays untouched.
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot put " + file.string() + " in place: " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // In the browser the data folder is mirrored to lasting storage from memory.
  StorageSync::AfterCommit();
  return true;
}

bool Read(const std::filesystem::path& file, GhostPath& out, std::string& error) {
  out = GhostPath{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "no path file " + file.string();
    return false;
  }
  // Never more than the longest path a file may hold.
  constexpr size_t kMostBytes = kHeaderBytes + kMaxPoses * kPoseBytes + kCheckBytes;
  std::string bytes;
  char buf[65536];
  // Stops soon after the limit is passed; Decode then refuses the bytes, as no permitted pose
  // count gives that size.
  while (in && bytes.size() <= kMostBytes) {
    in.read(buf, sizeof buf);
    bytes.append(buf, static_cast<size_t>(in.gcount()));
  }
  // Reaching the end sets only the eof and fail bits, so bad() singles out a real read error.
  if (in.bad()) {
    error = "cannot read " + file.string();
    return false;
  }
  if (!Decode(bytes, out, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

}  // namespace GhostPathFile
