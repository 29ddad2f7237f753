// The engine's floors read bottom-up: Core, the lowest, includes no other engine folder, so that
// everything above may use it without a cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(CoreDependencies, CoreIncludesNoOtherEngineFolder) {
    const std::filesystem::path core = std::filesystem::path(KORVANTA_SOURCE_DIR) / "engine" / "Core";
    const std::string include = "#include \"engine/";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(core)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const auto at = line.find(include);
            if (at == std::string::npos) continue;
            const auto start = at + include.size();
            const std::string folder = line.substr(start, line.find('/', start) - start);
            EXPECT_EQ(folder, "Core") << entry.path().filename().string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(files, 10);
}

}  // namespace
