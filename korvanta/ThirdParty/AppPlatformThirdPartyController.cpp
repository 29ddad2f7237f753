#include "korvanta/ThirdParty/AppPlatformThirdPartyController.h"

#include "engine/Core/Log.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Helper/KDebug.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void AppPlatformThirdPartyController::Init() {
    // The check ends on the platform's worker thread. Nothing there touches game state: the ready
    // flag and the hub event go through the dispatcher, so no handler runs off the main thread and the
    // flag is set after the start-up's save load (whose reset would otherwise clear it).
    std::weak_ptr<AppPlatformThirdPartyController> self = WeakSelf(this);
    Engine::AppPlatform::CheckAndFixDependenciesAsync([self](Engine::DependencyStatus status) {
        Engine::MainThreadDispatcher::Enqueue([self, status] {
            if (auto controller = self.lock()) controller->OnDependenciesChecked(status);
        });
    });
}

void AppPlatformThirdPartyController::OnDependenciesChecked(Engine::DependencyStatus status) {
    const std::string statusName = Engine::AppPlatform::StatusName(status);
    if (status != Engine::DependencyStatus::Available) {
        Engine::Log::Error("Could not resolve all app platform dependencies: " + statusName);
        return;
    }
    Engine::AppPlatform::SetLogLevel(Helper::KDebug::IsDebugModeEnable() ? Engine::AppLogLevel::Verbose
                                                                         : Engine::AppLogLevel::Assert);
    Engine::Log::Info("App platform dependency status: " + statusName);
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    if (Common::BoolVariable* ready = globals ? globals->IsAppPlatformInited() : nullptr) {
        ready->SetValue(true);
    } else {
        Engine::Log::Error("AppPlatformThirdPartyController: the global variables have no app-platform ready flag");
    }
    EventManager::AppPlatformInitialized();
}

}  // namespace Korvanta
