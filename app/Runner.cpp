#include "app/Runner.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "app/RaceSession.h"
#include "app/VehicleSession.h"
#include "content/Content.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/Window.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Storage/KeyValueStore.h"
#include "orvik/Balance/GameSettings.h"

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

// Which limit ended a run that had steps left.
std::string LimitName(const RunOptions& options, long long framesRun) {
    if (options.frames && framesRun >= *options.frames) return "--frames " + std::to_string(*options.frames);
    if (options.seconds && Engine::Time::GameTimeAsDouble() >= *options.seconds) return "--seconds";
    return "an interruption";
}

nlohmann::ordered_json Status(long long framesRun, long errors, const VehicleSession& vehicle, const RaceSession& race) {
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
    if (auto r = race.Status()) status["race"] = *r;
    // What the settings put in force, as the engine has it (the saved values may say otherwise).
    status["settings"] = {{"qualityLevel", Engine::QualitySettings::GetQualityLevel()}, {"volume", Engine::AudioListener::Volume()}};
    status["ui"] = PlaySession::UiStatus();
    return status;
}

}  // namespace

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    ParseResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.Ok()) {
        err << "korvanta: " << parsed.error << " (see --help)\n";
        return ExitUsage;
    }
    if (parsed.options.help) {
        out << UsageText();
        return ExitOk;
    }
    if (!parsed.options.headless) return RunWindowed(parsed.options, out, err);
    return RunHeadless(parsed.options, out, err);
}

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    Engine::Log::SetMinimumLevel(options.logLevel);
    const long errorsBefore = Engine::Log::ErrorCount();

    std::filesystem::path dataDir = options.dataDir ? *options.dataDir : Engine::KeyValueStore::DefaultDataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        err << "korvanta: cannot use data directory '" << dataDir.string() << "': "
            << (ec ? ec.message() : "not a directory") << "\n";
        return ExitUsage;
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    Engine::KeyValueStore::Open(dataDir);
    // Sound only with a window; when no device opens the run goes on silent (one warning).
    if (!options.headless) Engine::AudioSystem::UseOpenAL();

    Engine::ServiceConfig::LoadDefaults();
    if (options.servicesFile) {
        std::string reason;
        if (!LoadServicesOverride(*options.servicesFile, reason)) {
            err << "korvanta: cannot use services file '" << options.servicesFile->string() << "': " << reason << "\n";
            return ExitUsage;
        }
    }

    std::optional<PlaySession> play;
    if (options.playFile) {
        std::string error;
        auto steps = PlayScript::Load(*options.playFile, error);
        if (!steps) {
            err << "korvanta: " << error << "\n";
            return ExitUsage;
        }
        play.emplace(std::move(*steps));
    }

    // One choice for both layers: the engine's application answers it, and the vehicle package keeps
    // its own copy.
    Engine::Application::SetIsMobilePlatform(options.mobilePlatform);
    Orvik::GameSettings::IsMobilePlatform = options.mobilePlatform;
    Engine::Random::InitState(options.seed);
    // A person watching a window needs the real clock; headless runs repeat exactly on the virtual one.
    Engine::FrameLoop::SetClockMode(Engine::Window::IsOpen() ? Engine::ClockMode::Real : Engine::ClockMode::Virtual);
    Engine::FrameLoop::SetFrameDelta(std::nullopt);

    Content::RegisterAll();
    VehicleSession vehicle;
    RaceSession race;
    if (std::string reason; !vehicle.Prepare(options, reason) || !race.Prepare(options, reason)) {
        err << "korvanta: " << reason << "\n";
        return ExitUsage;
    }
    Engine::SceneManager::LoadSceneAsync(BootSceneBuildIndex, Engine::LoadSceneMode::Single);

    InterruptGuard interrupts;
    long long framesRun = 0;
    int code = ExitOk;
    bool raceEnded = false;
    // A play file ends the run after its last step; an empty one before any frame.
    bool playing = play && !play->IsDone();
    while ((!play || playing) && !LimitReached(options, framesRun) && !Engine::Application::QuitRequested() && !g_interrupted.load()) {
        Engine::FrameLoop::RunFrame();
        vehicle.AfterFrame();
        race.AfterFrame();
        ++framesRun;
        if (options.untilRaceEnd && race.EndReached()) {
            raceEnded = true;
            break;
        }
        if (!play) continue;
        const PlaySession::Outcome outcome = play->Advance(vehicle);
        playing = outcome == PlaySession::Outcome::Running;
        if (outcome == PlaySession::Outcome::Failed) {
            err << "korvanta: play " << play->Failure() << "\n";
            code = ExitPlayFailed;
        }
    }
    if (play && playing && !raceEnded) {
        err << "korvanta: play " << play->Current()->Name() << ": the run ended (" << LimitName(options, framesRun)
            << ") before the play file's last step\n";
        code = ExitPlayFailed;
    }

    if (options.status) out << Status(framesRun, Engine::Log::ErrorCount() - errorsBefore, vehicle, race).dump() << "\n";
    out.flush();
    // After the finish the time scale stays at 0.01, so a limit in game seconds may never come: the
    // run that asked for the race's end says plainly that it stopped short of it.
    if (options.untilRaceEnd && !raceEnded && code == ExitOk && LimitReached(options, framesRun)) {
        err << "korvanta: the run reached its --frames or --seconds limit before the race ended\n";
        return ExitRaceNotEnded;
    }
    return code;
}

int RunWindowed(const RunOptions& options, std::ostream& out, std::ostream& err) {
    Engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    std::string error;
    if (!Engine::Window::Open(window, error)) {
        err << "korvanta: " << error << "\n";
        return ExitUsage;
    }
    Engine::Window::SetKeepFrames(options.screenshot.has_value());
    int code = RunHeadless(options, out, err);
    if (code != ExitUsage && options.screenshot && !Engine::Window::SaveLastFrame(*options.screenshot, error)) {
        err << "korvanta: cannot write screenshot '" << options.screenshot->string() << "': " << error << "\n";
        code = ExitUsage;
    }
    Engine::Window::Close();
    return code;
}

}  // namespace Korvanta::App
