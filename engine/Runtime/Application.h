#pragma once

#include <filesystem>
#include <string>

namespace Engine {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// What the game may ask about the running application. The runner sets the data directory and the
// version; tests reset everything through the harness.
class Application {
public:
    // Frames per second the loop aims for; the headless clock advances 1/TargetFrameRate() per frame
    // (60 when set to 0 or less).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Whether the game runs as on a phone or tablet: the runner's platform choice (false until set).
    static bool IsMobilePlatform();
    static void SetIsMobilePlatform(bool mobile);
    static const std::string& Version();
    static void SetVersion(std::string version);

    // Kept for the scene loads; activation order does not depend on it.
    static ThreadPriority BackgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);

    // A quit request is only recorded: the runner ends its loop when it sees it.
    static void Quit();
    static bool QuitRequested();

    // Where saves and service records go (default $XDG_DATA_HOME/korvanta or ~/.local/share/korvanta).
    // $XDG_DATA_HOME/korvanta, else ~/.local/share/korvanta.
    static std::filesystem::path DefaultDataPath();
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // Back to start-up values (engine reset); the data directory is kept.
    static void Reset();
};

}  // namespace Engine
