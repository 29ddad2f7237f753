/*
 * Waits for the chosen trigger event, then runs one routine that lowers the text's alpha frame by
 * frame and destroys the text's object at the end.
 */
#include "orvik/UI/DisappearingText.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/Text.h"

namespace Orvik::UI {

void DisappearingText::OnTriggerEnter(Engine::Collider&) {
    if (Action == DisappearAction::OnTriggerEnter) StartFade();
}

void DisappearingText::OnTriggerExit(Engine::Collider&) {
    if (Action == DisappearAction::OnTriggerExit) StartFade();
}

void DisappearingText::StartFade() {
    // The flag is never cleared, so more colliders cannot start a second fade over the first.
    if (_fading) return;
    _fading = true;
    StartRoutine(Fade());
}

Engine::Routine DisappearingText::Fade() {
    float timer = DisappearTime;  // seconds
    while (timer > 0) {
        timer -= Engine::Time::DeltaTime();
        if (Engine::Text* text = Text.Get()) {
            Engine::Color colour = text->GetColor();
            // With 3 s, 0.75 s into the fade leaves 2.25 / 3 = 0.75. The last step can take the
            // timer below 0, hence the floor. A time of 0 skips the loop, and so the division.
            colour.a = std::max(0.0f, timer / DisappearTime);
            text->SetColor(colour);
        }
        co_await Engine::NextFrame{};
    }
    if (Engine::Text* text = Text.Get()) Engine::Destroy(text->GetSceneObject());
}

}  // namespace Orvik::UI
