#pragma once

#include "engine/UI/ViewMessageType.h"

namespace Engine {
class View;
}

namespace Korvanta {

// The rule both view routers follow: a view's show message shows the view controller on the
// view's object, its hide message hides it; other messages, and views without a controller, are
// ignored.
class ViewRouting {
public:
    ViewRouting() = delete;
    static void Route(Engine::ViewMessageType type, Engine::View* view);
};

}  // namespace Korvanta
