#pragma once

#include <string>

namespace Orvik {

// Templates the package creates on its own, part of the "Settings" asset (designer-set).
struct ResourcesSettings {
    // Template key of the ground detection made when a scene has none.
    std::string DefaultGroundDetection;
};

}  // namespace Orvik
