#pragma once

namespace Korvanta {

// Set-up called once by the object's owner, in place of the engine's creation callbacks, so that the
// owner decides the order in which its parts come to life.
class IInit {
public:
    virtual ~IInit() = default;
    virtual void Init() = 0;
};

}  // namespace Korvanta
