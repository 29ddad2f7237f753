#pragma once

namespace Korvanta {

// The main-menu screen the player came from, as the back button reads it off the screen graph.
enum class PreviousNode { Undefined = 0, MainMenu = 1, Garage = 2, SelectMode = 3, SelectLevel = 4 };

}  // namespace Korvanta
