#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// The running test's own data folder, build/test-data/<group>/<suite>.<test>, emptied and created.
// It stays after the test, so what a failing test wrote can be read; each test (and each build
// tree) has its own, so tests running side by side never share one.
inline std::filesystem::path TestDataDirectory(const std::string& group) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (char& c : name)
        if (c == '/') c = '_';  // parameterised tests are named Cases/Suite.Test/Param
    const std::filesystem::path dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "test-data" / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace TestSupport
