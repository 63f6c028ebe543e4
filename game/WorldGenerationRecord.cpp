// The game-flow controller's distance record: the end-of-run record check and
// texts, the saved record and the record line under the flying character.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/RecordGhost.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {
// Accepts a null text, so a scene that leaves one of these fields unassigned just skips it. The
// whole game object is switched, not only the text component.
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
    // The flight flies again as the ghost of the record.
    if (RecordGhost::instance) RecordGhost::instance->SaveFlight(flown);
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

Vector2 WorldGeneration::RecordLabelClearOfTheInterface(const RectTransform& label, Vector2 at) const {
  // The label follows its line on the ground, but a low glide puts the line
  // near the bottom of a tall or a small screen, behind "HOLD TO GLIDE".
  const Canvas* canvas = label.canvas();
  if (!canvas) return at;
  constexpr float kMargin = 12.0f;
  const Vector2 size = canvas->size();
  const Vector2 half = label.sizeDelta * 0.5f;
  float low = half.y + kMargin;
  for (const GameObject* below : recordTextStaysAbove)
    if (below && below->activeInHierarchy())
      if (const RectTransform* r = RectTransform::Of(below)) low = std::max(low, r->worldRect().yMax() + half.y + kMargin);
  float high = size.y - half.y - kMargin;
  if (moneyGameParent && moneyGameParent->activeInHierarchy())
    if (const RectTransform* money = RectTransform::Of(moneyGameParent))
      high = std::min(high, money->worldRect().y - half.y - kMargin);
  at.y = std::clamp(at.y, low, std::max(low, high));
  at.x = std::clamp(at.x, half.x + kMargin, std::max(half.x + kMargin, size.x - half.x - kMargin));
  return at;
}

void WorldGeneration::UpdateRecordLine(const Transform& source, float distance) {
  if (!recordLine) return;
  RaycastHit hit;
  // The line stands under the character as drawn, so it moves with it smoothly.
  if (Physics::Raycast(source.drawnPosition(), Vector3(0, -1, 0), 35.0f, layerRayRecord, hit)) {
    if (!recordLine->activeSelf()) recordLine->SetActive(true);
    // The label may have gone under an end panel of a run that was revived,
    // and it makes way for a prompt or a count on screen.
    if (recordTextParent) {
      bool giveWay = false;
      for (const GameObject* other : recordTextGivesWayTo) giveWay = giveWay || (other && other->activeInHierarchy());
      if (recordTextParent->activeSelf() == giveWay) recordTextParent->SetActive(!giveWay);
    }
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
        rt->anchoredPosition = RecordLabelClearOfTheInterface(*rt, rt->ScreenToCanvas(Vector2(screen)));
      }
    if (recordText) recordText->text = fmt::format("{:.1f}m", distance);
  } else if (recordLine->activeSelf()) {
    recordLine->SetActive(false);
    if (recordTextParent) recordTextParent->SetActive(false);
  }
}
