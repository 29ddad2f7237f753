#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Popup;

// The home of the popups: a root canvas that keeps its popups across every scene load (it makes
// its object persistent when it wakes) and draws them above the scenes' own canvases (its sorting
// order is the designer's). The latest one to wake is the one Popup::Get asks.
class PopupCanvas : public Component {
public:
    // Designer-set: popup name -> key of the template (Engine::Templates) it is made from. The
    // template's root carries the Popup, or is given one.
    std::map<std::string, std::string, std::less<>> popupTemplates;

    static PopupCanvas* Instance();

    // The popup made before under that name, or a new hidden instance of its template under this
    // canvas, its object named after the popup. Null with an error line for a name without a template.
    Popup* GetPopup(std::string_view popupName);
    // Every popup made so far (shown or not), in the order they sit on the canvas.
    std::vector<Popup*> Popups() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, Ref<Popup>, std::less<>> _made;  // run time
};

}  // namespace Engine
