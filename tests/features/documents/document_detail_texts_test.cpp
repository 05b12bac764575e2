/*
 * Checks the texts that the document detail page and the document and sale cards show. Each test
 * fills a record by hand, passes it with English texts and a dollar format to one of the text
 * functions, and compares the result. Separators, fallbacks for missing values and number formats
 * are the main subject. Where an amount is compared, only its start, its end or the digits are
 * checked, so the currency mark in front is left open.
 */
#include "features/documents/presentation/components/document_detail_texts.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "l10n/app_locale.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// No widget or context is given, so the lookup falls back to the texts the expected English
// strings are written in.
const AppLocalizations& en() {
    return localizationsOf(nullptr);
}

FormatContext usd() {
    FormatContext format;
    format.storeScope = NelvoStoreScope{"USD", std::nullopt};
    return format;
}

TEST(DocumentDetailTexts, TheHeaderLineJoinsTypeStatusAndPayment) {
    CommercialDocumentRecord record;
    record.documentType = "invoice";
    record.status = "draft";
    record.paymentStatus = "partially_paid";
    EXPECT_EQ(documentDetailHeaderLine(en(), record),
              QStringLiteral("Invoice \u2022 Draft \u2022 Partially paid"));
    // An empty payment status drops its separator too, so the line does not end in a dangling
    // bullet.
    record.paymentStatus = "";
    EXPECT_EQ(documentDetailHeaderLine(en(), record), QStringLiteral("Invoice \u2022 Draft"));
}

TEST(DocumentDetailTexts, ThePrintHistoryListsTheFirstSixEntries) {
    CommercialDocumentRecord record;
    // Eleven entries exceed the limit of six. The first three differ on purpose: 0 has neither
    // template nor actor and gets an empty subtitle, 1 has only a template, 2 only an actor.
    for (int i = 0; i < 11; ++i) {
        DocumentPrintLogRecord log;
        log.id = std::to_string(i);
        log.actionType = i == 0 ? "printed" : "reprinted";
        log.templateKey = i == 1 ? std::optional<std::string>("a4") : std::nullopt;
        if (i == 2) {
            log.actor = DocumentPartyRef{.id = "u", .name = "Grace"};
        }
        record.printLogs.push_back(log);
    }
    const auto rows = documentPrintLogRows(en(), usd(), record);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Printed"));
    EXPECT_EQ(rows[0].subtitle, QString());
    EXPECT_EQ(rows[1].title, QStringLiteral("Reprinted"));
    EXPECT_EQ(rows[1].subtitle, QStringLiteral("a4"));
    EXPECT_EQ(rows[2].subtitle, QStringLiteral("Grace"));
}

TEST(DocumentDetailTexts, LineColumnsByDocumentType) {
    CommercialDocumentRecord record;
    DocumentLineRecord line;
    line.description = "Paint";
    line.variant = DocumentPartyRef{.id = "v", .name = "Red"};
    line.sku = "A-1";
    line.unitCode = "pcs";
    // The delivered 2 and the ordered 1.5 differ so that the delivery note column proves which of
    // them it shows.
    line.deliveredQuantity = 2;
    line.quantity = 1.5;
    // With an exponent of 2, the 1999 minor units read as 19.99.
    line.unitPriceMinor = 1999;
    line.currencyExponent = 2;
    line.taxRate = 16;

    record.documentType = "delivery_note";
    DocumentLineTexts texts = documentLineTexts(en(), usd(), record, line);
    EXPECT_EQ(texts.first.value, QStringLiteral("Red \u2022 A-1"));
    EXPECT_EQ(texts.second.value, QStringLiteral("2 pcs"));
    EXPECT_EQ(texts.second.caption, QStringLiteral("Delivered"));
    EXPECT_EQ(texts.itemDetail, QStringLiteral("Red \u2022 A-1 \u2022 pcs"));

    record.documentType = "invoice";
    texts = documentLineTexts(en(), usd(), record, line);
    // A fractional quantity is written with two decimals, 1.5 as "1.50", while the whole 12 of the
    // transfer note further down stays "12".
    EXPECT_TRUE(texts.first.value.startsWith(QStringLiteral("1.50 x "))) << texts.first.value.toStdString();
    EXPECT_TRUE(texts.first.value.endsWith(QStringLiteral("19.99")));
    EXPECT_EQ(texts.first.caption, QStringLiteral("VAT 16%"));

    record.documentType = "stock_transfer_note";
    line.quantity = 12;
    line.unitCode = "box";
    texts = documentLineTexts(en(), usd(), record, line);
    EXPECT_EQ(texts.first.value, QStringLiteral("12"));
    EXPECT_EQ(texts.first.caption, QStringLiteral("Requested"));
    EXPECT_EQ(texts.second.value, QStringLiteral("box"));
}

TEST(DocumentDetailTexts, ALinesTaxRateIsShownAsItsProfileGivesIt) {
    DocumentLineRecord line;
    line.taxRate = 16.5;
    EXPECT_EQ(documentLineTaxText(en(), usd(), line), QStringLiteral("VAT 16.5%"));
    FormatContext french = usd();
    // The number format and the translated texts are chosen separately, so both must be French:
    // this locale gives the decimal comma, the looked-up localizations give "TVA".
    french.locale = NelvoLocale::parse("fr");
    // A no-break space before the percent sign is turned into a plain one first, so the comparison
    // does not depend on which of the two the formatter uses.
    EXPECT_EQ(
        documentLineTaxText(*lookupAppLocalizations(AppLocale::parse(QStringLiteral("fr"))), french, line)
            ->replace(QChar(0x00A0), u' '),
        QStringLiteral("TVA 16,5 %"));
    line.taxRate = 15;
    line.metadata = Json{{"tax_inclusive", true}};
    EXPECT_EQ(documentLineTaxText(en(), usd(), line), QStringLiteral("VAT 15% \u2022 Tax included"));
    // A zero rate gives no text at all, even though the line is still marked as tax inclusive.
    line.taxRate = 0;
    EXPECT_EQ(documentLineTaxText(en(), usd(), line), std::nullopt);
}

TEST(DocumentDetailTexts, AmountsPreferIntegerMinorTotals) {
    CommercialDocumentRecord record;
    // 125000 with exponent 2 is 1,250.00, and the 0 passed as the fallback amount is not used.
    record.metadata = Json{{"totals_minor", {{"total_minor", 125000}, {"currency_exponent", 2}}}};
    EXPECT_TRUE(formatDocumentAmount(usd(), record, "total_minor", 0).endsWith(QStringLiteral("1,250.00")));
    // A floating-point total without an exponent is not taken as minor units, so the fallback 7 is
    // shown as 7.00.
    record.metadata = Json{{"totals_minor", {{"total_minor", 1250.0}}}};
    EXPECT_TRUE(formatDocumentAmount(usd(), record, "total_minor", 7).endsWith(QStringLiteral("7.00")));
    // A payload amount may arrive as text; a value that is no amount, such as an object, is shown
    // as zero.
    EXPECT_TRUE(formatDocumentAmountFromPayload(usd(), Json("250.5")).endsWith(QStringLiteral("250.50")));
    EXPECT_TRUE(formatDocumentAmountFromPayload(usd(), Json::object()).endsWith(QStringLiteral("0.00")));
}

TEST(DocumentCards, LocalNumbersArePendingAndSalesShowTheirType) {
    CommercialDocumentRecord record;
    // The LOCAL- number alone makes the record pending, as no sync metadata is set.
    record.documentNumber = "LOCAL-INV-3F2A9C1E";
    record.documentType = "invoice";
    record.status = "draft";
    EXPECT_TRUE(isDocumentPendingSync(record));
    const DocumentCardContent card = documentCardContent(en(), usd(), record);
    // Stops the test here if the pending chip is missing, since reading chips[1] past the end
    // would be undefined.
    ASSERT_GE(card.chips.size(), 2u);
    EXPECT_EQ(card.chips[1].label, QStringLiteral("Pending sync"));
    EXPECT_TRUE(card.lines[0].contains(QStringLiteral("Walk-in customer")));
    EXPECT_EQ(card.lines[2], QStringLiteral("Never printed \u2022 Last print: -"));

    PosSaleRecord sale;
    sale.localSaleNumber = "S-1";
    sale.status = "completed";
    sale.syncStatus = "synced";
    // The sale has no type of its own set here; the card takes it from the stored remote payload
    // and puts it first in the line.
    sale.remotePayload = JsonObject(Json{{"document_type", "proforma_invoice"}});
    const DocumentCardContent saleCard = saleCardContent(en(), usd(), sale);
    EXPECT_EQ(saleCard.chips.size(), 1u);
    EXPECT_TRUE(saleCard.lines[0].startsWith(QStringLiteral("Proforma invoice - Walk-in customer - S-1")));
}

}  // namespace
}  // namespace nelvo
