/*
 * Renders the widget preview page to PNG files from a seeded local database. The test first writes
 * sales, stock and a customer with a debt, then sets up a container with a fixed signed-in
 * session, and last goes through four looks and three widths, twelve images in all. Each image has
 * its own window and page on the shared container and is grabbed once the page reports its
 * payload. The images are not compared with anything; the checks cover loading and saving.
 */
#include "features/home_widgets/presentation/home_widgets_preview_page.h"

#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/sql_connection.h"
#include "database/schema/column_storage.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "run_task.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"
#include "temp_dir.h"
#include "test_app_database.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>

namespace nelvo::test {
namespace {

class HomeWidgetScreenshotsTest : public TempDirTest {};

// The widget preview of a store with a morning of sales, in three widths, both languages and themes.
TEST_F(HomeWidgetScreenshotsTest, PreviewInThreeWidths) {
    TestDatabaseFile file(path());
    const std::shared_ptr<AppDatabase> db = file.open();
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    runTask(db->serializedWrite([&](SqlConnection& c) {
        for (int i = 0; i < 14; ++i) {
            PosSaleRecord sale;
            sale.localId = "s" + std::to_string(i);
            sale.localSaleNumber = sale.localId;
            sale.storeId = "store-1";
            // Sales fall at half past the hour from 00:30 to 11:30, and i = 12 and 13 wrap round
            // to add a second one at 00:30 and 01:30. Counting from today's midnight keeps them on
            // the current day.
            sale.soldAt = DateTime::fromMillisecondsSinceEpoch(
                midnight.addSecs(3600 * (i % 12) + 1800).toMSecsSinceEpoch());
            CartLine line;
            line.productId = i % 3 ? "tea" : "coffee";
            line.productName = i % 3 ? "Green tea 500 g" : "Coffee beans";
            line.quantity = 1 + i % 3;
            line.unitPriceMinor = i % 3 ? 450 : 1200;
            line.productSnapshot.edit().costMinor = i % 3 ? 300 : 700;
            sale.cartSnapshot.lines.push_back(line);
            // Coffee is sold singly and tea in twos or threes: i = 1 gives 2 x 450 = 900 and i = 2
            // gives 3 x 450 = 1350. The single payment covers this total exactly.
            sale.grandTotalMinor = line.unitPriceMinor * static_cast<std::int64_t>(line.quantity);
            sale.payments.push_back(
                CartPayment{.method = i % 2 ? "cash" : "card", .amountMinor = sale.grandTotalMinor});
            // Columns and JSON are filled from the same record, so they agree. The first two sales
            // stay pending and the other twelve count as synced.
            c.execute(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, sale_json, sold_at, "
                "created_at, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?)",
                sale.localId, sale.localSaleNumber, sale.storeId, sale.toJson().dump(),
                db::dateTimeToStoredSeconds(*sale.soldAt), db::dateTimeToStoredSeconds(*sale.soldAt),
                std::string(i < 2 ? "pending_sync" : "synced"));
        }
        // One row for each stock state: tea at 2 is under its reorder level of 5, sugar is at 0
        // and coffee at 40 is well above. The tea and coffee ids match the products sold above.
        c.execute(
            "INSERT INTO inventory_snapshot_entries (id, store_id, branch_id, store_product_id, "
            "product_name, "
            "sku, status, available_quantity, reorder_level, updated_at) VALUES "
            "('i1', 'store-1', 'b1', 'tea', 'Green tea 500 g', 'T-500', 'low', 2, 5, 0), "
            "('i2', 'store-1', 'b1', 'sugar', 'Brown sugar 1 kg', 'S-1', 'out_of_stock', 0, 4, 0), "
            "('i3', 'store-1', 'b1', 'coffee', 'Coffee beans', 'C-1', 'healthy', 40, 5, 0)");
        c.execute(
            "INSERT INTO pos_customer_entries (id, store_id, customer_code, name, phone, debt_balance, "
            "updated_at) VALUES "
            "('c1', 'store-1', 'C-001', 'Chikondi Banda', '+265 999 100 200', 125.5, 0)");
    }));
    ProviderContainer container;
    container.overrideWithValue(appDatabaseProvider, db);
    container.overrideWithValue(isOfflineProvider, false);
    AppSession session;
    session.token = "t";
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
    container.overrideWith(signedInSessionProvider,
                           [session](Ref&) { return std::optional<AppSession>(session); });

    const QString dir = screenshotsFolder();
    for (const ScreenshotCase& look : {ScreenshotCase{"en", ThemeMode::light, {}, "en-light"},
                                       ScreenshotCase{"en", ThemeMode::dark, {}, "en-dark"},
                                       ScreenshotCase{"ar", ThemeMode::light, {}, "ar-light"},
                                       ScreenshotCase{"ar", ThemeMode::dark, {}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        // Applied before any window is built, because the background below is read from the
        // current theme. It lives for the whole turn, so the three widths share it.
        ScreenshotLook applied(look.language, look.mode);
        for (const auto& [width, name] :
             {std::pair{1280, "wide"}, std::pair{900, "medium"}, std::pair{600, "narrow"}}) {
            QWidget window;
            window.setObjectName(QStringLiteral("widgetShotWindow"));
            window.resize(width, 1000);
            // The selector names this one window, so the background does not spread to its child
            // widgets.
            window.setStyleSheet(QStringLiteral("QWidget#widgetShotWindow{background:%1;}")
                                     .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
            // The window is the parent and deletes the page at the end of each turn, before the
            // container goes.
            auto* page = new HomeWidgetsPreviewPage(&container, &window);
            page->resize(width, 1000);
            window.show();
            ASSERT_EVENTUALLY(page->viewState() == "payload");
            // Runs the event loop a little longer, so that layout and painting still pending after
            // the payload can finish before the grab.
            QTest::qWait(100);
            // The name joins width and look, as in home-widgets-wide-en-light.png. A failed save
            // ends the test, leaving the remaining images unmade.
            ASSERT_TRUE(window.grab().save(dir + QStringLiteral("/home-widgets-%1-%2.png")
                                                     .arg(QLatin1String(name), QLatin1String(look.name))));
        }
    }
}

}  // namespace
}  // namespace nelvo::test
