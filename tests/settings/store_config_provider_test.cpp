/*
 * Follows the store configuration and the format context through a session's life: before it is
 * restored, while signed in, and after logout. Both tests put a session into the auth store and
 * use an unreachable address, so restoring works from the stored data alone. The country comes
 * from the tenant settings and survives the logout, while currency and clock belong to the
 * session.
 */
#include "settings/presentation/store_config_provider.h"
#include "core/format/date_time_format.h"
#include "features/auth/auth_fixture.h"
#include "l10n/locale_controller.h"
#include "settings/presentation/format_context_provider.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class StoreConfigProviderTest : public test::AuthTest {};

TEST_F(StoreConfigProviderTest, FollowsTheSessionWithoutWaitingForIt) {
    AppSession stored;
    stored.token = "t";
    stored.scope = "tenant";
    stored.user.id = "u1";
    stored.store = WorkspaceContextSnapshot{.id = "s1", .name = "Main", .currencyCode = "MWK"};
    store->write(AuthLocalDataSource::kSessionKey, stored.toJson().dump());
    baseUrl = QStringLiteral("http://127.0.0.1:1/api/v1/");  // offline: the stored session stays
    container().overrideWithValue(tenantSettingsSectionsProvider,
                                  Json{{"store_config", {{"country_code", " MW "}}}});

    // Reading before restore() must give an answer at once: the country, trimmed from " MW ", with
    // no currency yet.
    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", std::nullopt}))
        << "while the session is restored";
    restore();
    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", "MWK"}));
    // Logging out takes the currency away again, so nothing of the session may linger in the
    // provider.
    runTask(controller()->logout());
    EXPECT_EQ(container().read(storeConfigProvider), (StoreConfigSnapshot{"MW", std::nullopt}));
}

// What every screen formats with: the signed-in store's currency and clock and the application's
// language, told again to a follower whenever either changes, and only then.
TEST_F(StoreConfigProviderTest, TheScreensFormatFollowsTheStoreAndTheLanguage) {
    AppSession stored;
    stored.token = "t";
    stored.scope = "tenant";
    stored.user.id = "u1";
    stored.store = WorkspaceContextSnapshot{.id = "s1", .name = "Main", .currencyCode = "MWK"};
    stored.tenant = TenantContextSnapshot{};
    // The tenant optional is filled just above; its zone can be set only after that.
    stored.tenant->timezone = "Africa/Maputo";
    store->write(AuthLocalDataSource::kSessionKey, stored.toJson().dump());
    baseUrl = QStringLiteral("http://127.0.0.1:1/api/v1/");
    LocaleController locale(AppLocale::parse(QStringLiteral("pt")));
    locale.installForApplication();

    // Declared before screen, so the vector the callback writes to outlives the object it is
    // followed for.
    std::vector<FormatContext> seen;
    QObject screen;
    followFormat(container(), &screen, [&seen](const FormatContext& format) { seen.push_back(format); });
    restore();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().locale.languageCode, "pt");
    ASSERT_TRUE(seen.back().storeScope.has_value());
    EXPECT_EQ(seen.back().storeScope->currencyCode, "MWK");
    const DateTime serviceTime = *DateTime::tryParse("2026-12-29T01:38:00Z");
    // Maputo is two hours ahead of UTC, so 01:38 UTC shows as 03:38.
    EXPECT_EQ(formatHourMinute(seen.back(), serviceTime), QStringLiteral("03:38")) << "the shop's clock";

    locale.setUserLocale(AppLocale::parse(QStringLiteral("ar")));
    // The language changed alone, so the new context must still carry the store's currency.
    EXPECT_EQ(seen.back().locale.languageCode, "ar");
    EXPECT_EQ(seen.back().storeScope->currencyCode, "MWK");
    const std::size_t told = seen.size();
    locale.setUserLocale(AppLocale::parse(QStringLiteral("ar")));
    EXPECT_EQ(seen.size(), told) << "the same language again tells nobody";

    runTask(controller()->logout());
    EXPECT_EQ(seen.back().locale.languageCode, "ar");
    // A scope is still present after the logout, only without the shop's currency and zone, so the
    // time is shown as it came, at 01:38.
    EXPECT_NE(seen.back().storeScope->currencyCode, "MWK");
    EXPECT_EQ(formatHourMinute(seen.back(), serviceTime), QStringLiteral("01:38")) << "no shop, no clock";
}

}  // namespace
}  // namespace nelvo
