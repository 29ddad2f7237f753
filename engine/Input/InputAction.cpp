/*
 * Runs an action's phases from its bindings. The action starts disabled; Enable sets a baseline,
 * and each Update then evaluates the bindings and moves the phase by the rules of the action's
 * type. Events go out through Fire, which records phase and value first. A callback may disable
 * the action or even destroy it, so the code after a Fire checks its answer before touching a
 * member, and then _enabled.
 */
#include "engine/Input/InputAction.h"

#include "engine/Input/ButtonControl.h"
#include "engine/Input/InputControls.h"

namespace Engine {

bool InputActionCallbackContext::ReadValueAsButton() const { return value.Magnitude() >= ButtonControl::PressPoint; }

InputAction::InputAction(Settings settings, InputActionMap* map, std::shared_ptr<bool> assetAlive)
    : _settings(std::move(settings)), _map(map), _assetAlive(std::move(assetAlive)) {
    // Refers to the member, because the parameter has already been moved from.
    const std::string& expected = _settings.expectedControlType;
    // "Button" is not in this list, so such an action still takes its shape from its first
    // binding.
    _fixedShape = expected == "Axis" || expected == "Vector2" || expected == "Vector3";
    if (expected == "Vector2") _dims = 2;
    if (expected == "Vector3") _dims = 3;
    _value = _last = InputValue::Zero(_dims);
}

void InputAction::AddBinding(ActionBinding binding) {
    // An action without an expected control type takes the shape of its first binding.
    if (_bindings.empty() && !_fixedShape) {
        _dims = binding.dims;
        _value = _last = InputValue::Zero(_dims);
    }
    binding.last = InputValue::Zero(binding.dims);
    _bindings.push_back(std::move(binding));
}

bool InputAction::IsPressed() const { return _enabled && _value.Magnitude() >= ButtonControl::PressPoint; }

void InputAction::Enable() {
    // A repeated call must not reset the phase of an action in progress.
    if (_enabled) return;
    _enabled = true;
    // Bindings() hands out the list for editing, so the first binding may have changed since it
    // was added.
    if (!_fixedShape && !_bindings.empty()) _dims = _bindings.front().dims;
    _phase = InputActionPhase::Waiting;
    _value = InputValue::Zero(_dims);
    _mustRest = false;
    const float* data = InputControls::CurrentData();
    // Starting from rest makes a control that is already held look like a change at the next
    // update.
    if (_settings.initialStateCheck) {
        _last = InputValue::Zero(_dims);
        for (ActionBinding& b : _bindings) b.last = InputValue::Zero(b.dims);
        _waitForChange = false;
    } else {
        // Takes what is held now as the baseline. A key held at 1 is ignored until its value
        // changes; letting it go then gives 0, which starts nothing. Pass-through actions use the
        // baseline of each binding instead of _waitForChange.
        int index = -1;
        _last = Current(index);
        for (ActionBinding& b : _bindings) b.last = b.Evaluate(data);
        _waitForChange = true;
    }
}

void InputAction::Disable() {
    if (!_enabled) return;
    // Cleared before the callback runs, so the callback sees a disabled action and may enable it
    // again.
    _enabled = false;
    const InputActionPhase was = _phase;
    _phase = InputActionPhase::Disabled;
    _value = InputValue::Zero(_dims);
    // Fire leaves the phase at Cancelled, so it is set back to Disabled, unless the callback
    // enabled the action again or destroyed it.
    if (was == InputActionPhase::Started || was == InputActionPhase::Performed)
        if (Fire(cancelled, InputActionPhase::Cancelled, InputValue::Zero(_dims), -1) && !_enabled)
            _phase = InputActionPhase::Disabled;
}

// The strongest active binding wins and the first one keeps a tie. At rest bindingIndex stays -1.
InputValue InputAction::Current(int& bindingIndex) const {
    const float* data = InputControls::CurrentData();
    InputValue best = InputValue::Zero(_dims);
    float bestMagnitude = 0.0f;
    bindingIndex = -1;
    for (const ActionBinding& b : _bindings) {
        if (!b.active) continue;
        InputValue v = b.Evaluate(data);
        const float m = v.Magnitude();
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
            bindingIndex = b.bindingIndex;
        }
    }
    if (_fixedShape) best.dims = _dims;
    return best;
}

// Answers whether the action still exists after its callbacks ran.
bool InputAction::Fire(const InputActionEvent& event, InputActionPhase phase, const InputValue& value, int bindingIndex) {
    // Stored before the event, so Phase() and ReadValue() called inside a callback agree with the
    // context.
    _phase = phase;
    _value = value;
    // A local copy, since _assetAlive goes away with the action if a callback destroys it. Without
    // a flag the action is taken to still exist.
    std::shared_ptr<bool> alive = _assetAlive;
    event.Invoke(CallbackContext{this, phase, value, bindingIndex, _time}, alive);
    return !alive || *alive;
}

void InputAction::Update(double time) {
    if (!_enabled) return;
    _time = time;
    if (_settings.type == InputActionType::PassThrough) {
        UpdatePassThrough();
        return;
    }
    int bindingIndex = -1;
    const InputValue value = Current(bindingIndex);
    if (_waitForChange) {
        if (value == _last) return;
        _waitForChange = false;
    }
    _last = value;
    if (_settings.type == InputActionType::Value)
        UpdateValue(value, bindingIndex);
    else
        UpdateButton(value, bindingIndex);
}

// Values 0.3, 0.3, 0.8, 0 give started and performed, nothing, performed, then cancelled.
void InputAction::UpdateValue(const InputValue& value, int bindingIndex) {
    const bool actuated = value.Magnitude() > 0.0f;
    if (_phase == InputActionPhase::Waiting) {
        if (!actuated) return;
        if (!Fire(started, InputActionPhase::Started, value, bindingIndex) || !_enabled) return;
        Fire(performed, InputActionPhase::Performed, value, bindingIndex);
        return;
    }
    if (!actuated) {
        if (Fire(cancelled, InputActionPhase::Cancelled, InputValue::Zero(_dims), bindingIndex) && _enabled)
            _phase = InputActionPhase::Waiting;
        return;
    }
    // Compares with the last reported value, because Update has already overwritten _last with
    // this one.
    if (value != _value) Fire(performed, InputActionPhase::Performed, value, bindingIndex);
}

// Separate press and release points keep a wavering trigger from firing repeatedly. Going 0.2,
// 0.6, 0.4, 0.3 starts, performs, stays performed and cancels; a push back to 0.6 then does
// nothing until the control has been at 0.
void InputAction::UpdateButton(const InputValue& value, int bindingIndex) {
    const float actuation = value.Magnitude();
    switch (_phase) {
        case InputActionPhase::Waiting:
            // A button let go to just below its release point starts again only from rest.
            if (_mustRest) _mustRest = actuation > 0.0f;
            if (actuation <= 0.0f || _mustRest) return;
            if (!Fire(started, InputActionPhase::Started, value, bindingIndex) || !_enabled) return;
            if (actuation >= ButtonControl::PressPoint) Fire(performed, InputActionPhase::Performed, value, bindingIndex);
            return;
        case InputActionPhase::Started:
            if (actuation >= ButtonControl::PressPoint) {
                Fire(performed, InputActionPhase::Performed, value, bindingIndex);
            } else if (actuation <= 0.0f) {
                if (Fire(cancelled, InputActionPhase::Cancelled, InputValue::Zero(_dims), bindingIndex) && _enabled)
                    _phase = InputActionPhase::Waiting;
            } else {
                // No event for this change, but ReadValue() still follows the control.
                _value = value;
            }
            return;
        case InputActionPhase::Performed:
            if (actuation < ButtonControl::ReleasePoint) {
                if (Fire(cancelled, InputActionPhase::Cancelled, InputValue::Zero(_dims), bindingIndex) && _enabled) {
                    _phase = InputActionPhase::Waiting;
                    _mustRest = actuation > 0.0f;
                }
            } else {
                _value = value;
            }
            return;
        default:
            return;
    }
}

void InputAction::UpdatePassThrough() {
    const float* data = InputControls::CurrentData();
    // Each binding is compared with its own last value, so two changes in one update fire twice. A
    // callback may add bindings and move the list, so nothing uses b after Fire.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        ActionBinding& b = _bindings[i];
        if (!b.active) continue;
        InputValue v = b.Evaluate(data);
        if (v == b.last) continue;
        // Saved before the shape is overridden, so the next comparison is with the binding's own
        // shape.
        b.last = v;
        if (_fixedShape) v.dims = _dims;
        const int index = b.bindingIndex;
        if (!Fire(performed, InputActionPhase::Performed, v, index) || !_enabled) return;
    }
}

}  // namespace Engine
