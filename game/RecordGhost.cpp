#include "game/RecordGhost.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/GhostPathFile.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "render/MeshRenderer.h"
#include "shop/SkinsManager.h"

bool RecordGhost::Enabled() { return option ? *option : SavedKeys::SGhost.Read() == 0; }

void RecordGhost::Awake() {
  instance = this;
  if (ghost) ghost->SetActive(false);
}

void RecordGhost::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RecordGhost::Start() {
  if (ControllerFly::controller) controller = ControllerFly::controller;
  // The tutorial levels neither show nor change the record.
  const WorldGeneration* wg = WorldGeneration::instance;
  if (!wg || wg->levelIDText < 2) return;
  recording_ = true;
  flight_.reserve(kReservedPoses);
  LoadPath();
}

void RecordGhost::LoadPath() {
  if (pathFile.empty()) return;
  std::string error;
  GhostPath read;
  if (!GhostPathFile::Read(pathFile, read, error)) {
    Log::Info("Record ghost: {}; no ghost this run.", error);
    return;
  }
  // A progress started afresh (a damaged store set aside) has no record for it.
  if (!(SavedKeys::RecordDistance.Read() > 0.0f)) {
    Log::Info("Record ghost: no record is saved for the path in {}; no ghost this run.", pathFile.string());
    return;
  }
  path_ = std::move(read);
}

GhostPose RecordGhost::CharacterPose() const {
  const Transform* t = controller->transform();
  return {t->position(), t->rotation()};
}

void RecordGhost::FixedUpdate() {
  if (!controller || !controller->onFly) return;
  // The pose before this step is the pose after the last one (step 0: the take-off).
  if (recording_ && flight_.size() < GhostPathFile::kMaxPoses) flight_.push_back(CharacterPose());
  ++steps_;
}

void RecordGhost::LateUpdate() {
  if (!ghost || path_.poses.empty() || !controller || !controller->onFly) return;
  if (!flying_) {
    flying_ = true;  // decided once, at the take-off
    if (!Enabled()) {
      path_ = GhostPath{};
      return;
    }
    Dress();
    ghost->SetActive(true);
  }
  // The character is drawn between its last two steps at the frame's share
  // of a step; the ghost is read at the same point of its own flight.
  const double step = static_cast<double>(steps_) - 1.0 + static_cast<double>(Time::fixedStepFraction);
  const GhostPose pose = path_.At(step);
  ghost->transform.SetPosition(pose.position);
  ghost->transform.SetRotation(pose.rotation);
}

void RecordGhost::Dress() {
  if (!skins) return;
  auto pick = [](const std::vector<MeshPtr>& meshes, int id) {
    return id >= 0 && static_cast<size_t>(id) < meshes.size() ? meshes[static_cast<size_t>(id)] : nullptr;
  };
  if (bodyRenderer) bodyRenderer->mesh = pick(bodyMeshes, skins->currentBody);
  if (wingRenderer) wingRenderer->mesh = skins->GetCurrentWing() ? pick(wingMeshes, skins->currentWings) : nullptr;
}

void RecordGhost::SaveFlight(float distance) {
  if (!recording_ || !controller || pathFile.empty()) return;
  GhostPath saved;
  saved.distance = distance;
  saved.poses.reserve(flight_.size() + 1);
  saved.poses = flight_;
  saved.poses.push_back(CharacterPose());
  std::string error;
  if (GhostPathFile::Write(pathFile, saved, error))
    Log::Info("Record ghost: the record flight's path is saved ({} steps).", saved.poses.size());
  else
    Log::Error("Record ghost: {}; the ghost stays that of the record before.", error);
}
