#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

// Shows the speed lines while the nitro burns: their particle object is active exactly while the
// hub's NitroUsing says so, as long as this component is enabled.
class SpeedLineController : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::SceneObject> particleObject;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNitroUsing(bool isUsing);
};

}  // namespace Korvanta
