/*
 * Turns string keys into scenes, template instances and assets, delivered later through shared
 * operations. A request fills in an operation and passes it to Start, which queues it; Update,
 * hooked into the frame loop, completes what is due, and Finish sets the outcome and runs the
 * handlers. Scene loads take another way: the scene manager's own operation reports back, except
 * for loads held before activation, which Update completes. Releasing drops handlers, cancels
 * pending work and destroys the result. Everything lives in one unlocked state object, so calls
 * belong on the thread that runs the frames.
 */
#include "engine/Addressables/Addressables.h"
#include "engine/Core/TypeName.h"


#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Addressables/AddressablesTestHooks.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/Resources.h"

namespace Engine {

namespace {

using Operation = detail::AddressableOperation;
using OperationPtr = std::shared_ptr<Operation>;

// The lists hold shared pointers, so a request goes on even if its caller lets go of the handle.
struct AddressablesState {
    std::map<std::string, SceneManager::Builder> scenes;
    std::map<std::string, std::string> assetAliases;  // key -> Resources name
    std::map<std::string, Addressables::AssetMaker> madeAssets;
    std::vector<OperationPtr> inFlight;                // request order
    // Completed instantiations, so that ReleaseInstance(object) finds its request.
    std::vector<std::shared_ptr<detail::TypedOperation<SceneObject>>> instances;
};

// Built on first use, so registrations made while other files initialise work in any order, and
// never deleted, so code running at exit still finds it.
AddressablesState& State() {
    static auto* state = new AddressablesState();
    return *state;
}

const char* KindName(Operation::Kind kind) {
    switch (kind) {
        case Operation::Kind::Asset: return "asset load";
        case Operation::Kind::Instance: return "instantiation";
        case Operation::Kind::Scene: return "scene load";
    }
    return "operation";
}

// Keeps the order of the rest and does nothing if the operation is not listed. The list may hold
// the last reference, so a caller that goes on using the operation must own one.
void RemoveInFlight(const Operation* op) {
    auto& list = State().inFlight;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const OperationPtr& o) { return o.get() == op; }), list.end());
}

// Ends an operation: status, the error line for a failure, then the handlers.
void Finish(Operation& op) {
    // Set before the handlers run, so that they see a finished request. An empty error text is
    // what means success, so a step that fails must leave some text there.
    op.done = true;
    op.status = op.error.empty() ? OperationStatus::Succeeded : OperationStatus::Failed;
    if (op.status == OperationStatus::Failed) {
        Log::Error(std::string("Addressables: ") + KindName(op.kind) + " of \"" + op.key + "\" failed: " + op.error);
    }
    op.RaiseCompleted();
}


// Right after the scene activations at the start of every frame, as the frame order asks of
// completed asynchronous loads. Registered while the program starts (single-threaded).
const int g_passHook = FrameLoop::AddHook(FrameStage::Input, -1000, [] { Addressables::Update(); }, "Addressables");
const int g_resetHook = RegisterResetHook([] { Addressables::Reset(); });

}  // namespace

namespace detail {
void ReportCompletedHandlerError(const std::string& key, const char* what) {
    Log::Error("Addressables: a completion handler of \"" + key + "\" threw: " + what);
}
}  // namespace detail

// Registering a key again replaces its builder. The builder is looked up when a load is requested,
// so later changes do not affect loads already under way.
void Addressables::RegisterScene(const std::string& key, SceneManager::Builder builder) {
    State().scenes[key] = std::move(builder);
}

void Addressables::UnregisterScene(const std::string& key) { State().scenes.erase(key); }

void Addressables::RegisterAsset(const std::string& key, const std::string& resourceName) {
    State().assetAliases[key] = resourceName;
}

void Addressables::UnregisterAsset(const std::string& key) { State().assetAliases.erase(key); }

void Addressables::RegisterMadeAsset(const std::string& key, AssetMaker make) { State().madeAssets[key] = std::move(make); }

void Addressables::UnregisterMadeAsset(const std::string& key) { State().madeAssets.erase(key); }

// Call this once `sceneOperation` and `complete` are set. A failure set up by the test hooks goes
// to the scene operation if there is one, and otherwise replaces `complete`; assigning `complete`
// afterwards would wipe that failure out. The settings are read here once, so changing them later
// leaves this request alone.
void Addressables::Start(const OperationPtr& op, Operation::Kind kind, const std::string& key) {
    const AddressablesTestHooks::KeySettings settings = AddressablesTestHooks::For(key);
    op->kind = kind;
    op->key = key;
    op->requestFrame = Time::FrameCount();
    op->extraFrames = settings.extraFrames;
    op->downloadBytes = settings.downloadBytes;
    if (settings.failure) {
        // Asset loads and instantiations fail when due; scene loads fail when they would activate.
        const std::string failure = *settings.failure;
        if (op->sceneOperation) {
            op->sceneOperation->FailOnActivation(failure);
        } else {
            op->complete = [failure](Operation& o) { o.error = failure; };
        }
    }
    State().inFlight.push_back(op);
}

AsyncOperationHandle<SceneInstance> Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                                 bool activateOnLoad, int priority) {
    auto op = std::make_shared<detail::TypedOperation<SceneInstance>>();
    op->activateOnLoad = activateOnLoad;
    auto& state = State();
    AsyncOperationPtr scene;
    // A builder registered here wins over a scene of the same name known to the scene manager.
    if (auto it = state.scenes.find(key); it != state.scenes.end()) {
        scene = SceneManager::LoadSceneAsyncFromBuilder(key, it->second, mode);
    } else if (SceneManager::IsRegistered(key)) {
        scene = SceneManager::LoadSceneAsync(key, mode);
    }
    if (!scene) {
        // Reported like every failure: in the load pass of the next frame.
        op->complete = [](Operation& o) { o.error = "no addressable scene has this key"; };
        Start(op, Operation::Kind::Scene, key);
        return AsyncOperationHandle<SceneInstance>(op);
    }
    op->sceneOperation = scene;
    scene->SetPriority(priority);
    // Activation is blocked before the request is queued, so the scene cannot slip through in
    // between.
    if (!activateOnLoad) scene->SetAllowSceneActivation(false);
    Start(op, Operation::Kind::Scene, key);
    // Start fills in `extraFrames`, so this must follow it. Update's frame count skips scene
    // loads, which is why the delay is handed to the scene operation.
    if (op->extraFrames > 0) scene->DelayCompletion(op->extraFrames);

    // The request owns the scene operation, which holds this handler. A shared pointer here would
    // close a circle and keep both alive for good.
    std::weak_ptr<detail::TypedOperation<SceneInstance>> weak = op;
    scene->Completed().Add([weak](AsyncOperation& finished) {
        auto self = weak.lock();
        // A load held before activation is already done when its scene finally activates, and must
        // not finish a second time. A released one must not finish at all.
        if (!self || self->released || self->done) return;
        RemoveInFlight(self.get());
        if (finished.Status() == AsyncOperationStatus::Succeeded) {
            self->result = SceneInstance(finished.shared_from_this());
        } else {
            self->error = finished.Error().empty() ? "the scene did not load" : finished.Error();
        }
        Finish(*self);
    });
    return AsyncOperationHandle<SceneInstance>(op);
}

AsyncOperationHandle<SceneObject> Addressables::InstantiateAsync(const std::string& key, const Vector3& position,
                                                                 const Quaternion& rotation, Transform* parent) {
    auto op = std::make_shared<detail::TypedOperation<SceneObject>>();
    // An empty reference can mean that no parent was asked for or that it has since been
    // destroyed; this flag tells the two apart, so the instance is not silently made without its
    // parent.
    const bool hasParent = parent != nullptr;
    Ref<Transform> parentRef(parent);
    // Runs in Update, not here, so the template is looked up when the request is due. One
    // registered in the meantime is still found.
    op->complete = [position, rotation, hasParent, parentRef](Operation& base) {
        auto& typed = static_cast<detail::TypedOperation<SceneObject>&>(base);
        if (hasParent && !parentRef) {
            typed.error = "the parent was destroyed before the instance was made";
            return;
        }
        if (!Templates::Has(typed.key)) {
            typed.error = "no template has this key";
            return;
        }
        SceneObject* instance = Instantiate(typed.key, position, rotation, parentRef.Get());
        if (!instance) {
            typed.error = "the template failed to build";
            return;
        }
        typed.result = instance;
        // A tracked reference, because the game may destroy the object before the request is
        // released. The check for a queued destroy avoids asking twice.
        Ref<SceneObject> made(instance);
        typed.destroyResult = [made] {
            if (SceneObject* o = made.Get(); o && !o->IsDestroyQueued()) Destroy(o);
        };
    };
    Start(op, Operation::Kind::Instance, key);
    return AsyncOperationHandle<SceneObject>(op);
}

AsyncOperationHandle<SceneObject> Addressables::InstantiateAsync(const AssetReference& reference, const Vector3& position,
                                                                 const Quaternion& rotation, Transform* parent) {
    return InstantiateAsync(reference.RuntimeKey(), position, rotation, parent);
}

// Looks in a fixed order: alias, made asset, template, then a data asset of that very name. The
// first registration that matches decides, so an alias that fails to load is an error and does not
// fall through. For made assets and templates `owned` keeps the object alive, and the pointer
// returned is good only as long as it is held; for data assets `owned` is left untouched.
Object* Addressables::ResolveAsset(const std::string& key, std::shared_ptr<Object>& owned, std::string& error) {
    auto& state = State();
    if (auto alias = state.assetAliases.find(key); alias != state.assetAliases.end()) {
        if (ScriptableObject* asset = Resources::LoadObject(alias->second)) return asset;
        error = "data asset \"" + alias->second + "\" could not be loaded";
        return nullptr;
    }
    if (auto made = state.madeAssets.find(key); made != state.madeAssets.end()) {
        // An empty maker and a maker that returns null end in the same error.
        owned = made->second ? made->second() : nullptr;
        if (owned) return owned.get();
        error = "the asset made for this key is empty";
        return nullptr;
    }
    if (Templates::Has(key)) {
        owned = std::make_shared<TemplateAsset>(key);
        return owned.get();
    }
    if (ScriptableObject* asset = Resources::LoadObject(key)) return asset;
    error = "no template or data asset has this key";
    return nullptr;
}

std::string Addressables::WrongTypeText(const Object& asset, const std::type_info& wanted) {
    return "the asset is a " + TypeName(typeid(asset)) + ", not a " + TypeName(wanted);
}

void Addressables::Update() {
    auto& state = State();
    const long frame = Time::FrameCount();
    // A snapshot: handlers may start or release requests while this pass runs.
    const std::vector<OperationPtr> due = state.inFlight;
    for (const OperationPtr& op : due) {
        // The snapshot can still hold requests that an earlier handler in this same pass released.
        if (op->released || op->done || op->sceneOperation) continue;  // scene loads end in the scene queue
        // A request made in frame 10 is due in frame 11, or in frame 13 with two extra frames. It
        // never completes in the frame it was made, which leaves the caller time to add handlers.
        if (frame <= op->requestFrame + op->extraFrames) continue;
        RemoveInFlight(op.get());
        if (op->complete) op->complete(*op);
        // Listed before Finish, so that a completion handler can already give the new object to
        // ReleaseInstance.
        if (op->kind == Operation::Kind::Instance && op->error.empty()) {
            state.instances.push_back(std::static_pointer_cast<detail::TypedOperation<SceneObject>>(op));
        }
        Finish(*op);
    }
    // Scene loads kept from activating complete once the scene has loaded.
    for (const OperationPtr& op : due) {
        if (op->released || op->done || !op->sceneOperation || op->activateOnLoad) continue;
        // From 0.9 on, the scene counts as loaded and waiting only for activation.
        if (op->sceneOperation->Progress() < 0.9f) continue;
        RemoveInFlight(op.get());
        // The result wraps the scene operation, which is itself still unfinished, so whoever holds
        // it can activate the scene later.
        static_cast<detail::TypedOperation<SceneInstance>&>(*op).result = SceneInstance(op->sceneOperation);
        Finish(*op);
    }
    // Instances destroyed by other means need no release any more.
    auto& instances = state.instances;
    instances.erase(std::remove_if(instances.begin(), instances.end(),
                                   [](const auto& o) { return o->released || !o->result; }),
                    instances.end());
}

// Releasing twice is harmless, as the flag ends the second call. It is set before Cancel, so the
// scene's completion handler returns early if cancelling triggers it.
void Addressables::ReleaseOperation(const OperationPtr& op) {
    if (!op || op->released) return;
    op->released = true;
    // Handlers of a released request never run.
    op->DropHandlers();
    if (!op->done) {
        RemoveInFlight(op.get());
        if (op->sceneOperation) op->sceneOperation->Cancel();
    } else if (op->kind == Operation::Kind::Scene && !op->activateOnLoad && op->sceneOperation) {
        // Loaded but never allowed to activate: it is still in the scene queue, holding it back.
        op->sceneOperation->Cancel();
    }
    op->DestroyResult();
    auto& instances = State().instances;
    instances.erase(std::remove_if(instances.begin(), instances.end(), [&](const auto& o) { return o.get() == op.get(); }),
                    instances.end());
}

// Finds only objects whose request has completed and is still listed. Null answers false quietly,
// while an object from elsewhere also logs a warning.
bool Addressables::ReleaseInstance(SceneObject* instance) {
    if (!instance) return false;
    for (const auto& op : State().instances) {
        if (!op->released && op->result.Get() == instance) {
            // Passing `op` makes a temporary pointer of the base type, which keeps the operation
            // alive while its entry is erased. The erase invalidates this loop, so it must return
            // at once.
            ReleaseOperation(op);
            return true;
        }
    }
    Log::Warning("Addressables: ReleaseInstance: \"" + instance->GetName() + "\" was not made by InstantiateAsync");
    return false;
}

// Works on a pending request too: it leaves the queue and its object is never made.
bool Addressables::ReleaseInstance(const AsyncOperationHandle<SceneObject>& handle) {
    if (!handle.IsValid()) return false;
    ReleaseOperation(handle._op);
    return true;
}

int Addressables::PendingCount() {
    int n = 0;
    for (const OperationPtr& op : State().inFlight)
        if (!op->released && !op->done) ++n;
    return n;
}

// Drops requests and instances but keeps the registered keys. No completion handlers are run from
// here.
void Addressables::Reset() {
    auto& state = State();
    // Both lists are emptied before any result is destroyed, so code set off by the destruction
    // does not meet half-cleared lists. A moved-from vector has no promised content, hence the
    // clear that follows.
    std::vector<OperationPtr> all = std::move(state.inFlight);
    state.inFlight.clear();
    for (auto& op : state.instances) all.push_back(op);
    state.instances.clear();
    for (const OperationPtr& op : all) {
        // Also stops a scene load that ends later from finishing this request.
        op->released = true;
        op->DestroyResult();
    }
}

}  // namespace Engine
