#include "core/time/date_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace nelvo {
namespace {

// Pins the local zone for the whole test executable's use of local times.
class DateTimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("TZ", "Africa/Blantyre");  // UTC+2, no clock changes
        tzset();
    }
};

TEST_F(DateTimeTest, ParsesAndPrintsIsoTextExactly) {
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {"2025-03-01T09:30:00.123456Z", "2025-03-01T09:30:00.123456Z"},
        {"2025-03-01T09:30:00.123Z", "2025-03-01T09:30:00.123Z"},
        {"2025-03-01T09:30:00Z", "2025-03-01T09:30:00.000Z"},
        {"2025-03-01T09:30:00.1234567Z", "2025-03-01T09:30:00.123456Z"},
        {"2025-03-01 09:30:00", "2025-03-01T09:30:00.000"},
        {"2025-03-01", "2025-03-01T00:00:00.000"},
        {"20250301T093000", "2025-03-01T09:30:00.000"},
        {"2025-03-01T11:30:00+02:00", "2025-03-01T09:30:00.000Z"},
        {"2025-03-01T00:30:00-0130", "2025-03-01T02:00:00.000Z"},
        {"2025-03-01T09:30:00.000001", "2025-03-01T09:30:00.000001"},
        {"2025-03-01T09:30:00 Z", "2025-03-01T09:30:00.000Z"},
        {"2025-03-01 11:30 +02", "2025-03-01T09:30:00.000Z"},
        {"2025-03-01T09:30:00,5z", "2025-03-01T09:30:00.500Z"},
        {"+2025-03-01", "2025-03-01T00:00:00.000"},
        {"+012025-03-01", "+012025-03-01T00:00:00.000"},
        {"20250301", "2025-03-01T00:00:00.000"},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::tryParse(c.input);
        ASSERT_TRUE(parsed) << c.input;
        EXPECT_EQ(parsed->toIso8601String(), c.output) << c.input;
    }
}

TEST_F(DateTimeTest, RejectsMalformedText) {
    for (const char* bad :
         {"", "2025", "2025-13-01", "2025-03-01T", "2025-03-01T9:30", "2025-03-01T09:30:00.", "yesterday",
          "2025-03-01T09:30:00+", "2025-03-01X", "2025-03-01t09:30", "2025-03-01  09:30", "202-03-01",
          "2025-0301", "1234567-01-01", "300000-01-01T00:00:00Z", "-300000-01-01T00:00:00Z"}) {
        EXPECT_FALSE(DateTime::tryParse(bad)) << bad;
    }
}

TEST_F(DateTimeTest, RoundTripKeepsMicrosecondsAndTheUtcFlag) {
    const DateTime utc = DateTime::fromMicrosecondsSinceEpoch(1'740'821'400'123'456, true);
    EXPECT_EQ(DateTime::tryParse(utc.toIso8601String()), utc);
    const DateTime local = utc.toLocal();
    EXPECT_EQ(DateTime::tryParse(local.toIso8601String()), local);
    EXPECT_NE(utc, local);  // same instant, different reading
    EXPECT_EQ(utc.compareInstant(local), std::strong_ordering::equal);
    EXPECT_EQ(local.toIso8601String(), "2025-03-01T11:30:00.123456");
}

TEST_F(DateTimeTest, DateFilterIsTheFirstTenCharacters) {
    EXPECT_EQ(DateTime::tryParse("2025-12-31T23:59:59Z")->dateFilter(), "2025-12-31");
    EXPECT_EQ(DateTime::tryParse("2025-12-31T23:59:59Z")->toLocal().dateFilter(), "2026-01-01");
}

TEST_F(DateTimeTest, FieldsCarryOverAndNegativeInstantsFloor) {
    EXPECT_EQ(DateTime::fromFields(2025, 13, 1, 0, 0, 0, 0, 0, true)->toIso8601String(),
              "2026-01-01T00:00:00.000Z");
    const DateTime before = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    EXPECT_EQ(before.toIso8601String(), "1969-12-31T23:59:59.999999Z");
    EXPECT_EQ(before.millisecondsSinceEpoch(), -1);
    EXPECT_EQ(DateTime::tryParse("200000-01-01T00:00:00Z")->year(), 200000);
    EXPECT_FALSE(DateTime::fromFields(300000, 1, 1, 0, 0, 0, 0, 0, true));
}

// UTC readings are computed without QDateTime; Qt's calendar is the reference they must match, on
// every kind of day (leap days of 1600, 2000 and 2400, the skipped ones of 1700, 1800 and 1900,
// the first and last days of the span) and on instants either side of the span's edges.
// Local readings are kept for a moment on each thread (the C library is slow to ask); a change of
// the device's zone must still read anew at once, and a time in a clock change's gap stays refused.
TEST_F(DateTimeTest, LocalReadingsFollowAChangeOfZoneAtOnce) {
    const auto inZone = [](const char* zone) {
        qputenv("TZ", zone);
        tzset();
    };
    const struct {
        const char* zone;
        const char* utcOfLocalMidnight;
        const char* localReadingOfNoonUtc;
    } zones[] = {
        {"Africa/Blantyre", "2027-01-14T22:00:00.000Z", "2027-01-15T14:00:00.000"},
        {"America/Sao_Paulo", "2027-01-15T03:00:00.000Z", "2027-01-15T09:00:00.000"},
        {"Africa/Blantyre", "2027-01-14T22:00:00.000Z", "2027-01-15T14:00:00.000"},
    };
    const DateTime noonUtc = DateTime::fromFields(2027, 1, 15, 12, 0, 0, 0, 0, true).value();
    for (const auto& z : zones) {
        SCOPED_TRACE(z.zone);
        inZone(z.zone);
        for (int reading = 0; reading < 2; ++reading) {
            EXPECT_EQ(DateTime::fromFields(2027, 1, 15).value().toUtc().toIso8601String(),
                      z.utcOfLocalMidnight);
            EXPECT_EQ(noonUtc.toLocal().toIso8601String(), z.localReadingOfNoonUtc);
        }
    }
    inZone("Europe/Lisbon");
    for (int reading = 0; reading < 2; ++reading) {
        EXPECT_FALSE(DateTime::fromFields(2027, 3, 28, 1, 30)) << "clocks go from 01:00 to 02:00";
        EXPECT_EQ(DateTime::fromFields(2027, 3, 28, 2, 30).value().toUtc().toIso8601String(),
                  "2027-03-28T01:30:00.000Z");
    }
    inZone("Africa/Blantyre");
}

TEST_F(DateTimeTest, UtcFieldsAndInstantsAgreeWithQtsCalendar) {
    const QDate first(1, 1, 1);
    const QDate last(9999, 12, 31);
    for (QDate day = first; day <= last; day = day.addDays(day.year() % 400 == 0 ? 1 : 89)) {
        const QDateTime reference(day, QTime(13, 7, 42), Qt::UTC);
        const auto built = DateTime::fromFields(day.year(), day.month(), day.day(), 13, 7, 42, 0, 0, true);
        ASSERT_TRUE(built) << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(built->millisecondsSinceEpoch(), reference.toMSecsSinceEpoch())
            << day.toString(Qt::ISODate).toStdString();
        ASSERT_EQ(built->toIso8601String(), reference.toString("yyyy-MM-ddThh:mm:ss.zzzZ").toStdString());
    }
    for (const QDate day : {QDate(1600, 2, 29), QDate(1700, 3, 1), QDate(1900, 2, 28), QDate(2000, 2, 29),
                            QDate(2400, 2, 29), QDate(9999, 12, 31)}) {
        const auto built = DateTime::fromFields(day.year(), day.month(), day.day(), 0, 0, 0, 0, 0, true);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->dateFilter(), day.toString(Qt::ISODate).toStdString());
    }
    // A carry past either edge, and instants outside the span, still read as Qt reads them.
    EXPECT_EQ(DateTime::fromFields(9999, 12, 31, 24, 0, 0, 0, 0, true)->toIso8601String(),
              "+010000-01-01T00:00:00.000Z");
    EXPECT_EQ(DateTime::fromFields(1, 1, 1, 0, 0, 0, -1, 0, true)->toIso8601String(),
              "-000001-12-31T23:59:59.999Z");
    EXPECT_EQ(DateTime::fromFields(2024, 2, 30, 0, 0, 0, 0, 0, true)->toIso8601String(),
              "2024-03-01T00:00:00.000Z");
    EXPECT_EQ(DateTime::fromFields(2025, 1, 1, 0, 0, -1, 0, 0, true)->toIso8601String(),
              "2024-12-31T23:59:59.000Z");
}

}  // namespace
}  // namespace nelvo
