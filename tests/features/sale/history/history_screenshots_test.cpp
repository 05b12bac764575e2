// Pictures of the cart history, its range sheet, the restore review and the customer display, in
// light and dark, English and Arabic, in <build>/screenshots/.
#include "design_system/theme/nelvo_theme.h"
#include "design_system/theme/theme_controller.h"
#include "eventually.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/pages/history_card_transitions.h"
#include "features/sale/presentation/pages/pos_page_customer_display.h"
#include "features/sale/presentation/pages/pos_page_history.h"
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "features/sale/presentation/pages/pos_page_restore_review.h"
#include "history_fixture.h"
#include "l10n/locale_controller.h"

#include <QApplication>
#include <QDir>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>

namespace nelvo {
namespace {

using test::runTask;
using test::soldLineOf;
using test::stockedProduct;

QString screenshotDir() {
    // Taken from the program's own directory, so the pictures land in the same place whatever the
    // working directory is. The directory has to exist before a picture is saved, since saving
    // does not create it.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// One language and one brightness for the whole application while the screens are drawn.
class Look {
public:
    Look(const char* language, ThemeMode mode)
        : theme_(qobject_cast<QApplication*>(QCoreApplication::instance())),
          locale_(AppLocale::parse(QString::fromLatin1(language))) {
        // Mode and language are both set before the theme is applied, and the whole look is in
        // place before a screen is built.
        theme_.setMode(mode);
        theme_.setLanguageCode(QString::fromLatin1(language));
        theme_.apply();
        locale_.installForApplication();
    }
    // Style sheet, palette, theme and layout direction belong to the application and outlive this
    // object. They are put back by hand to light, English and left to right, or an Arabic variant
    // would leave later tests mirrored.
    ~Look() {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
        setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, QStringLiteral("en")));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    ThemeController theme_;
    LocaleController locale_;
};

// The suffix ends up in the file names, so it must differ between variants or one picture would
// overwrite another.
struct Variant {
    const char* language;
    ThemeMode mode;
    const char* suffix;
};
const Variant kVariants[] = {{"en", ThemeMode::light, "en-light"},
                             {"en", ThemeMode::dark, "en-dark"},
                             {"ar", ThemeMode::light, "ar-light"},
                             {"ar", ThemeMode::dark, "ar-dark"}};

class HistoryScreenshotsTest : public test::HistoryScreenTest {
protected:
    void save(QWidget& widget, const QString& name) {
        // Runs the event loop for a moment so that layout and painting are done before the widget
        // is grabbed.
        QTest::qWait(200);
        // A failed assertion leaves only this method, so the test is marked as failed but goes on
        // to the next picture.
        ASSERT_TRUE(widget.grab().save(screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Fills the local store with two products and the history with three sales of today, totalling
    // 3480, 2940 and 8210. The products stored here are also what the restore review later finds
    // when it looks them up locally.
    void seedSales() {
        const PosProduct tea = stockedProduct("tea", "Green tea 250 g", 3, 1250);
        const PosProduct bread = stockedProduct("bread", "Whole wheat bread", 20, 980);
        runTask(local->upsertProduct(tea));
        runTask(local->upsertProduct(bread));
        const QDate today = QDate::currentDate();
        const auto at = [&](int h, int m) {
            return DateTime::fromQDateTime(QDateTime(today, QTime(h, m), Qt::LocalTime));
        };
        CartLine large = soldLineOf("l1", tea, 2);
        large.variantName = "Loose leaf";
        storeSale("s1", at(8, 3), {large, soldLineOf("l2", bread, 1)}, std::string("Grace Banda"));
        storeSale("s2", at(9, 41), {soldLineOf("l1", bread, 3)});
        storeSale("s3", at(10, 15), {soldLineOf("l1", tea, 5), soldLineOf("l2", bread, 2)},
                  std::string("Peter Phiri"));
    }
};

TEST_F(HistoryScreenshotsTest, HistoryRangeSheetReviewAndDisplay) {
    seedSales();
    for (const Variant& v : kVariants) {
        // Declared before the screens, so it outlives them: each is built, drawn and destroyed in
        // its own block under one look.
        Look look(v.language, v.mode);
        const QString suffix = QString::fromLatin1(v.suffix);
        {
            CartHistoryPanelHooks hooks;
            // Finishes at once, so no preview opens while the pictures are taken.
            hooks.openPreview = [](QWidget*, SaleDocumentPreview) -> QCoro::Task<void> { co_return; };
            CartHistoryPanel panel(container, std::move(hooks));
            panel.resize(460, 760);
            panel.show();
            // The first row is read next, so loading must be over and all three seeded sales
            // listed.
            ASSERT_EVENTUALLY(!panel.model()->isLoading() && panel.model()->rowCount() == 3);
            panel.toggleCard(QString::fromStdString(panel.model()->sale(0).localId));
            // Grabbed earlier, the card would be pictured part-way open.
            ASSERT_EVENTUALLY(!panel.transitions()->isMoving());
            save(panel, QStringLiteral("cart-history-") + suffix);
        }
        {
            const QDate today = QDate::currentDate();
            HistoryDateRangeSheet sheet({today.addDays(-6), today}, QDate(2020, 1, 1), today, today, {});
            sheet.resize(620, 760);
            sheet.show();
            save(sheet, QStringLiteral("history-range-sheet-") + suffix);
        }
        {
            const PosProduct tea = stockedProduct("tea", "Green tea 250 g", 3, 1250);
            const PosProduct bread = stockedProduct("bread", "Whole wheat bread", 20, 980);
            PosSaleRecord sale;
            sale.localId = "r1";
            sale.localSaleNumber = "SALE-0042";
            sale.storeId = "MAIN";
            sale.soldAt = DateTime::now();
            // The lines differ from the stored products on purpose of the picture: tea appears
            // twice, 2 + 2 = 4 against a stock of 3, and the last product was never stored.
            sale.cartSnapshot.lines = {soldLineOf("l1", tea, 2), soldLineOf("l2", bread, 1),
                                       soldLineOf("l3", tea, 2),
                                       soldLineOf("l4", stockedProduct("gone", "Old mug", 1), 1)};
            // The bread was sold at 900 here, while the stored product costs 980.
            sale.cartSnapshot.lines[1].unitPriceMinor = 900;
            RestoreReviewPorts ports;
            // Each refresh fails, as it would without a connection. The co_return is never
            // reached, but it makes the lambda a coroutine, so the exception travels in the task
            // to whoever awaits it instead of leaving the call itself.
            ports.sources.refreshProduct = [](std::string) -> QCoro::Task<PosProduct> {
                throw std::runtime_error("offline");
                co_return PosProduct{};
            };
            ports.sources.localProduct = [this](std::string id) {
                return repository->product(std::move(id));
            };
            ports.sources.stocks = []() -> QCoro::Task<std::vector<InventoryStockRecord>> { co_return {}; };
            // Holds its own copy of the sale, so it does not depend on the local variable.
            ports.context = [this, sale] {
                return restoreReviewContextOf(container, sale, QStringLiteral("en"));
            };
            ports.openCartLineCount = [] { return 2; };
            RestoreCartReviewDialog dialog(sale, std::move(ports));
            dialog.resize(1000, 780);
            dialog.show();
            ASSERT_EVENTUALLY(!dialog.isLoading());
            save(dialog, QStringLiteral("restore-review-") + suffix);
        }
        // One width on each side of the 1100 limit, so both the two-column and the narrow layout
        // are pictured.
        for (const int width : {1280, 720}) {
            PosCart cart = PosCart::empty("active");
            cart.lines = {soldLineOf("l1", stockedProduct("tea", "Green tea 250 g", 3, 1250), 2),
                          soldLineOf("l2", stockedProduct("bread", "Whole wheat bread", 20, 980), 1)};
            cart.lines[0].variantName = "Loose leaf";
            cart.lines[0].unitCode = "pcs";
            cart.lines[1].note = "Sliced, please";
            // The figures agree with the lines: 2 x 1250 + 980 = 3480, less 200 is 3280, and 2000
            // paid leaves 1280 due. The tax of 450 is not added on top. As something is due, the
            // hero shows that and not the grand total.
            CartTotals totals;
            totals.subtotalMinor = 3480;
            totals.lineDiscountTotalMinor = 200;
            totals.taxTotalMinor = 450;
            totals.grandTotalMinor = 3280;
            totals.paidTotalMinor = 2000;
            totals.dueTotalMinor = 1280;
            cart.totals = totals;
            CustomerDisplayPage display(
                container, [] { return QDateTime::currentDateTime(); }, nullptr,
                [cart] { return AsyncValue<PosCart>::data(cart); });
            display.resize(width, 760);
            display.show();
            // Called directly, so the picture does not hang on the page's 30-second timer.
            display.redraw();
            save(display, QStringLiteral("customer-display-") +
                              (width > 1100 ? QStringLiteral("wide-") : QStringLiteral("narrow-")) + suffix);
        }
    }
}

}  // namespace
}  // namespace nelvo
