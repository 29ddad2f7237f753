/*
 * Drives components from creation to destruction over one process-wide State. A ConstructionScope
 * collects touched objects and wakes them when the outermost scope closes; outside a scope,
 * OnAttached and OnActivated wake at once. EnableNow queues a component for its Start, FlushStarts
 * runs that and registers it in the dispatch lists, and the Run methods walk those. Destroy only
 * queues; ProcessDestroys later runs the last callbacks and frees. Callbacks can re-enter this
 * code, so flags are set before a callback and read again after it, and lists get null slots
 * instead of shrinking while walked.
 */
#include "engine/Objects/Lifecycle.h"

#include "engine/Core/TypeName.h"


#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_set>

#include "engine/Core/Log.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/SceneRoots.h"
#include "engine/Objects/Transform.h"
#include "engine/Runtime/RoutineScheduler.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {

// The same order numbers k everywhere: 0, 1 and 2 index lists and _listIndex, and select the bits
// of _skipCallbacks.
constexpr int ListCount = 3;  // Update, FixedUpdate, LateUpdate

struct DestroyEntry {
    Object* object;
    // Shared with the object, so the flag can still be read once the object is freed; `object` may
    // be dereferenced only while it says alive.
    std::shared_ptr<Liveness> liveness;
    double due;  // seconds of scaled time
};

struct AfterStartsCall {
    const Component* owner;
    std::shared_ptr<Liveness> liveness;
    std::function<void()> call;
};

struct State {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> lists[ListCount];
    bool listDirty[ListCount] = {false, false, false};
    // A depth, not a flag: a pass started inside another must not let Compact move entries under
    // the outer one.
    int iterating[ListCount] = {0, 0, 0};
    std::vector<Component*> pendingStart;
    std::vector<AfterStartsCall> afterStarts;
    int constructionDepth = 0;
    std::vector<int> sceneStack;
    std::vector<SceneObject*> touched;
    std::vector<DestroyEntry> destroys;
};

// Never freed: components freed during static destruction at exit must still find it.
State& S() {
    static State* s = new State();
    return *s;
}

// Objects in depth-first order (parent before children, children in order).
void Collect(const std::vector<SceneObject*>& roots, bool includeInactive, std::vector<SceneObject*>& out) {
    out.clear();
    for (SceneObject* r : roots) {
        if (!IsAlive(r)) continue;
        r->VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
            out.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    }
}

}  // namespace

void Lifecycle::ReportException(const Object* who, const char* what, const char* message) {
    std::string name;
    std::string type;
    if (who) {
        type = TypeNameOf(*who);
        // A component is reported under its object's name, followed by its own type: Exception in
        // Update of "Door" (Hinge): message. Without an object it falls back to its own name.
        if (auto* c = dynamic_cast<const Component*>(who); c && c->GetSceneObject()) {
            name = c->GetSceneObject()->GetName();
        } else {
            name = who->GetName();
        }
    }
    if (!who) {
        Log::Error("Exception in " + std::string(what) + ": " + message);
        return;
    }
    Log::Error("Exception in " + std::string(what) + " of \"" + name + "\" (" + type + "): " + message);
}

// ---------------------------------------------------------------- construction

Lifecycle::ConstructionScope::ConstructionScope(int sceneHandle) : _sceneHandle(sceneHandle) {
    State& s = S();
    ++s.constructionDepth;
    // A scope without a handle pushes nothing and so inherits the scene around it: with 0 opened
    // inside 7, ConstructionSceneHandle still gives 7.
    if (_sceneHandle != 0) s.sceneStack.push_back(_sceneHandle);
}

Lifecycle::ConstructionScope::~ConstructionScope() {
    State& s = S();
    if (_sceneHandle != 0 && !s.sceneStack.empty()) s.sceneStack.pop_back();
    // The depth is already 0 when Wake runs, so components attached by an Awake wake at once
    // instead of being noted.
    if (--s.constructionDepth > 0 || s.touched.empty()) return;
    std::vector<SceneObject*> touched;
    touched.swap(s.touched);
    Wake(WakeRoots(touched));
}

bool Lifecycle::InConstruction() { return S().constructionDepth > 0; }

int Lifecycle::ConstructionSceneHandle() {
    const State& s = S();
    return s.sceneStack.empty() ? 0 : s.sceneStack.back();
}

// Reduces the touched objects to the topmost ones, in order of first touch. With B a child of A,
// {B, A, A} gives {A}: B has an ancestor in the set, and the second A is already taken. Without
// this, Wake would collect B twice.
std::vector<SceneObject*> Lifecycle::WakeRoots(const std::vector<SceneObject*>& touched) {
    std::unordered_set<const SceneObject*> set(touched.begin(), touched.end());
    std::unordered_set<const SceneObject*> taken;
    std::vector<SceneObject*> roots;
    for (SceneObject* o : touched) {
        if (!IsAlive(o) || taken.count(o)) continue;
        bool underTouched = false;
        for (SceneObject* p = o->ParentObject(); p; p = p->ParentObject()) {
            if (set.count(p)) {
                underTouched = true;
                break;
            }
        }
        if (underTouched) continue;
        taken.insert(o);
        roots.push_back(o);
    }
    return roots;
}

void Lifecycle::NoteTouched(SceneObject* object) {
    State& s = S();
    if (s.constructionDepth > 0) s.touched.push_back(object);
}

// ---------------------------------------------------------------- objects

SceneObject* Lifecycle::NewSceneObject(std::string name) {
    State& s = S();
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    o->_registryIndex = static_cast<int>(s.objects.size());
    SceneObject* raw = o.get();
    s.objects.push_back(std::move(o));
    return raw;
}

// Fills the gap with the last entry: freeing A from [A, B, C] leaves [C, B], and C gets index 0.
// The registry therefore does not keep creation order.
void Lifecycle::FreeObject(SceneObject* object) {
    State& s = S();
    if (s.constructionDepth > 0) {
        s.touched.erase(std::remove(s.touched.begin(), s.touched.end(), object), s.touched.end());
    }
    int index = object->_registryIndex;
    if (index < 0 || index >= static_cast<int>(s.objects.size()) || s.objects[index].get() != object) return;
    std::unique_ptr<SceneObject> owned = std::move(s.objects[index]);
    if (index != static_cast<int>(s.objects.size()) - 1) {
        s.objects[index] = std::move(s.objects.back());
        s.objects[index]->_registryIndex = index;
    }
    s.objects.pop_back();
    // Deleted last, when the registry is consistent again, because component destructors call back
    // into Forget.
    owned.reset();
}

void Lifecycle::OnAttached(Component* c) {
    Transform::NoteHierarchyChanged();
    SceneObject* o = c->_sceneObject;
    if (InConstruction()) {
        NoteTouched(o);
        return;
    }
    if (!o->ActiveInHierarchy()) return;
    // Set before the call, so a Wake triggered from inside Awake, say by switching the object off
    // and on, does not run it twice.
    c->_awoken = true;
    Guard(c, "Awake", [&] { c->Awake(); });
    // Awake may have disabled the component, deactivated the object or led to OnEnable already, so
    // everything is checked anew. On a dying object the component gets no OnEnable;
    // DestroyHierarchiesNow still gives it its OnDestroy.
    if (c->_enabled && !c->_enableCalled && o->ActiveInHierarchy() && !o->_dying) EnableNow(c);
}

void Lifecycle::OnActivated(SceneObject* object) {
    if (InConstruction()) {
        NoteTouched(object);
        return;
    }
    Wake({object});
}

void Lifecycle::OnDeactivated(SceneObject* object) {
    std::vector<SceneObject*> all;
    // Inactive objects are included because these have already stopped being active; a walk over
    // active ones would miss them.
    Collect({object}, true, all);
    for (SceneObject* o : all) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_enableCalled) DisableNow(c);
            // Activity is checked again because OnDisable may have reactivated the object.
            // Disabled components are covered too, since their routines can still be running.
            if (c->_routineCount > 0 && !o->ActiveInHierarchy()) RoutineScheduler::StopAll(c);
        }
    }
}

void Lifecycle::Wake(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> order;
    Collect(roots, false, order);
    // Every Awake of the hierarchy first, so OnEnable code can rely on its siblings being set up.
    for (SceneObject* o : order) {
        if (o->_dying) continue;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            // Checked per component, since the Awake just run may have deactivated the object; the
            // rest then wait for the next activation.
            if (!o->ActiveInHierarchy()) break;
            Component* c = o->_components[i].get();
            if (c->_awoken) continue;
            c->_awoken = true;
            Guard(c, "Awake", [&] { c->Awake(); });
        }
    }
    for (SceneObject* o : order) {
        if (o->_dying) continue;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (!o->ActiveInHierarchy()) break;
            Component* c = o->_components[i].get();
            if (c->_awoken && c->_enabled && !c->_enableCalled) EnableNow(c);
        }
    }
}

void Lifecycle::EnableNow(Component* c) {
    State& s = S();
    // Set first, so that a DisableNow reached from inside OnEnable clears it and the check below
    // notices.
    c->_enableCalled = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
    if (!c->_enableCalled) return;  // disabled itself in OnEnable
    // Only a component that has not started goes through the queue. If it is disabled and enabled
    // again while waiting, _startPending keeps it from being queued twice.
    if (c->_started) {
        Register(c);
    } else if (!c->_startPending) {
        c->_startPending = true;
        s.pendingStart.push_back(c);
    }
}

void Lifecycle::DisableNow(Component* c) {
    // Flag and list slots are cleared before OnDisable, so enabling the component again from
    // inside that callback registers it afresh and nothing here undoes it.
    c->_enableCalled = false;
    Unregister(c);
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
}

void Lifecycle::Forget(Component* c) {
    State& s = S();
    Unregister(c);
    if (c->_startPending) {
        std::replace(s.pendingStart.begin(), s.pendingStart.end(), c, static_cast<Component*>(nullptr));
        c->_startPending = false;
    }
    if (c->_routineCount > 0) RoutineScheduler::StopAll(c);
}

// ---------------------------------------------------------------- dispatch

void Lifecycle::Register(Component* c) {
    State& s = S();
    for (int k = 0; k < ListCount; ++k) {
        // A _skipCallbacks of 5 (binary 101) keeps the component out of Update and LateUpdate and
        // lets it join FixedUpdate only.
        if (c->_skipCallbacks & (1u << k)) continue;
        if (c->_listIndex[k] >= 0) continue;
        c->_listIndex[k] = static_cast<int>(s.lists[k].size());
        s.lists[k].push_back(c);
    }
}

void Lifecycle::Unregister(Component* c) {
    State& s = S();
    for (int k = 0; k < ListCount; ++k) {
        int i = c->_listIndex[k];
        if (i < 0) continue;
        // The slot is nulled, not erased, since RunList may be walking this list by index and a
        // shift would make it miss a component.
        if (i < static_cast<int>(s.lists[k].size()) && s.lists[k][i] == c) s.lists[k][i] = nullptr;
        c->_listIndex[k] = -1;
        s.listDirty[k] = true;
    }
}

// Closes the gaps and keeps the call order: [A, null, B] becomes [A, B], and B's stored index goes
// from 2 to 1. While a pass runs it does nothing; the dirty mark stays for the Compact at the end
// of that pass.
void Lifecycle::Compact(int k) {
    State& s = S();
    if (s.iterating[k] > 0 || !s.listDirty[k]) return;
    auto& list = s.lists[k];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        c->_listIndex[k] = static_cast<int>(w);
        list[w++] = c;
    }
    list.resize(w);
    s.listDirty[k] = false;
}

void Lifecycle::RunList(int k, void (Component::*method)(), const char* what) {
    State& s = S();
    Compact(k);
    auto& list = s.lists[k];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << k);
    ++s.iterating[k];
    const size_t n = list.size();  // components joining during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        Guard(c, what, [&] { (c->*method)(); });
        // The index test leaves alone a component that gave up slot i during its own call: its
        // index is then -1 or a newer slot.
        if ((c->_skipCallbacks & bit) && c->_listIndex[k] == static_cast<int>(i)) {
            // The base version ran: this component has nothing to do here.
            list[i] = nullptr;
            c->_listIndex[k] = -1;
            s.listDirty[k] = true;
        }
    }
    --s.iterating[k];
    Compact(k);
}

void Lifecycle::FlushStarts() {
    State& s = S();
    // Start may enable further components; they start in the same flush. So do the components that
    // the after-starts calls bring to life.
    for (int pass = 0; pass < 16; ++pass) {
        for (int round = 0; round < 64 && !s.pendingStart.empty(); ++round) {
            std::vector<Component*> batch;
            batch.swap(s.pendingStart);
            for (size_t i = 0; i < batch.size(); ++i) {
                Component* c = batch[i];
                if (!c) continue;
                c->_startPending = false;
                // A component disabled while waiting is dropped here with its pending flag
                // cleared, so EnableNow can queue it again later.
                if (!c->_enableCalled || c->_started) continue;
                c->_started = true;
                Guard(c, "Start", [&] { c->Start(); });
                // Before this point the component is in no dispatch list, which is what keeps
                // Update from running ahead of Start.
                if (c->_enableCalled) Register(c);
                // A component freed during this batch cannot be: destroys wait for the end of the frame.
            }
        }
        if (s.afterStarts.empty()) return;
        std::vector<AfterStartsCall> calls;
        calls.swap(s.afterStarts);
        for (AfterStartsCall& c : calls) {
            if (!c.liveness->alive.load(std::memory_order_acquire)) continue;
            Guard(c.owner, "after-starts call", c.call);
        }
    }
}

void Lifecycle::CallAfterStarts(const Component* owner, std::function<void()> call) {
    if (!IsAlive(owner) || !call) return;
    S().afterStarts.push_back({owner, owner->GetLiveness(), std::move(call)});
}

void Lifecycle::RunUpdate() { RunList(0, &Component::Update, "Update"); }
void Lifecycle::RunFixedUpdate() { RunList(1, &Component::FixedUpdate, "FixedUpdate"); }
void Lifecycle::RunLateUpdate() { RunList(2, &Component::LateUpdate, "LateUpdate"); }

// During a pass Compact does nothing, so the count then includes slots nulled meanwhile.
std::size_t Lifecycle::DispatchCount(int k) {
    if (k < 0 || k >= ListCount) return 0;
    Compact(k);
    return S().lists[k].size();
}

// ---------------------------------------------------------------- destroy

void Lifecycle::QueueDestroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) so->_destroyQueued = true;
    if (auto* c = dynamic_cast<Component*>(object)) c->_destroyQueued = true;
    // Negative delays count as 0. With the clock at 12.5, a delay of 2 makes the entry due at
    // 14.5.
    double delay = delaySeconds > 0 ? delaySeconds : 0.0;
    S().destroys.push_back({object, object->GetLiveness(), Time::GameTimeAsDouble() + delay});
}

void Lifecycle::ProcessDestroys() {
    State& s = S();
    // OnDestroy may destroy more; those that are due go in the same pass.
    for (int round = 0; round < 64 && !s.destroys.empty(); ++round) {
        const double now = Time::GameTimeAsDouble() + 1e-9;
        std::vector<DestroyEntry> due;
        std::vector<DestroyEntry> later;
        for (auto& e : s.destroys) (e.due <= now ? due : later).push_back(std::move(e));
        // Put back before the callbacks run, so destroys queued by an OnDestroy join this list and
        // the next round sees them.
        s.destroys.swap(later);
        if (due.empty()) break;
        for (auto& e : due) {
            // Skips an object queued twice or already gone with its hierarchy, before the
            // dynamic_cast reads through the pointer.
            if (!e.liveness->alive.load(std::memory_order_acquire)) continue;
            if (auto* so = dynamic_cast<SceneObject*>(e.object)) {
                DestroyHierarchiesNow({so});
            } else if (auto* c = dynamic_cast<Component*>(e.object)) {
                DestroyComponentNow(c);
            }
        }
    }
}

void Lifecycle::DestroyComponentNow(Component* c) {
    SceneObject* o = c->_sceneObject;
    if (!o || o->_dying) return;
    if (c->_enableCalled) DisableNow(c);
    // Comes after OnDisable, which may still start routines; those begun in OnDestroy are stopped
    // by Forget.
    if (c->_routineCount > 0) RoutineScheduler::StopAll(c);
    if (c->_awoken) {
        c->_awoken = false;
        Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    ObjectLifetime::MarkDestroyed(*c);
    auto it = std::find_if(o->_components.begin(), o->_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it != o->_components.end()) o->_components.erase(it);
    Transform::NoteHierarchyChanged();
}

void Lifecycle::DestroyHierarchiesNow(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> live;
    for (SceneObject* r : roots)
        if (IsAlive(r) && !r->_dying) live.push_back(r);
    if (live.empty()) return;
    std::vector<SceneObject*> all;
    // Callbacks may add children or components to the dying hierarchy; repeat until nothing new runs.
    for (int round = 0; round < 8; ++round) {
        Collect(live, true, all);
        for (SceneObject* o : all) {
            // Marked throughout the hierarchy before the first callback, so a nested call for the
            // same root finds it dying and leaves it out.
            o->_dying = true;
            o->_destroyQueued = true;
        }
        bool ran = false;
        for (SceneObject* o : all) {
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_enableCalled) {
                    ran = true;
                    DisableNow(c);
                }
                if (c->_routineCount > 0) RoutineScheduler::StopAll(c);
            }
        }
        for (SceneObject* o : all) {
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (!c->_awoken) continue;
                ran = true;
                c->_awoken = false;
                Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
        // A hierarchy whose callbacks add nothing takes two rounds: the first runs them, the
        // second finds none left and ends the loop.
        if (!ran) break;
    }
    // Collected again to include late additions, and before the marking, because Collect skips
    // roots that are no longer alive.
    Collect(live, true, all);
    for (SceneObject* o : all) {
        // The whole hierarchy is marked before any of it is freed, so IsAlive is already false for
        // neighbours when destructors run.
        for (auto& c : o->_components) ObjectLifetime::MarkDestroyed(*c);
        ObjectLifetime::MarkDestroyed(o->_transform);
        ObjectLifetime::MarkDestroyed(*o);
    }
    for (SceneObject* r : live) {
        if (Transform* p = r->_transform._parent) {
            p->RemoveChild(&r->_transform);
            r->_transform._parent = nullptr;
        } else {
            detail::RemoveRoot(r->_sceneHandle, r);
        }
    }
    // Reverse depth-first order frees children before their parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) FreeObject(*it);
    Transform::NoteHierarchyChanged();
}

void Lifecycle::Reset() {
    // Scene by scene in load order, the persistent objects last, as closing the scenes would; roots
    // that the callbacks create on the way go the same way.
    for (int round = 0; round < 8; ++round) {
        const std::vector<SceneObject*> sceneRoots = detail::AllRootObjects();
        if (sceneRoots.empty()) break;
        DestroyHierarchiesNow(sceneRoots);
    }
    State& s = S();
    std::vector<SceneObject*> roots;
    // Catches parentless objects that the root lists did not yield. Pointers are gathered first
    // because freeing reorders s.objects.
    for (auto& o : s.objects)
        if (o && !o->_transform._parent) roots.push_back(o.get());
    DestroyHierarchiesNow(roots);
    s.objects.clear();
    for (int k = 0; k < ListCount; ++k) {
        s.lists[k].clear();
        s.listDirty[k] = false;
        s.iterating[k] = 0;
    }
    s.pendingStart.clear();
    s.afterStarts.clear();
    s.destroys.clear();
    s.touched.clear();
    s.sceneStack.clear();
    s.constructionDepth = 0;
}

std::size_t Lifecycle::ObjectCount() { return S().objects.size(); }

// ---------------------------------------------------------------- public free functions

void Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    if (dynamic_cast<SceneObject*>(object) || dynamic_cast<Component*>(object)) {
        Lifecycle::QueueDestroy(object, delaySeconds);
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its SceneObject");
    } else {
        Log::Warning("Destroy: \"" + object->GetName() + "\" is not a scene object or component; ignored");
    }
}

}  // namespace Engine
