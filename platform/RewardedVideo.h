#pragma once
// The game's use of the publisher services' rewarded video: whether one can be
// played now, and showing one with an answer that is delivered only while the
// object that asked (a landing target, the game-flow controller) still exists:
// a reload in between drops it.
#include <functional>

class GameObject;

namespace RewardedVideo {

/// A rewarded video can be played now; false without publisher services.
bool IsAvailable();
/// Asks for a rewarded video; `done(completed)` runs later on the main thread
/// if `owner` is still alive then. Without publisher services the answer is
/// "not completed", delivered the same way.
void Show(GameObject* owner, std::function<void(bool completed)> done);

}  // namespace RewardedVideo
