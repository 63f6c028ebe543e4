#pragma once
// Where the game finds its platform services. The program installs the local
// stand-ins at start-up; tests install their own. Until something is
// installed, quiet defaults answer (no ads, no cohort, no haptics, no sound), so a
// component never meets a missing service.
#include <memory>

class PublisherServices;
class SocialNetwork;
class Haptics;
class Audio;

class Services {
 public:
  static PublisherServices& publisher();
  static SocialNetwork& social();
  static Haptics& haptics();
  static Audio& audio();
  /// Install; each returns the previous implementation.
  static std::unique_ptr<PublisherServices> SetPublisher(std::unique_ptr<PublisherServices> p);
  static std::unique_ptr<SocialNetwork> SetSocial(std::unique_ptr<SocialNetwork> s);
  static std::unique_ptr<Haptics> SetHaptics(std::unique_ptr<Haptics> h);
  static std::unique_ptr<Audio> SetAudio(std::unique_ptr<Audio> a);
  /// Back to the quiet defaults (tests).
  static void Reset();
};
