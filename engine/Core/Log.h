#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The engine log. Safe from any thread. Lines below the minimum level are dropped before any sink
// sees them; the error counter counts every error line written.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetMinimumLevel(LogLevel level);
    static LogLevel GetMinimumLevel();

    // Sinks are called in the order added; the default sink writes to stderr and can be muted.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static long ErrorCount();
    static long WarningCount();

    static const char* LevelName(LogLevel level);
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

}  // namespace Engine
