/*
 * Supplies the third-party tests with a started service manager, shortcuts for scripting services
 * and reading remote values, and a recorder for fetch events. A recorder has to exist before
 * StartServices is called, or it can miss early events.
 */
#pragma once

#include <utility>
#include <vector>

#include "engine/Core/Delegate.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "korvanta/ThirdParty/ThirdPartyManager.h"
#include "tests/korvanta/Analytics/GameServicesFixture.h"

namespace ThirdPartyTests {

// The results of RemoteConfigFetch while it lives: the value and the unscaled time of each.
struct FetchResults {
    FetchResults() { Korvanta::EventManager::OnRemoteConfigFetch += Engine::Delegate<void(bool)>(this, &FetchResults::On); }
    ~FetchResults() { Korvanta::EventManager::OnRemoteConfigFetch -= Engine::Delegate<void(bool)>(this, &FetchResults::On); }
    // The subscription is bound to this object's address, so a copy would record nothing itself.
    FetchResults(const FetchResults&) = delete;
    FetchResults& operator=(const FetchResults&) = delete;

    // The time is the engine's running clock, not the time since this object was made; expecting
    // 10.0 for a time-out therefore relies on services started at about time 0.
    void On(bool value) { results.emplace_back(value, Engine::Time::UnscaledTimeAsDouble()); }

    std::vector<std::pair<bool, double>> results;  // value, seconds
};

// The service manager as start-up builds it: the analytics fan-out first, then the controllers.
class ThirdPartyTest : public GameServicesTests::GameServicesTest {
protected:
    Korvanta::ThirdPartyManager* StartServices() {
        StartAnalytics();
        auto* manager = Engine::Testing::Harness::CreateObject("ThirdPartyManager")->AddComponent<Korvanta::ThirdPartyManager>();
        // The holder is assigned before InitializeControllers, so the controllers are never set up
        // without it.
        manager->remoteConfigHolder = Engine::Resources::Load<Korvanta::RemoteConfigHolderSO>("RemoteConfigHolderSO");
        manager->InitializeControllers();
        return manager;
    }

    static int RemoteValue(const char* key) {
        return Korvanta::GlobalVariablesHolderSO::Instance()->GetRemoteValue<int>(key);
    }

    static void Set(const char* service, const char* key, nlohmann::json value) {
        Engine::ServiceConfig::Set(service, key, std::move(value));
    }
};

}  // namespace ThirdPartyTests
