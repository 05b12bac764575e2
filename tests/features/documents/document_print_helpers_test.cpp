/*
 * Checks the functions that prepare a document's texts before anything is drawn: number and money
 * formatting, labels, headings, facts, party blocks, branding, footer and summary rows. They work
 * on a CommercialDocumentRecord and loose JSON sections of its print payload, so the cases
 * concentrate on which source wins and on what a blank, null, absent or misshapen value turns
 * into. Each test makes its own record and shares no state with the others. The functions return
 * plain values, so no PDF or font is needed.
 */
#include "core/money/fixed_decimal.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/components/document_pdf_layout.h"
#include "features/documents/presentation/components/document_pdf_texts.h"
#include "features/documents/presentation/components/document_print_data.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

namespace nelvo {
namespace {

// The currency is in lower case on purpose of the checks below: money texts must show "USD", while
// the currency fact repeats the stored "usd". There are no dates, lines or payload, so each test
// adds just what it is about.
CommercialDocumentRecord record(const std::string& type) {
    CommercialDocumentRecord r;
    r.id = "d1";
    r.documentType = type;
    r.documentNumber = "INV-2025-001";
    r.status = "issued";
    r.currencyCode = "usd";
    return r;
}

// The result is dereferenced without a check, so the fields have to name a real date and time.
DateTime utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return *DateTime::fromFields(year, month, day, hour, minute, 0, 0, 0, true);
}

// Rounding works on the shortest decimal form of the number, not on its binary value. 1.005 is
// stored as slightly less than that, so rounding the binary value would give 1.00; from the digits
// "1.005" the tie goes up to 1.01. The other cases cover a carry (9.995 to 10.00), a tiny negative
// that must lose its minus, and a large number that must not turn into exponent form.
TEST(FixedDecimalTest, RoundsTiesAwayFromZeroOnTheShortestDigits) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},  {9.995, 2, "10.00"},  {0.0, 2, "0.00"},
        {-0.001, 2, "0.00"}, {6.5, 0, "7"},        {16.4, 0, "16"},
        {-2.5, 0, "-3"},     {1250, 2, "1250.00"}, {1e21, 2, "1000000000000000000000.00"},
        {0.333, 2, "0.33"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixedDecimal(c.value, c.decimals), QString::fromLatin1(c.shown)) << c.value;
    }
}

// 2.99996 is 0.00004 from 3 and prints as a whole number. 2.999 is 0.001 away, too far, so it gets
// two decimals and rounds to "3.00". The trailing zeros thus tell the reader that the quantity
// isn't exactly whole.
TEST(DocumentLabelsTest, QuantitiesAreWholeWithinATenThousandthElseTwoDecimals) {
    const std::pair<double, const char*> cases[] = {{3, "3"},       {2.99996, "3"},  {2.999, "3.00"},
                                                    {2.5, "2.50"},  {0.333, "0.33"}, {-2, "-2"},
                                                    {0.125, "0.13"}};
    for (const auto& [quantity, shown] : cases) {
        EXPECT_EQ(formatPdfQuantity(quantity), QString::fromLatin1(shown)) << quantity;
    }
}

// A known status takes its wording from the catalogue, which may differ from the code: "sending"
// reads "Pending sync". An unknown one has its underscores turned into spaces and its first letter
// raised, so a new status still prints something readable. Empty stays empty.
TEST(DocumentLabelsTest, StatusesAndTypesReadTheCatalogueAndHumaniseTheRest) {
    const PdfLanguage en("en");
    const PdfLanguage fr("fr");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), "partially_delivered"), "Partial delivery");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), "sending"), "Pending sync");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), "on_hold"), "On hold");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), "reprinted"), "Reprinted");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), ""), "");
    EXPECT_EQ(documentStatusLabel(en.catalogue(), "Draft"), "Draft");  // compared case-sensitively, humanised
    EXPECT_EQ(documentStatusLabel(fr.catalogue(), "issued"), QString::fromUtf8("Émis"));
    EXPECT_EQ(documentTypeLabel(en.catalogue(), "proforma_invoice"), "Proforma invoice");
    EXPECT_EQ(documentTypeLabel(en.catalogue(), "stock_transfer_note"), "Stock transfer note");
}

TEST(DocumentLabelsTest, PartyLinesAndThePrimaryCustomerName) {
    // A number is accepted where a text is usual, and the line gets its label. The next check
    // gives the email first and still expects the name first, so the order of lines is fixed and
    // doesn't follow the payload.
    EXPECT_EQ(partyDetailLines(Json{{"tin", 123}}), QStringList{"TIN: 123"});
    EXPECT_EQ(partyDetailLines(Json{{"email", " a@b.c "}, {"name", "Ann"}}), (QStringList{"Ann", "a@b.c"}));
    // Values are trimmed before they are compared, so a stray space doesn't make two cards out of
    // one address.
    EXPECT_TRUE(partyBlocksEqual(Json{{"name", "Ann "}}, Json{{"name", "Ann"}}));
    CommercialDocumentRecord r = record("invoice");
    EXPECT_EQ(documentPrimaryCustomerName(r, Json::object()), "-");
    r.metadata = Json{{"customer_snapshot", {{"name", " Snap "}}}};
    // A counterparty name of nothing but spaces counts as missing, and the snapshot in the
    // record's metadata steps in, trimmed as well. With neither, the name is a dash, as checked
    // above.
    EXPECT_EQ(documentPrimaryCustomerName(r, Json{{"name", "  "}}), "Snap");
}

// The part before the first hyphen or underscore decides, after trimming and lowering the case.
// "_pt" has nothing before its separator and "english" is not a known code as a whole, so both end
// up as English, like "de" and "zh".
TEST(DocumentPdfTextsTest, LanguageCodesNormalise) {
    const std::pair<const char*, const char*> cases[] = {
        {"PT_br", "pt"}, {"pt-BR", "pt"}, {" ar ", "ar"}, {"FR", "fr"},  {"ny_MW", "ny"},
        {"de", "en"},    {"zh", "en"},    {"", "en"},     {"_pt", "en"}, {"english", "en"},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(normalizePdfLanguageCode(QString::fromUtf8(code)), QString::fromLatin1(language)) << code;
    }
}

TEST(DocumentPdfTextsTest, LabelsComeFromTheCatalogueOrTheGivenTexts) {
    const PdfLanguage ar("ar");
    const PdfLanguage pt("PT_br");
    const PdfLanguage ny("ny");
    const PdfLanguage de("de");
    // A rate inside the label is split off and handed to the catalogue's own pattern, so a
    // translation can place "16%" where its grammar wants it. A plain "VAT" uses another entry.
    EXPECT_EQ(ar.text("VAT 16%"), ar.catalogue().documentPdfVatRateLabel("16%"));
    EXPECT_EQ(ar.text("VAT"), ar.catalogue().documentPdfVat());
    EXPECT_NE(ar.text("Grand Total"), "Grand Total");
    for (const PdfLanguage* language : {&ar, &pt, &ny}) {
        EXPECT_EQ(language->text("Subtotal"), "Subtotal");
    }
    // The list holds translations by position: Chichewa takes the fourth and Portuguese the third.
    // English has no place in it, because the label itself is the English text, which is what the
    // unsupported "de" gets.
    EXPECT_EQ(ny.text("Days", {"a", "f", "p", "n"}), "n");
    EXPECT_EQ(pt.text("Days", {"a", "f", "p", "n"}), "p");
    EXPECT_EQ(de.text("Days", {"a", "f", "p", "n"}), "Days");
    EXPECT_EQ(documentDetailHeading(record("invoice"), pt), "DETALHES DA FATURA");
    EXPECT_EQ(documentCounterpartyHeading(record("invoice"), pt), "FATURADO PARA");
    EXPECT_EQ(documentDetailHeading(record("invoice"), de), "INVOICE DETAILS");
    EXPECT_EQ(documentDetailHeading(record("receipt"), PdfLanguage("")), "DETAILS");
    // Titles are in capitals. A type without a title of its own, like credit_note, still yields a
    // readable one.
    EXPECT_EQ(documentTitleForSample(record("stock_transfer_note"), PdfLanguage("fr")),
              "BON DE TRANSFERT DE STOCK");
    EXPECT_EQ(documentTitleForSample(record("credit_note"), PdfLanguage("en")), "CREDIT NOTE");
}

// The dates are 17 days and 9 hours apart and show as 17 days. A validity before the document date
// isn't hidden or cut to zero: 1 March against 3 March gives -2. Without a validity date the fact
// stays in the list with a dash, so the positions of the facts after it don't move.
TEST(DocumentPdfTextsTest, AQuotationShowsItsValidityInWholeDays) {
    const PdfLanguage en("en");
    CommercialDocumentRecord quotation = record("quotation");
    quotation.documentDate = utc(2025, 3, 3, 9);
    quotation.validityDate = utc(2025, 3, 20, 18);
    quotation.referenceNumber = "  ";
    const auto facts = documentDetailFacts(Json::object(), Json::object(), quotation, en, Json::object());
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[1], (DocumentFact{"Validity", "17 Days"}));
    EXPECT_EQ(facts[2], (DocumentFact{"Currency", "usd"}));
    EXPECT_EQ(facts[3], (DocumentFact{"Reference", "-"}));
    quotation.validityDate = utc(2025, 3, 1, 9);
    EXPECT_EQ(documentDetailFacts(Json::object(), Json::object(), quotation, en, Json::object())[1].value,
              "-2 Days");
    quotation.validityDate.reset();
    EXPECT_EQ(documentDetailFacts(Json::object(), Json::object(), quotation, en, Json::object())[1].value,
              "-");
}

// The facts are checked by position, so their order is part of what is tested. For an invoice,
// prepared_by fills in for a missing cashier and terminal_id for a missing terminal name. The
// status is the raw code in capitals with spaces, "PARTIALLY PAID", not the catalogue's label.
TEST(DocumentPdfTextsTest, DetailFactsFollowTheType) {
    const PdfLanguage en("en");
    CommercialDocumentRecord invoice = record("invoice");
    invoice.status = "partially_paid";
    invoice.paymentMethod = "cash";
    const auto facts = documentDetailFacts(Json{{"prepared_by", "Ann"}, {"terminal_id", "T-9"}},
                                           Json::object(), invoice, en, Json::object());
    EXPECT_EQ(
        facts,
        (std::vector<DocumentFact>{
            {"Cashier", "Ann"}, {"Terminal", "T-9"}, {"Status", "PARTIALLY PAID"}, {"Payment Ref", "cash"}}));
    CommercialDocumentRecord proforma = record("proforma_invoice");
    proforma.referenceNumber = "R-1";
    const auto proformaFacts = documentDetailFacts(Json::object(), Json::object(), proforma, en,
                                                   Json{{"source_document_number", "Q-7"}});
    EXPECT_EQ(proformaFacts[1], (DocumentFact{"Payment Terms", "Advance Payment"}));
    // The source document's number in the last argument goes before the record's own reference, so
    // "Q-7" is shown and "R-1" is not.
    EXPECT_EQ(proformaFacts[3], (DocumentFact{"Reference", "Q-7"}));
    CommercialDocumentRecord delivery = record("delivery_note");
    delivery.metadata = Json{{"vehicle_registration", "BT 1234"}};
    // The vehicle is found in the record's metadata, and the warehouse falls back to the company's
    // branch name. No source names a driver, so that fact keeps its place with a dash.
    const auto deliveryFacts =
        documentDetailFacts(Json::object(), Json{{"branch_name", "Main"}}, delivery, en, Json::object());
    EXPECT_EQ(deliveryFacts[0], (DocumentFact{"Driver", "-"}));
    EXPECT_EQ(deliveryFacts[1], (DocumentFact{"Vehicle", "BT 1234"}));
    EXPECT_EQ(deliveryFacts[2], (DocumentFact{"Warehouse", "Main"}));
}

TEST(DocumentPdfTextsTest, CounterpartyLinesListARecipientThatDiffers) {
    const CommercialDocumentRecord r = record("invoice");
    // A recipient is listed when it differs from the name, to avoid printing one person twice. The
    // comparison respects case, so "ann" counts as different from "Ann" and gets its own line.
    EXPECT_EQ(
        documentCounterpartyLines(r, Json{{"name", "Ann"}, {"delivery_recipient", "Ann"}, {"phone", "099"}}),
        (QStringList{"Ann", "099"}));
    EXPECT_EQ(documentCounterpartyLines(r, Json{{"name", "Ann"}, {"delivery_recipient", "ann"}}),
              (QStringList{"Ann", "ann"}));
}

TEST(DocumentPdfTextsTest, MomentsShowTheZonesTimeWithItsAbbreviationOrTheDevicesWithout) {
    const PdfLanguage en("en");
    // 09:05 UTC is 11:05 in Lusaka and Maputo (+2), 12:05 in Nairobi (+3) and 10:05 in Paris,
    // where summer time has not begun on 7 March.
    const DateTime moment = utc(2025, 3, 7, 9, 5);
    EXPECT_EQ(formatPdfMoment(moment, en, "Africa/Lusaka", true), "07 Mar 2025, 11:05 CAT");
    EXPECT_EQ(formatPdfMoment(moment, en, "UTC", true), "07 Mar 2025, 09:05 UTC");
    // Zones outside the table print their time without a suffix.
    EXPECT_EQ(formatPdfMoment(moment, en, "Europe/Paris", true), "07 Mar 2025, 10:05");
    EXPECT_EQ(formatPdfMoment(moment, en, "Africa/Nairobi", true), "07 Mar 2025, 12:05");
    EXPECT_EQ(formatPdfMoment(moment, en, "Africa/Maputo", true), "07 Mar 2025, 11:05 CAT");
    // An unknown or empty zone falls back to the device's own time. That depends on the machine
    // running the test, so the expected text is worked out here with Qt and can't be a fixed
    // string. It carries no abbreviation.
    const QString device =
        QLocale(QLocale::English)
            .toString(moment.toQDateTime().toLocalTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
    EXPECT_EQ(formatPdfMoment(moment, en, "Mars/Olympus", true), device);
    EXPECT_EQ(formatPdfMoment(moment, en, "", true), device);
    EXPECT_EQ(formatPdfMoment(moment, en, "Africa/Lusaka", false), "07 Mar 2025");
    EXPECT_EQ(formatPdfMoment(std::nullopt, en, "UTC", true), "-");
}

// Quotations and proformas are marked by their type, here with the statuses "draft" and "sent";
// the other types are marked when cancelled or voided, and then with the status as the word. A
// draft invoice has no mark. The label is asked for only when one is expected.
TEST(DocumentPdfTextsTest, WatermarksOnQuotationsProformasAndCancelledOrVoidedDocuments) {
    const PdfLanguage en("en");
    const struct {
        const char* type;
        const char* status;
        const char* watermark;  // none: no watermark
    } cases[] = {
        {"quotation", "draft", "QUOTATION"},   {"proforma_invoice", "sent", "PROFORMA INVOICE"},
        {"invoice", "cancelled", "CANCELLED"}, {"delivery_note", "voided", "VOIDED"},
        {"invoice", "draft", nullptr},         {"receipt", "issued", nullptr},
    };
    for (const auto& c : cases) {
        CommercialDocumentRecord r = record(c.type);
        r.status = c.status;
        EXPECT_EQ(documentHasWatermark(r), c.watermark != nullptr) << c.type << " " << c.status;
        if (c.watermark) {
            EXPECT_EQ(documentWatermarkLabel(en.catalogue(), r), QString::fromLatin1(c.watermark));
        }
    }
}

TEST(DocumentPrintDataTest, BrandingFollowsTheStoreSwitchAndItsSources) {
    const CommercialDocumentRecord r = record("invoice");
    // With the store's branding switched off, its display name and the logo are both ignored and
    // the company's name is used. The logo key is still there with a null value, so readers can
    // look it up without testing for it first.
    StoreDocumentCustomization off;
    off.useStoreBranding = false;
    off.storeDisplayName = "Custom";
    const Json branding{{"logo_url", "https://x/logo.png"}};
    const Json offProfile =
        resolveDocumentBrandingProfile(branding, Json{{"store_name", "Co"}}, off, r, Json::object());
    EXPECT_TRUE(offProfile["logo_url"].is_null());
    EXPECT_EQ(offProfile["store_name"], "Co");
    StoreDocumentCustomization on;
    // A blank display name counts as not set, so the company's name is next in line, trimmed from
    // " Co " to "Co". With no company name either, a built-in one is used.
    on.storeDisplayName = " ";
    const Json onProfile =
        resolveDocumentBrandingProfile(branding, Json{{"store_name", " Co "}}, on, r, Json::object());
    EXPECT_EQ(onProfile["logo_url"], "https://x/logo.png");
    EXPECT_EQ(onProfile["store_name"], "Co");
    EXPECT_EQ(
        resolveDocumentBrandingProfile(Json::object(), Json::object(), on, r, Json::object())["store_name"],
        "Nelvo");
    std::vector<std::string> keys;
    for (const auto& [key, value] : onProfile.items()) {
        keys.push_back(key);
    }
    // The profile has the same keys in the same order whatever the sources held, here with little
    // more than a name and a logo given. Adding a key to the profile means adding it here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"store_name", "branch_name", "logo_url", "header_tagline",
                                              "address", "phone", "email", "website", "tax_identity_line",
                                              "footer_text", "marketing_line", "support_line",
                                              "show_powered_by", "powered_by_line"}));
    // The notes in the last argument go before the branding when both have the line.
    EXPECT_EQ(resolveDocumentBrandingProfile(Json{{"powered_by_line", "B"}}, Json::object(), on, r,
                                             Json{{"powered_by_line", "N"}})["powered_by_line"],
              "N");
    EXPECT_EQ(onProfile["powered_by_line"], "Powered by Nelvo OS");
}

TEST(DocumentPrintDataTest, ThePoweredByWordsAndTheStoreSwitch) {
    const CommercialDocumentRecord r = record("invoice");
    const StoreDocumentCustomization on;
    // Only false, "false", "no" and "0" switch the line off, with case and surrounding spaces
    // ignored. Other values leave it on, including words like "off" and "disabled" and a null, so
    // this is not a general reading of yes and no.
    const std::pair<Json, bool> cases[] = {
        {Json(" False "), false}, {Json("NO "), false}, {Json(false), false}, {Json("0"), false},
        {Json("disabled"), true}, {Json("off"), true},  {Json(2), true},      {Json(nullptr), true},
    };
    for (const auto& [value, shown] : cases) {
        const Json profile = resolveDocumentBrandingProfile(Json{{"show_powered_by", value}}, Json::object(),
                                                            on, r, Json::object());
        EXPECT_EQ(profile["show_powered_by"].get<bool>(), shown) << value.dump();
        // The profile holds the decision as a plain boolean, and the footer must follow it;
        // checking both ties the two steps together.
        EXPECT_EQ(documentFooterLines(profile, r, PdfLanguage("en"), Json::object())
                      .contains("Powered by Nelvo OS"),
                  shown)
            << value.dump();
    }
    EXPECT_TRUE(resolveDocumentBrandingProfile(Json::object(), Json::object(), on, r,
                                               Json::object())["show_powered_by"]
                    .get<bool>());
    // The store's switch has the last word: the branding asks for the line here and it stays
    // hidden.
    StoreDocumentCustomization hidden;
    hidden.showPoweredBy = false;
    EXPECT_FALSE(resolveDocumentBrandingProfile(Json{{"show_powered_by", true}}, Json::object(), hidden, r,
                                                Json::object())["show_powered_by"]
                     .get<bool>());
}

TEST(DocumentPrintDataTest, FooterLinesKeepTheirOrder) {
    const PdfLanguage en("en");
    CommercialDocumentRecord invoice = record("invoice");
    const StoreDocumentCustomization on;
    const Json plain =
        resolveDocumentBrandingProfile(Json::object(), Json::object(), on, invoice, Json::object());
    EXPECT_EQ(documentFooterLines(plain, invoice, en, Json::object()), QStringList{"Powered by Nelvo OS"});
    // The lines are given as marketing, support, footer text and come out as footer text,
    // marketing, support and then the closing line, so the order is the function's own.
    const Json full = resolveDocumentBrandingProfile(
        Json{{"marketing_line", "M"}, {"support_line", "S"}, {"footer_text", "F"}}, Json::object(), on,
        invoice, Json::object());
    EXPECT_EQ(documentFooterLines(full, invoice, en, Json::object()),
              (QStringList{"F", "M", "S", "Powered by Nelvo OS"}));
    // A quotation gets a line about its validity in front. Without a validity date it states 14
    // days, and terms given in the last argument replace that sentence.
    const CommercialDocumentRecord quotation = record("quotation");
    EXPECT_EQ(documentFooterLines(plain, quotation, PdfLanguage("pt"), Json::object()).front(),
              "Esta cotacao e valida por 14 dias.");
    EXPECT_EQ(documentFooterLines(plain, quotation, en, Json{{"terms", "Net 7"}}).front(), "Net 7");
}

// Each kind of block has its own chain of sources, and a blank block counts as missing. The
// record, its metadata and the counterparty all hold different values, so the result shows which
// source was used.
TEST(DocumentPrintDataTest, PartyBlocksFallBackByKind) {
    CommercialDocumentRecord r = record("invoice");
    r.deliveryAddress = "Record road";
    r.metadata =
        Json{{"billing_to", {{"name", "Meta"}, {"phone", "1"}}}, {"customer_snapshot", {{"tin", "T9"}}}};
    const Json counterparty{
        {"billing_to", Json::object()}, {"delivery_address", " Party road "}, {"name", "Ann"}};
    // The counterparty's billing block is empty, so the one in the metadata is taken whole and the
    // tax number is added from the customer snapshot. The counterparty's plain name "Ann" isn't
    // mixed in.
    EXPECT_EQ(documentPartyBlock(r, counterparty, "billing_to"),
              (Json{{"name", "Meta"}, {"phone", "1"}, {"tin", "T9"}}));
    // No shipping block exists, so one is made from the counterparty's name and delivery address.
    // That address goes before the record's "Record road", which fills the gap only in the next
    // case, where the counterparty has none.
    EXPECT_EQ(documentPartyBlock(r, counterparty, "shipping_to"),
              (Json{{"name", "Ann"}, {"address", "Party road"}}));
    EXPECT_EQ(documentPartyBlock(r, Json{{"shipping_to", {{"name", "S"}}}}, "shipping_to"),
              (Json{{"name", "S"}, {"address", "Record road"}}));
    EXPECT_EQ(documentPartyBlock(r, Json{{"billing_to", {{"name", "Own"}}}}, "billing_to"),
              (Json{{"name", "Own"}, {"tin", "T9"}}));
}

TEST(DocumentPrintDataTest, OverviewCurrencyAndPrintLogVersion) {
    CommercialDocumentRecord r = record("invoice");
    // Gives nothing when the list has no currency fact, which keeps a missing row apart from an
    // empty value.
    auto currencyOf = [&](const Json& company) -> std::optional<QString> {
        for (const DocumentFact& fact : documentOverviewFacts(Json::object(), company, r, Json::object())) {
            if (fact.label == "Currency") {
                return fact.value;
            }
        }
        return std::nullopt;
    };
    // An empty code that is present means that the row is left out. The record's currency steps in
    // when the key is absent or null.
    EXPECT_EQ(currencyOf(Json{{"currency_code", ""}}), std::nullopt);
    EXPECT_EQ(currencyOf(Json::object()), QString("usd"));
    EXPECT_EQ(currencyOf(Json{{"currency_code", nullptr}}), QString("usd"));

    // The version inside the template section wins over the flat template_version and is turned
    // from the number 3 into the text "3".
    r.printPayload = Json{{"template", {{"version", 3}}}, {"template_version", "9"}};
    EXPECT_EQ(documentPrintLogPayload("printed", r),
              (Json{{"action_type", "printed"},
                    {"template_key", "invoice"},
                    {"template_version", "3"},
                    {"metadata", {{"document_type", "invoice"}, {"document_number", "INV-2025-001"}}}}));
    r.printPayload = Json{{"template", Json::object()}};
    EXPECT_FALSE(documentPrintLogPayload("shared", r).contains("template_version"));
    // A template version that is present but empty leaves the key out of the payload, even though
    // a flat "7" is there. The flat value counts when there is no template section, as the last
    // check shows.
    r.printPayload = Json{{"template", {{"version", ""}}}, {"template_version", "7"}};
    EXPECT_FALSE(documentPrintLogPayload("shared", r).contains("template_version"));
    r.printPayload = Json{{"template_version", "7"}};
    EXPECT_EQ(documentPrintLogPayload("shared", r)["template_version"], "7");
}

TEST(DocumentPrintDataTest, MisshapenSectionsReadAsEmpty) {
    CommercialDocumentRecord r = record("receipt");
    // An object where a list belongs, and a text where a list or an object belongs. Each reads as
    // empty and raises no error, so a malformed payload still gives a document.
    r.printPayload = Json{{"items", {{"a", 1}}}, {"payments", "cash"}, {"company", "x"}};
    const DocumentPdfInputs in = documentPdfInputs(r, "en");
    EXPECT_TRUE(in.items.empty());
    EXPECT_TRUE(in.payments.empty());
    EXPECT_EQ(in.company, Json::object());
}

TEST(DocumentPdfMoneyTest, AmountsKeepTheirSign) {
    const CommercialDocumentRecord r = record("invoice");
    // The minus stands before the currency code. The third argument turns the amount negative, as
    // a discount needs, but zero must not become "-USD 0.00".
    EXPECT_EQ(formatPdfCurrency(r, 1250), "USD 1250.00");
    EXPECT_EQ(formatPdfCurrency(r, -20), "-USD 20.00");
    EXPECT_EQ(formatPdfCurrency(r, 12.5, true), "-USD 12.50");
    EXPECT_EQ(formatPdfCurrency(r, 0, true), "USD 0.00");
    EXPECT_EQ(formatPdfCurrency(r, 0.125), "USD 0.13");
    // The fallback of 5 is for an absent key alone. A value that is there but can't be read, like
    // "abc" or null, counts as 0, and a number in a text is read after trimming.
    EXPECT_EQ(resolvePayloadAmount(Json{{"tax_total", "abc"}}, "tax_total", 5), 0);
    EXPECT_EQ(resolvePayloadAmount(Json{{"tax_total", nullptr}}, "tax_total", 5), 0);
    EXPECT_EQ(resolvePayloadAmount(Json::object(), "tax_total", 5), 5);
    EXPECT_EQ(resolvePayloadAmount(Json{{"tax_total", " 2.5 "}}, "tax_total", 5), 2.5);
}

TEST(DocumentPdfSummaryTest, RowsByTypeWithTheVatRateLabel) {
    const PdfLanguage en("en");
    CommercialDocumentRecord invoice = record("invoice");
    invoice.subtotal = 0;
    invoice.total = 100;
    // A line without tax comes first, so the label must look past it: the single rate above zero,
    // 6.5, goes into "VAT 6.5%".
    DocumentLineRecord zero;
    zero.taxRate = 0;
    DocumentLineRecord rated;
    rated.taxRate = 6.5;
    invoice.lines = {zero, rated};
    const Json totals{{"tax_total", 6.5}, {"discount_total", 12.5}, {"balance_due", 30}, {"fee_total", "0"}};
    using Rows = std::vector<std::pair<QString, QString>>;
    // The grand total is the record's own 100 and isn't summed from the rows above it. A subtotal
    // of 0 is still printed, while the fee of "0" gets no row.
    EXPECT_EQ(documentSummaryRows(invoice, en, totals), (Rows{{"Subtotal", "USD 0.00"},
                                                              {"Discount", "-USD 12.50"},
                                                              {"VAT 6.5%", "USD 6.50"},
                                                              {"Grand Total", "USD 100.00"},
                                                              {"Balance", "USD 30.00"}}));
    CommercialDocumentRecord quotation = invoice;
    quotation.documentType = "quotation";
    // Without lines there is no rate to name, so the label is a plain "VAT" though the amount is
    // the same.
    quotation.lines.clear();
    const Rows quoted = documentSummaryRows(quotation, en, totals);
    EXPECT_EQ(quoted[2], (std::pair<QString, QString>{"VAT", "USD 6.50"}));
    EXPECT_EQ(quoted.back().first, "Total Quote");
    CommercialDocumentRecord receipt = record("receipt");
    // A receipt prints its amount, paid and remaining rows even at zero; the change row comes from
    // the payload.
    EXPECT_EQ(documentSummaryRows(receipt, en, Json{{"change_returned", 2}}),
              (Rows{{"Receipt Amount", "USD 0.00"},
                    {"Paid", "USD 0.00"},
                    {"Remaining Balance", "USD 0.00"},
                    {"Change", "USD 2.00"}}));
}

TEST(DocumentPdfItemsTest, ItemReadingRules) {
    // A requested quantity of 0 is a real value and wins over the 5. A null is passed over, and
    // then the quantity is read from its text.
    EXPECT_EQ(itemQuantity(Json{{"requested_quantity", 0}, {"quantity", 5}}), 0);
    EXPECT_EQ(itemQuantity(Json{{"requested_quantity", nullptr}, {"quantity", "5"}}), 5);
    EXPECT_EQ(itemDeliveredQuantity(Json{{"received_quantity", 4}}), 4);
    // The variant goes on a second line of the same text, which is how the table cell gets two
    // lines.
    EXPECT_EQ(itemDescription(Json{{"product_name", "Tea"}, {"variant", {{"name", "Green"}}}}), "Tea\nGreen");
    EXPECT_EQ(itemDescription(Json::object()), "-");
    EXPECT_EQ(itemNote(Json{{"metadata", {{"note", " fragile "}}}}), "fragile");
    CommercialDocumentRecord r = record("invoice");
    DocumentLineRecord line;
    line.description = "Sugar";
    line.quantity = 2;
    r.lines = {line};
    // An empty list of payload items means that the record's lines are turned into items. As soon
    // as the payload has one, the record's lines are left out.
    EXPECT_EQ(resolveDocumentItems(r, {}).size(), 1u);
    EXPECT_EQ(resolveDocumentItems(r, {}).front()["description"], "Sugar");
    EXPECT_EQ(resolveDocumentItems(r, {Json{{"description", "Own"}}}).front()["description"], "Own");
}

// The name is trimmed and lowered before the lookup, so " Mobile_Money " finds its label. No
// method at all prints as a dash.
TEST(DocumentPdfItemsTest, PaymentMethodNames) {
    const PdfLanguage en("en");
    EXPECT_EQ(pdfPaymentMethodLabel(" Mobile_Money ", en), "Mobile money");
    EXPECT_EQ(pdfPaymentMethodLabel("store_voucher", en), "Store voucher");
    EXPECT_EQ(pdfPaymentMethodLabel("", en), "-");
    EXPECT_EQ(pdfPaymentMethodLabel("cash", PdfLanguage("pt")), "Dinheiro");
}

}  // namespace
}  // namespace nelvo
