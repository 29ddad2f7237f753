/*
 * Picks one of the usable clips and plays it as a one-shot on a shared source. Sources are found
 * or added by mixer group, so repeated sounds reuse them.
 */
#include "engine/UI/SoundGroup.h"

#include <algorithm>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Random.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

namespace {

constexpr const char* PlayerName = "Interface sounds";

// One source per mixer group on one persistent object; one-shots end by themselves.
AudioSource* SourceFor(const std::shared_ptr<AudioMixerGroup>& mixerGroup) {
    static Ref<SceneObject> player;
    if (!player) {
        SceneObject* object = SceneObject::Create(PlayerName);
        DontDestroyOnLoad(object);
        player = object;
    }
    // A null mixer group is matched like any other and so gets a source of its own.
    for (AudioSource* source : player->GetComponents<AudioSource>())
        if (source->outputAudioMixerGroup == mixerGroup) return source;
    auto* source = player->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 0.0f;
    source->outputAudioMixerGroup = mixerGroup;
    return source;
}

}  // namespace

void SoundGroup::Play(const std::shared_ptr<AudioMixerGroup>& mixerGroup) const {
    std::vector<std::shared_ptr<AudioClip>> playable;
    // Empty slots are dropped first, so they cannot be picked as silence.
    for (const auto& clip : clips)
        if (clip) playable.push_back(clip);
    if (playable.empty()) return;
    const int last = static_cast<int>(playable.size()) - 1;
    // Three clips give last = 2 and an index from 0 to 2. A single clip draws no random number.
    const int pick = last == 0 ? 0 : std::clamp(Random::Range(0, last + 1), 0, last);
    if (AudioSource* source = SourceFor(mixerGroup)) source->PlayOneShot(playable[static_cast<size_t>(pick)], std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace Engine
