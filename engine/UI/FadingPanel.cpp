#include "engine/UI/FadingPanel.h"

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

void FadingPanel::OnDestroy() { animation.Stop(); }

CanvasGroup& FadingPanel::Group() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    return group ? *group : *GetSceneObject()->AddComponent<CanvasGroup>();
}

bool FadingPanel::BeginShow() {
    if (_visible) return false;
    _visible = true;
    CanvasGroup& group = Group();
    // Faded out a moment ago, it comes back from where the fade left it.
    if (!GetSceneObject()->ActiveSelf()) group.alpha = 0.0f;
    group.blocksRaycasts = true;
    GetSceneObject()->SetActive(true);
    return true;
}

void FadingPanel::FadeIn(bool animated) { animation.Show(Group(), animated); }

bool FadingPanel::BeginHide() {
    if (!_visible) return false;
    _visible = false;
    // A panel on its way out takes no more pointers.
    Group().blocksRaycasts = false;
    return true;
}

void FadingPanel::FadeOut(bool animated) {
    Ref<FadingPanel> self(this);
    animation.Hide(Group(), animated, [self] {
        if (FadingPanel* p = self.Get(); p && !p->_visible) p->GetSceneObject()->SetActive(false);
    });
}

}  // namespace Engine
