#include "engine/Testing/Harness.h"

#include <map>
#include <vector>
#include <unistd.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"

namespace Engine::Testing {

namespace {
struct Saved {
    std::map<std::string, SceneManager::Registration> scenes;
    std::map<std::string, Templates::Builder> templates;
    std::filesystem::path dataPath;
    std::filesystem::path ownDataPath;
};
// One entry per live harness, so a harness made inside another puts back what the outer one had.
std::vector<Saved>& Stack() {
    static auto* s = new std::vector<Saved>();
    return *s;
}
}  // namespace

Harness::Harness() {
    Saved saved;
    saved.scenes = SceneManager::SnapshotRegistry();
    saved.templates = Templates::Snapshot();
    saved.dataPath = Application::PersistentDataPath();
    // Tests never write into the user's real data directory, and every harness starts on an empty
    // one, like a fresh install: nothing saved by an earlier test can leak into the next.
    static int counter = 0;
    saved.ownDataPath = std::filesystem::temp_directory_path() /
                        ("korvanta-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::error_code ec;
    std::filesystem::remove_all(saved.ownDataPath, ec);
    Application::SetPersistentDataPath(saved.ownDataPath);
    Stack().push_back(std::move(saved));
    ResetEngine();
    FrameLoop::SetClockMode(ClockMode::Virtual);
    SceneManager::CreateScene("Test");
}

Harness::~Harness() {
    ResetEngine();
    Saved saved = std::move(Stack().back());
    Stack().pop_back();
    SceneManager::RestoreRegistry(std::move(saved.scenes));
    Templates::Restore(std::move(saved.templates));
    Application::SetPersistentDataPath(std::move(saved.dataPath));
    std::error_code ec;
    std::filesystem::remove_all(saved.ownDataPath, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) FrameLoop::RunFrame();
}

bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

void Harness::StepSeconds(double seconds) {
    const double end = Time::UnscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::UnscaledTimeAsDouble() < end) {
        if (FrameLoop::FrameDelta() <= 0) break;  // a zero frame delta would never get there
        FrameLoop::RunFrame();
    }
}

void Harness::StepFixed(int steps) { FrameLoop::RunFixedSteps(steps); }

void Harness::SetFrameDelta(double seconds) { FrameLoop::SetFrameDelta(seconds); }

void Harness::ResetFrameDelta() { FrameLoop::SetFrameDelta(std::nullopt); }

SceneObject* Harness::CreateObject(const std::string& name, Transform* parent) {
    return SceneObject::Create(name, parent);
}

}  // namespace Engine::Testing
