#pragma once

#include <string>
#include <vector>

namespace Content {

// Template keys of the garage's crashers.
inline constexpr const char* ConcreteBlockCrasherKey = "Crasher_ConcreteBlock";
inline constexpr const char* WreckingBallCrasherKey = "Crasher_WreckingBall";
inline constexpr const char* BarrelCrasherKey = "Crasher_Barrel";
inline constexpr const char* BoxVanCrasherKey = "Crasher_BoxVan";
inline constexpr const char* HeavyBallCrasherKey = "Crasher_HeavyBall";

// Every crasher, in the garage's order.
std::vector<std::string> CrasherTemplateKeys();

// Registers the crashers. Each is made at the shown vehicle's place on the stand (its origin, the
// vehicle facing +Z), facing the world's way, and carries its crashing body at an offset from
// there: dropped from above, swung on a rope, rolled, driven or thrown at the vehicle. They are
// heavy enough to dent every vehicle of the list, from the hatch to the truck.
void RegisterCrasherTemplates();

}  // namespace Content
