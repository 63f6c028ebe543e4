#include "platform/RewardedVideo.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/PublisherServices.h"
#include "platform/Services.h"

namespace RewardedVideo {

bool IsAvailable() { return Services::publisher().IsRewardedVideoAvailable(); }

void Show(GameObject* owner, std::function<void(bool completed)> done) {
  Scene* scene = owner ? owner->scene() : nullptr;
  const ObjectHandle handle = owner ? owner->handle() : ObjectHandle{};
  // The answer comes frames later; by then a reload may have replaced the
  // target, and an answer for a target that is gone is dropped.
  Services::publisher().ShowRewardedVideo([scene, handle, done = std::move(done)](bool completed) {
    if (!scene || Scene::current() != scene) return;
    GameObject* o = scene->Resolve(handle);
    if (!o || o->destroyed()) return;
    done(completed);
  });
}

}  // namespace RewardedVideo
