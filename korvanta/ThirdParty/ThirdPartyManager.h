#pragma once

#include <array>
#include <memory>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/ThirdPartyControllerBase.h"

namespace Korvanta {

class AdsThirdPartyController;
class RemoteConfigHolderSO;
class RemoteConfigManager;

// Creates the service controllers at start-up (ad controller, remote configuration, app platform),
// drives their per-frame timers and shuts them down when it is disabled.
class ThirdPartyManager : public Engine::Component {
public:
    // editor
    Engine::Ref<RemoteConfigHolderSO> remoteConfigHolder;

    // Creates the three controllers (the remote-configuration manager puts every remote variable at
    // its default), then initialises them in the order ad controller, remote configuration, app
    // platform. The remote configuration subscribes to the platform's readiness before the platform
    // check starts, so the readiness cannot be missed.
    virtual void InitializeControllers();
    void Init() { InitializeControllers(); }

    // A consent answer given after start-up, passed on to the ad service at once.
    void OnConsentChanged(bool canRequestAds);

    AdsThirdPartyController* AdsController() const { return _adsThirdPartyController.get(); }
    RemoteConfigManager* RemoteConfig() const { return _remoteConfigManager.get(); }

    void Update() override;
    void OnDisable() override;

private:
    void ShutDownControllers();

    // run time
    std::array<std::shared_ptr<ThirdPartyControllerBase>, 3> _thirdPartyControllers;
    std::shared_ptr<AdsThirdPartyController> _adsThirdPartyController;
    std::shared_ptr<RemoteConfigManager> _remoteConfigManager;
};

}  // namespace Korvanta
