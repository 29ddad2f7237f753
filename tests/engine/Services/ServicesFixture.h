/*
 * Gives each service test an engine of its own and two temporary folders, and lets it step frames,
 * write content files and read back the service record. The folders belong to the fixture and not
 * to the engine, so what was written outlives a call to FreshEngine().
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime/Application.h"
#include "engine/Services/ConsentPlatform.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "tests/Support/ServiceRecordLines.h"
#include "tests/Support/TempDirectory.h"

namespace ServicesTests {

// A fresh engine stepped by the real frame loop, with a private data directory (for the service
// record) and a private content folder (for services.json) per test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_content.Path() / "data");
        FreshEngine();
    }
    void TearDown() override {
        _harness.reset();
        Engine::Resources::Reset();
    }

    // The old harness is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The paths are set again for every new engine. A test can call this
    // midway to act as a restart on the same files.
    void FreshEngine() {
        _harness.reset();
        _harness = std::make_unique<Engine::Testing::Harness>();
        Engine::Application::SetPersistentDataPath(_data.Path());
        Engine::Resources::SetContentRoot(_content.Path());
    }

    void Frame(int count = 1) { _harness->Step(count); }

    // Replaces the file's content. The stream creates no folders, so the path must lie in an
    // existing one such as "data"; it closes at the end of the statement, so the text can be read
    // at once.
    void WriteContent(const std::string& relative, const std::string& text) {
        std::ofstream(_content.Path() / relative) << text;
    }

    std::vector<nlohmann::json> RecordLines() const { return TestSupport::ServiceRecordLines(Engine::ServiceRecord::FilePath()); }

    StorageTests::TempDirectory _data;
    StorageTests::TempDirectory _content;
    std::unique_ptr<Engine::Testing::Harness> _harness;
};

}  // namespace ServicesTests
