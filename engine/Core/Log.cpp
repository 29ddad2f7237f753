/*
 * Filters, counts and hands out log lines. The level shortcuts go through Write, which drops low
 * levels, bumps the counters, then passes the line to stderr and to the sinks on the calling
 * thread. The minimum level and counters are atomics read without a lock; the mutex guards the
 * sink list, the next id and the console flag.
 */
#include "engine/Core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
    std::atomic<long> errors{0};
    std::atomic<long> warnings{0};
};
LogState& State() {
    // Built on first use, so code running during static initialisation can already log.
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The filter comes before the counters: with the minimum at Error, a Warning (1 < 2) returns
    // here and WarningCount stays put.
    if (static_cast<int>(level) < s.minimum.load()) return;
    if (level == LogLevel::Error) s.errors.fetch_add(1);
    if (level == LogLevel::Warning) s.warnings.fetch_add(1);
    // A string_view need not end in a null, which the %s below requires.
    std::string line(message);
    std::vector<Sink> sinks;
    bool console;
    {
        // Sinks are copied under the lock and called after it is released, so a sink may log or
        // call AddSink itself without deadlocking on this non-recursive mutex. A copy already
        // taken can still run after RemoveSink returns.
        std::lock_guard<std::mutex> lock(s.mutex);
        console = s.console;
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    if (console) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    for (auto& sink : sinks) sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum.store(static_cast<int>(level)); }
LogLevel Log::GetMinimumLevel() { return static_cast<LogLevel>(State().minimum.load()); }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.console = enabled;
}

bool Log::ConsoleEnabled() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.console;
}

long Log::ErrorCount() { return State().errors.load(); }
long Log::WarningCount() { return State().warnings.load(); }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "info") { out = LogLevel::Info; return true; }
    if (text == "warning") { out = LogLevel::Warning; return true; }
    if (text == "error") { out = LogLevel::Error; return true; }
    return false;
}

}  // namespace Engine
