#include "korvanta/UI/MainMenuUIController.h"

namespace Korvanta {

// The main-menu views are not built yet: there is nothing to show.
void MainMenuUIController::Init() {}
void MainMenuUIController::Run() {}

}  // namespace Korvanta
