#include "korvanta/UI/LoadingUIController.h"

namespace Korvanta {

// There is no popup to draw yet; the load goes on without one.
void LoadingUIController::ShowLoadingPopup(const Engine::AsyncOperationPtr&) {}

}  // namespace Korvanta
