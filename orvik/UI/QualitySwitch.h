#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/IPointerClickHandler.h"

namespace Engine {
class Text;
}

namespace Orvik::UI {

// A demo switch through the engine's quality levels, remembered in the preferences. It sets the
// engine's level directly, beside the game's own quality setting, so it belongs in demo scenes only.
class QualitySwitch : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* QualityKey = "Quality";

    // Designer-set.
    Engine::Ref<Engine::Text> CurrentFpsText;

    // The stored level ("Quality"), the engine's current one when none is stored.
    static int QualityIndex();
    static void SetQualityIndex(int index);

    // Applies the stored level; one stored for a longer list of levels is wrapped into the list.
    void Start() override;
    // The next level, wrapping round after the last; stored and applied.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    void Apply(int index);
};

}  // namespace Orvik::UI
