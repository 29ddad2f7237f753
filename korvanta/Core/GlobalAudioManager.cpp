#include "korvanta/Core/GlobalAudioManager.h"

namespace Korvanta {

// No audio is played yet, so there is no volume to apply.
void GlobalAudioManager::Init() {}
void GlobalAudioManager::SetSoundVolumesForNewScene() {}

}  // namespace Korvanta
