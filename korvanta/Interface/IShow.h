#pragma once

namespace Korvanta {

// A showable element: IsShown is true between Show and Hide.
class IShow {
public:
    virtual ~IShow() = default;
    virtual bool IsShown() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Korvanta
