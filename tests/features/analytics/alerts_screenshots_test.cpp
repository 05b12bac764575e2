/*
 * Saves pictures of the alerts page for English and Arabic in light and dark, each once with its
 * groups and once with its error. That makes eight files, named after the state and the look. The
 * checks cover reaching the wanted state and saving the file; how the page looks is left to the
 * eye.
 */
#include "features/analytics/presentation/pages/alerts_page.h"

#include "analytics_fixture.h"
#include "eventually.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::runTask;

class AlertsScreenshotsTest : public test::AnalyticsServiceTest {};

// The alerts page with its groups and with its error, in both languages and themes, for a look by
// eye (build/screenshots).
TEST_F(AlertsScreenshotsTest, Screens) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1100, 760}, "en-light"},
                             Look{"en", ThemeMode::dark, {1100, 760}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1100, 760}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1100, 760}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // The look has to be in place before the window's background is read from the current
        // theme and before the page is built.
        test::ScreenshotLook applied(look.language, look.mode);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(look.name));
        for (const bool failing : {false, true}) {
            // A new container for each picture makes the page load again, so the error picture
            // cannot show the list fetched just before.
            ProviderContainer fresh;
            fresh.overrideWithValue(nelvoApiClientProvider, client);
            fresh.overrideWithValue(authLocalDataSourceProvider, auth);
            // Clears the failure set by the previous look, since the fake service keeps it between
            // rounds.
            analytics()["fail"] = Json::object();
            if (failing) {
                failRoute("alerts", 422);
            }
            QWidget window;
            window.setObjectName(QStringLiteral("alertsShotWindow"));
            window.resize(look.size);
            // The selector names this one window, so the background rule does not spread to the
            // page's own widgets.
            window.setStyleSheet(QStringLiteral("QWidget#alertsShotWindow{background:%1;}")
                                     .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
            auto* page = new AlertsPage(&fresh, &window);
            page->resize(look.size);
            window.show();
            ASSERT_EVENTUALLY(page->contentState() == (failing ? "error" : "list"));
            // The state is reached before the widgets have painted, so the grab waits a little
            // longer.
            QTest::qWait(80);
            ASSERT_TRUE(window.grab().save(dir + (failing ? "/alerts-error" : "/alerts-groups") + suffix));
        }
    }
}

}  // namespace
}  // namespace nelvo
