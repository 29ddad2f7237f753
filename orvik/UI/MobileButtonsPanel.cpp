/*
 * Moves the panel by a target height: Open and Close set the target, swap the buttons and store
 * the choice, and Update does the sliding. Start puts the panel straight at its remembered place,
 * without a slide.
 */
#include "orvik/UI/MobileButtonsPanel.h"

#include "engine/Core/Blend.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"

namespace Orvik::UI {

bool MobileButtonsPanel::ButtonsPanelIsOpen() {
    return Engine::KeyValueStore::Instance().GetInt(ButtonsPanelIsOpenKey, 0) == 1;
}

void MobileButtonsPanel::SetButtonsPanelIsOpen(bool open) {
    Engine::KeyValueStore::Instance().SetInt(ButtonsPanelIsOpenKey, open ? 1 : 0);
}

Engine::RectTransform* MobileButtonsPanel::Rect() const { return Engine::RectTransform::Of(GetTransform()); }

void MobileButtonsPanel::ShowButtons(bool open) {
    // The two buttons exclude each other: the one shown is the one that can change the present
    // state.
    if (Engine::Button* button = OpenButton.Get()) button->GetSceneObject()->SetActive(!open);
    if (Engine::Button* button = CloseButton.Get()) button->GetSceneObject()->SetActive(open);
}

void MobileButtonsPanel::Start() {
    ShowButtons(false);
    Engine::RectTransform* rect = Rect();
    auto placeAt = [rect](float y) {
        if (!rect) return;
        // The position is read back first so that only the height changes and the layout's x is
        // kept.
        Engine::Vector2 p = rect->AnchoredPosition();
        p.y = y;
        rect->SetAnchoredPosition(p);
    };
    placeAt(CloseY);
    TargetY = CloseY;
    if (Engine::Button* button = OpenButton.Get()) button->onClick.AddListener({this, &MobileButtonsPanel::Open});
    if (Engine::Button* button = CloseButton.Get()) button->onClick.AddListener({this, &MobileButtonsPanel::Close});
    // The closed state set above is the default; a stored open state overrides it, target
    // included, or Update would slide the panel shut.
    if (ButtonsPanelIsOpen()) {
        TargetY = OpenY;
        ShowButtons(true);
        placeAt(OpenY);
    }
}

void MobileButtonsPanel::Open() {
    TargetY = OpenY;
    ShowButtons(true);
    SetButtonsPanelIsOpen(true);
}

void MobileButtonsPanel::Close() {
    TargetY = CloseY;
    ShowButtons(false);
    SetButtonsPanelIsOpen(false);
}

void MobileButtonsPanel::Update() {
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    Engine::Vector2 p = rect->AnchoredPosition();
    if (p.y == TargetY) return;
    // At 1000 units per second a 0.02 s frame moves 20 units, so 300 units take 15 frames. A
    // change of target midway carries on from the present height.
    p.y = Engine::Blend::TowardsByStep(p.y, TargetY, OpenCloseSpeed * Engine::Time::DeltaTime());
    rect->SetAnchoredPosition(p);
}

}  // namespace Orvik::UI
