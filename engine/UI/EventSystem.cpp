#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/Input/Mouse.h"
#include "engine/Input/TouchInput.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/IBeginDragHandler.h"
#include "engine/UI/IDragHandler.h"
#include "engine/UI/IEndDragHandler.h"
#include "engine/UI/IInitializePotentialDragHandler.h"
#include "engine/UI/IPointerClickHandler.h"
#include "engine/UI/IPointerDownHandler.h"
#include "engine/UI/IPointerEnterHandler.h"
#include "engine/UI/IPointerExitHandler.h"
#include "engine/UI/IPointerUpHandler.h"

namespace Engine {

namespace {

struct PointerState {
    PointerEventData data;
    std::vector<Ref<SceneObject>> hovered;  // the objects it is over: the hit and its ancestors
    bool down = false;
    bool placed = false;      // it has a position
    bool fromDevice = false;  // a touch of the input devices, which ProcessDevices owns
};

struct State {
    std::map<int, PointerState> pointers;
    bool mouseSeen = false;
};

State& S() {
    static State state;
    static const int hook = RegisterResetHook([] { S() = State{}; });
    (void)hook;
    return state;
}

// A component that can be told: enabled on an active object.
bool Receives(const Component& c) { return c.IsActiveAndEnabled(); }

template <class Handler>
bool HasHandler(const SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (dynamic_cast<Handler*>(c) && Receives(*c)) return true;
    }
    return false;
}

// Tells every receiving Handler on `target`; true when one was told.
template <class Handler>
bool Execute(SceneObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&), const char* what) {
    if (!IsAlive(target)) return false;
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < target->ComponentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (dynamic_cast<Handler*>(c) && Receives(*c)) receivers.emplace_back(c);
    }
    // A handler may disable or destroy the others; each is checked again before its call.
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (!c || !Receives(*c)) continue;
        Lifecycle::Guard(c, what, [&] { (dynamic_cast<Handler*>(c)->*method)(data); });
    }
    return !receivers.empty();
}

// The nearest object from `start` up that has a receiving Handler.
template <class Handler>
SceneObject* HandlerAbove(SceneObject* start) {
    for (SceneObject* o = IsAlive(start) ? start : nullptr; o; o = o->ParentObject())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

PointerState& Get(int id) {
    PointerState& p = S().pointers[id];
    p.data.pointerId = id;
    return p;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
}

// Exit for what the pointer left, enter for what it came over: the hit and its ancestors.
void UpdateHover(PointerState& p, SceneObject* hit) {
    std::vector<SceneObject*> now;
    for (SceneObject* o = hit; o; o = o->ParentObject()) now.push_back(o);
    std::vector<Ref<SceneObject>> left;
    for (const Ref<SceneObject>& r : p.hovered)
        if (r && std::find(now.begin(), now.end(), r.Get()) == now.end()) left.push_back(r);
    // Exits run from the innermost object out, enters from the outermost in.
    for (const Ref<SceneObject>& r : left)
        Execute<IPointerExitHandler>(r.Get(), p.data, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
    std::vector<Ref<SceneObject>> entered;
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!Contains(p.hovered, *it)) entered.emplace_back(*it);
    p.hovered.clear();
    for (SceneObject* o : now) p.hovered.emplace_back(o);
    p.data.pointerEnter = hit;
    for (const Ref<SceneObject>& r : entered)
        Execute<IPointerEnterHandler>(r.Get(), p.data, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}

// A press that moved past the threshold turns into a drag; a drag follows the pointer.
void UpdateDrag(PointerState& p) {
    PointerEventData& d = p.data;
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging && Vector2::Distance(d.position, d.pressPosition) > d.dragThreshold) {
        Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
        d.dragging = true;
    }
    if (!d.dragging) return;
    if (d.pointerPress.Get() != drag) {
        // What the press went down on lets go: it gets its up and never its click.
        Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag, "OnDrag");
}

// A release tells the objects it left only after the up and the click, so a button hears its
// click while the pointer is still over it.
void Move(PointerState& p, const Vector2& position, bool hover = true) {
    p.data.delta = p.placed ? position - p.data.position : Vector2::zero();
    p.data.position = position;
    p.placed = true;
    SceneObject* hit = EventSystem::RaycastObject(position);
    p.data.pointerCurrentRaycast = hit;
    if (hover) UpdateHover(p, hit);
    if (p.down) UpdateDrag(p);
}

}  // namespace

SceneObject* EventSystem::RaycastObject(const Vector2& screenPosition) {
    Graphic* g = GraphicRaycaster::Raycast(screenPosition);
    return g ? g->GetSceneObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const auto it = S().pointers.find(pointerId);
    return it != S().pointers.end() && it->second.data.pointerCurrentRaycast;
}

const PointerEventData* EventSystem::Pointer(int pointerId) {
    const auto it = S().pointers.find(pointerId);
    return it == S().pointers.end() ? nullptr : &it->second.data;
}

float EventSystem::DragThresholdPixels(const SceneObject* hit) {
    const Canvas* canvas = hit ? hit->GetComponentInParent<Canvas>(true) : nullptr;
    if (canvas) canvas = const_cast<Canvas*>(canvas)->RootCanvas();
    if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) return DragThresholdReferencePixels * canvas->ScaleFactor();
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return DragThresholdReferencePixels * Canvas::ScaleFactorFor(screen, {1920, 1080}, 0.5f);
}

void EventSystem::PointerMove(int pointerId, const Vector2& position) { Move(Get(pointerId), position); }

void EventSystem::PointerDown(int pointerId, const Vector2& position, PointerButton button) {
    PointerState& p = Get(pointerId);
    Move(p, position);
    if (p.down) return;
    PointerEventData& d = p.data;
    p.down = true;
    d.button = button;
    d.delta = Vector2::zero();
    d.pressPosition = position;
    d.dragging = false;
    d.eligibleForClick = true;
    SceneObject* hit = d.pointerCurrentRaycast.Get();
    d.dragThreshold = DragThresholdPixels(hit);
    // The press belongs to the nearest down handler up from the hit, else to the nearest click handler.
    SceneObject* pressed = HandlerAbove<IPointerDownHandler>(hit);
    if (pressed) Execute<IPointerDownHandler>(pressed, d, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
    else pressed = HandlerAbove<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.pointerDrag = HandlerAbove<IDragHandler>(hit);
    if (SceneObject* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                                                 "OnInitializePotentialDrag");
}

void EventSystem::PointerUp(int pointerId, const Vector2& position) {
    PointerState& p = Get(pointerId);
    Move(p, position, false);
    if (!p.down) {
        UpdateHover(p, p.data.pointerCurrentRaycast.Get());
        return;
    }
    PointerEventData& d = p.data;
    SceneObject* pressed = d.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
    SceneObject* clickTarget = HandlerAbove<IPointerClickHandler>(d.pointerCurrentRaycast.Get());
    if (pressed && pressed == clickTarget && d.eligibleForClick)
        Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
    if (d.dragging) Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag, "OnEndDrag");
    p.down = false;
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    UpdateHover(p, d.pointerCurrentRaycast.Get());
}

void EventSystem::PointerRemove(int pointerId) {
    auto it = S().pointers.find(pointerId);
    if (it == S().pointers.end()) return;
    PointerState& p = it->second;
    if (p.down) PointerUp(pointerId, p.data.position);
    p.data.pointerCurrentRaycast = nullptr;
    UpdateHover(p, nullptr);
    S().pointers.erase(pointerId);
}

void EventSystem::Click(const Vector2& position, int pointerId) {
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
}

void EventSystem::Drag(const Vector2& from, const Vector2& to, int steps, int pointerId) {
    PointerDown(pointerId, from);
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) PointerMove(pointerId, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    PointerUp(pointerId, to);
}

void EventSystem::ProcessDevices() {
    State& st = S();
    std::vector<int> present;
    for (int i = 0; i < TouchInput::ActiveTouchCount(); ++i) {
        const Touch t = TouchInput::GetActiveTouch(i);
        present.push_back(t.fingerId);
        const auto it = st.pointers.find(t.fingerId);
        const bool down = it != st.pointers.end() && it->second.down;
        switch (t.phase) {
            case TouchPhase::Began:
                // A touch still reported as beginning is the same press, not a new one.
                if (down) PointerMove(t.fingerId, t.position);
                else PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != st.pointers.end()) {
                    PointerUp(t.fingerId, t.position);
                    PointerRemove(t.fingerId);
                }
                continue;
        }
        Get(t.fingerId).fromDevice = true;
    }
    // A finger that vanished without its end is released where it was last seen.
    std::vector<int> vanished;
    for (const auto& [id, p] : st.pointers)
        if (p.fromDevice && std::find(present.begin(), present.end(), id) == present.end()) vanished.push_back(id);
    for (int id : vanished) PointerRemove(id);

    // The mouse takes part once it has moved or been pressed, so a headless run's resting cursor
    // at the corner hovers over nothing.
    const Vector2 mouse = Mouse::Position();
    st.mouseSeen = st.mouseSeen || mouse != Vector2::zero() || Mouse::IsButtonHeld(0) || Mouse::WasButtonReleasedThisFrame(0);
    if (!st.mouseSeen) return;
    if (Mouse::WasButtonPressedThisFrame(0)) PointerDown(MousePointerId, mouse);
    else PointerMove(MousePointerId, mouse);
    if (Mouse::WasButtonReleasedThisFrame(0)) PointerUp(MousePointerId, mouse);
}

}  // namespace Engine
