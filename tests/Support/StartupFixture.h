#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "tests/Support/TestDataDirectory.h"

namespace StartupTests {

// A fresh engine with the game's content registered and an empty data directory of the test's own.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = TestSupport::TestDataDirectory("Startup");
        Engine::Application::SetPersistentDataPath(dataDir);
        Engine::KeyValueStore::Open(dataDir);
        Content::RegisterAll();
    }

    // What the runner does: load the boot scene in single mode; it activates in the next frame.
    static void Boot() { Engine::SceneManager::LoadSceneAsync(0, Engine::LoadSceneMode::Single); }

    // Steps frames until `done` holds (checked after each frame); false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) { return harness.StepUntil(done, maxFrames); }

    static bool IsOpen(const std::string& scene) { return Korvanta::GlobalSceneManager::IsSceneOpen(scene); }

    static Korvanta::GlobalSceneManager* FlowManager() {
        Korvanta::ReferenceManager* refs = Korvanta::ReferenceManager::Instance();
        return refs ? refs->GlobalSceneManager() : nullptr;
    }

    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture log;
    std::filesystem::path dataDir;
};

}  // namespace StartupTests
