#pragma once

namespace Content {

// The physics layers of the game's scenes and vehicles.
struct PhysicsLayers {
    static constexpr int Vehicle = 8;          // vehicle bodies and their loose parts
    static constexpr int Road = 9;             // drivable ground
    static constexpr int AIDetection = 10;     // the box by which computer drivers see a vehicle
    static constexpr int ResetCarTrigger = 11; // zones that put a vehicle back
    static constexpr int TrailerConnector = 12; // a trailer's hitch trigger, that a car's body reaches

    // Names the layers and sets which of them meet. The detection boxes only meet each other: they
    // are found by queries on their layer, and overlapping the track would cost a pair per object.
    // A trailer's connector meets only vehicles, the bodies that hitch it.
    static void SetUp();
};

}  // namespace Content
