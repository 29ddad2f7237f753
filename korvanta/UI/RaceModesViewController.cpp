/*
 * Passes Init, Show and Hide on to the background and the back button, and starts the opening
 * animations at show.
 */
#include "korvanta/UI/RaceModesViewController.h"

#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/BackButton.h"
#include "korvanta/UI/RaceModeCardController.h"
#include "korvanta/UI/ViewAnimations.h"

namespace Korvanta {

void RaceModesViewController::Init() {
    if (blurredBackground) blurredBackground->Init();
    if (backButton) backButton->Init();
    ViewController::Init();
}

void RaceModesViewController::Show() {
    // Init leaves the cards out: they are initialised here at each show, so a card's Init has to
    // bear repeated calls.
    for (const auto& card : raceModeCardControllers)
        if (card) card->Init();
    if (blurredBackground) blurredBackground->Show();
    ViewAnimations::Play(animations, true);
    if (backButton) backButton->Show();
    ViewController::Show();
}

void RaceModesViewController::Hide() {
    ViewController::Hide();
    if (blurredBackground) blurredBackground->Hide();
    if (backButton) backButton->Hide();
}

}  // namespace Korvanta
