/*
 * Finishes initialisation in a queued main-thread job, which does nothing, not even call onDone,
 * once the object is gone.
 */
#include "platform/LocalSocialNetwork.h"

#include "engine/MainThreadQueue.h"

LocalSocialNetwork::LocalSocialNetwork(bool initSucceeds)
    : initSucceeds_(initSucceeds), alive_(std::make_shared<bool>(true)) {}

LocalSocialNetwork::~LocalSocialNetwork() = default;

void LocalSocialNetwork::Init(std::function<void()> onDone) {
  MainThreadQueue::Post([this, alive = std::weak_ptr<bool>(alive_), fn = std::move(onDone)] {
    if (alive.expired()) return;
    if (initSucceeds_) initialized_ = true;
    // Also runs after a failed initialisation; callers must check IsInitialized.
    if (fn) fn();
  });
}
