#pragma once

namespace Korvanta {

// How every menu starts the chosen race: the screens go empty, the racing scene loads (behind the
// loading popup) and the before-level interstitial is asked for.
class RaceStarter {
public:
    RaceStarter() = delete;
    static void StartRace();
};

}  // namespace Korvanta
