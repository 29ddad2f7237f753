/*
 * Simulates playback with one record per voice and no sound output. Start takes the clip's length,
 * Advance moves the play position by elapsed time and pitch, and a voice that reaches the end
 * wraps or stops. An id that is not in the map is ignored by the commands and reads as stopped at
 * time 0.
 */
#include "engine/Audio/HeadlessAudioBackend.h"

#include <cmath>

#include "engine/Audio/AudioClip.h"

namespace Engine {

int HeadlessAudioBackend::CreateVoice() {
    const int id = _next++;
    _voices.emplace(id, Voice{});
    return id;
}

void HeadlessAudioBackend::DestroyVoice(int voice) { _voices.erase(voice); }

void HeadlessAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    Voice& v = it->second;
    v.params = params;
    v.time = 0;
    v.length = clip ? clip->Length() : 0.0;
    // An empty or null clip never enters Playing, so a playing or paused voice has a length above
    // 0.
    v.state = v.length > 0 ? VoiceState::Playing : VoiceState::Stopped;
}

void HeadlessAudioBackend::Stop(int voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.state = VoiceState::Stopped;
        it->second.time = 0;
    }
}

void HeadlessAudioBackend::Pause(int voice) {
    if (auto it = _voices.find(voice); it != _voices.end() && it->second.state == VoiceState::Playing)
        it->second.state = VoiceState::Paused;
}

void HeadlessAudioBackend::Resume(int voice) {
    if (auto it = _voices.find(voice); it != _voices.end() && it->second.state == VoiceState::Paused)
        it->second.state = VoiceState::Playing;
}

void HeadlessAudioBackend::Set(int voice, const VoiceParams& params) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.params = params;
}

VoiceState HeadlessAudioBackend::State(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? VoiceState::Stopped : it->second.state;
}

float HeadlessAudioBackend::Time(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0f : static_cast<float>(it->second.time);
}

VoiceParams HeadlessAudioBackend::Params(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? VoiceParams{} : it->second.params;
}

void HeadlessAudioBackend::Advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (auto& [id, v] : _voices) {
        if (v.state != VoiceState::Playing) continue;
        // Half a second at pitch 2 moves the position by 1 second.
        v.time += seconds * v.params.pitch;
        if (v.time < v.length) continue;
        if (v.params.loop) {
            // One step may pass the end several times: 4.5 seconds into a 2 second loop lands at
            // 0.5. The length is above 0 here, or fmod would give NaN.
            v.time = std::fmod(v.time, v.length);
        } else {
            v.state = VoiceState::Stopped;
            v.time = 0;
        }
    }
}

}  // namespace Engine
