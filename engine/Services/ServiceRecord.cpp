#include "engine/Services/ServiceRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/Core/Log.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Engine {

namespace {

std::mutex& RecordMutex() {
    static std::mutex m;
    return m;
}

// The file whose last write failed (already reported), empty when the last write succeeded.
fs::path& FailedFile() {
    static fs::path failed;
    return failed;
}

}  // namespace

fs::path ServiceRecord::FilePath() { return Application::PersistentDataPath() / FileName; }

void ServiceRecord::Append(const std::string& service, const std::string& operation, const json& arguments) {
    json line = json::object();
    line["time"] = Time::UnscaledTimeAsDouble();
    line["frame"] = Time::FrameCount();
    line["service"] = service;
    line["operation"] = operation;
    line["arguments"] = arguments;
    // Replacing bad UTF-8 keeps the record a valid JSON line whatever a caller passes.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";

    const fs::path path = FilePath();
    std::lock_guard lock(RecordMutex());
    std::string error;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
    } else {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = std::strerror(errno);
        } else {
            // One write per line: O_APPEND keeps lines from several processes whole.
            ssize_t written;
            do {
                written = ::write(fd, text.data(), text.size());
            } while (written < 0 && errno == EINTR);
            if (written != static_cast<ssize_t>(text.size())) {
                error = written < 0 ? std::strerror(errno) : "short write";
            }
            ::close(fd);
        }
    }
    if (error.empty()) {
        FailedFile().clear();
        return;
    }
    if (FailedFile() != path) {
        FailedFile() = path;
        Log::Error("ServiceRecord: cannot append to " + path.string() + ": " + error);
    }
}

}  // namespace Engine
