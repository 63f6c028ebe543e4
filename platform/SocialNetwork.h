#pragma once
// The social-network SDK: initialised once at the first frame of a scene
// load; an app activation is recorded when it reports itself initialised.
#include <functional>

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  /// Starts initialisation; `onDone` runs later on the main thread.
  virtual void Init(std::function<void()> onDone) = 0;
  virtual bool IsInitialized() const = 0;
  /// Records that the app was activated (once per initialised scene load).
  virtual void ActivateApp() = 0;
};
