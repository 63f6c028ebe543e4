// The game-flow controller's distance record: the end-of-run record check and
// texts, the saved record and the record line under the flying character.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
void ShowText(Text* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
}  // namespace

void WorldGeneration::SetRecord() {
  if (levelIDText < 2) {
    // The tutorial levels neither show nor change the record.
    ShowText(newRecordLose, false);
    ShowText(passedYourRecord, false);
    ShowText(loseYourRecordText, false);
    ShowText(newRecord, false);
    return;
  }
  const float flown = controller ? controller->distanceFly : 0.0f;
  Log::Info("Distance Fly = {} Record = {}", flown, recordDistance);

  const std::string flight = std::to_string(TruncToInt(DisplayedDistance(flown))) + "m";
  if (loseRecordText) loseRecordText->text = flight;
  if (passedRecord) passedRecord->text = flight;
  const std::string best = yourRecordString + " \n" + std::to_string(TruncToInt(DisplayedDistance(recordDistance))) + "m";
  if (passedYourRecord) passedYourRecord->text = best;
  if (loseYourRecordText) loseYourRecordText->text = best;

  // The record to beat is the better of the loaded one and the one saved
  // since (a revived run ends after its first attempt may have set a record):
  // the saved record never goes down.
  const float toBeat = std::max(recordDistance, SavedKeys::RecordDistance.Read());
  if (flown >= toBeat) {
    // A tie counts. The marker moves to the new end point from the next load on.
    SavedKeys::RecordDistance.Write(flown);
    const Vector3 at = controller ? controller->transform()->position() : Vector3(0);
    SavedKeys::RecordPosZ.Write(at.z);
    SavedKeys::RecordPosY.Write(at.y - 0.2f);
    ShowText(newRecord, true);
    ShowText(passedYourRecord, false);
    ShowText(loseYourRecordText, false);
    ShowText(newRecordLose, true);
  } else {
    ShowText(passedYourRecord, true);
    ShowText(loseYourRecordText, true);
    ShowText(newRecord, false);
    ShowText(newRecordLose, false);
  }
}

float WorldGeneration::SavedRecord() {
  // A non-finite or impossible record could never be beaten: it counts as none.
  return SavedKeys::RecordDistance.ReadIn(0.0f, kRecordMax, FloatKey::Outside::Default);
}

void WorldGeneration::SetDistanceRecord(float value) {
  recordDistance = SavedRecord() + value;
  SavedKeys::RecordDistance.Write(recordDistance);
  if (menuRecordText) menuRecordText->text = std::to_string(TruncToInt(DisplayedDistance(recordDistance))) + "m";
}

void WorldGeneration::UpdateRecordLine(const Transform& source, float distance) {
  if (!recordLine) return;
  RaycastHit hit;
  // The line stands under the character as drawn, so it moves with it smoothly.
  if (Physics::Raycast(source.drawnPosition(), Vector3(0, -1, 0), 35.0f, layerRayRecord, hit)) {
    if (!recordLine->activeSelf()) recordLine->SetActive(true);
    // The label may have gone under an end panel of a run that was revived.
    if (recordTextParent && !recordTextParent->activeSelf()) recordTextParent->SetActive(true);
    const Vector3 p = hit.point + Vector3(0, 0.1f, 0);
    if (cameraTransform) {
      Vector3 heading = cameraTransform->forward();
      heading.y = 0;
      if (glm::dot(heading, heading) > 1e-8f) recordLine->transform.SetRotation(gmath::LookRotation(heading));
    }
    recordLine->transform.SetPosition(p);
    Camera* cam = mainCamera ? mainCamera : Camera::main;
    if (recordTextParent && cam)
      if (RectTransform* rt = RectTransform::Of(recordTextParent)) {
        const Vector3 screen = cam->WorldToScreenPoint(p);
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = rt->ScreenToCanvas(Vector2(screen));
      }
    if (recordText) recordText->text = fmt::format("{:.1f}m", distance);
  } else if (recordLine->activeSelf()) {
    recordLine->SetActive(false);
    if (recordTextParent) recordTextParent->SetActive(false);
  }
}
