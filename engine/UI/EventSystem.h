#pragma once

#include <functional>

namespace Engine {

// The UI event system's pointer queries. Which interface object lies under a pointer is the UI
// toolkit's knowledge, so the toolkit installs the test; with none installed no pointer is over
// the interface. The engine reset removes the test.
class EventSystem {
public:
    using PointerOverTest = std::function<bool(int pointerId)>;

    // Whether the pointer (a touch's finger id, or -1 for the mouse) is over an interface object.
    static bool IsPointerOverGameObject(int pointerId);
    static void SetPointerOverTest(PointerOverTest test);
};

}  // namespace Engine
