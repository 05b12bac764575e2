// The dialog after a stored sale: its texts by document type, that only a choice closes it, and
// pictures of it in English and Arabic in <build>/screenshots/.
#include "features/sale/presentation/widgets/checkout_success_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "screenshot_look.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Each row names a document type and the two texts it must lead to; the failure message prints the
// type, since all rows share the same two checks. The last row is a type nobody defines: it must
// fall back to the texts of a plain sale and not come out empty.
TEST(CheckoutSuccessDialog, TitleAndViewActionFollowTheDocumentType) {
    ScreenshotLook look("en");
    QWidget host;
    const AppLocalizations& l10n = localizationsOf(&host);
    const struct {
        // The look is set to English first because one expected text below and the last check are
        // literal English; the rest are read from the same localizations that are passed to the
        // function under test.
        const char* type;
        QString title;
        QString view;
    } cases[] = {
        {"sale", l10n.posSaleCompleted(), l10n.checkoutViewReceipt()},
        {"invoice", l10n.checkoutInvoiceCreated(), QStringLiteral("View invoice")},
        {"quotation", l10n.checkoutQuotationCreated(), l10n.checkoutViewQuotation()},
        {"proforma_invoice", l10n.checkoutProformaCreated(), l10n.checkoutViewProforma()},
        {"delivery_note", l10n.checkoutDeliveryNoteCreated(), l10n.checkoutViewNote()},
        {"something_else", l10n.posSaleCompleted(), l10n.checkoutViewReceipt()},
    };
    for (const auto& c : cases) {
        const CheckoutSuccessTexts texts = checkoutSuccessTexts(l10n, c.type);
        EXPECT_EQ(texts.title, c.title) << c.type;
        EXPECT_EQ(texts.viewAction, c.view) << c.type;
    }
    EXPECT_EQ(checkoutSuccessTexts(l10n, "sale").title, QStringLiteral("Sale completed"));
}

// The first dialog is closed through View and the second through New sale, so both the closing and
// the reported choice are checked for each.
TEST(CheckoutSuccessDialog, EscapeLeavesItOpenAndNewSaleClosesIt) {
    ScreenshotLook look("en");
    QWidget host;
    CheckoutSuccessDialog dialog(checkoutSuccessTexts(localizationsOf(&host), "sale"), true, true, &host);
    dialog.open();
    // Escape would normally reject a QDialog and hide it; here it has to stay, so that the flow
    // waiting on it gets a real choice.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.findChild<QPushButton*>(QStringLiteral("checkoutSuccessView"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.choice(), CheckoutSuccessDialog::Choice::view);

    // With both flags false the preview button is not built at all, so the lookup gives null and
    // not a hidden button.
    CheckoutSuccessDialog plain(checkoutSuccessTexts(localizationsOf(&host), "quotation"), false, false,
                                &host);
    EXPECT_EQ(plain.findChild<QPushButton*>(QStringLiteral("checkoutSuccessPreview")), nullptr);
    plain.open();
    plain.findChild<QPushButton*>(QStringLiteral("checkoutSuccessNewSale"))->click();
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(plain.choice(), CheckoutSuccessDialog::Choice::newSale);
}

TEST(CheckoutSuccessDialog, Screenshots) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    for (const char* language : {"en", "ar"}) {
        ScreenshotLook look(language);
        QWidget host;
        // The dialog gets no parent, so it is a window of its own; the host only supplies the
        // localizations.
        CheckoutSuccessDialog dialog(checkoutSuccessTexts(localizationsOf(&host), "sale"), false, false);
        dialog.show();
        // Turning the event loop for a moment lets layout and painting settle before the grab.
        QTest::qWait(50);
        ASSERT_TRUE(dialog.grab().save(QDir(dir).absoluteFilePath(
            QStringLiteral("checkout-success-dialog-%1.png").arg(QString::fromLatin1(language)))));
    }
}

}  // namespace
}  // namespace nelvo::test
