/*
 * Sends values only at the count's edges: with two fingers down, releasing one (2 to 1) sends
 * nothing.
 */
#include "korvanta/Input/CustomOnScreenButton.h"

namespace Korvanta {

void CustomOnScreenButton::OnPointerDown(Engine::PointerEventData&) {
    if (_counter++ == 0) SendValueToControl(1.0f);
}

void CustomOnScreenButton::OnPointerUp(Engine::PointerEventData&) {
    if (_counter-- == 1) SendValueToControl(0.0f);
}

}  // namespace Korvanta
