/*
 * Owns the service controllers and passes frame time, consent changes and shutdown on to them. The
 * list serves the calls they share, while the ad and remote-configuration controllers also have
 * typed pointers for calls of their own, which are skipped until InitializeControllers has run.
 */
#include "korvanta/ThirdParty/ThirdPartyManager.h"

#include "engine/Runtime/Time.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "korvanta/ThirdParty/AdsThirdPartyController.h"
#include "korvanta/ThirdParty/AppPlatformThirdPartyController.h"
#include "korvanta/ThirdParty/RemoteConfigManager.h"

namespace Korvanta {

void ThirdPartyManager::InitializeControllers() {
    // A second start replaces the controllers; the old ones let go of the hub first.
    ShutDownControllers();
    _adsThirdPartyController = std::make_shared<AdsThirdPartyController>();
    _remoteConfigManager = std::make_shared<RemoteConfigManager>(remoteConfigHolder.Get());
    _thirdPartyControllers = {_adsThirdPartyController, _remoteConfigManager,
                              std::make_shared<AppPlatformThirdPartyController>()};
    // List order matters: the ad controller listens for RemoteConfigFetch and the
    // remote-configuration manager for AppPlatformInitialized before the platform check starts.
    for (auto& controller : _thirdPartyControllers) controller->Init();
}

void ThirdPartyManager::OnConsentChanged(bool canRequestAds) {
    if (_adsThirdPartyController) _adsThirdPartyController->OnConsentChanged(canRequestAds);
}

void ThirdPartyManager::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    if (_adsThirdPartyController) _adsThirdPartyController->UpdateInit(deltaTime);
    if (_remoteConfigManager) _remoteConfigManager->UpdateInit(deltaTime);
}

void ThirdPartyManager::OnDisable() { ShutDownControllers(); }

// May run twice in a row: a controller's OnDisableInit does nothing when it has no subscription
// left.
void ThirdPartyManager::ShutDownControllers() {
    for (auto& controller : _thirdPartyControllers)
        if (controller) controller->OnDisableInit();
}

}  // namespace Korvanta
