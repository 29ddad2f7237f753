#pragma once

#include <string>

#include "engine/Objects/Component.h"

namespace Engine {
class Button;
}

namespace Content {

// What a designer binds to a button that only moves between screens: Send passes its game event
// to the active screen graph.
class ScreenEventButton : public Engine::Component {
public:
    // Designer-set.
    std::string gameEvent;

    void Send();

    // Puts one on the button's object, its Send bound after the button's other listeners so far.
    static ScreenEventButton* AddTo(Engine::Button& button, std::string gameEvent);
};

}  // namespace Content
