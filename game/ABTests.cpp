#include "game/ABTests.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/SavedKeys.h"
#include "platform/PublisherServices.h"
#include "platform/Services.h"

void ABTests::Awake() {
  // The holder kept from the previous scene load is the first one found; this
  // fresh copy hands its build settings to it and goes. Deciding on the
  // survivor keeps ABManager on the object that lives on.
  for (ABTests* other : scene()->FindObjectsOfType<ABTests>(true)) {
    if (other == this || other->isDestroyed() || !other->gameObject()->CompareTag(kTag)) continue;
    if (!other->gameObject()->dontDestroyOnLoad) continue;
    other->onEnableDevMenu = onEnableDevMenu;
    other->onBeta = onBeta;
    other->loadSavedCohort = loadSavedCohort;
    if (ABManager == this) ABManager = nullptr;
    scene()->Destroy(gameObject());
    other->DecideCohort();
    return;
  }
  DecideCohort();
}

void ABTests::OnDestroy() {
  if (ABManager == this) ABManager = nullptr;
}

void ABTests::DecideCohort() {
  ABManager = this;
  if (SavedKeys::OnBetaAB.Read() != 0) onBeta = true;
  gameObject()->dontDestroyOnLoad = true;
  idCahort = SavedKeys::IdCahortTest.Read();
  // A saved number outside the list (a damaged or foreign save) plays as the base cohort.
  const bool listed = idCahort >= 0 && idCahort < kCahortCount;
  if (!listed) Log::Error("Saved progress: '{}' holds {}, no cohort; playing the base cohort", SavedKeys::IdCahortTest.name, idCahort);
  const Cahort saved = listed ? static_cast<Cahort>(idCahort) : Cahort::BASE;

  if (onBeta) {
    if (loadSavedCohort) cahort = saved;
    Log::Error("Cohort (test mode): {}", CahortName(cahort));
    return;
  }

  cahort = saved;
  const std::optional<std::string> name = Services::publisher().CohortName();
  if (name && *name != "Control 1") {
    Cahort named;
    if (CahortFromName(name->c_str(), named)) {
      cahort = named;
      idCahort = static_cast<int>(named);
      SavedKeys::IdCahortTest.Write(idCahort);
    }
    // An unknown name leaves the saved cohort in place and saves nothing.
  } else {
    cahort = Cahort::BASE;
  }
}
