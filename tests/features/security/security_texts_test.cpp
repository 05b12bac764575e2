#include "features/security/presentation/security_texts.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(FormatSecurityDateTime, ShowsLocalMediumDateAndTimeOrNotAvailable) {
    AppLocalizationsEn en;
    AppLocalizationsFr fr;
    EXPECT_EQ(formatSecurityDateTime(en, std::nullopt), QStringLiteral("Not available"));
    EXPECT_EQ(formatSecurityDateTime(fr, std::nullopt), fr.securityValueNotAvailable());
    const DateTime local = *DateTime::fromFields(2026, 12, 14, 5, 30);
    EXPECT_EQ(formatSecurityDateTime(en, local), QStringLiteral("Dec 14, 2026 05:30"));
    // A UTC reading is shown in local time.
    EXPECT_EQ(formatSecurityDateTime(en, local.toUtc()), QStringLiteral("Dec 14, 2026 05:30"));
    EXPECT_TRUE(formatSecurityDateTime(fr, local).contains(QStringLiteral("2026")));
    EXPECT_TRUE(formatSecurityDateTime(fr, local).endsWith(QStringLiteral("05:30")));
}

}  // namespace
}  // namespace nelvo
