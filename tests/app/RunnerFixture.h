/*
 * Runs the whole game program inside the test process and hands back what a caller of the
 * executable would see, together with the captured log. A test builds its arguments with Headless,
 * passes them to Run and reads the outcome through StatusOf or, for stored preferences, Saved.
 * Runs within one test share dataDir, so a second run starts with the files the first one left
 * there.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Core/Log.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/Support/TestDataDirectory.h"

namespace RunnerTests {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<Engine::Testing::LogCapture::Line> log;
};

class Runner : public ::testing::Test {
protected:
    void SetUp() override { dataDir = TestSupport::TestDataDirectory("Runner"); }
    // A run given --log-level may change the process-wide minimum, which would otherwise carry
    // over into the next test.
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // One run of the runner in this process, on a fresh engine.
    RunResult Run(std::vector<std::string> args) {
        Engine::Testing::Harness harness;
        Engine::Testing::LogCapture capture;
        std::vector<const char*> argv = {"korvanta"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        RunResult r;
        r.exitCode = Korvanta::App::RunMain(static_cast<int>(argv.size()), argv.data(), out, err);
        r.out = out.str();
        r.err = err.str();
        r.log = capture.Lines();
        return r;
    }

    std::vector<std::string> Headless(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--status", "--data-dir", dataDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    static nlohmann::json StatusOf(const RunResult& r) {
        // The whole output is parsed as one JSON value, so stray text before or after the status
        // fails the test.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        return nlohmann::json::parse(r.out);
    }

    // One saved entry of the key-value store, itself a JSON text.
    nlohmann::json Saved(const std::string& key) const {
        std::ifstream in(dataDir / "prefs.json");
        const nlohmann::json prefs = nlohmann::json::parse(in);
        // The stored value is a string that holds JSON, hence the second parse. A key that was not
        // saved reads as an empty object.
        return nlohmann::json::parse(prefs["strings"].value(key, std::string("{}")));
    }

    std::filesystem::path dataDir;
};

}  // namespace RunnerTests
