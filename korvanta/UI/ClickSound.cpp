/*
 * Looks the audio manager up through the ReferenceManager on each call, so no reference is held
 * between clicks.
 */
#include "korvanta/UI/ClickSound.h"

#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/ReferenceManager.h"

namespace Korvanta {

void ClickSound::Play() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (GlobalAudioManager* audio = refs ? refs->GlobalAudioManager() : nullptr) audio->PlaySound(audio->buttonClick, audio->audioMixerGroupUI);
}

}  // namespace Korvanta
