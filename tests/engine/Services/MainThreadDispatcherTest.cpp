/*
 * Exercises the process-wide queue that carries work from any thread to the one that drains it.
 * Producers call Enqueue, nothing runs until Drain, and the queued lambdas write to locals of the
 * test by reference, so those locals must outlive the drain. Because the queue is static, the
 * fixture clears it before and after each test.
 */
#include "engine/Services/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Testing/LogCapture.h"

using Engine::LogLevel;
using Engine::MainThreadDispatcher;
using Engine::Testing::LogCapture;

namespace {

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { MainThreadDispatcher::Clear(); }
    void TearDown() override { MainThreadDispatcher::Clear(); }
};

TEST_F(MainThreadDispatcherTest, WorkFromManyThreadsRunsOnTheDrainingThreadInEachThreadsOrder) {
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran;  // (thread, index); touched only by the draining thread
    bool allOnMainThread = true;

    std::vector<std::thread> producers;
    for (int t = 0; t < Threads; ++t) {
        // t is copied because the loop moves on while the thread still runs.
        producers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    ran.emplace_back(t, i);
                });
            }
        });
    }
    // Joining first makes the count exact: 4 * 200 = 800 actions wait, and none has run.
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), static_cast<size_t>(Threads * PerThread));

    MainThreadDispatcher::Drain();
    ASSERT_EQ(ran.size(), static_cast<size_t>(Threads * PerThread));
    EXPECT_TRUE(allOnMainThread);
    // Threads may interleave freely, so only the order within one thread is checked: next[t] is
    // the index expected from thread t, and a lost, repeated or swapped action breaks the run 0,
    // 1, 2.
    std::vector<int> next(Threads, 0);
    for (auto [t, i] : ran) {
        EXPECT_EQ(i, next[t]) << "thread " << t;
        next[t] = i + 1;
    }
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(MainThreadDispatcherTest, WorkQueuedWhileDrainingWaitsAndAThrowingActionStopsOnlyItself) {
    std::vector<std::string> ran;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("first");
        MainThreadDispatcher::Enqueue([&] { ran.push_back("queued by first"); });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back("after the throw"); });

    LogCapture log;
    // The nested action was queued after this drain began and is left for the second one; the
    // exception ends up in the log instead of leaving Drain.
    MainThreadDispatcher::Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);

    MainThreadDispatcher::Drain();
    EXPECT_EQ(ran.back(), "queued by first");

    MainThreadDispatcher::Enqueue([&] { ran.push_back("dropped"); });
    MainThreadDispatcher::Clear();
    MainThreadDispatcher::Drain();
    EXPECT_EQ(ran.back(), "queued by first");
}

}  // namespace
