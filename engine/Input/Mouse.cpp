/*
 * Registers the mouse's buttons and two-axis controls, keeps their ids and reads them back as
 * current values. Registration fills the shared ids while the control table is being built; the
 * queries go through RegisteredIds, which makes sure that has happened.
 */
#include "engine/Input/Mouse.h"

#include <string>

#include "engine/Input/ButtonControl.h"
#include "engine/Input/InputControls.h"

namespace Engine {

namespace {
struct Ids {
    // -1 stands for "no control" until registration fills the ids in.
    int buttons[3] = {-1, -1, -1};
    int position = -1, delta = -1, scroll = -1;
};
// Registration uses this directly, since it runs inside the table build that RegisteredIds would
// start.
Ids& MouseIds() {
    static Ids ids;
    return ids;
}

const Ids& RegisteredIds() {
    InputControls::Count();  // builds the table on first use
    return MouseIds();
}

int AddVector(const std::string& path, bool isDelta) {
    const int id = InputControls::Add(path, 2, isDelta);
    // The aliases share the vector's storage, so "/x" and "/y" follow it without a copy.
    InputControls::AddAlias(path + "/x", id, 0);
    InputControls::AddAlias(path + "/y", id, 1);
    return id;
}
}  // namespace

void Mouse::RegisterControls() {
    Ids& ids = MouseIds();
    ids.buttons[0] = InputControls::Add("<Mouse>/leftButton", 1);
    ids.buttons[1] = InputControls::Add("<Mouse>/rightButton", 1);
    ids.buttons[2] = InputControls::Add("<Mouse>/middleButton", 1);
    ids.position = AddVector("<Mouse>/position", false);
    ids.delta = AddVector("<Mouse>/delta", true);
    ids.scroll = AddVector("<Mouse>/scroll", true);
}

int Mouse::ButtonControlId(int button) {
    // The range check comes first, so another index never reaches the array.
    return button >= 0 && button < 3 ? RegisteredIds().buttons[button] : -1;
}

Vector2 Mouse::Position() { return InputControls::Read(RegisteredIds().position).AsVector2(); }
Vector2 Mouse::Delta() { return InputControls::Read(RegisteredIds().delta).AsVector2(); }
Vector2 Mouse::Scroll() { return InputControls::Read(RegisteredIds().scroll).AsVector2(); }
bool Mouse::IsButtonHeld(int button) { return ButtonControl::IsHeld(ButtonControlId(button)); }
bool Mouse::WasButtonPressedThisFrame(int button) { return ButtonControl::WasPressedThisFrame(ButtonControlId(button)); }
bool Mouse::WasButtonReleasedThisFrame(int button) { return ButtonControl::WasReleasedThisFrame(ButtonControlId(button)); }

}  // namespace Engine
