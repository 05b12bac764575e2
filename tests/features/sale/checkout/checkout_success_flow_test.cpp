// After a stored sale: Preview and View open what they name and only then end the checkout flow.
#include "features/sale/presentation/widgets/checkout_success_dialog.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include "eventually.h"
#include "gate.h"
#include "screenshot_look.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Gives the first visible success dialog under the host, or null while there is none, so a test
// can poll it until the flow has put its dialog up.
CheckoutSuccessDialog* shownDialog(QWidget& host) {
    for (auto* dialog : host.findChildren<CheckoutSuccessDialog*>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Preview and View each stop at a gate, standing for a window that is still open. That gives the
// test a moment in which the action has begun but not ended, and in which the flow must not have
// finished.
TEST(CheckoutSuccessFlow, EachChoiceEndsTheFlowOnceWhatItOpenedHasClosed) {
    test::ScreenshotLook look("en");
    const struct {
        const char* button;
        const char* opened;
    } cases[] = {
        {"checkoutSuccessPreview", "preview"},
        {"checkoutSuccessView", "view"},
        {"checkoutSuccessNewSale", ""},
    };
    for (const auto& c : cases) {
        QWidget host;
        host.show();
        // Host, gate and events are made anew for each case, so an opened gate or a recorded
        // finish cannot leak into the next one.
        test::Gate closed;
        std::vector<std::string> events;
        CheckoutSuccessActions actions;
        actions.preview = [&]() -> QCoro::Task<void> {
            events.push_back("preview");
            co_await closed.wait();
        };
        actions.view = [&]() -> QCoro::Task<void> {
            events.push_back("view");
            co_await closed.wait();
        };
        // The flow runs up to its dialog and then waits for a button; the task is kept in a
        // variable while the test presses it.
        QCoro::Task<void> flow =
            runCheckoutSuccessDialog(&host, checkoutSuccessTexts(localizationsOf(&host), "sale"), actions,
                                     [&] { events.push_back("finish"); });
        ASSERT_EVENTUALLY(shownDialog(host) != nullptr);
        shownDialog(host)->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        if (*c.opened) {
            ASSERT_EVENTUALLY(!events.empty());
            // The list must hold the opened name and nothing else: a finish recorded already would
            // mean the flow ended while the preview or view was still open.
            EXPECT_EQ(events, std::vector<std::string>{c.opened}) << c.button;
            closed.open();
        }
        // Finish has to be the last event, and the count after it shows that it was called once
        // and not, say, both on the click and on the closing.
        ASSERT_EVENTUALLY(!events.empty() && events.back() == "finish");
        EXPECT_EQ(std::count(events.begin(), events.end(), "finish"), 1) << c.button;
    }
}

TEST(CheckoutSuccessFlow, ThePreviewOfACompletedSale) {
    test::ScreenshotLook look("en");
    QWidget host;
    const AppLocalizations& l10n = localizationsOf(&host);
    PosSaleRecord sale;
    sale.localSaleNumber = "S-0009";
    std::vector<std::string> built;
    CompletedSalePrinting printing;
    // The builder notes the type it was asked for and answers with a few bytes, so no real
    // document is drawn.
    printing.buildPdf = [&built](PosSaleRecord, std::string type) -> QCoro::Task<QByteArray> {
        built.push_back(type);
        co_return QByteArray("%PDF");
    };
    printing.printThermal = [](PosSaleRecord) -> QCoro::Task<void> { co_return; };
    const struct {
        const char* type;
        bool thermal;
    } cases[] = {{"sale", true}, {"invoice", false}, {"quotation", false}, {"delivery_note", false}};
    // A thermal printer callback is supplied for every type, yet the request may offer it for the
    // sale alone: the other three must leave the action empty.
    for (const auto& c : cases) {
        const DocumentPreviewRequest request =
            completedSalePreviewRequest(l10n, sale, c.type, printing, QStringLiteral("Mar 1, 2026 09:30"));
        EXPECT_EQ(bool(request.thermalPrintAction), c.thermal) << c.type;
        EXPECT_EQ(request.documentNumber, QStringLiteral("S-0009"));
        // The sale has no customer set, so the subtitle starts with the walk-in name, followed by
        // a bullet and the time text exactly as it was passed in.
        EXPECT_EQ(request.subtitle, l10n.invoicesWalkIn() + QStringLiteral(" \u2022 Mar 1, 2026 09:30"));
        EXPECT_EQ(request.a4PrintLabel, l10n.posCoreInvoicedetailsPrintA4());
    }
    const DocumentPreviewRequest invoice = completedSalePreviewRequest(l10n, sale, "invoice", printing, {});
    EXPECT_EQ(invoice.buildPdf == nullptr, false);
}

}  // namespace
}  // namespace nelvo
