#pragma once

#include <string>

#include "engine/Audio/AudioSource.h"

namespace Engine {

class AudioBackend;

// Chooses the sound backend and runs the audio update once a frame (FrameStage::PreRender, after
// LateUpdate has placed the listener). Headless by default; switching backends stops every sound.
class AudioSystem {
public:
    static AudioBackend& Backend();
    static const char* BackendName();

    // The default output device through OpenAL; when none opens, one warning and headless stays.
    static bool UseOpenAL();
    // OpenAL rendering into memory at that rate (RenderLoopback); false with a warning if unavailable.
    static bool UseLoopback(int sampleRate = 48000);
    static void UseHeadless();
    // Loopback only: the next `frames` stereo frames (left, right interleaved) of the mix.
    static bool RenderLoopback(float* out, int frames);
    static int SampleRate();  // of the loopback or device mix, 0 headless

    // Advances headless voices by the frame's unscaled time, then updates every source.
    static void Update();
    // Where sources are heard from now.
    static AudioSource::Ears CurrentEars();

    // Sources register while enabled.
    static void AddSource(AudioSource* source);
    static void RemoveSource(AudioSource* source);
};

}  // namespace Engine
