#pragma once

namespace Korvanta {
class LoadingUIController;
}

namespace Content {

// The interface that lives for the whole run, built in the boot scene "First": the popup canvas
// above every scene's screens with the loading and race-mode unlock popups, and the loading UI
// controller on it. The boot scene builds it before the persistent root, so that it is awake when
// the root starts the game and the first scene load finds its popups.
class GlobalUI {
public:
    static constexpr const char* CanvasName = "GlobalUICanvas";
    static constexpr int SortingOrder = 100;  // above every scene canvas

    // Registers the popup templates.
    static void Register();
    // Builds the canvas as a root object of the scene being built; answers its loading UI, for the
    // reference manager.
    static Korvanta::LoadingUIController* Build();
};

}  // namespace Content
