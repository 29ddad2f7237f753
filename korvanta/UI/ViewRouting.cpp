/*
 * Turns one view message into at most one call on the controller attached to that view.
 */
#include "korvanta/UI/ViewRouting.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/View.h"
#include "korvanta/UI/ViewController.h"

namespace Korvanta {

void ViewRouting::Route(Engine::ViewMessageType type, Engine::View* view) {
    // Tested first, because the component lookup below goes through the view itself.
    if (!Engine::IsAlive(view)) return;
    ViewController* controller = view->GetComponent<ViewController>();
    if (!controller) return;
    switch (type) {
        case Engine::ViewMessageType::Show: controller->Show(); break;
        case Engine::ViewMessageType::Hide: controller->Hide(); break;
        default: break;
    }
}

}  // namespace Korvanta
