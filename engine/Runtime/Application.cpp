/*
 * Holds the application settings in one AppState, built on first use and reached through State().
 * Setters store values as given, so readers handle odd ones: FrameLoop::FrameDelta() copes with a
 * frame rate of 0. Quit() only raises a flag, which stays up until Reset(). The data directory
 * comes from the environment when the state is first built and later changes only through
 * SetPersistentDataPath().
 */
#include "engine/Runtime/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Engine {

namespace {

struct AppState {
    int targetFrameRate = 60;  // frames per second
    std::string version = "1.0.0";
    ThreadPriority loadingPriority = ThreadPriority::BelowNormal;
    bool quitRequested = false;
    bool mobilePlatform = false;
    std::filesystem::path dataPath = Application::DefaultDataPath();
};

// The first call runs DefaultDataPath() while the static is being built, so that function must not
// call State(): re-entering the initialisation is undefined.
AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

std::filesystem::path Application::DefaultDataPath() {
    namespace fs = std::filesystem;
    // Relative values are ignored, as the XDG base directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "korvanta";
    }
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "korvanta";
    // With no usable variable the password database gives the home directory. pw_dir points into
    // this buffer, which must outlive the path made from it.
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return fs::path(found->pw_dir) / ".local" / "share" / "korvanta";
    }
    return fs::path("korvanta-data");
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Application::IsMobilePlatform() { return State().mobilePlatform; }
void Application::SetIsMobilePlatform(bool mobile) { State().mobilePlatform = mobile; }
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
    // A fresh AppState works out the default data path again, so the kept one can only be put back
    // afterwards.
    State() = AppState{};
    State().dataPath = std::move(keep);
}

}  // namespace Engine
