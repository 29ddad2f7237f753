/*
 * Waits for the app platform, fetches the remote values and copies them into the holder's
 * variables, while a frame-driven timer limits the wait. The path runs from Init or the readiness
 * event through the settings task and the fetch task to UpdateValues and OnFetch. Both ends of the
 * wait set the same flag, which stops the timer but not a fetch still under way.
 */
#include "korvanta/ThirdParty/RemoteConfigManager.h"

#include "engine/Core/Log.h"
#include "engine/Services/RemoteConfigService.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Helper/KDebug.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"

namespace Korvanta {

using Engine::RemoteConfigService;

RemoteConfigManager::RemoteConfigManager(RemoteConfigHolderSO* remoteConfigHolder) : _remoteConfigHolder(remoteConfigHolder) {
    if (remoteConfigHolder) {
        remoteConfigHolder->Init();
    } else {
        Engine::Log::Error("RemoteConfigManager: no remote configuration holder linked; remote values cannot apply");
    }
}

// The event holds a delegate to this object, so it must be removed before the object goes.
// OnDisableInit does nothing the second time, so an earlier shutdown is fine.
RemoteConfigManager::~RemoteConfigManager() { OnDisableInit(); }

void RemoteConfigManager::Init() {
    if (_isAppPlatformInitialized) {
        FetchDataAsync();
        return;
    }
    EventManager::OnAppPlatformInitialized += Engine::Delegate<void()>(this, &RemoteConfigManager::OnAppPlatformInitialized);
    _subscribed = true;
}

void RemoteConfigManager::OnDisableInit() {
    if (!_subscribed) return;
    EventManager::OnAppPlatformInitialized -= Engine::Delegate<void()>(this, &RemoteConfigManager::OnAppPlatformInitialized);
    _subscribed = false;
}

void RemoteConfigManager::OnAppPlatformInitialized() {
    // Remembered so that a later Init fetches at once instead of waiting for the event.
    _isAppPlatformInitialized = true;
    FetchDataAsync();
}

void RemoteConfigManager::UpdateInit(float deltaTime) {
    // Keeps the time-out from being raised twice, or after a fetch has ended.
    if (_isTimerEnded) return;
    _timer += deltaTime;
    if (_timer < TimeoutSeconds) return;
    Engine::Log::Warning("Remote configuration: no values within " + std::to_string(static_cast<int>(TimeoutSeconds)) +
                         " s; the defaults stay");
    OnTimeOut();
}

void RemoteConfigManager::OnTimeOut() {
    _isTimerEnded = true;
    EventManager::RemoteConfigFetch(false);
}

void RemoteConfigManager::OnFetch(bool value) {
    _isTimerEnded = true;
    EventManager::RemoteConfigFetch(value);
}

// Settings, then fetch: each step goes on when the task before has ended, whether it succeeded or
// not, so a failure ends like a fetch that brought nothing (the defaults stay).
void RemoteConfigManager::FetchDataAsync() {
    Engine::RemoteConfigSettings settings = RemoteConfigService::ConfigSettings();
    // Debug mode sets no minimum interval, so a new value can be fetched without waiting out the
    // hour.
    settings.minimumFetchIntervalInMilliseconds = Helper::KDebug::IsDebugModeEnable() ? 0 : MinimumFetchIntervalMilliseconds;
    // The reply may outlive the manager, so it holds it weakly. WeakSelf needs a shared owner,
    // which rules out calling this from the constructor.
    std::weak_ptr<RemoteConfigManager> self = WeakSelf(this);
    RemoteConfigService::SetConfigSettingsAsync(settings, [self](const Engine::RemoteTaskResult&) {
        if (auto manager = self.lock()) manager->FetchAndActivate();
    });
}

void RemoteConfigManager::FetchAndActivate() {
    std::weak_ptr<RemoteConfigManager> self = WeakSelf(this);
    RemoteConfigService::FetchAndActivateAsync([self](const Engine::RemoteTaskResult& task) {
        auto manager = self.lock();
        if (!manager) return;
        if (task.faulted) Engine::Log::Warning("Remote configuration: the fetch failed (" + task.error + "); the defaults stay");
        // Values go in before the event, so its handlers already read the new ones. This also runs
        // after a failed task, and the event still carries true.
        manager->UpdateValues();
        manager->OnFetch(true);
    });
}

void RemoteConfigManager::UpdateValues() {
    RemoteConfigHolderSO* holder = _remoteConfigHolder.Get();
    if (!holder) return;
    for (const auto& [key, value] : RemoteConfigService::AllValues()) {
        // Values from any other source are skipped, so they cannot overwrite the defaults set in
        // the editor.
        if (value.source != Engine::RemoteValueSource::Remote) continue;
        RemoteConfigBaseSO* variable = nullptr;
        // Keys the holder does not know are passed over silently.
        if (holder->TryGetByKey(key, variable)) variable->SetValue(value.stringValue);
    }
}

}  // namespace Korvanta
