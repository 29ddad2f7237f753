/*
 * Plays voices through OpenAL, on the default output device or on a loopback device that renders
 * into memory. Both open functions fill an Impl, which owns the device, context, sources and
 * buffers and frees them, also when opening fails halfway. Each voice id maps to an OpenAL source,
 * and Start attaches the clip's 16-bit buffer, which voices playing the same clip share. The
 * engine has already done the mixing, so OpenAL applies only the final gain, pitch, looping and
 * direction.
 */
#include "engine/Audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace Engine {

namespace {

// Loopback is an OpenAL extension, so its entry points are looked up at run time instead of being
// linked.
struct LoopbackFunctions {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

bool LoadLoopback(LoopbackFunctions& f) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    f.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    f.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    f.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // All three are needed, so callers may use the pointers without null checks after a true
    // result.
    return f.open && f.supported && f.render;
}

}  // namespace

struct OpenALAudioBackend::Impl {
    struct Buffer {
        // Weak, so that the cache does not keep a clip alive; once it expires the buffer can be
        // dropped.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };
    struct Voice {
        ALuint source = 0;  // 0 when OpenAL had no source left: the voice stays silent
        // Holds the clip while its buffer is attached, which keeps DropUnusedBuffers from deleting
        // a buffer in use.
        std::shared_ptr<const AudioClip> clip;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 0;
    LoopbackFunctions functions;
    // Keyed by address, which a later clip may reuse after the first is freed; hence the expiry
    // check in BufferOf.
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::unordered_map<int, Voice> voices;
    int next = 1;

    ~Impl() {
        // The order matters: OpenAL will not delete a buffer still attached to a source, the
        // delete calls need a current context, and a device closes only after its contexts are
        // destroyed.
        if (context) {
            for (auto& [id, v] : voices)
                if (v.source) alDeleteSources(1, &v.source);
            for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    bool MakeContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        // A context that was created but could not be made current is kept in the member, so the
        // destructor still destroys it.
        if (!context || !alcMakeContextCurrent(context)) {
            error = "cannot create an OpenAL context";
            return false;
        }
        // Distance and panning are the engine's; OpenAL only places the voice around the listener.
        alDistanceModel(AL_NONE);
        alDopplerFactor(0.0f);
        // Three numbers for ahead, (0, 0, -1), then three for up, (0, 1, 0). The listener stays
        // fixed at the origin because voice directions already arrive in listener space.
        const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
        alListener3f(AL_POSITION, 0, 0, 0);
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, 1.0f);
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        // The device may run at another rate than the one requested, and SampleRate must report
        // the real one.
        if (rate > 0) sampleRate = rate;
        return true;
    }

    // Buffers of clips nobody holds any more are released (no voice plays them: voices hold theirs).
    void DropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        // A live entry at this address is this very clip, so its upload is reused; an expired one
        // belonged to a clip that is gone.
        if (auto it = buffers.find(clip.get()); it != buffers.end() && !it->second.clip.expired()) return it->second.id;
        // Must run before the new entry is stored: an expired entry under the same address would
        // be overwritten and its OpenAL buffer lost.
        DropUnusedBuffers();
        std::vector<ALshort> pcm(clip->Samples().size());
        // Scales to 16 bits after clamping, since Create does not limit the range: 0.5 becomes
        // 16384, while 1.5 is held at 1 and becomes 32767.
        std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(),
                       [](float s) { return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
        ALuint id = 0;
        // Clears any earlier error, so the check below speaks only for alGenBuffers.
        alGetError();
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        // OpenAL places only mono buffers in space. A stereo clip keeps its own left and right
        // whatever its direction, though the distance gain still applies.
        alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->Frequency());
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
        alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.0f));
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // Relative to the listener, so the position below is read as listener space.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Our space has +z ahead, OpenAL's listener looks down -z.
        alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
    }

    const Voice* Find(int voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }
};

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined after Impl is complete, which unique_ptr needs in order to delete it.
OpenALAudioBackend::~OpenALAudioBackend() = default;

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenDevice(std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error = "no OpenAL output device opens";
        return nullptr;
    }
    if (!impl->MakeContext(nullptr, error)) return nullptr;
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::OpenLoopback(int sampleRate, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!LoadLoopback(impl->functions)) {
        error = "this OpenAL has no loopback device";
        return nullptr;
    }
    impl->device = impl->functions.open(nullptr);
    if (!impl->device) {
        error = "the OpenAL loopback device does not open";
        return nullptr;
    }
    // Asked before the context is created, because Render always writes stereo floats and the
    // context must use that same format.
    if (sampleRate < 8000 || !impl->functions.supported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Pairs of name and value, ended by the single 0.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    impl->loopback = true;
    impl->sampleRate = sampleRate;
    if (!impl->MakeContext(attributes, error)) return nullptr;
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

const char* OpenALAudioBackend::Name() const { return _impl->loopback ? "OpenAL loopback" : "OpenAL"; }
bool OpenALAudioBackend::IsLoopback() const { return _impl->loopback; }
int OpenALAudioBackend::SampleRate() const { return _impl->sampleRate; }

bool OpenALAudioBackend::Render(float* out, int frames) {
    // The caller's buffer must hold two floats per frame, so 480 frames need room for 960.
    if (!_impl->loopback || !out || frames <= 0) return false;
    _impl->functions.render(_impl->device, out, frames);
    return true;
}

int OpenALAudioBackend::CreateVoice() {
    Impl::Voice v;
    alGetError();
    alGenSources(1, &v.source);
    // The voice still gets an id when OpenAL has run out of sources. Its commands then do nothing
    // and State reads Stopped, so a one-shot on it is let go at the next update.
    if (alGetError() != AL_NO_ERROR) v.source = 0;
    const int id = _impl->next++;
    _impl->voices.emplace(id, std::move(v));
    return id;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) return;
    if (it->second.source) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    _impl->voices.erase(it);
}

void OpenALAudioBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end() || !it->second.source) return;
    Impl::Voice& v = it->second;
    // OpenAL refuses to change the buffer of a playing source, so it is stopped first. The buffer
    // is detached before the clip is released, since the clip is what protects it from deletion.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.clip.reset();
    if (!clip || clip->SampleFrames() == 0) return;
    const ALuint buffer = _impl->BufferOf(clip);
    if (!buffer) return;
    // Held from before the buffer is attached until the next Start or DestroyVoice; Stop leaves
    // both in place.
    v.clip = clip;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    _impl->Apply(v.source, params);
    alSourcePlay(v.source);
}

void OpenALAudioBackend::Stop(int voice) {
    if (const Impl::Voice* v = _impl->Find(voice); v && v->source) alSourceStop(v->source);
}

void OpenALAudioBackend::Pause(int voice) {
    if (const Impl::Voice* v = _impl->Find(voice); v && v->source && State(voice) == VoiceState::Playing) alSourcePause(v->source);
}

void OpenALAudioBackend::Resume(int voice) {
    // alSourcePlay on a playing or stopped source would start it from the beginning, so only a
    // paused one is passed on.
    if (const Impl::Voice* v = _impl->Find(voice); v && v->source && State(voice) == VoiceState::Paused) alSourcePlay(v->source);
}

void OpenALAudioBackend::Set(int voice, const VoiceParams& params) {
    if (const Impl::Voice* v = _impl->Find(voice); v && v->source) _impl->Apply(v->source, params);
}

VoiceState OpenALAudioBackend::State(int voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v || !v->source) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // A source that has not been played yet is in AL_INITIAL and also counts as stopped.
    return VoiceState::Stopped;
}

float OpenALAudioBackend::Time(int voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (!v || !v->source) return 0.0f;
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace Engine
