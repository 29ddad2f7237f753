/*
 * Finds popups through the current popup canvas, and shows or hides one by pairing a state change
 * with a fade.
 */
#include "engine/UI/Popup.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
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
    // Without a canvas the list is simply empty, with no error logged.
    if (PopupCanvas* canvas = PopupCanvas::Instance())
        for (Popup* p : canvas->Popups())
            if (p->IsVisible()) out.push_back(p);
    return out;
}

void Popup::Show(bool animated) {
    // Runs whatever BeginShow answers, so showing a popup again still raises it above its
    // siblings.
    GetTransform()->SetAsLastSibling();
    if (BeginShow()) FadeIn(animated);
}

void Popup::Hide(bool animated) {
    if (BeginHide()) FadeOut(animated);
}

}  // namespace Engine
