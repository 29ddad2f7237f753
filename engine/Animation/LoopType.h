#pragma once

namespace Engine {

// How a tween that loops begins its next round.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // back the way it came, then forwards again
    Incremental,  // from where the last round ended, by the same change (values only; sequences restart)
};

}  // namespace Engine
