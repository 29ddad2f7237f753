/*
 * Records log lines through a sink registered for the object's lifetime; the sink and the queries
 * take the same mutex, so lines may arrive from another thread during a count.
 */
#include "engine/Testing/LogCapture.h"

namespace Engine::Testing {

LogCapture::LogCapture() {
    Log::SetConsoleEnabled(false);
    // The callback keeps a raw `this`, so the object must not move and the sink has to be removed
    // before _lines is destroyed.
    _sink = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    Log::SetConsoleEnabled(true);
}

// Copies under the lock, so the caller can iterate while new lines arrive.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(_mutex);
    int n = 0;
    for (auto& l : _lines) n += l.level == level;
    return n;
}

int LogCapture::Count(LogLevel level, const std::string& needle) const {
    std::lock_guard<std::mutex> lock(_mutex);
    int n = 0;
    for (auto& l : _lines) n += l.level == level && l.text.find(needle) != std::string::npos;
    return n;
}

bool LogCapture::Contains(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& l : _lines) if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

}  // namespace Engine::Testing
