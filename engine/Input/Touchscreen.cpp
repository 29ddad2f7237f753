/*
 * Turns finger events and control values into the touches of each input update. The event methods
 * only write the press and position controls of the finger's slot; Update later compares those
 * controls with the state saved at the previous update to derive phase, delta and history, then
 * hands the list to TouchInput. Because Update reads controls rather than events, a press written
 * straight to a control path becomes a touch too. RegisterControls has to run first, since it
 * fills in the control ids, which start as -1.
 */
#include "engine/Input/Touchscreen.h"

#include <array>
#include <string>
#include <vector>

#include "engine/Input/ButtonControl.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/TouchInput.h"

namespace Engine {

namespace {

struct Slot {
    int press = -1, position = -1, delta = -1;
    int fingerId = -1;          // -1: free
    bool wasPressed = false;    // at the previous update
    bool canceled = false;      // the finger was taken away rather than lifted
    Vector2 lastPosition;       // pixels, at the previous update
    std::vector<Vector2> history;
};

struct State {
    std::array<Slot, Touchscreen::TouchCount> slots;
    bool publishedLastUpdate = false;
    int nextSyntheticFinger = 1000;  // for presses written straight to a control path
};

State& S() {
    static State state;
    return state;
}

int AddVector(const std::string& path) {
    const int id = InputControls::Add(path, 2);
    InputControls::AddAlias(path + "/x", id, 0);
    InputControls::AddAlias(path + "/y", id, 1);
    return id;
}

Slot* SlotOf(int fingerId) {
    for (Slot& s : S().slots)
        if (s.fingerId == fingerId) return &s;
    return nullptr;
}

// A slot without a finger id can still be held down by a press written to its control path, so the
// press is tested as well.
Slot* FreeSlot() {
    for (Slot& s : S().slots)
        if (s.fingerId < 0 && !ButtonControl::IsHeld(s.press)) return &s;
    return nullptr;
}

TouchPhase PhaseOf(const Slot& s, bool pressed, Vector2 position) {
    if (pressed && !s.wasPressed) return TouchPhase::Began;
    if (!pressed) return s.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return position == s.lastPosition ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace

void Touchscreen::RegisterControls() {
    for (int i = 0; i < TouchCount; ++i) {
        Slot& s = S().slots[static_cast<size_t>(i)];
        const std::string prefix = "<Touchscreen>/touch" + std::to_string(i) + "/";
        s.press = InputControls::Add(prefix + "press", 1);
        s.position = AddVector(prefix + "position");
        s.delta = AddVector(prefix + "delta");
    }
    // These names follow whichever finger holds slot 0, not the one that landed first: with A in
    // slot 0 and B in slot 1, once A's slot is free again the next finger takes over the unnamed
    // controls while B is still down.
    const Slot& primary = S().slots[0];
    InputControls::AddAlias("<Touchscreen>/press", primary.press);
    InputControls::AddAlias("<Touchscreen>/position", primary.position);
    InputControls::AddAlias("<Touchscreen>/position/x", primary.position, 0);
    InputControls::AddAlias("<Touchscreen>/position/y", primary.position, 1);
    InputControls::AddAlias("<Touchscreen>/delta", primary.delta);
    InputControls::AddAlias("<Touchscreen>/delta/x", primary.delta, 0);
    InputControls::AddAlias("<Touchscreen>/delta/y", primary.delta, 1);
}

void Touchscreen::BeginTouch(int fingerId, Vector2 position) {
    InputControls::Count();
    // An id that still owns a slot, such as a finger lifted since the last update, gets that slot
    // back instead of a second one.
    Slot* s = SlotOf(fingerId);
    if (!s) s = FreeSlot();
    if (!s) return;  // more fingers than slots: the extra one is not tracked
    s->fingerId = fingerId;
    s->canceled = false;
    InputControls::Write(s->press, {1.0f});
    InputControls::Write(s->position, {position.x, position.y, 0, 2});
}

void Touchscreen::MoveTouch(int fingerId, Vector2 position) {
    InputControls::Count();
    if (Slot* s = SlotOf(fingerId)) InputControls::Write(s->position, {position.x, position.y, 0, 2});
}

void Touchscreen::EndTouch(int fingerId) {
    InputControls::Count();
    // The slot keeps its finger id here, because Update still needs it to report the Ended touch;
    // the update after that frees the slot.
    if (Slot* s = SlotOf(fingerId)) InputControls::Write(s->press, {0.0f});
}

void Touchscreen::CancelTouch(int fingerId) {
    InputControls::Count();
    if (Slot* s = SlotOf(fingerId)) {
        s->canceled = true;
        InputControls::Write(s->press, {0.0f});
    }
}

void Touchscreen::Update() {
    State& st = S();
    std::vector<Touch> touches;
    for (Slot& s : st.slots) {
        const bool pressed = ButtonControl::IsHeld(s.press);
        const Vector2 position = InputControls::Read(s.position).AsVector2();
        if (!pressed && !s.wasPressed) {
            // Lifted at the previous update (or never down): the slot is free again.
            s.fingerId = -1;
            s.canceled = false;
            s.history.clear();
            InputControls::WriteCurrent(s.delta, InputValue::Zero(2));
            continue;
        }
        if (pressed && !s.wasPressed) {
            s.history.clear();
            if (s.fingerId < 0) s.fingerId = st.nextSyntheticFinger++;
        } else {
            // Newest first, without the current position: after updates at A, B and C the history
            // is {B, A}. Past 16 entries the oldest drops off.
            s.history.insert(s.history.begin(), s.lastPosition);
            if (s.history.size() > HistoryLength) s.history.pop_back();
        }
        const TouchPhase phase = PhaseOf(s, pressed, position);
        const Vector2 delta = (phase == TouchPhase::Moved) ? position - s.lastPosition : Vector2{};
        InputControls::WriteCurrent(s.delta, {delta.x, delta.y, 0, 2});
        touches.push_back(Touch{s.fingerId, position, phase, delta, s.history});
        // Saved last, because the phase, delta and history above are all worked out against the
        // previous update's values.
        s.wasPressed = pressed;
        s.lastPosition = position;
    }
    // One empty list is still published after the last touch ends, or TouchInput would go on
    // showing the ended touch. Later idle updates return here.
    if (touches.empty() && !st.publishedLastUpdate) return;
    st.publishedLastUpdate = !touches.empty();
    TouchInput::SetActiveTouches(std::move(touches));
}

void Touchscreen::Reset() {
    State& st = S();
    for (Slot& s : st.slots) {
        s.fingerId = -1;
        s.wasPressed = false;
        s.canceled = false;
        s.lastPosition = {};
        s.history.clear();
    }
    st.publishedLastUpdate = false;
}

}  // namespace Engine
