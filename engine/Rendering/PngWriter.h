#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Writes RGBA rows from the top as a PNG; false with the reason in `error`, the file as it was.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Engine
