#pragma once

namespace Korvanta {

// Physics-step counterpart of IUpdateInit.
class IFixedInit {
public:
    virtual ~IFixedInit() = default;
    virtual void FixedInit(float deltaTime) = 0;  // seconds, the fixed step, > 0
};

}  // namespace Korvanta
