/*
 * Turns a show or hide request into a state change, then one message to the listeners, then a
 * fade.
 */
#include "engine/UI/View.h"

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

const std::string& View::ViewName() const { return viewName.empty() ? GetSceneObject()->GetName() : viewName; }

void View::Show(bool animated) {
    if (!BeginShow()) return;
    // A listener may destroy this view during the message, so self must be tested afterwards,
    // before _visible is read from what could be a dead object.
    Ref<View> self(this);
    OnViewMessage.Invoke(ViewMessageType::Show, this);
    if (!self || !_visible) return;  // a listener hid or destroyed it
    FadeIn(animated);
}

void View::Hide(bool animated) {
    if (!BeginHide()) return;
    Ref<View> self(this);
    OnViewMessage.Invoke(ViewMessageType::Hide, this);
    if (!self || _visible) return;  // a listener showed or destroyed it
    FadeOut(animated);
}

std::vector<View*> View::VisibleViews() {
    std::vector<View*> out;
    for (View* v : FindObjectsOfType<View>(true))
        if (v->IsVisible()) out.push_back(v);
    return out;
}

void View::Awake() {
    if (!_visible) GetSceneObject()->SetActive(false);
}

}  // namespace Engine
