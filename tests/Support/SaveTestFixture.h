#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Storage/KeyValueStore.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "tests/Support/TestDataDirectory.h"

namespace SaveTesting {

// Every test gets its own store directory and fresh data assets loaded from the real content files.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        _directory = TestSupport::TestDataDirectory("Save");
        Restart();
    }

    void TearDown() override {
        Engine::Resources::UnloadAll();
        Engine::KeyValueStore::CloseInstance();
    }

    static Engine::KeyValueStore& Store() { return Engine::KeyValueStore::Instance(); }

    // A new store object on the same directory: what the next start of the game reads.
    void Restart() {
        Engine::KeyValueStore::Open(_directory);
        Engine::Resources::UnloadAll();
        Korvanta::RegisterDataAssetClasses();
    }

    const std::filesystem::path& Directory() const { return _directory; }

    Engine::Testing::LogCapture log;

private:
    std::filesystem::path _directory;
};

}  // namespace SaveTesting
