#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Input/ActionBinding.h"
#include "engine/Input/InputActionEvent.h"
#include "engine/Input/InputValue.h"

namespace Engine {

class InputAction;
class InputActionMap;

// Value: started and performed when a control leaves rest, performed on every change, cancelled
// back at rest. Button: started when pushed at all, performed at the press point, cancelled below
// the release point. PassThrough: performed on every change of any binding (0 included), cancelled
// only by disabling.
enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Cancelled };

// What a callback receives.
struct InputActionCallbackContext {
    InputAction* action = nullptr;  // valid for the call only
    InputActionPhase phase = InputActionPhase::Waiting;
    InputValue value;
    int bindingIndex = -1;          // map binding that drove the change, -1 when disabling
    double time = 0;                // seconds, unscaled time of the update

    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool cancelled() const { return phase == InputActionPhase::Cancelled; }

    template <class T>
    T ReadValue() const;
    bool ReadValueAsButton() const;
};

template <>
inline float InputActionCallbackContext::ReadValue<float>() const { return value.x; }
template <>
inline Vector2 InputActionCallbackContext::ReadValue<Vector2>() const { return value.AsVector2(); }
template <>
inline Vector3 InputActionCallbackContext::ReadValue<Vector3>() const { return value.AsVector3(); }

class InputAction {
public:
    using CallbackContext = InputActionCallbackContext;

    // Designer-set (from the asset's description).
    struct Settings {
        std::string name;
        std::string id;
        InputActionType type = InputActionType::Value;
        std::string expectedControlType;  // "Axis", "Vector2", "Button" or empty
        bool initialStateCheck = false;   // react to controls already held when enabled
    };

    InputAction(Settings settings, InputActionMap* map, std::shared_ptr<bool> assetAlive);

    InputActionEvent started;
    InputActionEvent performed;
    InputActionEvent cancelled;

    const std::string& Name() const { return _settings.name; }
    const std::string& Id() const { return _settings.id; }
    InputActionType Type() const { return _settings.type; }
    const std::string& ExpectedControlType() const { return _settings.expectedControlType; }
    bool InitialStateCheck() const { return _settings.initialStateCheck; }
    InputActionMap* ActionMap() const { return _map; }
    // Reads false once the asset that owns the action is gone: a holder of the action checks it.
    const std::shared_ptr<bool>& AssetAlive() const { return _assetAlive; }

    void Enable();
    // Cancels a started or performed action first.
    void Disable();
    bool IsEnabled() const { return _enabled; }
    InputActionPhase Phase() const { return _phase; }

    // The value of the binding driving the action now (rest when waiting or disabled).
    template <class T>
    T ReadValue() const { return CallbackContext{nullptr, _phase, _value, -1, 0}.ReadValue<T>(); }
    bool IsPressed() const;

    // Run time (the asset builds and updates them).
    void AddBinding(ActionBinding binding);
    std::vector<ActionBinding>& Bindings() { return _bindings; }
    void Update(double time);

private:
    InputValue Current(int& bindingIndex) const;
    bool Fire(const InputActionEvent& event, InputActionPhase phase, const InputValue& value, int bindingIndex);
    void UpdateValue(const InputValue& value, int bindingIndex);
    void UpdateButton(const InputValue& value, int bindingIndex);
    void UpdatePassThrough();

    Settings _settings;
    InputActionMap* _map;
    std::shared_ptr<bool> _assetAlive;
    std::vector<ActionBinding> _bindings;
    int _dims = 1;
    bool _fixedShape = false;  // the expected control type fixes the value's shape

    // Run time.
    bool _enabled = false;
    bool _waitForChange = false;  // enabled without initial state check: ignore what is already held
    bool _mustRest = false;       // button released above rest: no new start until it rests
    InputActionPhase _phase = InputActionPhase::Disabled;
    InputValue _value;            // as last reported
    InputValue _last;             // as evaluated at the previous update
    double _time = 0;             // seconds, unscaled, of the update being processed
};

}  // namespace Engine
