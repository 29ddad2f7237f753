/*
 * Tracks the open scenes, their root objects and the queue of load and unload requests, all in one
 * shared State. A request checks its arguments and either joins the queue or returns an operation
 * that has already failed; the world changes only when the per-frame hook runs ProcessOperations.
 * That pass takes requests from the front, destroys the objects of scenes that close, opens a
 * record and runs the builder, while new root objects find their scene through the detail
 * functions. Callers hold integer handles and look the record up again at each use, so a handle to
 * a closed scene finds nothing.
 */
#include "engine/Scenes/SceneManager.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/SceneRoots.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Runtime/TimeControl.h"

namespace Engine {

namespace {

// The root pointers don't own their objects: dropping a record destroys none of them, so
// DestroySceneObjects has to run before a record is closed.
struct SceneRecord {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    std::vector<SceneObject*> roots;  // in creation order
};

// No lock guards this state, so all calls have to come from one thread. An active value of 0 means
// no scene is active, which is why handles start at 1. Records sit behind unique_ptr, so a
// SceneRecord pointer stays valid when another scene opens and the vector grows.
struct State {
    std::map<std::string, SceneManager::Registration> registry;
    std::vector<std::unique_ptr<SceneRecord>> open;  // load order
    std::unique_ptr<SceneRecord> persistent;
    int active = 0;
    int nextHandle = 1;  // handles are never reused, so a stale Scene value reads as invalid
    std::deque<AsyncOperationPtr> queue;
    bool processing = false;
};

// Created on first use, so code that registers scenes during static initialisation finds it
// whatever the order of the source files. It is never deleted and so stays usable while the
// program exits.
State& S() {
    static State* s = new State();
    return *s;
}

// Scenes activate before anything else of the frame reads the world, the addressables pass included.
constexpr int ActivationHookOrder = std::numeric_limits<int>::min();
const int g_activationHook =
    FrameLoop::AddHook(FrameStage::Input, ActivationHookOrder, [] { SceneManager::ProcessOperations(); }, "Scene activations");
// The engine reset has destroyed every object by the time its hooks run; the records go after them.
const int g_resetHook = RegisterResetHook([] { SceneManager::Reset(); });

// Leaves the persistent scene out. Callers rely on that to refuse it as a scene to unload, to make
// active or to move objects into.
SceneRecord* FindOpen(int handle) {
    for (auto& r : S().open)
        if (r->handle == handle) return r.get();
    return nullptr;
}

// Created on first request, with a handle from the same counter as ordinary scenes, so its number
// differs from run to run and after a reset.
SceneRecord& Persistent() {
    State& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<SceneRecord>();
        s.persistent->handle = s.nextHandle++;
        s.persistent->name = SceneManager::PersistentSceneName;
    }
    return *s.persistent;
}

SceneRecord* Find(int handle) {
    if (handle == 0) return nullptr;
    if (SceneRecord* r = FindOpen(handle)) return r;
    State& s = S();
    // Reads the pointer directly instead of calling Persistent(), so a mere lookup doesn't create
    // the persistent scene.
    if (s.persistent && s.persistent->handle == handle) return s.persistent.get();
    return nullptr;
}

SceneRecord* OpenRecord(const std::string& name, int buildIndex) {
    State& s = S();
    auto r = std::make_unique<SceneRecord>();
    r->handle = s.nextHandle++;
    r->name = name;
    r->buildIndex = buildIndex;
    SceneRecord* raw = r.get();
    s.open.push_back(std::move(r));
    // Opening a scene takes over the active role only when no open scene holds it: the first scene
    // becomes active, an additive second one leaves it alone.
    if (s.active == 0 || !FindOpen(s.active)) s.active = raw->handle;
    return raw;
}

void CloseRecord(int handle) {
    State& s = S();
    s.open.erase(std::remove_if(s.open.begin(), s.open.end(), [&](const auto& r) { return r->handle == handle; }),
                 s.open.end());
    // Runs after the erase, so FindOpen sees only the scenes that remain. With handles 2, 5 and 7
    // open and 5 active, closing 5 makes 2 active; closing the last one leaves 0.
    if (s.active == handle || !FindOpen(s.active)) s.active = s.open.empty() ? 0 : s.open.front()->handle;
}

// Destroys every object of these scenes: OnDisable for all of them first, then OnDestroy. Objects
// that the callbacks create as new roots of these scenes go the same way.
void DestroySceneObjects(const std::vector<SceneRecord*>& records) {
    // Each round takes the roots created by the callbacks of the round before. The limit of eight
    // ends the loop even if callbacks go on creating roots.
    for (int round = 0; round < 8; ++round) {
        std::vector<SceneObject*> roots;
        for (SceneRecord* r : records) {
            roots.insert(roots.end(), r->roots.begin(), r->roots.end());
            // The list is emptied before the destruction starts, so what it holds afterwards is
            // new, and a RemoveRoot call from a callback can't disturb the copy being destroyed.
            r->roots.clear();
        }
        if (roots.empty()) return;
        Lifecycle::DestroyHierarchiesNow(roots);
    }
}

}  // namespace

// ---------------------------------------------------------------- internal entry points

namespace detail {

// Either output pointer may be null. When the handle is unknown, both outputs keep their old
// values.
bool SceneInfo(int handle, std::string* name, int* buildIndex) {
    SceneRecord* r = Find(handle);
    if (!r) return false;
    if (name) *name = r->name;
    if (buildIndex) *buildIndex = r->buildIndex;
    return true;
}

int SceneForNewRoot() {
    State& s = S();
    // Uses Find, not FindOpen, so objects can also be constructed straight into the persistent
    // scene.
    if (int h = Lifecycle::ConstructionSceneHandle(); h != 0 && Find(h)) return h;
    if (s.active != 0 && FindOpen(s.active)) return s.active;
    if (!s.open.empty()) {
        s.active = s.open.front()->handle;
        return s.active;
    }
    return OpenRecord("Untitled", -1)->handle;
}

// Points at the live list: adding or removing a root invalidates iterators into it, and closing
// the scene invalidates the pointer itself.
std::vector<SceneObject*>* SceneRootList(int sceneHandle) {
    SceneRecord* r = Find(sceneHandle);
    return r ? &r->roots : nullptr;
}

// An unknown handle is ignored silently, and duplicates aren't checked: an object added twice
// needs two RemoveRoot calls.
void AddRoot(int sceneHandle, SceneObject* object) {
    if (SceneRecord* r = Find(sceneHandle)) r->roots.push_back(object);
}

void RemoveRoot(int sceneHandle, SceneObject* object) {
    SceneRecord* r = Find(sceneHandle);
    if (!r) return;
    // Newest roots are the likeliest to go; search from the back.
    for (size_t i = r->roots.size(); i-- > 0;) {
        if (r->roots[i] == object) {
            r->roots.erase(r->roots.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

int PersistentSceneHandle() { return Persistent().handle; }

// Returns a copy, so a caller may create or destroy roots while walking it. Persistent roots come
// last.
std::vector<SceneObject*> AllRootObjects() {
    State& s = S();
    std::vector<SceneObject*> out;
    for (auto& r : s.open) out.insert(out.end(), r->roots.begin(), r->roots.end());
    if (s.persistent) out.insert(out.end(), s.persistent->roots.begin(), s.persistent->roots.end());
    return out;
}

}  // namespace detail

// ---------------------------------------------------------------- registry

void SceneManager::Register(const std::string& name, Builder builder, int buildIndex) {
    // Queued loads carry their own copy of the builder, so replacing a registration affects later
    // requests only.
    S().registry[name] = Registration{std::move(builder), buildIndex};
}

bool SceneManager::IsRegistered(const std::string& name) { return S().registry.count(name) > 0; }

int SceneManager::SceneCountInBuildSettings() {
    int count = 0;
    // Indices 0 and 2 give 3, gaps included; a name-only scene with -1 contributes 0.
    for (auto& [name, reg] : S().registry) count = std::max(count, reg.buildIndex + 1);
    return count;
}

std::map<std::string, SceneManager::Registration> SceneManager::SnapshotRegistry() { return S().registry; }
void SceneManager::RestoreRegistry(std::map<std::string, Registration> registry) { S().registry = std::move(registry); }

// ---------------------------------------------------------------- requests

AsyncOperationPtr SceneManager::Failed(AsyncOperationPtr op, const std::string& error) {
    op->Finish(AsyncOperationStatus::Failed, error);
    return op;
}

AsyncOperationPtr SceneManager::NewOperation(const std::string& name) {
    AsyncOperationPtr op(new AsyncOperation());
    op->_sceneName = name;
    // A request made in frame 10 is skipped by any pass of frame 10; the pass of frame 11 counts
    // _framesLeft from 1 to 0 and marks it loaded.
    op->_requestFrame = Time::FrameCount();
    op->_framesLeft = 1;
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsyncFromBuilder(const std::string& name, Builder builder, LoadSceneMode mode) {
    AsyncOperationPtr op = NewOperation(name);
    if (!builder) {
        Log::Error("LoadSceneAsync: scene \"" + name + "\" has no builder");
        return Failed(op, "no builder");
    }
    op->_builder = std::move(builder);
    op->_single = mode == LoadSceneMode::Single;
    S().queue.push_back(op);
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto it = S().registry.find(name);
    if (it == S().registry.end()) {
        Log::Error("LoadSceneAsync: no scene named \"" + name + "\" is registered");
        return Failed(NewOperation(name), "scene not registered");
    }
    AsyncOperationPtr op = LoadSceneAsyncFromBuilder(name, it->second.builder, mode);
    // Setting this after the operation has been queued is in time, because activation reads it in
    // a later frame at the earliest.
    op->_buildIndex = it->second.buildIndex;
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    // Negative values are turned away first, since -1 marks scenes that load by name only and
    // would otherwise match one of them. If two scenes share an index, the first in name order is
    // loaded.
    if (buildIndex >= 0) {
        for (auto& [name, reg] : S().registry)
            if (reg.buildIndex == buildIndex) return LoadSceneAsync(name, mode);
    }
    Log::Error("LoadSceneAsync: no scene has build index " + std::to_string(buildIndex));
    return Failed(NewOperation(""), "no scene at build index " + std::to_string(buildIndex));
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene scene = GetSceneByName(name);
    if (!scene.IsValid()) {
        Log::Warning("UnloadSceneAsync: no open scene is named \"" + name + "\"");
        AsyncOperationPtr op = NewOperation(name);
        op->_isUnload = true;
        return Failed(op, "scene not open");
    }
    return UnloadSceneAsync(scene);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
    SceneRecord* r = FindOpen(scene.Handle());
    AsyncOperationPtr op = NewOperation(r ? r->name : std::string());
    op->_isUnload = true;
    op->_scene = scene;
    if (!r) {
        Log::Warning("UnloadSceneAsync: the scene is not open");
        return Failed(op, "scene not open");
    }
    // An early answer only: the count can change before the request's turn, so ProcessOperations
    // checks it again.
    if (S().open.size() <= 1) {
        Log::Warning("UnloadSceneAsync: \"" + r->name + "\" is the last open scene and stays open");
        return Failed(op, "last open scene");
    }
    S().queue.push_back(op);
    return op;
}

// ---------------------------------------------------------------- activation

void SceneManager::ProcessOperations() {
    State& s = S();
    // A builder or callback that gets back here during a pass must not start a second one on the
    // same queue.
    if (s.processing) return;
    s.processing = true;
    const long frame = Time::FrameCount();
    // Every request loads in parallel; only activation keeps the request order.
    for (auto& op : s.queue) {
        if (op->IsDone() || op->_loaded || op->_requestFrame >= frame) continue;
        if (--op->_framesLeft <= 0) op->_loaded = true;
    }
    while (!s.queue.empty()) {
        AsyncOperationPtr op = s.queue.front();
        if (op->IsDone()) {  // cancelled
            s.queue.pop_front();
            continue;
        }
        // Also ends the pass at requests added during it: their request frame is the current one,
        // so they aren't loaded yet.
        if (!op->_loaded) break;
        // A load whose activation is held back also holds up everything queued behind it, unloads
        // included. Unloads themselves ignore the flag.
        if (!op->_isUnload && !op->_allowSceneActivation) break;
        // Removed before it acts, so the running operation no longer counts as pending and new
        // requests simply join the end.
        s.queue.pop_front();
        // Tested before any scene is touched, so a single-mode load that fails here leaves the
        // open scenes as they were.
        if (op->_failOnActivation) {
            op->Finish(AsyncOperationStatus::Failed, op->_failError);
            continue;
        }
        if (op->_isUnload) {
            SceneRecord* r = FindOpen(op->_scene.Handle());
            if (!r) {
                op->Finish(AsyncOperationStatus::Failed, "scene not open");
                continue;
            }
            // With two scenes open, unloading both in one frame passes the check at request time
            // twice. The first unload closes its scene; the second finds one left and fails here.
            if (s.open.size() <= 1) {
                Log::Warning("UnloadSceneAsync: \"" + r->name + "\" is the last open scene and stays open");
                op->Finish(AsyncOperationStatus::Failed, "last open scene");
                continue;
            }
            const int handle = r->handle;
            DestroySceneObjects({r});
            CloseRecord(handle);
            op->Finish(AsyncOperationStatus::Succeeded);
            continue;
        }

        if (op->_single) {
            std::vector<SceneRecord*> all;
            for (auto& r : s.open) all.push_back(r.get());
            // The old records stay open during the destruction, so a root created by a callback
            // still has a scene to join and goes in the next round. Closing them first would make
            // SceneForNewRoot open an "Untitled" scene for it.
            DestroySceneObjects(all);
            s.open.clear();
            s.active = 0;
        }
        SceneRecord* r = OpenRecord(op->_sceneName, op->_buildIndex);
        const int handle = r->handle;
        if (op->_single) {
            s.active = handle;
            detail::TimeControl::MarkLevelLoaded();
        }
        op->_scene = Scene(handle);
        std::string error;
        bool failed = false;
        {
            // The record is already open at this point, so SceneForNewRoot can find the handle and
            // put the builder's roots in this scene, even when another scene is active.
            Lifecycle::ConstructionScope scope(handle);
            try {
                op->_builder(Scene(handle));
            } catch (const std::exception& e) {
                failed = true;
                error = e.what();
            } catch (...) {
                failed = true;
                error = "unknown exception";
            }
            if (failed) {
                // A half-built scene never wakes: nothing of it is left behind.
                Log::Error("Scene \"" + op->_sceneName + "\" failed to build: " + error);
                // Looked up again by handle, as the builder has run arbitrary code since the
                // record was opened. The cleanup happens before the construction scope ends. After
                // a failed single-mode load the previous scenes are gone too.
                if (SceneRecord* built = FindOpen(handle)) DestroySceneObjects({built});
                CloseRecord(handle);
            }
        }
        if (failed) {
            op->_scene = Scene();
            op->Finish(AsyncOperationStatus::Failed, error);
        } else {
            op->Finish(AsyncOperationStatus::Succeeded);
        }
    }
    s.processing = false;
}

int SceneManager::PendingOperationCount() {
    int n = 0;
    // Cancelled operations stay in the queue until they reach the front, so its size alone would
    // count too many.
    for (auto& op : S().queue)
        if (!op->IsDone()) ++n;
    return n;
}

// ---------------------------------------------------------------- queries

int SceneManager::SceneCount() { return static_cast<int>(S().open.size()); }

Scene SceneManager::GetSceneAt(int index) {
    const auto& open = S().open;
    if (index < 0 || index >= static_cast<int>(open.size())) return Scene();
    return Scene(open[index]->handle);
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& r : S().open)
        if (r->name == name) return Scene(r->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Scenes made by CreateScene carry -1, so without the range check asking for -1 would return
    // one of them.
    for (auto& r : S().open)
        if (r->buildIndex == buildIndex && buildIndex >= 0) return Scene(r->handle);
    return Scene();
}

Scene SceneManager::GetActiveScene() { return Scene(S().active); }

bool SceneManager::SetActiveScene(Scene scene) {
    if (!FindOpen(scene.Handle())) return false;
    S().active = scene.Handle();
    return true;
}

Scene SceneManager::CreateScene(const std::string& name) { return Scene(OpenRecord(name, -1)->handle); }

Scene SceneManager::PersistentScene() { return Scene(Persistent().handle); }

void SceneManager::MoveRoot(SceneObject* object, int sceneHandle) {
    // An object already in the target scene keeps its place in the root order; otherwise it goes
    // to the end of the target's list.
    if (object->_sceneHandle == sceneHandle) return;
    // Must come before the handle changes, because the old handle tells which list to remove the
    // object from. The target isn't checked here: with a closed handle AddRoot would do nothing
    // and the object would be in no list.
    detail::RemoveRoot(object->_sceneHandle, object);
    object->SetSceneHandleRecursive(sceneHandle);
    detail::AddRoot(sceneHandle, object);
    Transform::NoteHierarchyChanged();
}

bool SceneManager::MoveGameObjectToScene(SceneObject* object, Scene scene) {
    if (!IsAlive(object)) return false;
    if (object->ParentObject()) {
        Log::Warning("MoveGameObjectToScene: \"" + object->GetName() + "\" is not a root object");
        return false;
    }
    // The persistent scene is refused as a target, but an object that is in it can be moved out to
    // an open scene this way.
    if (!FindOpen(scene.Handle())) {
        Log::Warning("MoveGameObjectToScene: the target scene is not open");
        return false;
    }
    MoveRoot(object, scene.Handle());
    return true;
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!IsAlive(object)) return;
    if (object->ParentObject()) {
        Log::Warning("DontDestroyOnLoad: only root objects can persist; \"" + object->GetName() + "\" has a parent");
        return;
    }
    // Creates the persistent scene if needed. Repeating the call for the same object changes
    // nothing, as MoveRoot returns early.
    SceneManager::MoveRoot(object, detail::PersistentSceneHandle());
}

// ---------------------------------------------------------------- reset

void SceneManager::Reset() {
    // The handle counter is kept along with the registry, so handles from before the reset match
    // no later scene. Queued operations are dropped without a call to Finish.
    State& s = S();
    s.queue.clear();
    s.open.clear();
    s.persistent.reset();
    s.active = 0;
    s.processing = false;
}

}  // namespace Engine
