#pragma once

namespace Orvik {

// Where the car's nitro tank stands: burning, empty, or ready for the button.
enum class NitroState : int {
    Unusable = 0,
    Using = 1,
    Usable = 2,
};

}  // namespace Orvik
