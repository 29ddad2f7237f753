#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Application.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "tests/Support/ServiceRecordLines.h"
#include "tests/Support/TempDirectory.h"

namespace GameServicesTests {

// A fresh engine with the game's data assets and service stand-ins (content/data/services.json),
// and a temporary data directory of the test's own that holds the saved progress and the service record.
class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        harness.reset();
        Engine::KeyValueStore::CloseInstance();
    }

    // A new engine on the same data directory: what the next start of the game sees.
    void Start() {
        harness.reset();
        harness = std::make_unique<Engine::Testing::Harness>();
        Engine::Application::SetPersistentDataPath(_dataDir.Path());
        Engine::KeyValueStore::Open(_dataDir.Path());
        Korvanta::RegisterDataAssetClasses();
    }

    void Frame(int count = 1) { harness->Step(count); }
    void Seconds(double seconds) { harness->StepSeconds(seconds); }

    static Korvanta::AnalyticsManager* StartAnalytics() {
        auto* analytics = Engine::Testing::Harness::CreateObject("AnalyticsManager")->AddComponent<Korvanta::AnalyticsManager>();
        analytics->analyticsVariables = Korvanta::AnalyticsVariablesSO::Instance();
        analytics->Init();
        return analytics;
    }

    static void SetFreeRoam(bool freeRoam) {
        Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(freeRoam ? Korvanta::RaceCategory::FreeRoam
                                                                                       : Korvanta::RaceCategory::Beginner);
    }

    // Lines of the service record, optionally of one service (and operation) only.
    static std::vector<nlohmann::json> Record(const std::string& service = "", const std::string& operation = "") {
        return TestSupport::ServiceRecordLines(Engine::ServiceRecord::FilePath(), service, operation);
    }

    // The design events the game-analytics service received, in order.
    static std::vector<std::string> DesignEvents() { return TestSupport::DesignEventIds(Engine::ServiceRecord::FilePath()); }

    // Forgets what the record holds so far (the next start of the game appends to the same file).
    static void ClearRecord() { std::filesystem::remove(Engine::ServiceRecord::FilePath()); }

    std::unique_ptr<Engine::Testing::Harness> harness;
    Engine::Testing::LogCapture log;

private:
    StorageTests::TempDirectory _dataDir;
};

}  // namespace GameServicesTests
