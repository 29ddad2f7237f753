#include "engine/UI/View.h"

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

const std::string& View::ViewName() const { return viewName.empty() ? GetSceneObject()->GetName() : viewName; }

CanvasGroup& View::Group() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    return group ? *group : *GetSceneObject()->AddComponent<CanvasGroup>();
}

void View::Show(bool animated) {
    if (_visible) return;
    _visible = true;
    CanvasGroup& group = Group();
    // Faded out a moment ago, it comes back from where the fade left it.
    if (!GetSceneObject()->ActiveSelf()) group.alpha = 0.0f;
    group.blocksRaycasts = true;
    GetSceneObject()->SetActive(true);
    Ref<View> self(this);
    OnViewMessage.Invoke(ViewMessageType::Show, this);
    if (!self || !_visible) return;  // a listener hid or destroyed it
    animation.Show(group, animated);
}

void View::Hide(bool animated) {
    if (!_visible) return;
    _visible = false;
    CanvasGroup& group = Group();
    // A view on its way out takes no more pointers.
    group.blocksRaycasts = false;
    Ref<View> self(this);
    OnViewMessage.Invoke(ViewMessageType::Hide, this);
    if (!self || _visible) return;  // a listener showed or destroyed it
    animation.Hide(group, animated, [self] {
        if (View* v = self.Get(); v && !v->_visible) v->GetSceneObject()->SetActive(false);
    });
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

void View::OnDestroy() { animation.Stop(); }

}  // namespace Engine
