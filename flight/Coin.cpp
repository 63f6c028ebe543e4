#include "flight/Coin.h"

#include "engine/Scene.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "physics/Collider.h"
#include "platform/Audio.h"
#include "platform/Services.h"

void Coin::OnTriggerEnter(Collider& other) {
  if (target || other.tag() != "Player") return;
  GameObject* collector = other.gameObject();
  target = collector->handle();
  // A child collider of the character counts too: the controller sits on the body's object.
  if (ControllerFly* fly = collector->GetComponentInParent<ControllerFly>()) fly->CoinPickupFx();
  Services::audio().Play(SoundEffect::Coin);
  if (WorldGeneration::instance) WorldGeneration::instance->AddMoney(1.0f);
  scene()->Destroy(gameObject());
}
