#pragma once

#include <string>

namespace Engine {
class Transform;
class View;
}  // namespace Engine

namespace Content {

// A full-screen view of the main menu's canvas with its controller beside it on the same object.
class MenuView {
public:
    template <class Controller>
    static Controller* Add(Engine::Transform* canvas, const std::string& name, Engine::View*& view);

private:
    static Engine::Transform* AddRoot(Engine::Transform* canvas, const std::string& name, Engine::View*& view);
};

}  // namespace Content

#include "engine/Objects/SceneObject.h"

template <class Controller>
Controller* Content::MenuView::Add(Engine::Transform* canvas, const std::string& name, Engine::View*& view) {
    return AddRoot(canvas, name, view)->GetSceneObject()->AddComponent<Controller>();
}
