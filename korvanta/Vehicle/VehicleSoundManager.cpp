#include "korvanta/Vehicle/VehicleSoundManager.h"

#include <algorithm>

#include "engine/Animation/FadeTweens.h"
#include "engine/Animation/Tweens.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

namespace {

bool Listed(const std::vector<Engine::Ref<Engine::AudioSource>>& list, const Engine::AudioSource* source) {
    return std::any_of(list.begin(), list.end(), [source](const auto& s) { return s.Get() == source; });
}

}  // namespace

void VehicleSoundManager::Init() {
    if (!_subscribed) {
        EventManager::OnCameraUnfollow.Add({this, &VehicleSoundManager::EventManagerOnOnCameraUnfollow});
        _subscribed = true;
    }
    SetAllVolumesWithTween(1.0f, StartFadeSeconds);
}

void VehicleSoundManager::OnDisableInit() { Unsubscribe(); }
void VehicleSoundManager::OnDestroy() { Unsubscribe(); }

void VehicleSoundManager::Unsubscribe() {
    if (!_subscribed) return;
    EventManager::OnCameraUnfollow.Remove({this, &VehicleSoundManager::EventManagerOnOnCameraUnfollow});
    _subscribed = false;
}

void VehicleSoundManager::EventManagerOnOnCameraUnfollow(bool isUnfollow) { SetAllVolumesWithTween(isUnfollow ? 0.0f : 1.0f, 0.0f); }

// The listed sources first, then every other source under the vehicle, so that a source nobody
// listed (a copy the sound logic made) is not left playing through a pause or a race end.
std::vector<Engine::AudioSource*> VehicleSoundManager::FadedSources() const {
    std::vector<Engine::AudioSource*> sources;
    for (const auto& s : audioSources)
        if (s) sources.push_back(s.Get());
    for (Engine::AudioSource* s : GetComponentsInChildren<Engine::AudioSource>(true))
        if (!Listed(audioSources, s) && !Listed(dynamicVolumeAudioSources, s)) sources.push_back(s);
    return sources;
}

void VehicleSoundManager::SetAllVolumesWithTween(float volume, float duration) {
    for (Engine::AudioSource* s : FadedSources()) {
        // Two fades on one source would fight: the start-up fade-in would go on raising a volume
        // that the pause or the race end has just lowered.
        Engine::Tweens::Kill(*s);
        Engine::FadeTweens::Volume(*s, volume, duration)->SetUpdate(true);
    }
    for (const auto& s : dynamicVolumeAudioSources)
        if (s) s->SetEnabled(volume >= 1.0f);
}

void VehicleSoundManager::StopAllSounds() {
    _stoppedWhilePlaying.clear();
    for (Engine::AudioSource* s : FadedSources()) {
        if (s->IsPlaying()) _stoppedWhilePlaying.emplace_back(s);
        s->Stop();
        s->SetEnabled(false);
    }
}

void VehicleSoundManager::PlayAllSounds() {
    for (Engine::AudioSource* s : FadedSources()) {
        s->SetEnabled(true);
        if (Listed(_stoppedWhilePlaying, s) && !s->IsPlaying()) s->Play();
    }
    _stoppedWhilePlaying.clear();
}

void VehicleSoundManager::AddRuntimeSource(Engine::AudioSource& model, Engine::AudioSource& created) {
    if (Listed(dynamicVolumeAudioSources, &created) || Listed(audioSources, &created)) return;
    if (Listed(dynamicVolumeAudioSources, &model)) {
        dynamicVolumeAudioSources.emplace_back(&created);
        created.SetEnabled(model.Enabled());
    } else if (Listed(audioSources, &model)) {
        audioSources.emplace_back(&created);
        created.volume = model.volume;
        created.SetEnabled(model.Enabled());
    }
}

}  // namespace Korvanta
