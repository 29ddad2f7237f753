/*
 * Makes a rectangle that fills the canvas, puts a View on it and returns its transform, so that
 * Add can attach the controller to the same object.
 */
#include "content/UI/MenuView.h"

#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/View.h"

namespace Content {

Engine::Transform* MenuView::AddRoot(Engine::Transform* canvas, const std::string& name, Engine::View*& view) {
    Engine::RectTransform* rect = Engine::DefaultControls::CreateRect(name, canvas);
    Engine::DefaultControls::Stretch(*rect);
    view = rect->GetSceneObject()->AddComponent<Engine::View>();
    return rect->GetTransform();
}

}  // namespace Content
