#pragma once

namespace Content {

// The popup that announces a newly opened race category: its name in a headline, its picture and a
// play button that goes on to the next race.
class RaceModeUnlockPopupTemplate {
public:
    static constexpr const char* Key = "UI/RaceModeUnlockPopup";  // Engine::Templates key

    static void Register();
};

}  // namespace Content
