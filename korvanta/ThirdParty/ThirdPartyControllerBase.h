#pragma once

#include <memory>

namespace Korvanta {

// A service controller that ThirdPartyManager creates, initialises and shuts down. Owned through a
// shared pointer, so that replies which arrive later can hold it weakly and find it gone.
class ThirdPartyControllerBase : public std::enable_shared_from_this<ThirdPartyControllerBase> {
public:
    virtual ~ThirdPartyControllerBase() = default;

    virtual void Init() = 0;
    virtual void OnDisableInit() = 0;

protected:
    template <class T>
    std::weak_ptr<T> WeakSelf(T* self) {
        return std::shared_ptr<T>(shared_from_this(), self);
    }
};

}  // namespace Korvanta
