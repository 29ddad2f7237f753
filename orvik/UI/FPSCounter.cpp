#include "orvik/UI/FPSCounter.h"

#include <string>

#include "engine/Runtime/Time.h"
#include "engine/UI/Text.h"
#include "orvik/Utils/MathExtentions.h"

namespace Orvik::UI {

void FPSCounter::Start() { Text = GetComponent<Engine::Text>(); }

void FPSCounter::LateUpdate() {
    if (Timer < UpdateTime) {
        ++FpsCount;
        Timer += Engine::Time::DeltaTime();
        return;
    }
    // No time counted (an update time of 0 or less) gives no figure, not 0 / 0.
    if (Engine::Text* text = Text.Get(); text && Timer > 0)
        text->SetText(std::to_string(MathExtentions::ToInt(Engine::Time::TimeScale() * static_cast<float>(FpsCount) / Timer)));
    FpsCount = 0;
    Timer = 0;
}

}  // namespace Orvik::UI
