#pragma once

namespace Content {

// Addressable key of the garage scene that the main menu loads.
inline constexpr const char* GarageSceneKey = "Garage";

// Registers everything a designer authored: the data-asset classes, the physics layers, the vehicle
// package's templates, the garage's crashers, the build scenes "First" (0), "MainMenu" (1), "Racing"
// (2) and "TestTrack" (3), the addressable garage scene, the race tracks' addressable base and
// additive scenes, the vehicle templates, the interface's popups and pictures and the translation
// table. The runner calls it once before
// the boot scene loads; tests call it inside their harness (registering again replaces).
void RegisterAll();

}  // namespace Content
