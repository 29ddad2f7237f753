/*
 * Sends 1 when the count leaves 0 and 0 when it drops from 1, so with two fingers the second press
 * and the first release send nothing.
 */
#include "korvanta/Input/CustomOnScreenButton.h"

namespace Korvanta {

void CustomOnScreenButton::OnPointerDown(const Engine::PointerEventData&) {
    if (_counter++ == 0) SendValueToControl(1.0f);
}

void CustomOnScreenButton::OnPointerUp(const Engine::PointerEventData&) {
    if (_counter-- == 1) SendValueToControl(0.0f);
}

}  // namespace Korvanta
