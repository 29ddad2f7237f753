/*
 * Requests consent updates and the consent form from a simulated platform and checks when, where
 * and with what error each reply arrives. ServiceConfig chooses the answer and its delay in
 * frames, and a Reply object records what its callback saw. With main-thread delivery switched on,
 * replies come while later frames run; without it they come on another thread. The last test reads
 * back the service record that the requests leave behind.
 */
#include "engine/Services/ConsentPlatform.h"

#include <optional>
#include <thread>

#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/LogCapture.h"
#include "tests/engine/Services/ServicesFixture.h"

using Engine::ConsentPlatform;
using Engine::ConsentRequestParameters;
using Engine::ServiceConfig;
using Engine::Time;
using nlohmann::json;

namespace {

using ConsentPlatformTest = ServicesTests::ServicesTest;

// What one callback saw.
struct Reply {
    // Zero calls and frame -1 mean that no reply has come, which differs from a reply in frame 0.
    int calls = 0;
    long frame = -1;
    std::optional<std::string> error;
    std::thread::id thread;
    bool canRequestAds = false;

    // The callback writes into this Reply by address, so the Reply must outlive any delivery.
    // CanRequestAds is read inside the callback, which checks that the new consent state is
    // already in place when the reply arrives.
    auto Recorder() {
        return [this](const std::optional<std::string>& e) {
            ++calls;
            frame = Time::FrameCount();
            error = e;
            thread = std::this_thread::get_id();
            canRequestAds = ConsentPlatform::CanRequestAds();
        };
    }
};

TEST_F(ConsentPlatformTest, UpdateRepliesAsConfiguredOnTheMainThreadInALaterFrame) {
    struct Case {
        const char* answer;
        int delayFrames;
        bool requestBeforeTheDrain;  // asked during the frame's early stages, before the dispatcher ran
        int expectedFrames;          // after the request's frame
        std::optional<std::string> expectedError;
    };
    const Case cases[] = {
        {"ok", 1, false, 1, std::nullopt},
        {"ok", 1, true, 1, std::nullopt},
        {"ok", 0, true, 1, std::nullopt},  // never in the requesting frame
        {"ok", 4, false, 4, std::nullopt},
        {"error", 2, false, 2, std::string("offline")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " after " + std::to_string(c.delayFrames) +
                     (c.requestBeforeTheDrain ? " (early)" : ""));
        // Frame counts and pending replies start over for each row, so the configuration is set
        // after this call.
        FreshEngine();
        ServiceConfig::Set("consent", "answer", c.answer);
        ServiceConfig::Set("consent", "errorText", "offline");
        ServiceConfig::Set("consent", "delayFrames", c.delayFrames);
        ConsentPlatform::SetDeliverOnMainThread(true);

        Reply reply;
        Frame(3);
        long requestFrame = -1;
        auto request = [&] {
            // The frame number is taken inside the lambda because in the early case it runs from a
            // hook, in the middle of a frame.
            requestFrame = Time::FrameCount();
            ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{}, reply.Recorder());
        };
        if (c.requestBeforeTheDrain) {
            // As a component waking in a scene activation does: before the dispatcher's pass.
            const int hook = Engine::FrameLoop::AddHook(Engine::FrameStage::Input, 0, request);
            Frame(1);
            // Left in place, the hook would send another request in each of the ten frames below.
            Engine::FrameLoop::RemoveHook(hook);
        } else {
            request();
        }
        // This holds even for the row with a delay of 0 requested early: the requesting frame has
        // ended and no reply has come.
        EXPECT_FALSE(ConsentPlatform::CanRequestAds());

        // Ten frames exceed the longest delay, 4, and leave time for a wrongly repeated reply to
        // show up.
        Frame(10);
        EXPECT_EQ(reply.calls, 1);
        EXPECT_EQ(reply.frame, requestFrame + c.expectedFrames);
        EXPECT_EQ(reply.error, c.expectedError);
        EXPECT_EQ(reply.thread, std::this_thread::get_id());
        // Ads may be requested exactly when the update came back without an error.
        EXPECT_EQ(reply.canRequestAds, !c.expectedError);
        EXPECT_EQ(ConsentPlatform::PendingReplies(), 0);
    }
}

TEST_F(ConsentPlatformTest, AnUpdateThatNeverAnswersLeavesAdsUnrequestableAndTheRunGoingOn) {
    ServiceConfig::Set("consent", "answer", "never");
    ConsentPlatform::SetDeliverOnMainThread(true);
    Reply reply;
    ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{}, reply.Recorder());
    Frame(300);
    EXPECT_EQ(reply.calls, 0);
    EXPECT_FALSE(ConsentPlatform::CanRequestAds());
}

TEST_F(ConsentPlatformTest, TheFormRepliesWithItsConfiguredErrorOrNone) {
    ConsentPlatform::SetDeliverOnMainThread(true);
    // The three requests differ only in the configuration at the time of each call. Later changes
    // do not affect a request already made: the second still fails with its own text after the
    // answer is set to "never".
    Reply shown;
    ConsentPlatform::LoadAndShowConsentFormIfRequired(shown.Recorder());
    ServiceConfig::Set("consent", "formAnswer", "error");
    ServiceConfig::Set("consent", "formErrorText", "form unavailable");
    ServiceConfig::Set("consent", "formDelayFrames", 3);
    Reply failed;
    ConsentPlatform::LoadAndShowConsentFormIfRequired(failed.Recorder());
    ServiceConfig::Set("consent", "formAnswer", "never");
    Reply silent;
    ConsentPlatform::LoadAndShowConsentFormIfRequired(silent.Recorder());

    Frame(10);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(shown.error, std::nullopt);
    // All requests were made in frame 0, so the default delay brings the first reply in frame 1
    // and the configured delay of 3 brings the second in frame 3.
    EXPECT_EQ(shown.frame, 1);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.error, std::optional<std::string>("form unavailable"));
    EXPECT_EQ(failed.frame, 3);
    EXPECT_EQ(silent.calls, 0);
}

TEST_F(ConsentPlatformTest, WithoutTheMainThreadSwitchRepliesComeOnAnotherThread) {
    Reply reply;
    ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{}, reply.Recorder());
    Frame(2);
    // Reset must come before the reply is read, since another thread writes it.
    ConsentPlatform::Reset();  // waits for the worker's delivery
    EXPECT_EQ(reply.calls, 1);
    EXPECT_NE(reply.thread, std::this_thread::get_id());
}

TEST_F(ConsentPlatformTest, AnEngineResetDropsRepliesStillOnTheirWay) {
    ConsentPlatform::SetDeliverOnMainThread(true);
    ServiceConfig::Set("consent", "delayFrames", 5);
    Reply reply;
    ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{}, reply.Recorder());
    Frame(2);
    // The reset comes after 2 of the 5 delay frames, while the reply is still pending.
    FreshEngine();
    EXPECT_EQ(ConsentPlatform::PendingReplies(), 0);
    // These frames run well past the point where the reply was due, so a surviving one would be
    // counted.
    Frame(10);
    EXPECT_EQ(reply.calls, 0);
}

TEST_F(ConsentPlatformTest, EveryRequestIsAppendedToTheServiceRecord) {
    ConsentPlatform::SetDeliverOnMainThread(true);
    Frame(2);
    // Requests accept a null callback and are still recorded and answered.
    ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{true}, nullptr);
    Frame(1);
    ConsentPlatform::LoadAndShowConsentFormIfRequired(nullptr);
    ConsentPlatform::RequestConsentInfoUpdate(ConsentRequestParameters{false}, nullptr);
    Frame(2);

    const auto lines = RecordLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["service"], "consent");
    EXPECT_EQ(lines[0]["operation"], "RequestConsentInfoUpdate");
    EXPECT_EQ(lines[0]["arguments"], json({{"tagForUnderAgeOfConsent", true}}));
    EXPECT_EQ(lines[0]["frame"], 2);
    // Two frames at 60 per second have passed when the first request is made, so its time is 2/60
    // s.
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 2.0 / 60.0);
    EXPECT_EQ(lines[1]["operation"], "LoadAndShowConsentFormIfRequired");
    // The form request takes no parameters and is recorded with an empty object, so the field is
    // still present.
    EXPECT_EQ(lines[1]["arguments"], json::object());
    EXPECT_EQ(lines[2]["arguments"], json({{"tagForUnderAgeOfConsent", false}}));
    EXPECT_EQ(lines[2]["frame"], 3);
    // The consent state is updated by the reply even though no callback was given.
    EXPECT_TRUE(ConsentPlatform::CanRequestAds());
}

}  // namespace
