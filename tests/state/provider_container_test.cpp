/*
 * Drives a ProviderContainer through reads, listening, invalidation, overrides and disposal, and
 * checks the values, the build counts and the events an observer records. The fixture gives each
 * test a new container with the recorder attached before the first read, so the event list begins
 * with the first provider built. Most tests change counterProvider and look at what follows:
 * doubledProvider watches it and must rebuild, while readsCounterOnceProvider reads it and must
 * not. databaseProvider counts clean-ups inside its own value, so a test holding the pointer can
 * still check them after the container has let go.
 */
#include "core/state/state.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <stdexcept>
#include <vector>

namespace nelvo {
namespace {

struct RecordingObserver : ProviderObserver {
    std::vector<QString> events;
    void didAddProvider(const QString& p) override { events.push_back("add " + p); }
    void didUpdateProvider(const QString& p, const ProviderUpdate& u) override {
        // An update that carries an error gets its own prefix, so a test comparing event lists can
        // tell it from a new value.
        events.push_back((u.error ? "async-error " : "update ") + p);
    }
    void providerDidFail(const QString& p, const std::exception_ptr&) override {
        events.push_back("fail " + p);
    }
    void didDisposeProvider(const QString& p) override { events.push_back("dispose " + p); }
};

class Counter : public Notifier<int> {
public:
    int build() override { return 0; }
    void increment() { setState(state() + 1); }
    void set(int v) { setState(v); }
};
const NotifierProvider<Counter> counterProvider{"counterProvider"};

// Lives at namespace scope because doubledProvider is shared by the tests and its lambda cannot
// capture a fixture member. SetUp puts it back to 0, without which counts would carry over from
// one test to the next.
int doubledBuilds = 0;
const Provider<int> doubledProvider{"doubledProvider", [](Ref& ref) {
                                        ++doubledBuilds;
                                        return ref.watch(counterProvider) * 2;
                                    }};
const Provider<int> readsCounterOnceProvider{"readsCounterOnceProvider",
                                             [](Ref& ref) { return ref.read(counterProvider) + 100; }};

struct Database {
    // Stays 0 while the container holds the value and becomes 1 when it is dropped; a 2 would mean
    // its clean-up ran twice.
    int closes = 0;
};
const Provider<std::shared_ptr<Database>> databaseProvider{"databaseProvider", [](Ref& ref) {
                                                               auto db = std::make_shared<Database>();
                                                               // The callback captures the pointer by value, so the
                                                               // database outlives its own clean-up even when
                                                               // nobody else holds it.
                                                               ref.onDispose([db] { ++db->closes; });
                                                               return db;
                                                           }};

class ProviderContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        doubledBuilds = 0;
        observer = std::make_shared<RecordingObserver>();
        container.addObserver(observer);
    }
    std::shared_ptr<RecordingObserver> observer;
    // Declared after the observer and therefore destroyed before it, so the recorder still exists
    // while the container goes away.
    ProviderContainer container;
};

TEST_F(ProviderContainerTest, BuildsLazilyOnceAndSharesTheValue) {
    EXPECT_EQ(observer->events.size(), 0u);
    auto first = container.read(databaseProvider);
    auto second = container.read(databaseProvider);
    // Compares the pointers, so this asks for the same object, not for an equal one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(observer->events, (std::vector<QString>{"add databaseProvider"}));
}

TEST_F(ProviderContainerTest, WatchedChangeRebuildsDependentsAndReadDoesNot) {
    EXPECT_EQ(container.read(doubledProvider), 0);
    EXPECT_EQ(container.read(readsCounterOnceProvider), 100);
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(doubledBuilds, 1) << "without listeners the dependent rebuilds only when read";
    // The increment took the counter from 0 to 1, and this read runs the second build: 1 * 2 = 2.
    EXPECT_EQ(container.read(doubledProvider), 2);
    EXPECT_EQ(doubledBuilds, 2);
    EXPECT_EQ(container.read(readsCounterOnceProvider), 100) << "read records no dependency";
    container.notifier(counterProvider)->set(1);  // same state: nothing changes
    EXPECT_EQ(container.read(doubledProvider), 2);
    EXPECT_EQ(doubledBuilds, 2);
}

TEST_F(ProviderContainerTest, ListenedDependentRebuildsAtOnceAndStopsWithItsContext) {
    std::vector<int> seen;
    auto context = std::make_unique<QObject>();
    // The final true delivers the current value at once, which is the 0 at the front of the
    // expected list; without it the list would begin with 2.
    container.listen(
        doubledProvider, context.get(), [&](int v) { seen.push_back(v); }, true);
    container.notifier(counterProvider)->increment();
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4}));
    // Destroying the context ends the listening. Otherwise the third increment would add a 6 to
    // the list.
    context.reset();
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(seen.size(), 3u);
    // One build came from listening and one from each of the first two increments.
    EXPECT_EQ(doubledBuilds, 3) << "no listener left: the change only marks it";
}

TEST_F(ProviderContainerTest, InvalidateDropsTheValueRunsCleanUpsAndRebuildsOnRead) {
    auto first = container.read(databaseProvider);
    container.invalidate(databaseProvider);
    // The clean-up has run although nothing was read since the invalidation, so it does not wait
    // for the rebuild.
    EXPECT_EQ(first->closes, 1);
    auto second = container.read(databaseProvider);
    EXPECT_NE(first, second);
    // refresh drops the second database and returns a third, whose own count is still 0; the line
    // below checks that the second was closed.
    EXPECT_EQ(container.refresh(databaseProvider)->closes, 0);
    EXPECT_EQ(second->closes, 1);
}

TEST_F(ProviderContainerTest, InvalidatingADependencyInvalidatesWhatWatchesIt) {
    int builds = 0;
    const Provider<int> derived{"derived", [&](Ref& ref) {
                                    // Both builds return 0, since each sees a newly made database,
                                    // so only this counter can show that a rebuild took place.
                                    ++builds;
                                    return static_cast<int>(ref.watch(databaseProvider)->closes);
                                }};
    container.read(derived);
    container.invalidate(databaseProvider);
    container.read(derived);
    EXPECT_EQ(builds, 2);
}

TEST_F(ProviderContainerTest, DisposalClosesValuesOnceNewestFirstAndEndsReads) {
    std::vector<QString> order;
    const Provider<int> repository{"repository", [&](Ref& ref) {
                                       ref.watch(databaseProvider);
                                       ref.onDispose([&] { order.push_back("repository"); });
                                       return 1;
                                   }};
    auto db = container.read(databaseProvider);
    container.read(repository);
    container.dispose();
    // The second call must change nothing: closes stays at 1 and order keeps a single entry.
    container.dispose();
    EXPECT_EQ(db->closes, 1);
    EXPECT_EQ(order, (std::vector<QString>{"repository"}));
    EXPECT_EQ(observer->events.back(), "dispose databaseProvider");
    // The repository was built after the database it watches, so its event comes just before the
    // database's.
    EXPECT_EQ(observer->events[observer->events.size() - 2], "dispose repository");
    EXPECT_THROW(container.read(databaseProvider), ProviderDisposedError);
}

TEST_F(ProviderContainerTest, DisposalOrderPutsAValueBeforeWhatItWasBuiltFrom) {
    // The repository is created first but finishes building after the database it reads.
    std::vector<QString> order;
    const Provider<int> db{"db", [&](Ref& ref) {
                               ref.onDispose([&] { order.push_back("db"); });
                               return 1;
                           }};
    const Provider<int> repo{"repo", [&](Ref& ref) {
                                 // Registered before db is even watched, so running clean-ups by
                                 // registration, newest first, would give db and then repo. The
                                 // expected order follows the finished builds instead: db finishes
                                 // first, repo second, and disposal goes backwards.
                                 ref.onDispose([&] { order.push_back("repo"); });
                                 return ref.watch(db);
                             }};
    {
        // Nothing calls dispose here; leaving the block destroys the container, and that alone
        // must run both clean-ups.
        ProviderContainer local;
        local.read(repo);
    }
    EXPECT_EQ(order, (std::vector<QString>{"repo", "db"}));
}

TEST_F(ProviderContainerTest, AFailedBuildIsRethrownUntilRebuilt) {
    bool fail = true;
    const Provider<int> flaky{"flaky", [&](Ref&) {
                                  if (fail) {
                                      throw std::runtime_error("boom");
                                  }
                                  return 7;
                              }};
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    EXPECT_THROW(container.read(flaky), std::runtime_error);
    // Two reads threw but only one failure was reported: the second read rethrows the kept
    // exception instead of building again.
    EXPECT_EQ(observer->events, (std::vector<QString>{"fail flaky"}));
    fail = false;
    // Clearing the flag leaves the kept failure in place; refresh forces the new build that
    // returns 7.
    EXPECT_EQ(container.refresh(flaky), 7);
}

TEST_F(ProviderContainerTest, FamilyMembersAreKeyedByArgument) {
    int builds = 0;
    const Family<Provider<QString>, int> labelProvider{"labelProvider", [&](Ref&, const int& id) {
                                                           ++builds;
                                                           return QStringLiteral("item %1").arg(id);
                                                       }};
    EXPECT_EQ(container.read(labelProvider(1)), "item 1");
    EXPECT_EQ(container.read(labelProvider(2)), "item 2");
    EXPECT_EQ(container.read(labelProvider(1)), "item 1");
    EXPECT_EQ(builds, 2);
    // A member's name is the family's name with the argument in brackets, which tells members
    // apart in observer events.
    EXPECT_EQ(observer->events[0], "add labelProvider(1)");
    // Invalidating the family itself reaches every member built so far, so both reads below build
    // again and the count goes from 2 to 4.
    container.invalidate(labelProvider);
    container.read(labelProvider(1));
    container.read(labelProvider(2));
    EXPECT_EQ(builds, 4);
}

TEST_F(ProviderContainerTest, OverridesReplaceBuildsBeforeTheFirstRead) {
    class FakeCounter final : public Counter {
    public:
        int build() override { return 41; }
    };
    container.overrideWith(counterProvider, [] { return std::make_shared<FakeCounter>(); });
    container.overrideWithValue(readsCounterOnceProvider, 5);
    // The replaced build also reaches providers that watch the counter: 41 * 2 = 82.
    EXPECT_EQ(container.read(doubledProvider), 82);
    // The provider's own lambda is bypassed; it would have given 41 + 100 = 141.
    EXPECT_EQ(container.read(readsCounterOnceProvider), 5);
    EXPECT_THROW(container.overrideWithValue(readsCounterOnceProvider, 6), std::logic_error);
}

TEST_F(ProviderContainerTest, NotifierKeepsItsObjectAcrossRebuildsOfItsDependencies) {
    class Follower final : public Notifier<int> {
    public:
        int build() override { return ref().watch(counterProvider) + 10; }
    };
    const NotifierProvider<Follower> followerProvider{"followerProvider"};
    auto notifier = container.notifier(followerProvider);
    EXPECT_EQ(container.read(followerProvider), 10);
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(container.read(followerProvider), 11);
    // The dependency's change ran build() again on the same object, so a notifier pointer taken
    // earlier stays usable after a rebuild.
    EXPECT_EQ(container.notifier(followerProvider), notifier);
}

TEST_F(ProviderContainerTest, WatchOutsideABuildAndCyclesAreProgrammingErrors) {
    class Escaper final : public Notifier<int> {
    public:
        int build() override { return 0; }
        // ref() is reachable from any method, but a watch belongs to a running build; called after
        // build() has returned, it throws.
        void watchLater() { ref().watch(doubledProvider); }
    };
    const NotifierProvider<Escaper> escaperProvider{"escaperProvider"};
    EXPECT_THROW(container.notifier(escaperProvider)->watchLater(), std::logic_error);

    // Filled in once the provider exists. The lambda dereferences it only when the read below
    // starts the build, so it is never null there.
    const Provider<int>* self = nullptr;
    const Provider<int> selfWatching{"selfWatching", [&](Ref& ref) { return ref.watch(*self); }};
    self = &selfWatching;
    // The build asks for its own unfinished value, which must end in an exception and not in
    // endless recursion.
    EXPECT_THROW(container.read(selfWatching), std::logic_error);
}

TEST_F(ProviderContainerTest, RefListenFollowsAnotherProviderUntilRebuilt) {
    std::vector<int> seen;
    const Provider<int> follower{"follower", [&](Ref& ref) {
                                     ref.listen(counterProvider, [&](int v) { seen.push_back(v); });
                                     return 0;
                                 }};
    container.read(follower);
    container.notifier(counterProvider)->increment();
    // Drops the listener that the build registered. As nobody reads follower again, it is not
    // registered anew, and the second increment to 2 goes unseen. The starting 0 is missing too,
    // because ref.listen here reports only changes.
    container.invalidate(follower);
    container.notifier(counterProvider)->increment();
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(ProviderContainerTest, WatchInPlaceLooksAtTheHeldValueWithoutACopyAndRebuildsOnChange) {
    struct Counted {
        int value = 0;
        int* copies = nullptr;
        Counted(int v, int* c) : value(v), copies(c) {}
        // Copies made by the container or by a watch all count into the test's variable; moves do
        // not, and copy assignment is deleted so that no copy escapes the count.
        Counted(const Counted& other) : value(other.value), copies(other.copies) { ++*copies; }
        Counted(Counted&&) = default;
        Counted& operator=(const Counted&) = delete;
        Counted& operator=(Counted&&) = default;
    };
    int copies = 0;
    const Provider<Counted> heldProvider{
        "heldProvider", [&](Ref& ref) { return Counted(ref.watch(counterProvider), &copies); }};
    const Provider<int> lookingProvider{
        "lookingProvider", [&](Ref& ref) {
            // The callback gets a reference to the held value and only its result is returned: 0 +
            // 1 = 1 at first, 5 + 1 = 6 after the counter is set.
            return ref.watchInPlace(heldProvider, [](const Counted& held) { return held.value + 1; });
        }};
    EXPECT_EQ(container.read(lookingProvider), 1);
    container.notifier(counterProvider)->set(5);
    EXPECT_EQ(container.read(lookingProvider), 6);
    EXPECT_EQ(copies, 0);
}

}  // namespace
}  // namespace nelvo
