#include "engine/UI/Popup.h"

#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/PopupCanvas.h"

namespace Engine {

Popup* Popup::Get(std::string_view popupName) {
    PopupCanvas* canvas = PopupCanvas::Instance();
    if (!canvas) {
        Log::Error("Popup \"" + std::string(popupName) + "\" asked for with no popup canvas");
        return nullptr;
    }
    return canvas->GetPopup(popupName);
}

std::vector<Popup*> Popup::VisiblePopups() {
    std::vector<Popup*> out;
    if (PopupCanvas* canvas = PopupCanvas::Instance())
        for (Popup* p : canvas->Popups())
            if (p->IsVisible()) out.push_back(p);
    return out;
}

CanvasGroup& Popup::Group() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    return group ? *group : *GetSceneObject()->AddComponent<CanvasGroup>();
}

void Popup::Show(bool animated) {
    GetTransform()->SetAsLastSibling();
    if (_visible) return;
    _visible = true;
    CanvasGroup& group = Group();
    if (!GetSceneObject()->ActiveSelf()) group.alpha = 0.0f;
    group.blocksRaycasts = true;
    GetSceneObject()->SetActive(true);
    animation.Show(group, animated);
}

void Popup::Hide(bool animated) {
    if (!_visible) return;
    _visible = false;
    CanvasGroup& group = Group();
    group.blocksRaycasts = false;
    Ref<Popup> self(this);
    animation.Hide(group, animated, [self] {
        if (Popup* p = self.Get(); p && !p->_visible) p->GetSceneObject()->SetActive(false);
    });
}

void Popup::OnDestroy() { animation.Stop(); }

}  // namespace Engine
