/*
 * Adds an audio listener to an object that has none.
 */
#include "orvik/Utils/SoundHelper.h"

#include "engine/Audio/AudioListener.h"
#include "engine/Objects/SceneObject.h"

namespace Orvik {

Engine::AudioListener* SoundHelper::TryAddAudioListiner(Engine::SceneObject* go) {
    // Null also comes back for a null object.
    if (!go || go->GetComponent<Engine::AudioListener>()) return nullptr;
    return go->AddComponent<Engine::AudioListener>();
}

}  // namespace Orvik
