/*
 * Synthesises the sounds of a car and picks the rolling and skidding loops by ground. FadeOut,
 * Grit and Band are the shared parts; the makers combine them with ClipSynthesis and return
 * unscaled samples, which the accessors turn into clips on first use through S::Once. Loops rely
 * on whole cycles or on MakeLoopable, while one-shots end in FadeOut. Since the clips are
 * normalised, relative loudness between sounds comes from the peak given in the accessor, not from
 * gains inside a maker. Skidding on asphalt borrows the squeal from GeneratedClips.
 */
#include "content/Audio/VehicleClips.h"

#include <algorithm>
#include <cmath>

#include "content/Audio/ClipSynthesis.h"
#include "content/Audio/GeneratedClips.h"
#include "engine/Core/RandomStream.h"

namespace Content {

namespace {

using S = ClipSynthesis;
using Samples = ClipSynthesis::Samples;
using Orvik::GroundType;
constexpr float TwoPi = ClipSynthesis::TwoPi;
constexpr int Rate = ClipSynthesis::Rate;
// The makers here count frames at ClipSynthesis' rate while GeneratedClips publishes its own; the
// build stops if the two ever differ.
static_assert(Rate == GeneratedClips::SampleRate);

// Ends a one-shot on silence over its last `seconds`.
void FadeOut(Samples& s, float seconds = 0.01f) {
    // Counts back from the end, so the last sample is multiplied by 0, the one before by 1/n, up
    // to (n - 1)/n. At 0.01 s n is 480. A shorter sound is faded over its whole length, and an
    // empty one skips the loop and its division.
    const size_t n = std::min(s.size(), static_cast<size_t>(S::Frames(seconds)));
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Short decaying bursts of noise at random moments, `perSecond` of them on average: grit and stones.
Samples Grit(int frames, float perSecond, float burstSeconds, int seed) {
    Engine::RandomStream random(seed);
    Samples s(static_cast<size_t>(frames));
    const int burst = S::Frames(burstSeconds);
    // Chance that a burst starts on a given frame: 350 per second is about 0.0073. Bursts may
    // overlap, and then they add up.
    const float chance = perSecond / Rate;
    for (int i = 0; i < frames; ++i) {
        if (random.Value() >= chance) continue;
        const float strength = random.Range(0.3f, 1.0f);
        // A burst decays to e^-6, about 0.25%, by its end and is cut at the end of the buffer. It
        // draws from the same stream that decides when bursts start, so a new burst length also
        // moves the later bursts.
        for (int k = 0; k < burst && i + k < frames; ++k)
            s[static_cast<size_t>(i + k)] += strength * random.Range(-1.0f, 1.0f) * std::exp(-6.0f * static_cast<float>(k) / burst);
    }
    return s;
}

// A loop of filtered noise `seconds` long, between `low` and `high` Hz, swelling at `swellHz`.
Samples Band(float seconds, float low, float high, float swellHz, float swellDepth, int seed) {
    // The extra 0.25 s is what MakeLoopable folds into the start, which leaves `seconds` of sound.
    // The blend also covers a swell that does not complete whole cycles, such as 0.7 Hz over 2 s.
    Samples s = S::Noise(S::Frames(seconds + 0.25f), seed);
    S::LowPass(s, high);
    S::LowPass(s, high);
    S::HighPass(s, low);
    // The gain moves between 1 - swellDepth and 1: a depth of 0.4 gives 0.6 to 1.
    for (size_t i = 0; i < s.size(); ++i) s[i] *= 1.0f - swellDepth * (0.5f + 0.5f * std::sin(TwoPi * swellHz * S::Seconds(i)));
    S::MakeLoopable(s, S::Frames(0.25f));
    return s;
}

Samples MakeEngineLow() {
    const Samples second = S::EngineHarmonics(3101, GeneratedClips::EngineToneHz, 0.45f, 0.4f);
    // Filtered over two seconds and the second one kept, so the filter has settled at both ends.
    Samples twice = second;
    // Appended from `second`, because a vector must not insert a range of its own elements into
    // itself.
    twice.insert(twice.end(), second.begin(), second.end());
    S::LowPass(twice, 1200);
    return Samples(twice.begin() + static_cast<std::ptrdiff_t>(second.size()), twice.end());
}

Samples MakeEngineHigh() {
    Samples s = S::EngineHarmonics(3102, GeneratedClips::EngineToneHz, 1.7f, 0.05f);
    // Fixes how hard the tanh is driven whatever level the harmonics add up to: a peak of 1
    // becomes tanh(1.6), about 0.92, and quieter samples are raised in proportion.
    S::Normalise(s, 1.0f);
    for (float& v : s) v = std::tanh(1.6f * v);  // a rasp of odd harmonics, still periodic
    return s;
}

// The starter cranks, the engine catches and settles at idle.
Samples MakeEngineStart() {
    const int frames = S::Frames(1.0f);
    Samples noise = S::Noise(frames, 3103);
    S::LowPass(noise, 900);
    Samples s(static_cast<size_t>(frames));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        const float crank = t < 0.5f ? (0.5f + 0.5f * std::sin(TwoPi * 11.0f * t)) * noise[i] : 0.0f;
        // The engine fades in from 0.45 to 0.55 s, overlapping the last of the cranking, holds
        // until 0.6 s and then dies away to about 20% at 1 s.
        const float caught = std::clamp((t - 0.45f) / 0.1f, 0.0f, 1.0f) * std::exp(-std::max(0.0f, t - 0.6f) * 4.0f);
        const float hz = 35.0f + 65.0f * std::clamp((t - 0.45f) / 0.2f, 0.0f, 1.0f);  // revs up to idle
        // The phase is summed frame by frame because the frequency moves; sin(TwoPi * hz * t)
        // would give the wrong pitch while hz changes. It settles at 100 Hz, the same as
        // EngineToneHz.
        phase += TwoPi * hz / Rate;
        s[i] = 0.6f * crank + caught * (std::sin(phase) + 0.4f * std::sin(2 * phase + 1.0f));
    }
    FadeOut(s, 0.05f);
    return s;
}

// The engine runs down and stops with a shake.
Samples MakeEngineStop() {
    const int frames = S::Frames(0.7f);
    Samples s(static_cast<size_t>(frames));
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        // Falls from 100 Hz to about 17 Hz at 0.7 s. The half-phase term below sounds an octave
        // under that and gives the shake.
        const float hz = 100.0f * std::exp(-t * 2.5f);
        phase += TwoPi * hz / Rate;
        s[i] = std::exp(-t * 4.0f) * (std::sin(phase) + 0.5f * std::sin(2 * phase + 0.5f) + 0.3f * std::sin(0.5f * phase));
    }
    FadeOut(s, 0.05f);
    return s;
}

// A whistle of whole cycles over the second, over a breath of air.
Samples MakeTurboWhine() {
    // With harmonics and rumble at zero only the 2400 Hz tone is left, 2400 whole cycles in the
    // second.
    Samples s = S::EngineHarmonics(3104, 2400, 0.0f, 0.0f);
    Samples air = Band(1.0f, 2000, 8000, 2, 0.3f, 3105);
    // The air is one second long too; the modulo keeps the index in range should rounding of its
    // lengths leave it a frame short.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.8f * s[i] + 0.2f * air[i % air.size()];
    return s;
}

// Pressure let off through the valve, fluttering as it goes.
Samples MakeTurboBlowOff() {
    const int frames = S::Frames(0.6f);
    Samples s = S::Noise(frames, 3106);
    S::HighPass(s, 1500);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        // Three gains multiply: a 10 ms rise that avoids a click at the start, the decay, and a 28
        // Hz flutter between 0.4 and 1.
        s[i] *= std::min(1.0f, t / 0.01f) * std::exp(-t * 6.0f) * (0.7f + 0.3f * std::sin(TwoPi * 28.0f * t));
    }
    FadeOut(s);
    return s;
}

Samples MakeNitroHiss() { return Band(2.0f, 1800, 9000, 7, 0.15f, 3107); }

// A bang from the exhaust: a sharp crack over a low thump.
Samples MakeBackfire(int seed, float thumpHz) {
    const int frames = S::Frames(0.3f);
    Samples crack = S::Noise(frames, seed);
    S::LowPass(crack, 4000);
    Samples s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        // The crack is down to 5% after about 0.07 s and the thump after about 0.21 s, so the
        // thump carries the tail.
        s[i] = crack[i] * std::exp(-t * 45.0f) + 0.9f * std::sin(TwoPi * thumpHz * t) * std::exp(-t * 14.0f);
    }
    FadeOut(s);
    return s;
}

Samples MakeRollAsphalt() {
    Samples s = Band(2.0f, 40, 320, 0.5f, 0.2f, 3110);
    return s;
}
Samples MakeRollGravel() {
    Samples s = Grit(S::Frames(2.25f), 350, 0.002f, 3111);
    Samples bed = S::Noise(static_cast<int>(s.size()), 3112);
    S::LowPass(bed, 400);
    // The 400 Hz low-pass takes most of the power out of the noise bed, and the factor 2 lifts it
    // again next to the grit.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * s[i] + 2.0f * bed[i];
    S::MakeLoopable(s, S::Frames(0.25f));
    return s;
}
Samples MakeRollSand() { return Band(2.0f, 150, 1400, 0.7f, 0.25f, 3113); }
Samples MakeRollDirt() { return Band(2.0f, 60, 600, 1.5f, 0.4f, 3114); }

Samples MakeSkidGravel() {
    Samples s = Grit(S::Frames(1.25f), 1800, 0.0015f, 3115);
    S::HighPass(s, 300);
    S::MakeLoopable(s, S::Frames(0.25f));
    return s;
}
Samples MakeSkidSand() { return Band(1.0f, 300, 3000, 5, 0.35f, 3116); }
Samples MakeSkidDirt() {
    Samples s = Band(1.0f, 100, 1600, 4, 0.3f, 3117);
    // Sized from the finished band, whose spare tail is already gone, so the two match index for
    // index.
    Samples grit = Grit(static_cast<int>(s.size()), 600, 0.002f, 3118);
    for (size_t i = 0; i < s.size(); ++i) s[i] += 0.15f * grit[i];
    return s;
}

// The suspension hitting its stop: a dull thump that a bigger knock makes deeper and longer.
Samples MakeKnock(float seconds, float thumpHz, int seed) {
    const int frames = S::Frames(seconds);
    Samples rattle = S::Noise(frames, seed);
    S::LowPass(rattle, 1500);
    Samples s(static_cast<size_t>(frames));
    // Ties the decay to the length, so each knock is down to e^-5, about 0.7%, at its end: 0.15 s
    // decays at 33 per second, 0.3 s at 17.
    const float decay = 5.0f / seconds;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        s[i] = (std::sin(TwoPi * thumpHz * t) + 0.4f * rattle[i] * std::exp(-t * 60.0f)) * std::exp(-t * decay);
    }
    FadeOut(s);
    return s;
}
// These wrappers fix the arguments because S::Once takes a function without parameters.
Samples MakeKnockLight() { return MakeKnock(0.15f, 90, 3120); }
Samples MakeKnockMedium() { return MakeKnock(0.2f, 70, 3121); }
Samples MakeKnockHeavy() { return MakeKnock(0.3f, 55, 3122); }

// Metal dragged along something hard: a hiss with ringing partials that waver.
Samples MakeScrape() {
    Samples s = Band(1.0f, 800, 5000, 9, 0.4f, 3123);
    const float partials[] = {1210, 1870, 2630};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        float ring = 0;
        // The inner sine shifts each partial by up to 6 Hz either way, three times a second.
        for (float hz : partials) ring += std::sin(TwoPi * hz * t + 2.0f * std::sin(TwoPi * 3.0f * t));
        s[i] += 0.12f * ring;
    }
    // The partials run whole cycles over the second; only the hiss needed the blend at the seam.
    return s;
}

Samples MakeThud() {
    const int frames = S::Frames(0.35f);
    Samples body = S::Noise(frames, 3124);
    S::LowPass(body, 700);
    Samples s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        s[i] = (std::sin(TwoPi * 70.0f * t) + 1.5f * body[i]) * std::exp(-t * 16.0f);
    }
    FadeOut(s);
    return s;
}

Samples MakeCrashHeavy() {
    const int frames = S::Frames(1.4f);
    Samples crunch = S::Noise(frames, 3125);
    S::LowPass(crunch, 3500);
    Samples grit = Grit(frames, 900, 0.004f, 3126);
    // The partials decay at 3, 4.5, 6 and 7.5 per second. The slowest still has about 1.5% left at
    // 1.4 s, which the longer fade below takes to zero.
    const Samples ringing = S::Ringing(frames, {410, 633, 1071, 1590}, {0, 0, 0, 0}, 3.0f, 1.5f);
    Samples s(static_cast<size_t>(frames));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = S::Seconds(i);
        const float metal = ringing[i];
        const float thump = std::sin(TwoPi * 45.0f * t) * std::exp(-t * 8.0f);
        s[i] = 1.2f * thump + crunch[i] * std::exp(-t * 5.0f) + 0.4f * grit[i] * std::exp(-t * 3.0f) + 0.25f * metal;
    }
    FadeOut(s, 0.05f);
    return s;
}

Samples MakeGlassTinkle() {
    const int frames = S::Frames(0.4f);
    Samples s = S::Ringing(frames, {4100, 5650, 7300, 8900}, S::RandomPhases(4, 3127), 14.0f, 5.0f);
    Samples grit = Grit(frames, 120, 0.003f, 3128);
    // The grit gets its own decay of 8 per second, slower than the partials' 14 to 29, so stray
    // bits are heard after the ring.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * s[i] + 0.6f * grit[i] * std::exp(-S::Seconds(i) * 8.0f);
    FadeOut(s);
    return s;
}

}  // namespace

std::shared_ptr<Engine::AudioClip> VehicleClips::EngineLow() { return S::Once<MakeEngineLow>("EngineLow", 0.8f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::EngineHigh() { return S::Once<MakeEngineHigh>("EngineHigh", 0.7f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::EngineStart() { return S::Once<MakeEngineStart>("EngineStart", 0.7f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::EngineStop() { return S::Once<MakeEngineStop>("EngineStop", 0.6f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::TurboWhine() { return S::Once<MakeTurboWhine>("TurboWhine", 0.4f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::TurboBlowOff() { return S::Once<MakeTurboBlowOff>("TurboBlowOff", 0.6f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::NitroHiss() { return S::Once<MakeNitroHiss>("NitroHiss", 0.5f); }

// Uses S::Make directly, as MakeBackfire takes arguments. The first call builds all three pops,
// and the returned reference stays valid because the vector is static.
const std::vector<std::shared_ptr<Engine::AudioClip>>& VehicleClips::BackfirePops() {
    static const std::vector<std::shared_ptr<Engine::AudioClip>> pops = {
        S::Make("Backfire1", MakeBackfire(3130, 95), 0.9f),
        S::Make("Backfire2", MakeBackfire(3131, 120), 0.9f),
        S::Make("Backfire3", MakeBackfire(3132, 80), 0.9f),
    };
    return pops;
}

std::shared_ptr<Engine::AudioClip> VehicleClips::Roll(GroundType ground) {
    switch (ground) {
        case GroundType::Gravel: return S::Once<MakeRollGravel>("RollGravel", 0.35f);
        case GroundType::Sand:
        case GroundType::Desert: return S::Once<MakeRollSand>("RollSand", 0.3f);
        case GroundType::Ground:
        case GroundType::Dirt: return S::Once<MakeRollDirt>("RollDirt", 0.35f);
        case GroundType::Default:
        case GroundType::Asphalt: break;
    }
    // Default, Asphalt and values outside the enum all end here, so every ground gets a clip.
    return S::Once<MakeRollAsphalt>("RollAsphalt", 0.3f);
}

std::shared_ptr<Engine::AudioClip> VehicleClips::Skid(GroundType ground) {
    switch (ground) {
        case GroundType::Gravel: return S::Once<MakeSkidGravel>("SkidGravel", 0.6f);
        case GroundType::Sand:
        case GroundType::Desert: return S::Once<MakeSkidSand>("SkidSand", 0.55f);
        case GroundType::Ground:
        case GroundType::Dirt: return S::Once<MakeSkidDirt>("SkidDirt", 0.55f);
        case GroundType::Default:
        case GroundType::Asphalt: break;
    }
    // The same shared clip that GeneratedClips hands out, not a second copy.
    return GeneratedClips::TyreSqueal();
}

// The peaks rise from 0.5 to 0.8 with the force of the knock; normalising would otherwise make all
// three equally loud at their peak.
std::shared_ptr<Engine::AudioClip> VehicleClips::KnockLight() { return S::Once<MakeKnockLight>("KnockLight", 0.5f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::KnockMedium() { return S::Once<MakeKnockMedium>("KnockMedium", 0.65f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::KnockHeavy() { return S::Once<MakeKnockHeavy>("KnockHeavy", 0.8f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::Scrape() { return S::Once<MakeScrape>("Scrape", 0.5f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::Thud() { return S::Once<MakeThud>("Thud", 0.7f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::CrashHeavy() { return S::Once<MakeCrashHeavy>("CrashHeavy", 0.95f); }
std::shared_ptr<Engine::AudioClip> VehicleClips::GlassTinkle() { return S::Once<MakeGlassTinkle>("GlassTinkle", 0.6f); }

}  // namespace Content
