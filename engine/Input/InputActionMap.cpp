/*
 * Keeps the actions and binding rows of one map and passes enable, disable and update calls on to
 * each action. The asset's alive flag is handed to every action and also guards the walks in
 * Disable and Update, during which the asset may be destroyed. The map itself stores no enabled
 * state; that is read from the actions.
 */
#include "engine/Input/InputActionMap.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Input/WhileAlive.h"

namespace Engine {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}
}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id, InputActionAsset* asset, std::shared_ptr<bool> assetAlive)
    : _name(std::move(name)), _id(std::move(id)), _asset(asset), _assetAlive(std::move(assetAlive)) {}

// The first action that fits by name or id is returned. Actions without an id are matched by name
// only, so an empty text does not find them through their empty id.
InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& a : _actions)
        if (SameName(a->Name(), nameOrId) || (!a->Id().empty() && a->Id() == nameOrId)) return a.get();
    if (throwIfNotFound) throw std::out_of_range("no action \"" + std::string(nameOrId) + "\" in input map \"" + _name + "\"");
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& a : _actions) a->Enable();
}

void InputActionMap::Disable() {
    ForEachWhileAlive(_actions, _assetAlive, [](InputAction& a) { a.Disable(); });
}

bool InputActionMap::IsEnabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->IsEnabled(); });
}

// The action is held by unique_ptr, so the returned pointer stays valid as more actions are added.
InputAction* InputActionMap::AddAction(InputAction::Settings settings) {
    _actions.push_back(std::make_unique<InputAction>(std::move(settings), this, _assetAlive));
    return _actions.back().get();
}

// Rows are only ever appended, so the index stays good as a lasting reference; ActionBinding's
// bindingIndex depends on that.
int InputActionMap::AddBinding(InputBinding binding) {
    _bindings.push_back(std::move(binding));
    return static_cast<int>(_bindings.size()) - 1;
}

void InputActionMap::Update(double time) {
    ForEachWhileAlive(_actions, _assetAlive, [time](InputAction& a) { a.Update(time); });
}

}  // namespace Engine
