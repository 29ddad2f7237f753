#pragma once

#include <string>
#include <vector>

#include "orvik/Balance/MeasurementSystem.h"
#include "orvik/Utils/Layer.h"

namespace Orvik {

// Package-wide game settings, part of the "Settings" asset (designer-set).
struct GameSettings {
    MeasurementSystem EnumMeasurementSystem = MeasurementSystem::KM;
    Layer LayerForAiDetection;                    // layer of every vehicle's AI-detection trigger
    std::vector<std::string> AvailableVehicles;   // vehicle templates held as content, by key

    // Whether the game runs on a phone or tablet (the desktop build answers false).
    static inline bool IsMobilePlatform = false;
};

}  // namespace Orvik
