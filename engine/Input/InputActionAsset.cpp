/*
 * Looks up maps, actions and bindings, narrows which bindings take part, and hands enable, disable
 * and update calls down to the maps. The constructor registers the asset with InputSystem and the
 * destructor takes it off again. Name lookups ignore case, while ids must match exactly. The mask
 * and the device list are kept as given and then written as active flags onto the bindings and
 * sources of the actions. Disable and Update walk the maps together with the shared alive flag,
 * which the destructor clears.
 */
#include "engine/Input/InputActionAsset.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Input/InputControls.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/WhileAlive.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "<gamepad1>/lefttrigger" -> "gamepad1"
std::string DeviceOf(const std::string& canonicalPath) {
    const size_t close = canonicalPath.find('>');
    if (canonicalPath.empty() || canonicalPath.front() != '<' || close == std::string::npos) return {};
    return canonicalPath.substr(1, close - 1);
}

// The device must already be in lower case, since only the list entries are lowered here. The
// entry "Gamepad" matches "gamepad1" because the rest after the prefix, "1", is all digits, while
// "Gamepad1" does not match "gamepad2".
bool DeviceListed(const std::vector<std::string>& devices, const std::string& device) {
    for (const std::string& entry : devices) {
        const std::string e = Lower(entry);
        if (e == device) return true;
        // "Gamepad" stands for every pad slot.
        if (device.rfind(e, 0) == 0 && std::all_of(device.begin() + static_cast<std::ptrdiff_t>(e.size()), device.end(),
                                                   [](unsigned char c) { return std::isdigit(c); }))
            return true;
    }
    return false;
}

}  // namespace

// An empty mask field accepts everything, so a mask with no fields set matches every binding. Ids
// and groups are compared exactly and as whole strings.
bool BindingMatches(const InputBinding& mask, const InputBinding& binding) {
    auto same = [](const std::string& m, const std::string& b, bool noCase) {
        return m.empty() || (noCase ? Lower(m) == Lower(b) : m == b);
    };
    return same(mask.id, binding.id, false) && same(mask.path, binding.path, true) &&
           same(mask.name, binding.name, true) && same(mask.action, binding.action, true) &&
           same(mask.groups, binding.groups, false);
}

InputActionAsset::InputActionAsset(std::string name) : _name(std::move(name)), _alive(std::make_shared<bool>(true)) {
    InputSystem::AddAsset(this);
}

// The flag is cleared before the members are destroyed, so that a walk or an event further up the
// stack that holds a copy of it can stop instead of touching freed maps.
InputActionAsset::~InputActionAsset() {
    *_alive = false;
    InputSystem::RemoveAsset(this);
}

// The map gets the same alive flag as the asset. Maps are held by unique_ptr, so the returned
// pointer stays valid when later maps make the vector grow.
InputActionMap* InputActionAsset::AddMap(std::string name, std::string id) {
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this, _alive));
    return _maps.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& m : _maps)
        if (Lower(m->Name()) == Lower(nameOrId) || (!m->Id().empty() && m->Id() == nameOrId)) return m.get();
    if (throwIfNotFound) throw std::out_of_range("no input map \"" + std::string(nameOrId) + "\" in \"" + _name + "\"");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    // "Player/Jump" looks for the action "Jump" in the map "Player" only. Without a slash the
    // first map that has the action wins. The inner lookups do not throw, so the one exception
    // below can name the full text that was asked for.
    if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        for (const auto& m : _maps)
            if ((found = m->FindAction(nameOrId))) break;
    }
    if (!found && throwIfNotFound) throw std::out_of_range("no input action \"" + std::string(nameOrId) + "\" in \"" + _name + "\"");
    return found;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> all;
    for (const auto& m : _maps)
        for (const auto& a : m->Actions()) all.push_back(a.get());
    return all;
}

// Compares addresses only and never dereferences the pointer. Null gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
    const std::vector<InputAction*> all = Actions();
    return action && std::find(all.begin(), all.end(), action) != all.end();
}

std::vector<InputBinding> InputActionAsset::Bindings() const {
    std::vector<InputBinding> all;
    for (const auto& m : _maps) all.insert(all.end(), m->Bindings().begin(), m->Bindings().end());
    return all;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    for (const auto& m : _maps) {
        const std::vector<InputBinding>& bindings = m->Bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (!BindingMatches(mask, bindings[i])) continue;
            // The action can still be null here although an index is returned: a map keeps binding
            // rows whose action name it does not know. Callers must check both results.
            action = m->FindAction(bindings[i].action);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    _bindingMask = std::move(mask);
    ApplyFilters();
}

void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
    _devices = std::move(devices);
    ApplyFilters();
}

// Works out every flag afresh from the stored mask and list, so clearing a filter switches its
// bindings back on. The mask is tested against the map's own row, found through bindingIndex; the
// device list is tested for each source, including those inside composite parts.
void InputActionAsset::ApplyFilters() {
    for (const auto& m : _maps) {
        for (const auto& a : m->Actions()) {
            for (ActionBinding& b : a->Bindings()) {
                b.active = !_bindingMask || BindingMatches(*_bindingMask, m->Bindings()[static_cast<size_t>(b.bindingIndex)]);
                auto filter = [this](ActionBinding::Sources& sources) {
                    for (ActionBinding::Source& s : sources)
                        s.active = !_devices || DeviceListed(*_devices, DeviceOf(InputControls::PathOf(s.control)));
                };
                filter(b.sources);
                for (ActionBinding::Sources& part : b.parts) filter(part);
            }
        }
    }
}

void InputActionAsset::Enable() {
    for (const auto& m : _maps) m->Enable();
}

void InputActionAsset::Disable() {
    ForEachWhileAlive(_maps, _alive, [](InputActionMap& m) { m.Disable(); });
}

bool InputActionAsset::IsEnabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->IsEnabled(); });
}

void InputActionAsset::Update() {
    // The time is read once so that all maps of this update work with the same timestamp.
    const double time = Time::UnscaledTimeAsDouble();
    ForEachWhileAlive(_maps, _alive, [time](InputActionMap& m) { m.Update(time); });
}

}  // namespace Engine
