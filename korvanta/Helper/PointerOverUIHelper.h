#pragma once

#include <functional>

namespace Korvanta::Helper {

class PointerOverUIHelper {
public:
    PointerOverUIHelper() = delete;

    // At the end of the current frame (when the interface has handled its input), calls `callback`
    // with whether the first active touch is over an interface object. With no touch active then,
    // the callback is not called. Runs on the shared routine runner.
    static void IsOverUIWithCallback(std::function<void(bool)> callback);
};

}  // namespace Korvanta::Helper
