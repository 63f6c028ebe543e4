#include "game/ABTests.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/SavedKeys.h"
#include "platform/PublisherServices.h"
#include "platform/Services.h"

namespace {
// Every holder that exists, so a fresh one finds the survivor without a
// search of the whole scene (a scene load has thousands of objects).
std::vector<ABTests*>& Holders() {
  static std::vector<ABTests*> holders;
  return holders;
}
}  // namespace

ABTests::ABTests() { Holders().push_back(this); }

ABTests::~ABTests() { std::erase(Holders(), this); }

void ABTests::Awake() {
  // The holder kept from the previous scene load is the first one a search
  // of the scene would meet (the lowest object slot); this fresh copy hands
  // its build settings to it and goes. Deciding on the survivor keeps
  // ABManager on the object that lives on.
  ABTests* other = nullptr;
  for (ABTests* h : Holders()) {
    if (h == this || !h->gameObject() || h->scene() != scene() || h->isDestroyed() || h->gameObject()->destroyed())
      continue;
    if (!h->gameObject()->CompareTag(kTag) || !h->gameObject()->dontDestroyOnLoad) continue;
    if (!other || h->gameObject()->handle().index < other->gameObject()->handle().index) other = h;
  }
  if (other) {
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
