#pragma once
// What a replay compares of the game being played: the digest of the run
// under way and a checksum of the same state after each frame.
#include <cstdint>

#include "app/ReplayFile.h"

/// The digest of the scene load under way (run number and frame filled in by the caller).
ReplayDigest LiveDigest();
/// A checksum of the live digest's state, cheap enough for every frame.
uint64_t LiveCheck();
