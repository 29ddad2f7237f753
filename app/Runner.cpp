/*
 * Carries a run from the command line to the exit code. RunMain settles what needs no engine
 * (usage errors, help, a missing --headless) and passes the rest to RunHeadless. That prepares the
 * engine's global state step by step, requests the boot scene and runs frames until a limit, a
 * quit request or a signal ends the loop. Each setup failure it checks for returns ExitUsage
 * before the first frame, with one line on `err`.
 */
#include "app/Runner.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/VehicleSession.h"
#include "content/Content.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Storage/KeyValueStore.h"

namespace Korvanta::App {

namespace {

constexpr int BootSceneBuildIndex = 0;  // "First"

// Set by the signal handler and polled between frames. The handler does nothing else, since very
// little is allowed inside one.
std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

// Ctrl-C or a termination request ends the run after the current frame, so --status still reports.
class InterruptGuard {
public:
    // The flag is cleared before the handlers go in: a leftover from an earlier run must not end
    // this one, and a signal arriving right after installation must not be wiped out.
    InterruptGuard() {
        g_interrupted.store(false);
        _previousInt = std::signal(SIGINT, OnInterrupt);
        _previousTerm = std::signal(SIGTERM, OnInterrupt);
    }
    // Puts the earlier handlers back, so the caller's own signal handling resumes after the run.
    ~InterruptGuard() {
        std::signal(SIGINT, _previousInt);
        std::signal(SIGTERM, _previousTerm);
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    void (*_previousInt)(int);
    void (*_previousTerm)(int);
};

// The service settings log why a file is unusable; that reason goes into the runner's one usage
// line instead of a second line on stderr.
bool LoadServicesOverride(const std::filesystem::path& file, std::string& reason) {
    bool consoleWasOn = Engine::Log::ConsoleEnabled();
    Engine::Log::SetConsoleEnabled(false);
    int sink = Engine::Log::AddSink([&reason](Engine::LogLevel level, const std::string& line) {
        // Keeps the first error line and ignores later ones. The sink captures `reason` by
        // reference, so it has to be removed before this function returns.
        if (level == Engine::LogLevel::Error && reason.empty()) reason = line;
    });
    bool ok = Engine::ServiceConfig::LoadOverride(file);
    Engine::Log::RemoveSink(sink);
    // Restores the earlier setting instead of switching the console on, as the caller may have had
    // it off.
    Engine::Log::SetConsoleEnabled(consoleWasOn);
    if (!ok && reason.empty()) reason = "unreadable";
    return ok;
}

// Asked before each frame. With --frames 3 it lets the counts 0, 1 and 2 pass and stops at 3;
// --frames 0 runs nothing. Game time is compared between frames, so a run can end somewhat past
// --seconds. With neither limit set it is always false.
bool LimitReached(const RunOptions& options, long long framesRun) {
    if (options.frames && framesRun >= *options.frames) return true;
    if (options.seconds && Engine::Time::GameTimeAsDouble() >= *options.seconds) return true;
    return false;
}

// ordered_json prints the keys in the order they are added here. The "vehicle" key is left out
// altogether when there is no car.
nlohmann::ordered_json Status(long long framesRun, long errors, const VehicleSession& vehicle) {
    nlohmann::ordered_json status;
    status["frames"] = framesRun;
    status["gameTime"] = Engine::Time::GameTimeAsDouble();
    status["realTime"] = Engine::Time::RealtimeSinceStartup();
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i) scenes.push_back(Engine::SceneManager::GetSceneAt(i).Name());
    status["openScenes"] = scenes;
    status["activeScene"] = Engine::SceneManager::GetActiveScene().Name();
    status["errors"] = errors;
    if (auto v = vehicle.Status()) status["vehicle"] = *v;
    return status;
}

}  // namespace

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        err << "korvanta: " << parsed.error << " (see --help)\n";
        return ExitUsage;
    }
    // Comes before the headless test so that --help works alone; a faulty command line is still
    // reported first.
    if (parsed.options.help) {
        out << UsageText();
        return ExitOk;
    }
    if (!parsed.options.headless) {
        err << "korvanta: this build has no window yet; run it with --headless\n";
        return ExitUsage;
    }
    return RunHeadless(parsed.options, out, err);
}

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    Engine::Log::SetMinimumLevel(options.logLevel);
    // The log's count may already include errors from before this run; the status reports the
    // difference.
    const long errorsBefore = Engine::Log::ErrorCount();

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : Engine::KeyValueStore::DefaultDataDirectory();
    std::error_code ec;
    // The error_code overload returns the failure for the message below instead of throwing. An
    // existing directory is no error, so one can be used again for a later run.
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        err << "korvanta: cannot use data directory '" << dataDir.string() << "': "
            << (ec ? ec.message() : "not a directory") << "\n";
        return ExitUsage;
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::KeyValueStore::Open(dataDir);

    Engine::ServiceConfig::LoadDefaults();
    if (options.servicesFile) {
        std::string reason;
        if (!LoadServicesOverride(*options.servicesFile, reason)) {
            err << "korvanta: cannot use services file '" << options.servicesFile->string() << "': " << reason << "\n";
            return ExitUsage;
        }
    }

    // Seeded before content is registered and scenes load, so that random draws made there also
    // start from the seed.
    Engine::Random::InitState(options.seed);
    Engine::FrameLoop::SetClockMode(Engine::ClockMode::Virtual);
    Engine::FrameLoop::SetFrameDelta(std::nullopt);

    Content::RegisterAll();
    VehicleSession vehicle;
    // Needs the registered content, and must come before the boot scene is requested because it
    // sets which scene and vehicle the start-up uses.
    if (std::string reason; !vehicle.Prepare(options, reason)) {
        err << "korvanta: " << reason << "\n";
        return ExitUsage;
    }
    Engine::SceneManager::LoadSceneAsync(BootSceneBuildIndex, Engine::LoadSceneMode::Single);

    // Installed only after setup, so until here a signal keeps its earlier effect.
    InterruptGuard interrupts;
    long long framesRun = 0;
    while (!LimitReached(options, framesRun) && !Engine::Application::QuitRequested() && !g_interrupted.load()) {
        Engine::FrameLoop::RunFrame();
        // Runs after the frame, so a car that appeared in it has its driver before the next one
        // starts.
        vehicle.AfterFrame();
        ++framesRun;
    }

    if (options.status) out << Status(framesRun, Engine::Log::ErrorCount() - errorsBefore, vehicle).dump() << "\n";
    out.flush();
    return ExitOk;
}

}  // namespace Korvanta::App
