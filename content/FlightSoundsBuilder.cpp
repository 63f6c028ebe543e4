// The wind and wing sounds of the flight, on an object of their own that
// follows the flight controller.
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flight/FlightSounds.h"

void BuildFlightSounds(GameSceneContext& ctx) {
  auto* sounds = ctx.scene.CreateObject("FlightSounds")->AddComponent<FlightSounds>();
  sounds->fly = ctx.controllerFly;
}
