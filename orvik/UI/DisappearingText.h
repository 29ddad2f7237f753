#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"

namespace Engine {
class Text;
}

namespace Orvik::UI {

enum class DisappearAction { OnTriggerEnter = 0, OnTriggerExit = 1 };

// A world-space text on a trigger that fades out and goes once a collider passes: as it enters, or
// as it leaves.
class DisappearingText : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::Text> Text;
    float DisappearTime = 3;  // seconds of scaled time of the fade
    DisappearAction Action = DisappearAction::OnTriggerEnter;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    bool IsFading() const { return _fading; }

private:
    void StartFade();
    Engine::Routine Fade();

    bool _fading = false;
};

}  // namespace Orvik::UI
