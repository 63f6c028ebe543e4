#pragma once
// The game scene: one load per attempt at a level. The builder creates every
// object in a fixed order (the cohort holder first, then the game-flow
// controller, then flight, landing field and course) and wires them.
class Scene;
struct GameSceneContext;

void BuildGameScene(Scene& scene);

// The parts, each in its own file of content/.
void BuildCohortHolder(GameSceneContext& ctx);  // CohortHolderBuilder.cpp
void BuildGameFlow(GameSceneContext& ctx);      // GameFlowBuilder.cpp
void BuildSettings(GameSceneContext& ctx);      // screens/SettingsPanelBuilder.cpp
void BuildAwayPause(GameSceneContext& ctx);     // screens/AwayPauseBuilder.cpp
void BuildPowerBarDemo(GameSceneContext& ctx);  // tutorial/PowerBarDemoBuilder.cpp
void BuildTutorialCourses(GameSceneContext& ctx);  // tutorial/TutorialCourseBuilder.cpp
void BuildFlight(GameSceneContext& ctx);        // FlightBuilder.cpp
void BuildFlightSounds(GameSceneContext& ctx);  // FlightSoundsBuilder.cpp
void BuildCelebration(GameSceneContext& ctx);   // GameFlowBuilder.cpp, after the camera
void BuildUpgradeCarts(GameSceneContext& ctx);  // screens/CartRowBuilder.cpp
void BuildShop(GameSceneContext& ctx);          // screens/ShopScreenBuilder.cpp
void BuildNewSkin(GameSceneContext& ctx);       // screens/NewSkinBuilder.cpp
void BuildLandingField(GameSceneContext& ctx);  // LandingFieldBuilder.cpp
void BuildCourse(GameSceneContext& ctx);        // CourseBuilder.cpp
void BuildRecordGhost(GameSceneContext& ctx);   // RecordGhostBuilder.cpp, after the flight
void BuildDevMenu(GameSceneContext& ctx);       // screens/DevMenuBuilder.cpp
/// Cross references between the parts, after all of them exist.
void WireGameScene(GameSceneContext& ctx);      // GameSceneWiring.cpp
