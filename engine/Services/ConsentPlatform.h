#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// Local stand-in of the user-consent platform. It answers as configured in the "consent" settings
// of ServiceConfig:
//   "answer"          "ok" | "error" | "never"   reply to RequestConsentInfoUpdate (default "ok")
//   "errorText"       text of the "error" reply
//   "delayFrames"     frames until the reply, at least 1 (default 1)
//   "formAnswer"      "ok" | "error" | "never"   reply to LoadAndShowConsentFormIfRequired (default "ok")
//   "formErrorText"   text of the form's "error" reply
//   "formDelayFrames" frames until the form is dismissed, at least 1 (default 1)
//   "canRequestAds"   what CanRequestAds answers once an update succeeded (default true)
// Replies always come in a later frame than the request. On the main thread (through the
// MainThreadDispatcher) when SetDeliverOnMainThread(true) was called; otherwise, as the real
// library does, on a worker thread of its own. Every request is written to the ServiceRecord.
class ConsentPlatform {
public:
    // The optional holds the error text; empty means success.
    using UpdateCallback = std::function<void(const std::optional<std::string>& error)>;
    using FormCallback = std::function<void(const std::optional<std::string>& formError)>;

    static void SetDeliverOnMainThread(bool onMainThread);
    static bool DeliverOnMainThread();

    static void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback callback);
    static void LoadAndShowConsentFormIfRequired(FormCallback callback);
    // False until an update has succeeded; then the configured answer.
    static bool CanRequestAds();

    // Replies requested and not yet delivered.
    static int PendingReplies();
    // Drops undelivered replies (they never call back), waits for worker-thread deliveries in
    // progress and forgets the consent state and the thread switch (engine reset).
    static void Reset();
};

}  // namespace Engine
