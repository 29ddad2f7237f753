#pragma once

#include <string>

#include "korvanta/ThirdParty/ThirdPartyControllerBase.h"

namespace Korvanta {

// Signs the player in to the games service. ThirdPartyManager does not create it.
class GamesServiceThirdPartyController : public ThirdPartyControllerBase {
public:
    void Init() override { LoginToGamesService(); }
    void OnDisableInit() override {}

    void LoginToGamesService();
    void OnAuthenticate(const std::string& status);
};

}  // namespace Korvanta
