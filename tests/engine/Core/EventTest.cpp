/*
 * Checks how Event keeps, calls and drops its handlers and how Delegate decides that two handlers
 * are equal. Most tests subscribe handlers, raise the event and compare what the handlers
 * recorded: letters in the shared log, counters in a Listener or captured variables. Removal
 * depends on delegate equality, so the equality test underpins the removal ones. The rest change
 * the list during a raise, destroy handler owners, throw from a handler, or add and remove from
 * several threads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Objects/Object.h"

namespace {

using Engine::Delegate;
using Engine::Event;

// Plain functions cannot capture state, so A, B and C reach the running test's log through this
// pointer. It is null outside a fixture test, and calling them then would dereference null.
std::vector<std::string>* gLog = nullptr;
void A() { gLog->push_back("A"); }
void B() { gLog->push_back("B"); }
void C() { gLog->push_back("C"); }

// Derives from Object so that a delegate bound to it can be tied to its lifetime. Hit and Answer
// count their calls, which shows whether a dead target was still reached. Peek has Answer's
// signature apart from const, so both fit Delegate<int()>.
struct Listener : Engine::Object {
    explicit Listener(std::string n) : Engine::Object(std::move(n)) {}
    int calls = 0;
    int value = 0;
    void Hit() { ++calls; }
    int Answer() { ++calls; return value; }
    int Peek() const { return value; }
};

// GoogleTest builds a new fixture for each test, so the log starts empty and no entries carry
// over.
class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
};

TEST_F(EventTest, CallsInOrderKeepsDuplicatesAndRemovesTheLastOccurrence) {
    Event<void()> ev;
    ev += A;
    ev += B;
    ev += A;
    ev += C;
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A", "C"}));

    log.clear();
    ev -= A;  // the second A goes, so B still follows the first one
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));

    log.clear();
    ev -= Delegate<void()>([] {});  // not in the list: nothing changes
    ev -= A;
    ev -= A;  // no A left
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, DelegatesCompareByFunctionOrByTargetAndMethod) {
    Listener x("x"), y("y");
    EXPECT_EQ(Delegate<void()>(A), Delegate<void()>(A));
    EXPECT_NE(Delegate<void()>(A), Delegate<void()>(B));
    EXPECT_EQ(Delegate<void()>(&x, &Listener::Hit), Delegate<void()>(&x, &Listener::Hit));
    EXPECT_NE(Delegate<void()>(&x, &Listener::Hit), Delegate<void()>(&y, &Listener::Hit));
    EXPECT_EQ(Delegate<int()>(&x, &Listener::Peek), Delegate<int()>(&x, &Listener::Peek));
    EXPECT_NE(Delegate<int()>(&x, &Listener::Peek), Delegate<int()>(&x, &Listener::Answer));
    int captured = 0;
    Delegate<void()> lambda([&captured] { ++captured; });
    Delegate<void()> copy = lambda;
    // A copied lambda delegate stays equal to its source, but wrapping the same lambda text again
    // gives a different one. To remove a lambda later, keep the delegate that was added.
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, Delegate<void()>([&captured] { ++captured; }));

    // A freshly made equal member delegate removes the handler.
    Event<void()> ev;
    ev += Delegate<void()>(&x, &Listener::Hit);
    ev -= Delegate<void()>(&x, &Listener::Hit);
    EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, ARaiseUsesTheListAsItStoodWhenItBegan) {
    Event<void()> ev;
    Delegate<void()> self;
    // The lambda captures self by reference, so it sees the value assigned here when it runs. The
    // event holds an equal copy, which is how the removal inside the handler finds its entry.
    self = Delegate<void()>([&] {
        log.push_back("self");
        ev -= self;       // unsubscribes itself
        ev += C;          // and adds a handler that this raise must not call
    });
    ev += self;
    ev += B;
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "B"}));
    log.clear();
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "C"}));
}

TEST_F(EventTest, ReturnsTheLastCalledHandlersResult) {
    Event<int()> ev;
    // With no handler to supply a result, the raise returns 0 for int.
    EXPECT_EQ(ev.Invoke(), 0);  // nobody answered
    Listener one("one"), two("two");
    one.value = 1;
    two.value = 2;
    ev += Delegate<int()>(&one, &Listener::Answer);
    ev += Delegate<int()>(&two, &Listener::Answer);
    EXPECT_EQ(ev.Invoke(), 2);
    // A dead last handler does not answer: the last live one does.
    Engine::ObjectLifetime::MarkDestroyed(two);
    EXPECT_EQ(ev.Invoke(), 1);
    // Still 1 from the first raise: the second skipped the destroyed listener without calling it.
    EXPECT_EQ(two.calls, 1);
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    Event<void()> ev;
    Listener alive("alive"), dead("dead"), owner("owner");
    int ownedCalls = 0;
    ev += Delegate<void()>(&dead, &Listener::Hit);
    ev += Delegate<void()>(&alive, &Listener::Hit);
    // The second argument names an owner. A lambda has no target object of its own, so the owner
    // decides when the handler counts as dead.
    ev += Delegate<void()>([&ownedCalls] { ++ownedCalls; }, &owner);
    ev += Delegate<void()>([] { A(); }, &owner);  // capture-less, still owned
    ev += A;
    ev.Invoke();
    EXPECT_EQ(ev.Count(), 5u);

    // Marking destroys the object only in the engine's sense. The C++ object stays in scope, so
    // its counter can still be read below.
    Engine::ObjectLifetime::MarkDestroyed(dead);
    Engine::ObjectLifetime::MarkDestroyed(owner);
    ev.Invoke();
    EXPECT_EQ(dead.calls, 1);
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(alive.calls, 2);
    // Of five handlers, one belonged to dead and two to owner, which leaves alive's Hit and the
    // plain A.
    EXPECT_EQ(ev.Count(), 2u);  // the dead ones are gone from the list
    // The first raise logs A twice, through the owned lambda and the plain function; the second
    // logs it once more.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(EventTest, AnExceptionEndsTheRaiseAndReachesTheRaiser) {
    Event<void(int)> ev;
    std::vector<int> seen;
    ev += Delegate<void(int)>([&](int v) { seen.push_back(v); });
    ev += Delegate<void(int)>([](int) { throw std::runtime_error("handler failed"); });
    ev += Delegate<void(int)>([&](int v) { seen.push_back(v * 10); });
    EXPECT_THROW(ev.Invoke(3), std::runtime_error);
    // The third handler would have added 30, so a lone 3 proves that the raise stopped at the
    // throw.
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_EQ(ev.Count(), 3u);  // the list is intact
}

TEST_F(EventTest, ConcurrentAddsAndRemovesAllLand) {
    Event<void()> ev;
    std::atomic<int> calls{0};
    constexpr int kThreads = 8, kPerThread = 500;
    std::vector<std::vector<Delegate<void()>>> made(kThreads);
    // Handlers are made before the threads start and kept, because each removal needs a delegate
    // equal to the one added. Each thread then uses only its own list.
    for (auto& list : made)
        for (int i = 0; i < kPerThread; ++i) list.emplace_back([&calls] { calls.fetch_add(1); });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (auto& d : made[static_cast<size_t>(t)]) ev += d;
            // Remove every other one of this thread's handlers while the others still add.
            for (size_t i = 0; i < made[static_cast<size_t>(t)].size(); i += 2) ev -= made[static_cast<size_t>(t)][i];
        });
    }
    // A raise during the churn sees some consistent list and must not crash.
    for (int i = 0; i < 20; ++i) ev.Invoke();
    for (auto& th : threads) th.join();

    // Each thread adds 500 and removes the 250 at even indices, so 8 threads leave 2000. A lost
    // add or remove would change the count.
    EXPECT_EQ(ev.Count(), static_cast<size_t>(kThreads * kPerThread / 2));
    // Raises during the churn may already have counted calls, so the counter restarts before the
    // final exact check.
    calls = 0;
    ev.Invoke();
    EXPECT_EQ(calls.load(), kThreads * kPerThread / 2);
}

}  // namespace
