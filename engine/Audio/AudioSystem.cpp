/*
 * Owns the backend in use and the list of enabled sources. The first use of S() creates the
 * headless backend and installs the frame and reset hooks; after that each frame's Update advances
 * the backend and has the sources push their params. Backend changes go through Switch, which
 * makes the sources forget their voice ids. Sources stay registered across a switch but are silent
 * until played again.
 */
#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/HeadlessAudioBackend.h"
#include "engine/Audio/OpenALAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/Transform.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {

constexpr int AudioHookOrder = 1000;  // late in PreRender: cameras (and their listeners) are placed

struct State {
    // Backend() dereferences this unchecked, so Switch must be given a real backend.
    std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    OpenALAudioBackend* openAL = nullptr;  // the backend, when it is OpenAL
    std::vector<Ref<AudioSource>> sources;
};

void Install();

State& S() {
    static State state;
    Install();
    return state;
}

void Install() {
    // The static makes the hooks register once, however often S() is called, and the hooks
    // themselves reach S() again when they run.
    static const bool installed = [] {
        FrameLoop::AddHook(FrameStage::PreRender, AudioHookOrder, [] { AudioSystem::Update(); }, "AudioSystem");
        // Objects (and their sources) are gone by the time the hook runs; the device goes too.
        RegisterResetHook([] { AudioSystem::UseHeadless(); });
        return true;
    }();
    (void)installed;
}

void Switch(std::unique_ptr<AudioBackend> backend, OpenALAudioBackend* openAL) {
    State& st = S();
    // Sources drop their ids before the old backend goes, so none of them can use an old id on the
    // new backend.
    for (const Ref<AudioSource>& s : st.sources)
        if (s) s->ForgetVoices();
    st.backend.reset();  // closes a device before the next one opens
    st.backend = std::move(backend);
    st.openAL = openAL;
}

}  // namespace

AudioBackend& AudioSystem::Backend() { return *S().backend; }
const char* AudioSystem::BackendName() { return S().backend->Name(); }

bool AudioSystem::UseOpenAL() {
    std::string error;
    auto backend = OpenALAudioBackend::OpenDevice(error);
    if (!backend) {
        Log::Warning("Audio: " + error + "; playing without sound");
        return false;
    }
    // Taken before the move empties backend. The typed pointer is kept because Render and
    // SampleRate are not part of AudioBackend.
    OpenALAudioBackend* raw = backend.get();
    Switch(std::move(backend), raw);
    return true;
}

bool AudioSystem::UseLoopback(int sampleRate) {
    // The old context goes first: one OpenAL context at a time.
    Switch(std::make_unique<HeadlessAudioBackend>(), nullptr);
    std::string error;
    auto backend = OpenALAudioBackend::OpenLoopback(sampleRate, error);
    // On failure the headless backend chosen above stays in use, not the one from before the call.
    if (!backend) {
        Log::Warning("Audio: " + error);
        return false;
    }
    OpenALAudioBackend* raw = backend.get();
    Switch(std::move(backend), raw);
    return true;
}

void AudioSystem::UseHeadless() { Switch(std::make_unique<HeadlessAudioBackend>(), nullptr); }

bool AudioSystem::RenderLoopback(float* out, int frames) {
    State& st = S();
    // Headless has no OpenAL pointer and answers false; a device backend refuses in its own
    // Render.
    return st.openAL && st.openAL->Render(out, frames);
}

int AudioSystem::SampleRate() {
    State& st = S();
    return st.openAL ? st.openAL->SampleRate() : 0;
}

AudioSource::Ears AudioSystem::CurrentEars() {
    AudioSource::Ears ears;
    ears.rotation = Quaternion::identity();
    ears.volume = AudioListener::Volume();
    if (AudioListener* listener = AudioListener::Current()) {
        ears.position = listener->GetTransform()->Position();
        ears.rotation = listener->GetTransform()->Rotation();
    }
    return ears;
}

void AudioSystem::Update() {
    State& st = S();
    // Comes before the sources update, so a headless one-shot that ends in this frame is already
    // Stopped when UpdateVoices looks and is let go at once.
    st.backend->Advance(Time::UnscaledDeltaTime());
    const AudioSource::Ears ears = CurrentEars();
    st.sources.erase(std::remove_if(st.sources.begin(), st.sources.end(), [](const Ref<AudioSource>& r) { return !r; }),
                     st.sources.end());
    // Walks a copy, so that a source added or removed during the loop cannot invalidate the
    // iteration; the Ref test skips one destroyed meanwhile.
    const std::vector<Ref<AudioSource>> sources = st.sources;
    for (const Ref<AudioSource>& s : sources)
        if (s) s->UpdateVoices(ears);
}

void AudioSystem::AddSource(AudioSource* source) {
    auto& list = S().sources;
    // Adding the same source twice would update its voices twice a frame.
    if (std::none_of(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return r.Get() == source; }))
        list.emplace_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
    auto& list = S().sources;
    list.erase(std::remove_if(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return !r || r.Get() == source; }),
               list.end());
}

}  // namespace Engine
