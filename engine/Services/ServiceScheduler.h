#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// Delivers the replies of the local service stand-ins: in a later frame than the request, once a
// number of frames and of unscaled seconds have passed, either on the main thread or, as a real
// service library does, on the services' worker thread.
//
// The worker runs deliveries one after the other in the order they fell due. Deliveries start during
// the dispatcher's pass of the frame they are due in and are waited for before the dispatcher's pass
// of the next frame, so whatever a worker hands to the MainThreadDispatcher runs in that next frame,
// in a fixed order: runs on the virtual clock repeat exactly.
class ServiceScheduler {
public:
    enum class Thread { Main, Worker };

    struct Delay {
        int frames = 1;      // frames after the request's frame, at least 1
        double seconds = 0;  // unscaled seconds after the request, >= 0 (network time does not pause)
    };

    // What the ServiceRecord notes, on the main thread, when the reply falls due (nothing when the
    // operation is empty).
    struct Note {
        std::string operation;
        nlohmann::json arguments = nlohmann::json::object();
    };

    // Safe from any thread. `service` names the channel that Pending and Cancel count and drop, and
    // the service the note is recorded under.
    static void Schedule(const std::string& service, Delay delay, Thread thread, Note note,
                         std::function<void()> deliver);

    // Replies scheduled for the service and not yet delivered.
    static int Pending(const std::string& service);
    // Drops the service's undelivered replies; they never call back.
    static void Cancel(const std::string& service);
    // Waits until the worker has run every delivery handed to it (test hook; the frame loop does it
    // every frame). Not from the worker itself.
    static void JoinWorkers();

    // Drops every undelivered reply and waits for the worker (engine reset).
    static void Reset();
};

}  // namespace Engine
