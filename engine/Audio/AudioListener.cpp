/*
 * Keeps the enabled listeners in the order they were enabled, beside the master volume. Current
 * answers with the last live one, so disabling it hands hearing back to the one enabled before it.
 */
#include "engine/Audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
struct State {
    float volume = 1.0f;
    std::vector<Ref<AudioListener>> enabled;  // in the order enabled
};
State& S() {
    static State state;
    static const int hook = RegisterResetHook([] { S() = State{}; });
    (void)hook;
    return state;
}
}  // namespace

float AudioListener::Volume() { return S().volume; }

void AudioListener::SetVolume(float volume) { S().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

AudioListener* AudioListener::Current() {
    auto& list = S().enabled;
    // A Ref to a destroyed listener tests false; such entries go first, so that back() below is a
    // live listener.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<AudioListener>& r) { return !r; }), list.end());
    return list.empty() ? nullptr : list.back().Get();
}

void AudioListener::OnEnable() { S().enabled.emplace_back(this); }

void AudioListener::OnDisable() {
    auto& list = S().enabled;
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<AudioListener>& r) { return !r || r.Get() == this; }), list.end());
}

}  // namespace Engine
