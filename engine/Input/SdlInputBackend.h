#pragma once

union SDL_Event;

namespace Engine {

// Reads the window's SDL events into the device controls: keyboard, mouse, game controllers (plugged
// and unplugged while running, two slots), touch fingers and accelerometers. The game-controller
// and sensor subsystems start only once SDL video is up, so a headless run never touches SDL.
class SdlInputBackend {
public:
    // Registers the window listener; done once by the input system.
    static void Install();
    static void HandleEvent(const SDL_Event& event);
};

}  // namespace Engine
