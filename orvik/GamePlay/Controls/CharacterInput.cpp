#include "orvik/GamePlay/Controls/CharacterInput.h"

#include "engine/Input/Input.h"
#include "engine/Objects/SceneObject.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/UI/ButtonCustom.h"
#include "orvik/UI/MobileStickUI.h"
#include "orvik/Utils/ActionExtentions.h"

namespace Orvik {

void CharacterInput::Start() {
    if (UI::ButtonCustom* button = EntrerInCarBtn.Get()) button->onClick.AddListener({this, &CharacterInput::RaiseEnter});
    if (Engine::SceneObject* controls = PfrentForUI.Get()) controls->SetActive(GameSettings::IsMobilePlatform);
}

void CharacterInput::RaiseEnter() { ActionExtentions::SafeInvoke(OnEntrerInCar); }

void CharacterInput::Update() {
    if (Engine::Input::GetKeyDown(EnterExitKeyboardKey) || Engine::Input::GetKeyDown(EnterExitGamepadKey)) RaiseEnter();
    const UI::MobileStickUI* move = MoveStick.Get();
    MoveInput = move && move->IsPressed
                    ? move->InputValue
                    : Engine::Vector2{Engine::Input::GetAxis(HorizontalMoveAxis), Engine::Input::GetAxis(VerticalMoveAxis)};
    // A finger anywhere on the screen looks with the view stick, so a swipe beside it does not also
    // turn the view through the mouse axes.
    const UI::MobileStickUI* view = ViewStick.Get();
    if ((view && view->IsPressed) || Engine::Input::TouchCount() > 0)
        ViewInput = view ? view->InputValue * MobileViewMultiplier : Engine::Vector2::zero();
    else
        ViewInput = {Engine::Input::GetAxis(HorizontalViewAxis), Engine::Input::GetAxis(VerticalViewAxis)};
}

}  // namespace Orvik
