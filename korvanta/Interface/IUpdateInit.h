#pragma once

namespace Korvanta {

// Per-frame step passed down the ownership tree from the persistent root.
class IUpdateInit {
public:
    virtual ~IUpdateInit() = default;
    virtual void UpdateInit(float deltaTime) = 0;  // seconds, scaled frame time, >= 0
};

}  // namespace Korvanta
