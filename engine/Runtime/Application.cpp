#include "engine/Runtime/Application.h"

#include <cstdlib>

namespace Engine {

namespace {

std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "korvanta";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / "korvanta";
    return std::filesystem::current_path() / "korvanta-data";
}

struct AppState {
    int targetFrameRate = 60;  // frames per second
    std::string version = "1.0.0";
    ThreadPriority loadingPriority = ThreadPriority::BelowNormal;
    bool quitRequested = false;
    std::filesystem::path dataPath = DefaultDataPath();
};

AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::IsMobilePlatform() { return false; }
const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
ThreadPriority Application::BackgroundLoadingPriority() { return State().loadingPriority; }
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) { State().loadingPriority = priority; }
void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }
const std::filesystem::path& Application::PersistentDataPath() { return State().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { State().dataPath = std::move(path); }

void Application::Reset() {
    // The data directory is the runner's (or the harness's) choice and survives a reset.
    std::filesystem::path keep = State().dataPath;
    State() = AppState{};
    State().dataPath = std::move(keep);
}

}  // namespace Engine
