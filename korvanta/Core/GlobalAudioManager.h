#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Listener volume from the saved sound setting, the base track's ambient sources, the click sound.
class GlobalAudioManager : public Engine::Component {
public:
    virtual void Init();
    // Called by the scene flow whenever a scene root announces itself.
    virtual void SetSoundVolumesForNewScene();
};

}  // namespace Korvanta
