#pragma once
// The social-network SDK on the desktop: initialisation succeeds one frame
// after it is asked for (or fails, for tests of the failure path).
#include <functional>
#include <memory>

#include "platform/SocialNetwork.h"

class LocalSocialNetwork : public SocialNetwork {
 public:
  explicit LocalSocialNetwork(bool initSucceeds = true);
  ~LocalSocialNetwork() override;
  void Init(std::function<void()> onDone) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { ++activations_; }
  int activations() const { return activations_; }

 private:
  bool initSucceeds_;
  bool initialized_ = false;
  int activations_ = 0;
  std::shared_ptr<bool> alive_;
};
