/*
 * Checks the image size, encodes into a neighbouring file and renames that over the target,
 * removing the neighbour if either step fails.
 */
#include "engine/Rendering/PngWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The cast makes the whole product size_t, so a large image does not overflow int. A 2 x 3
    // image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no image to write";
        return false;
    }
    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    std::filesystem::path partial = file;
    partial += ".partial";
    // Cleared so that a value left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!stbi_write_png(partial.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = errno ? std::strerror(errno) : "the PNG could not be written";
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = ec.message();
        // The message is taken first because remove overwrites ec.
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
