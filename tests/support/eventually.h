#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace nelvo::test {

// Processes events until `done` holds or the time is up; true when it holds.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QTest::qWait(5);
    }
    return done();
}

}  // namespace nelvo::test

// Qt's QTRY_* macros report to Qt's own test runner and merely return under GoogleTest, so a
// failure would pass unseen; these wait the same way and fail the GoogleTest test.
#define ASSERT_EVENTUALLY(condition) \
    ASSERT_TRUE(::nelvo::test::waitUntil([&] { return static_cast<bool>(condition); })) << #condition
#define EXPECT_EVENTUALLY(condition) \
    EXPECT_TRUE(::nelvo::test::waitUntil([&] { return static_cast<bool>(condition); })) << #condition
#define ASSERT_EVENTUALLY_EQ(actual, expected)                            \
    do {                                                                  \
        ::nelvo::test::waitUntil([&] { return (actual) == (expected); }); \
        ASSERT_EQ(actual, expected);                                      \
    } while (false)
#define EXPECT_EVENTUALLY_EQ(actual, expected)                            \
    do {                                                                  \
        ::nelvo::test::waitUntil([&] { return (actual) == (expected); }); \
        EXPECT_EQ(actual, expected);                                      \
    } while (false)
