/*
 * Drives the process-wide error hooks and the start record, and reads the results back from the
 * shared log buffer. Errors enter by three routes: a qCritical message, a throw inside
 * deliverGuarded and a throw inside runGuarded. Each route must leave one App entry and let the
 * caller go on. As the buffer is shared, it is cleared before each check that counts entries.
 */
#include "core/startup/error_hooks.h"
#include "build_config.h"
#include "core/logging/nelvo_logger.h"
#include "root/startup/start_sequence.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <stdexcept>

namespace nelvo {
namespace {

std::vector<NelvoLogEntry> appEntries() {
    std::vector<NelvoLogEntry> entries;
    for (NelvoLogEntry& entry : log_buffer::snapshot()) {
        if (entry.loggerName == "App") {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

// A failure in each of the three hooks is logged once, under the hook's own name and level, and
// the process goes on.
TEST(StartUpErrorHooks, EachHookLogsAThrownErrorOnceAndCarriesOn) {
    // Comes before the cases because qCritical names no project function: its message can reach
    // the App log only through a hook already in place.
    installErrorHooks();
    struct Case {
        const char* name;
        std::function<void()> fail;
        NelvoLogLevel level;
        const char* event;
        const char* error;
    };
    const Case cases[] = {
        {"framework", [] { qCritical("layout of the sale page failed"); }, NelvoLogLevel::error,
         "framework.error", "layout of the sale page failed"},
        {"platform",
         [] {
             // The lambda needs its explicit bool return type, since a body that only throws would
             // be deduced as void. A delivery that throws is reported as handled, so the result is
             // true.
             const bool handled =
                 deliverGuarded([]() -> bool { throw std::runtime_error("button handler broke"); });
             EXPECT_TRUE(handled);
         },
         NelvoLogLevel::fatal, "platform.dispatch_error", "button handler broke"},
        {"zone", [] { runGuarded([] { throw std::runtime_error("start routine broke"); }); },
         NelvoLogLevel::fatal, "unhandled.zone_error", "start routine broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_buffer::clearForTests();
        EXPECT_NO_THROW(c.fail());
        const std::vector<NelvoLogEntry> entries = appEntries();
        // ASSERT rather than EXPECT, as the lines below index entries[0] and must not run on an
        // empty list.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, c.level);
        EXPECT_EQ(entries[0].event, c.event);
        ASSERT_TRUE(entries[0].error.has_value());
        EXPECT_NE(entries[0].error->find(c.error), std::string::npos) << *entries[0].error;
    }
    // A delivery that does not fail answers for itself and logs nothing.
    log_buffer::clearForTests();
    EXPECT_FALSE(deliverGuarded([] { return false; }));
    EXPECT_TRUE(appEntries().empty());
}

TEST(StartUpErrorHooks, TheStartRecordNamesTheBuildAndIsBelowTheKeptLevel) {
    const Json data = appStartData();
#ifdef NDEBUG
    EXPECT_EQ(data["debug"], false);
    EXPECT_EQ(data["release"], true);
#else
    EXPECT_EQ(data["debug"], true);
    EXPECT_EQ(data["release"], false);
#endif
    // Expected to be false in both build kinds, so it stands outside the NDEBUG branches.
    EXPECT_EQ(data["profile"], false);
    EXPECT_EQ(data["platform"], std::string(build::kPlatformName));
    log_buffer::clearForTests();
    logAppStart();
    EXPECT_TRUE(appEntries().empty());
}

}  // namespace
}  // namespace nelvo
