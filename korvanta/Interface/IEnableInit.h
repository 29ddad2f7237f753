#pragma once

namespace Korvanta::Interface {

// Called by the owner when the object is to become active or inactive.
class IEnableInit {
public:
    virtual ~IEnableInit() = default;
    virtual void EnableInit() = 0;
    virtual void DisableInit() = 0;
};

}  // namespace Korvanta::Interface
