/*
 * Signs in through a scripted games service that answers "Canceled" and reads back both the
 * recorded calls and the log. One Init yields three calls in order, the last being the answer that
 * gets logged.
 */
#include "korvanta/ThirdParty/GamesServiceThirdPartyController.h"

#include "tests/korvanta/ThirdParty/ThirdPartyFixture.h"

namespace {

using GamesServiceThirdPartyControllerTest = ThirdPartyTests::ThirdPartyTest;

TEST_F(GamesServiceThirdPartyControllerTest, SignInActivatesAuthenticatesAndLogsTheStatus) {
    Set("signIn", "status", "Canceled");
    auto controller = std::make_shared<Korvanta::GamesServiceThirdPartyController>();
    controller->Init();
    Frame(2);
    const auto calls = Record("signIn");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["operation"], "Activate");
    EXPECT_EQ(calls[1]["operation"], "Authenticate");
    EXPECT_EQ(calls[2]["operation"], "OnAuthenticate");
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Games service sign-in: Canceled"), 1);

    // An answer that arrives after the controller is gone reaches nobody.
    controller->Init();
    controller.reset();
    Frame(2);
    // The one line is from the first sign-in; an answer reaching the destroyed controller would
    // make it two.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Games service sign-in"), 1);
}

}  // namespace
