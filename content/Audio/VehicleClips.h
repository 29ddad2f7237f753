#pragma once

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Content {

// The cars' own sounds, synthesised once per process from fixed seeds at GeneratedClips' rate:
// loops (engine, turbo, nitro, tyres on each ground, scraping) loop without a click; one-shots
// (start, stop, blow-off, backfires, knocks, crashes, glass) fade out to silence. The middle engine
// loop, tyre squeal on asphalt, the crash, the glass and the wind are GeneratedClips'.
class VehicleClips {
public:
    // The engine's low and high loops, firing at GeneratedClips::EngineToneHz like its middle one,
    // so one pitch serves all three: the low one rumbles, the high one rasps.
    static std::shared_ptr<Engine::AudioClip> EngineLow();
    static std::shared_ptr<Engine::AudioClip> EngineHigh();
    static std::shared_ptr<Engine::AudioClip> EngineStart();
    static std::shared_ptr<Engine::AudioClip> EngineStop();
    static std::shared_ptr<Engine::AudioClip> TurboWhine();
    static std::shared_ptr<Engine::AudioClip> TurboBlowOff();
    static std::shared_ptr<Engine::AudioClip> NitroHiss();
    static const std::vector<std::shared_ptr<Engine::AudioClip>>& BackfirePops();

    // Rolling and skidding on a ground (Default counts as asphalt).
    static std::shared_ptr<Engine::AudioClip> Roll(Orvik::GroundType ground);
    static std::shared_ptr<Engine::AudioClip> Skid(Orvik::GroundType ground);

    static std::shared_ptr<Engine::AudioClip> KnockLight();
    static std::shared_ptr<Engine::AudioClip> KnockMedium();
    static std::shared_ptr<Engine::AudioClip> KnockHeavy();
    static std::shared_ptr<Engine::AudioClip> Scrape();
    static std::shared_ptr<Engine::AudioClip> Thud();        // a light knock against something
    static std::shared_ptr<Engine::AudioClip> CrashHeavy();  // a hard hit: crunch and ringing metal
    static std::shared_ptr<Engine::AudioClip> GlassTinkle(); // a lamp's small glass
};

}  // namespace Content
