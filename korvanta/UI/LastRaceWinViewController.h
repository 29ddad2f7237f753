#pragma once

#include "korvanta/UI/RaceWinViewController.h"

namespace Korvanta {

// The win view after the last race of the game: the win view's buttons and one more that starts
// the game's races again from the first.
class LastRaceWinViewController : public RaceWinViewController {
public:
    // Bound to the start-over button; no interstitial, no report.
    void OnStartOverButtonClick();
};

}  // namespace Korvanta
