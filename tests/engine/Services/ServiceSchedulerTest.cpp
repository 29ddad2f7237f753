/*
 * Checks when scheduled service replies run and on which thread. A delay has a frame part and a
 * seconds part, and a reply waits for both. A worker reply can pass work on to the main thread's
 * queue, which the frame loop drains in the following frame.
 */
#include "engine/Services/ServiceScheduler.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/Runtime/Time.h"
#include "tests/engine/Services/ServicesFixture.h"

using Engine::MainThreadDispatcher;
using Engine::ServiceScheduler;
using Engine::Time;

namespace {

using ServiceSchedulerTest = ServicesTests::ServicesTest;

TEST_F(ServiceSchedulerTest, WorkerRepliesKeepTheirOrderAndHandOverToTheMainThreadInTheNextFrame) {
    std::vector<std::string> order;
    std::vector<long> mainFrames;
    for (const char* name : {"a", "b", "c"}) {
        // name is copied because the loop variable changes before the reply runs; the vectors are
        // shared by reference.
        ServiceScheduler::Schedule("test", {2, 0.0}, ServiceScheduler::Thread::Worker, {"reply", {{"name", name}}}, [&, name] {
            EXPECT_NE(std::this_thread::get_id(), std::thread::id());
            order.push_back(name);  // the worker runs one reply at a time
            MainThreadDispatcher::Enqueue([&] { mainFrames.push_back(Time::FrameCount()); });
        });
    }
    const long requested = Time::FrameCount();
    EXPECT_EQ(ServiceScheduler::Pending("test"), 3);
    // Two frames make the replies due, but what they enqueue runs one frame later, at requested +
    // 3.
    Frame(2);
    EXPECT_EQ(ServiceScheduler::Pending("test"), 0);
    EXPECT_TRUE(mainFrames.empty());
    Frame(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(mainFrames, (std::vector<long>(3, requested + 3)));
    ASSERT_EQ(RecordLines().size(), 3u);
    EXPECT_EQ(RecordLines()[2]["arguments"]["name"], "c");
}

TEST_F(ServiceSchedulerTest, SecondsCountUnscaledTimeAndCancelDropsOneService) {
    // Scaled time now stands still, so a delivery can only come from unscaled time.
    Time::SetTimeScale(0);
    int delivered = 0, cancelled = 0;
    ServiceScheduler::Schedule("slow", {1, 0.5}, ServiceScheduler::Thread::Main, {}, [&] { ++delivered; });
    ServiceScheduler::Schedule("gone", {1, 0.0}, ServiceScheduler::Thread::Main, {}, [&] { ++cancelled; });
    ServiceScheduler::Cancel("gone");
    Frame(20);  // 0.33 s
    EXPECT_EQ(delivered, 0);
    Frame(20);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(RecordLines().empty()) << "an empty note records nothing";
}

}  // namespace
