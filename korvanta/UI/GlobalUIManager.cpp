/*
 * Fetches the loading UI from the reference manager in Init, which must run first, and hands it
 * each frame. Without a reference manager or a linked controller, Init logs an error and
 * UpdateInit does nothing.
 */
#include "korvanta/UI/GlobalUIManager.h"

#include "engine/Core/Log.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/UI/LoadingUIController.h"

namespace Korvanta {

void GlobalUIManager::Init() {
    ReferenceManager* refs = ReferenceManager::Instance();
    _loadingUIController = refs ? refs->LoadingUIController() : nullptr;
    if (LoadingUIController* loading = _loadingUIController.Get()) {
        loading->Init();
    } else {
        Engine::Log::Error("GlobalUIManager: no LoadingUIController linked; scene loads show no popup");
    }
}

void GlobalUIManager::UpdateInit(float deltaTime) {
    if (LoadingUIController* loading = _loadingUIController.Get()) loading->UpdateInit(deltaTime);
}

}  // namespace Korvanta
