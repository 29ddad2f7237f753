#pragma once

namespace Korvanta {

// Called by the owner once per frame after every UpdateInit of that frame.
class ILateInit {
public:
    virtual ~ILateInit() = default;
    virtual void LateInit() = 0;
};

}  // namespace Korvanta
