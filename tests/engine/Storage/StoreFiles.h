#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace StorageTests {

// Files in `dir` whose name starts with `prefix`: what a store left beside its file.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

}  // namespace StorageTests
