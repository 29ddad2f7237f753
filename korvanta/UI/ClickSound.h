#pragma once

namespace Korvanta {

// The shared interface click: the global audio manager's button-click sound group through its
// interface mixer group. Silent while no audio manager is registered.
class ClickSound {
public:
    ClickSound() = delete;
    static void Play();
};

}  // namespace Korvanta
