/*
 * Makes popups from templates on first request, keeps them by name, and tracks which canvases have
 * woken. Awake adds a canvas to a shared list and OnDestroy takes it out; Instance returns the
 * newest one still alive.
 */
#include "engine/UI/PopupCanvas.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/UI/Popup.h"

namespace Engine {

namespace {
std::vector<Ref<PopupCanvas>>& Woken() {
    static std::vector<Ref<PopupCanvas>> canvases;
    // The static makes the hook register once, on first use; an engine reset then empties the
    // list.
    static const int hook = RegisterResetHook([] { Woken().clear(); });
    (void)hook;
    return canvases;
}
}  // namespace

PopupCanvas* PopupCanvas::Instance() {
    auto& all = Woken();
    // Dead references are dropped first, so the last entry is a live canvas.
    std::erase_if(all, [](const Ref<PopupCanvas>& c) { return !c; });
    return all.empty() ? nullptr : all.back().Get();
}

void PopupCanvas::Awake() {
    // Only a canvas without a parent is made persistent here.
    if (!GetTransform()->Parent()) DontDestroyOnLoad(GetSceneObject());
    Woken().emplace_back(this);
}

void PopupCanvas::OnDestroy() {
    std::erase_if(Woken(), [this](const Ref<PopupCanvas>& c) { return !c || c.Get() == this; });
}

Popup* PopupCanvas::GetPopup(std::string_view popupName) {
    if (auto it = _made.find(popupName); it != _made.end()) {
        // The reference is empty once the popup has been destroyed; its entry is then erased and a
        // new popup made.
        if (Popup* popup = it->second.Get()) return popup;
        _made.erase(it);
    }
    const auto entry = popupTemplates.find(popupName);
    if (entry == popupTemplates.end() || !Templates::Has(entry->second)) {
        Log::Error("PopupCanvas \"" + GetSceneObject()->GetName() + "\": no popup template named \"" + std::string(popupName) + "\"");
        return nullptr;
    }
    SceneObject* object = Instantiate(entry->second, Vector3::zero(), Quaternion::identity(), GetTransform());
    if (!object) return nullptr;
    // Named as it is asked for, so a path to it reads "LoadingPopup/Panel".
    object->SetName(std::string(popupName));
    Popup* popup = object->GetComponent<Popup>();
    if (!popup) popup = object->AddComponent<Popup>();
    popup->_popupName = std::string(popupName);
    // The flag and the inactive object must agree, so that a new popup starts out hidden.
    popup->_visible = false;
    object->SetActive(false);
    _made[std::string(popupName)] = popup;
    return popup;
}

std::vector<Popup*> PopupCanvas::Popups() const {
    std::vector<Popup*> out;
    // Walking the children rather than the map gives drawing order; the map check leaves out
    // popups this canvas did not make.
    for (Transform* child : GetTransform()->Children())
        if (Popup* p = child->GetSceneObject()->GetComponent<Popup>())
            if (std::any_of(_made.begin(), _made.end(), [p](const auto& e) { return e.second.Get() == p; })) out.push_back(p);
    return out;
}

}  // namespace Engine
