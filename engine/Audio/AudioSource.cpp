/*
 * Turns a source's settings and the listener's pose into VoiceParams and drives backend voices
 * with them. The clip has one voice, made on the first Play and then reused, while each one-shot
 * gets its own. Params does the mixing when a sound starts and again in every UpdateVoices, so
 * changed settings reach sounds already playing. Voice ids mean something only to the backend that
 * made them, so they are dropped when it is replaced.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"

namespace Engine {

namespace {

// A non-finite value takes the fallback, not the nearest bound: an infinite volume is silent and
// an infinite pitch plays at 1.
float Clamped(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

// Full volume within minDistance, then inversely with distance down to the value at maxDistance.
float RollOff(float distance, float minDistance, float maxDistance) {
    const float lo = std::isfinite(minDistance) && minDistance > 0.0f ? minDistance : 0.0f;
    // An unusable maxDistance means no floor to the roll-off.
    const float hi = std::isfinite(maxDistance) ? std::max(maxDistance, lo) : std::numeric_limits<float>::infinity();
    if (distance <= lo) return 1.0f;
    if (lo <= 0.0f) return 0.0f;  // a source with no full-volume radius is heard only at its centre
    // With radii 1 and 500, distance 4 gives 0.25, while distance 1000 is held at 500 and gives
    // 0.002.
    return lo / std::min(distance, hi);
}

}  // namespace

AudioSource::~AudioSource() { ReleaseVoices(); }

VoiceParams AudioSource::Params(const Ears& ears, float volumeScale, bool looping) const {
    const float blend = Clamped(spatialBlend, 0.0f, 1.0f, 0.0f);
    const Vector3 offset = GetTransform()->Position() - ears.position;
    const float distance = offset.Magnitude();
    // Blend 0 leaves 1 and blend 1 takes the whole roll-off; a roll-off of 0.25 at blend 0.5 gives
    // 1 + (0.25 - 1) * 0.5 = 0.625.
    const float attenuation = 1.0f + (RollOff(distance, minDistance, maxDistance) - 1.0f) * blend;

    VoiceParams p;
    float gain = mute ? 0.0f : Clamped(volume, 0.0f, 1.0f, 0.0f);
    gain *= Clamped(volumeScale, 0.0f, 1.0f, 0.0f);
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveVolume();
    p.gain = gain * ears.volume * attenuation;
    p.pitch = Clamped(pitch, 0.01f, 10.0f, 1.0f);
    p.loop = looping;
    // A 2D share pulls the sound towards straight ahead, which every output hears centred.
    const Vector3 ahead{0, 0, 1};
    // The inverse rotation brings the world offset into listener space and the division makes it
    // unit length. Almost on top of the listener there is no usable direction, and dividing would
    // blow up.
    const Vector3 local = distance > 1e-4f ? (Quaternion::Inverse(ears.rotation) * offset) / distance : ahead;
    // A sound at the far left, (-1, 0, 0), with blend 0.5 ends at (-0.5, 0, 0.5).
    p.direction = ahead + (local - ahead) * blend;
    return p;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetSceneObject()->GetName() + "\": cannot play while disabled");
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    if (!_voice) _voice = backend.CreateVoice();
    _paused = false;
    // Playing with no clip silences whatever the voice was still playing from an earlier one.
    if (!clip) {
        backend.Stop(_voice);
        return;
    }
    backend.Start(_voice, clip, Params(AudioSystem::CurrentEars(), 1.0f, loop));
}

void AudioSource::Stop() {
    _paused = false;
    // One-shots have voices of their own and play on.
    if (_voice) AudioSystem::Backend().Stop(_voice);
}

void AudioSource::Pause() {
    // _paused is set only for a voice that was really playing, so UnPause leaves a stopped or
    // finished one alone.
    if (!_voice || AudioSystem::Backend().State(_voice) != VoiceState::Playing) return;
    AudioSystem::Backend().Pause(_voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_voice || !_paused) return;
    AudioSystem::Backend().Resume(_voice);
    _paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + GetSceneObject()->GetName() + "\": cannot play a one-shot while disabled");
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    const int voice = backend.CreateVoice();
    backend.Start(voice, oneShot, Params(AudioSystem::CurrentEars(), volumeScale, false));
    // The scale is kept because UpdateVoices works out the gain afresh and would otherwise lose
    // it.
    _oneShots.emplace_back(voice, volumeScale);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> oneShot, const Vector3& position, float volume) {
    if (!oneShot) return;
    SceneObject* object = SceneObject::Create("One shot audio");
    object->GetTransform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // OnEnable starts a source only if it has both this flag and a clip. With the flag off before
    // the clip is set, the explicit Play below is the one start.
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->volume = Clamped(volume, 0.0f, 1.0f, 0.0f);
    source->clip = oneShot;
    source->Play();
    // A little past the end, so the voice has finished before the object goes.
    const float pitch = Clamped(source->pitch, 0.01f, 10.0f, 1.0f);
    // A 2 second clip at pitch 1 keeps its object for 2.1 seconds.
    Destroy(object, oneShot->Length() / pitch + 0.1f);
}

bool AudioSource::IsPlaying() const {
    return _voice && AudioSystem::Backend().State(_voice) == VoiceState::Playing;
}

float AudioSource::Time() const { return _voice ? AudioSystem::Backend().Time(_voice) : 0.0f; }

int AudioSource::PlayingOneShots() const {
    // Ended one-shots stay in the list until the next UpdateVoices, so its size alone would count
    // too many.
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(), [](const auto& v) {
        return AudioSystem::Backend().State(v.first) != VoiceState::Stopped;
    }));
}

float AudioSource::EffectiveGain() const { return Params(AudioSystem::CurrentEars(), 1.0f, loop).gain; }

void AudioSource::OnEnable() {
    AudioSystem::AddSource(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    ReleaseVoices();
    AudioSystem::RemoveSource(this);
}

void AudioSource::UpdateVoices(const Ears& ears) {
    AudioBackend& backend = AudioSystem::Backend();
    if (_voice) backend.Set(_voice, Params(ears, 1.0f, loop));
    for (auto it = _oneShots.begin(); it != _oneShots.end();) {
        // An ended one-shot gives its voice back here; without this, voices would pile up with
        // each PlayOneShot.
        if (backend.State(it->first) == VoiceState::Stopped) {
            backend.DestroyVoice(it->first);
            it = _oneShots.erase(it);
        } else {
            backend.Set(it->first, Params(ears, it->second, false));
            ++it;
        }
    }
}

void AudioSource::ForgetVoices() {
    // Makes no backend call, because these ids belong to a backend that is going away. A new
    // backend may hand out the same numbers for other sounds.
    _voice = 0;
    _oneShots.clear();
    _paused = false;
}

void AudioSource::ReleaseVoices() {
    AudioBackend& backend = AudioSystem::Backend();
    if (_voice) backend.DestroyVoice(_voice);
    for (const auto& [voice, scale] : _oneShots) backend.DestroyVoice(voice);
    ForgetVoices();
}

}  // namespace Engine
