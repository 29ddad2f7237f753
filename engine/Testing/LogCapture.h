#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine::Testing {

// Collects every log line written while it lives and mutes the console meanwhile.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    int Count(LogLevel level) const;
    // Lines of that level whose text contains `needle`.
    int Count(LogLevel level, const std::string& needle) const;
    bool Contains(const std::string& needle) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _sink;
};

}  // namespace Engine::Testing
