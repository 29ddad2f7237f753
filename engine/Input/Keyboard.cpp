/*
 * Registers one button control per key name and answers key queries by path. The name list drives
 * registration, so a key missing from it gets no control here; each query looks up the id again
 * and hands it to ButtonControl.
 */
#include "engine/Input/Keyboard.h"

#include "engine/Input/ButtonControl.h"
#include "engine/Input/InputControls.h"

namespace Engine {

namespace {
std::vector<std::string> BuildKeyNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
    for (int f = 1; f <= 12; ++f) names.push_back("f" + std::to_string(f));
    for (const char* n : {"space", "enter", "escape", "tab", "backspace", "upArrow", "downArrow", "leftArrow",
                          "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt",
                          "capsLock", "insert", "delete", "home", "end", "pageUp", "pageDown", "minus", "equals",
                          "comma", "period", "slash", "backslash", "semicolon", "quote", "backquote", "leftBracket",
                          "rightBracket", "numpadEnter"})
        names.emplace_back(n);
    return names;
}

// Builds the path on every call, and an unknown key yields -1.
int KeyId(std::string_view key) { return InputControls::Find("<Keyboard>/" + std::string(key)); }
}  // namespace

const std::vector<std::string>& Keyboard::KeyNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> names = BuildKeyNames();
    return names;
}

void Keyboard::RegisterControls() {
    // One dimension each: a key is a single value.
    for (const std::string& key : KeyNames()) InputControls::Add("<Keyboard>/" + key, 1);
}

bool Keyboard::IsHeld(std::string_view key) { return ButtonControl::IsHeld(KeyId(key)); }
bool Keyboard::WasPressedThisFrame(std::string_view key) { return ButtonControl::WasPressedThisFrame(KeyId(key)); }
bool Keyboard::WasReleasedThisFrame(std::string_view key) { return ButtonControl::WasReleasedThisFrame(KeyId(key)); }

}  // namespace Engine
