#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/ThirdPartyControllerBase.h"

namespace Korvanta {

class RemoteConfigHolderSO;

// Fetches the remote values once the app platform is ready and copies those that came from the
// service into the holder's variables, then raises RemoteConfigFetch(true); raises
// RemoteConfigFetch(false) instead when 10 s of scaled game time pass first. A fetch that ends after
// the time-out still applies its values and raises RemoteConfigFetch(true).
class RemoteConfigManager : public ThirdPartyControllerBase {
public:
    static constexpr float TimeoutSeconds = 10;  // seconds of scaled game time
    static constexpr unsigned long long MinimumFetchIntervalMilliseconds = 3600000;  // ms, one hour

    // Every variable of the holder starts at its default as soon as the manager exists.
    explicit RemoteConfigManager(RemoteConfigHolderSO* remoteConfigHolder);
    ~RemoteConfigManager() override;

    void Init() override;
    void OnDisableInit() override;
    void OnAppPlatformInitialized();
    // The time-out; ThirdPartyManager calls it every frame with the scaled frame time.
    void UpdateInit(float deltaTime);  // seconds
    // The two ends of the wait: no values in time (RemoteConfigFetch(false)), or the fetch's end
    // (RemoteConfigFetch(value)). Either stops the time-out.
    void OnTimeOut();
    void OnFetch(bool value);

    bool IsTimerEnded() const { return _isTimerEnded; }

private:
    void FetchDataAsync();
    void FetchAndActivate();
    void UpdateValues();

    // run time
    bool _isTimerEnded = false;
    float _timer = 0;  // seconds since start-up
    Engine::Ref<RemoteConfigHolderSO> _remoteConfigHolder;
    bool _isAppPlatformInitialized = false;
    bool _subscribed = false;
};

}  // namespace Korvanta
