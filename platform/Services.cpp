/*
 * Keeps one owned implementation per service in a function-local static, built with a quiet
 * default on first use, so a getter works whenever it is first called. Setters swap the new object
 * in and give the old one back; getters return a plain reference to the current one. That
 * reference lasts only as long as its object, so after a Set call or Reset it has to be fetched
 * again.
 */
#include "platform/Services.h"

#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/LocalPublisherServices.h"
#include "platform/LocalSocialNetwork.h"

namespace {
// Remembers the on/off switch, so the setting still reads back as it was set although nothing
// vibrates.
class SilentHaptics : public Haptics {
 public:
  void Init() override {}
  void Release() override {}
  void Cancel() override {}
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(HapticKind) override {}

 private:
  bool enabled_ = true;
};

class SilentAudio : public Audio {
 public:
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(SoundEffect, float, float) override {}
  void SetWind(float, float) override {}
  void SetDucked(bool) override {}
  void SetSuspended(bool) override {}

 private:
  bool enabled_ = true;
};

std::unique_ptr<PublisherServices> MakeQuietPublisher() {
  LocalPublisherSettings s;
  s.adsAvailable = false;
  return std::make_unique<LocalPublisherServices>(s);
}

std::unique_ptr<PublisherServices>& publisherSlot() {
  static std::unique_ptr<PublisherServices> p = MakeQuietPublisher();
  return p;
}
std::unique_ptr<SocialNetwork>& socialSlot() {
  static std::unique_ptr<SocialNetwork> s = std::make_unique<LocalSocialNetwork>();
  return s;
}
std::unique_ptr<Haptics>& hapticsSlot() {
  static std::unique_ptr<Haptics> h = std::make_unique<SilentHaptics>();
  return h;
}
std::unique_ptr<Audio>& audioSlot() {
  static std::unique_ptr<Audio> a = std::make_unique<SilentAudio>();
  return a;
}
}  // namespace

PublisherServices& Services::publisher() { return *publisherSlot(); }
SocialNetwork& Services::social() { return *socialSlot(); }
Haptics& Services::haptics() { return *hapticsSlot(); }
Audio& Services::audio() { return *audioSlot(); }

std::unique_ptr<PublisherServices> Services::SetPublisher(std::unique_ptr<PublisherServices> p) {
  // Null is replaced before the swap so the slot is never left empty; the getter dereferences it
  // unchecked.
  if (!p) p = MakeQuietPublisher();
  publisherSlot().swap(p);
  return p;
}
std::unique_ptr<SocialNetwork> Services::SetSocial(std::unique_ptr<SocialNetwork> s) {
  if (!s) s = std::make_unique<LocalSocialNetwork>();
  socialSlot().swap(s);
  return s;
}
std::unique_ptr<Haptics> Services::SetHaptics(std::unique_ptr<Haptics> h) {
  if (!h) h = std::make_unique<SilentHaptics>();
  hapticsSlot().swap(h);
  return h;
}
std::unique_ptr<Audio> Services::SetAudio(std::unique_ptr<Audio> a) {
  if (!a) a = std::make_unique<SilentAudio>();
  audioSlot().swap(a);
  return a;
}
void Services::Reset() {
  // Each returned pointer is dropped at once, which destroys the service that was installed.
  SetPublisher(nullptr);
  SetSocial(nullptr);
  SetHaptics(nullptr);
  SetAudio(nullptr);
}
