#pragma once

namespace Content {

// The loading popup: a dimmed screen with a panel that says "Loading", its dots running, over a
// progress bar.
class LoadingPopupTemplate {
public:
    static constexpr const char* Key = "UI/LoadingPopup";  // Engine::Templates key

    static void Register();
};

}  // namespace Content
