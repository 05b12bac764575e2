/*
 * Checks the way from a stored document to the editor form and from there to the payload that is
 * sent. A form is either built by hand or derived from a record, then changed by choosing a
 * product or customer, and finally turned into JSON. Quantities and prices are text in the form
 * and numbers in the payload. Lines are compared as whole JSON objects where possible, so an extra
 * key fails as surely as a missing one. A form without a usable line gives no payload.
 */
#include "features/documents/domain/services/document_editor_payload.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

// Quantity and price are text because the form holds what was typed, so tests can pass empty or
// unreadable input.
DocumentEditorLine lineOf(std::string description, std::string quantity, std::string price = "0") {
    DocumentEditorLine line;
    line.description = std::move(description);
    line.quantity = std::move(quantity);
    line.unitPrice = std::move(price);
    return line;
}

// Both dates are filled whatever the type, which lets a test see the payload builder drop the ones
// that do not belong. The single valid line is there because without one no payload is built.
DocumentEditorForm formOf(std::string type) {
    DocumentEditorForm form;
    form.storeId = "store-1";
    form.documentType = std::move(type);
    form.dueDate = "2026-06-24";
    form.validityDate = "2026-06-30";
    form.lines = {lineOf("Cement", "2", "12.50")};
    return form;
}

TEST(DocumentEditorPayload, TypeSpecificFieldsGoOnlyWithTheirType) {
    struct Case {
        std::string type;
        bool due;
        bool validity;
        bool driver;
    };
    const Case cases[] = {{"invoice", true, false, false},
                          {"quotation", false, true, false},
                          {"proforma_invoice", false, true, false},
                          {"delivery_note", false, false, true}};
    for (const Case& c : cases) {
        DocumentEditorForm form = formOf(c.type);
        // Set for every type, although only the delivery note may send it.
        form.driver = "Yamikani";
        const auto payload = buildDocumentEditorPayload(form, {}, std::nullopt);
        ASSERT_TRUE(payload);
        EXPECT_EQ(payload->contains("due_date"), c.due) << c.type;
        EXPECT_EQ(payload->contains("validity_date"), c.validity) << c.type;
        EXPECT_EQ(payload->contains("driver_name"), c.driver) << c.type;
        EXPECT_EQ((*payload)["document_type"], c.type);
    }
    DocumentEditorForm emptied = formOf("invoice");
    // A date of blanks counts as empty, so the key is left out even for an invoice, which normally
    // carries it.
    emptied.dueDate = "  ";
    EXPECT_FALSE(buildDocumentEditorPayload(emptied, {}, std::nullopt)->contains("due_date"));
}

TEST(DocumentEditorPayload, LinesWithoutAQuantityAboveZeroAreDropped) {
    DocumentEditorForm form = formOf("invoice");
    // Each line but one fails for its own reason: zero, negative or empty quantity, and a
    // description of blanks despite a quantity of 1. The kept line has an empty price and no
    // product, so its price becomes 0.
    form.lines = {lineOf("Zero", "0"), lineOf("Minus", "-1"), lineOf("Empty", ""), lineOf("Kept", "3", ""),
                  lineOf("  ", "1")};
    const auto payload = buildDocumentEditorPayload(form, {}, std::nullopt);
    ASSERT_TRUE(payload);
    ASSERT_EQ((*payload)["lines"].size(), 1u);
    const Json& kept = (*payload)["lines"][0];
    EXPECT_EQ(kept["description"], "Kept");
    EXPECT_EQ(kept["quantity"], 3.0);
    EXPECT_EQ(kept["unit_price"], 0.0);
    EXPECT_TRUE(kept["unit_code"].is_null());
    // A default line has no description or product, so nothing is left to send and the result is
    // empty, not a payload with an empty list.
    form.lines = {DocumentEditorLine{}};
    EXPECT_FALSE(buildDocumentEditorPayload(form, {}, std::nullopt)) << "the untouched line alone";
}

TEST(DocumentEditorPayload, AProductLineTakesTheCatalogueValues) {
    const std::vector<DocumentEditorProduct> products{{"p-1", "Sugar 1kg", 1999, "tax-16", "kg"}};
    DocumentEditorForm form = formOf("invoice");
    // The empty description and the unreadable price "abc" are both replaced from the product: its
    // name, and 1999 minor units as 19.99.
    DocumentEditorLine line = lineOf("", "2", "abc");
    line.productId = "p-1";
    form.lines = {line};
    const Json entry = (*buildDocumentEditorPayload(form, products, std::nullopt))["lines"][0];
    // The price is sent twice, as the decimal 19.99 and as exact minor units with their exponent
    // in the metadata.
    EXPECT_EQ(entry, (Json{{"store_product_id", "p-1"},
                           {"tax_profile_id", "tax-16"},
                           {"description", "Sugar 1kg"},
                           {"quantity", 2.0},
                           {"unit_price", 19.99},
                           {"unit_code", "kg"},
                           {"metadata", {{"unit_price_minor", 1999}, {"unit_price_exponent", 2}}}}));
}

TEST(DocumentEditorPayload, AProductLineCarriesTheTaxItsProfileGives) {
    // The values are positional: id, name, price in minor units, tax profile, unit, sku, barcode,
    // rate, and whether the price includes the tax. The two nullopt values hold the places of sku
    // and barcode, so the rate does not slip into one of them.
    const DocumentEditorProduct added{"p-vat",      "Cement",     300000, "tax-vat", "bag",
                                      std::nullopt, std::nullopt, 16.5,   false};
    const DocumentEditorProduct included{"p-incl",     "Oil",        9500, "tax-incl", "l",
                                         std::nullopt, std::nullopt, 15.0, true};
    struct Case {
        const char* name;
        const DocumentEditorProduct* product;
        bool picked;  // chosen on the line, else only named by it
        double rate;
        bool inclusive;
    };
    const std::vector<Case> cases{{"added on top, picked", &added, true, 16.5, false},
                                  {"added on top, named", &added, false, 16.5, false},
                                  {"included, picked", &included, true, 15.0, true},
                                  {"included, named", &included, false, 15.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentEditorForm form = formOf("invoice");
        DocumentEditorLine line = lineOf("", "3", "");
        // Two ways lead to the same result. Picking copies the product's values into the line
        // before the payload is built, while naming sets only the id and leaves the builder to
        // find the product in the list it is given.
        if (c.picked) {
            applyDocumentEditorProduct(line, c.product);
        } else {
            line.productId = c.product->id;
        }
        form.lines = {line};
        const Json entry = (*buildDocumentEditorPayload(form, {added, included}, std::nullopt))["lines"][0];
        EXPECT_EQ(entry.value("tax_profile_id", ""), c.product->taxProfileId);
        EXPECT_EQ(entry.value("tax_rate", 0.0), c.rate);
        // The default is false, so for a tax added on top a missing flag and a false one both
        // pass.
        EXPECT_EQ(entry["metadata"].value("tax_inclusive", false), c.inclusive);
    }

    // Edited, a line whose tax is included stays so.
    CommercialDocumentRecord document;
    document.documentType = "invoice";
    DocumentLineRecord stored;
    stored.id = "line-1";
    stored.storeProductId = "p-incl";
    stored.description = "Oil";
    stored.quantity = 1;
    stored.unitPrice = 95;
    stored.taxRate = 15;
    stored.metadata = Json{{"tax_inclusive", true}};
    document.lines = {stored};
    DocumentEditorForm form =
        documentEditorFormFor(document, std::nullopt, *DateTime::fromFields(2026, 6, 17));
    // The document built here names no store, so the form's store is set by hand.
    form.storeId = "store-1";
    const Json entry = (*buildDocumentEditorPayload(form, {included}, std::nullopt))["lines"][0];
    EXPECT_EQ(entry.value("tax_rate", 0.0), 15.0);
    EXPECT_EQ(entry["metadata"].value("tax_inclusive", false), true);
}

TEST(DocumentEditorPayload, EditingSendsAnExistingLineBackUnchanged) {
    CommercialDocumentRecord document;
    document.id = "d-1";
    document.documentType = "invoice";
    DocumentLineRecord line;
    line.id = "line-7";
    // The builder is given only an unrelated product p-1, so every value of this line has to come
    // from the stored record.
    line.storeProductId = "p-gone";  // not in the local catalogue
    line.storeProductVariantId = "v-red";
    line.taxProfileId = "tax-16";
    line.description = "Paint, red";
    line.unitCode = "l";
    line.quantity = 4;
    line.unitPrice = 25.5;
    line.discountType = "percentage";
    line.discountValue = 5;
    line.taxRate = 16;
    line.note = "Second coat";
    document.lines = {line};
    DocumentEditorForm form =
        documentEditorFormFor(document, std::nullopt, *DateTime::fromFields(2026, 6, 17));
    form.storeId = "store-1";
    const auto payload =
        buildDocumentEditorPayload(form, {{"p-1", "Other", 100, std::nullopt, std::nullopt}}, std::nullopt);
    ASSERT_TRUE(payload);
    // The type of an existing document is not sent again; only a new form carries it.
    EXPECT_FALSE(payload->contains("document_type"));
    // The price of 25.5 is also given as 2550 minor units with exponent 2. Variant, discount, rate
    // and note must all be present, because losing one here would change the line merely by
    // opening and saving it.
    EXPECT_EQ((*payload)["lines"][0],
              (Json{{"id", "line-7"},
                    {"store_product_id", "p-gone"},
                    {"tax_profile_id", "tax-16"},
                    {"description", "Paint, red"},
                    {"quantity", 4.0},
                    {"unit_price", 25.5},
                    {"unit_code", "l"},
                    {"metadata", {{"unit_price_minor", 2550}, {"unit_price_exponent", 2}}},
                    {"store_product_variant_id", "v-red"},
                    {"discount_type", "percentage"},
                    {"discount_value", 5.0},
                    {"tax_rate", 16.0},
                    {"note", "Second coat"}}));
}

TEST(DocumentEditorPayload, AnotherProductOnAnEditedLineBringsItsOwnDetailsAndTheEmptyEntryClearsThem) {
    CommercialDocumentRecord document;
    document.id = "d-1";
    document.documentType = "invoice";
    DocumentLineRecord old;
    old.id = "line-7";
    old.storeProductId = "p-paint";
    old.storeProductVariantId = "v-red";
    old.taxProfileId = "tax-16";
    old.sku = "PAINT-RED";
    old.barcode = "6001";
    old.description = "Paint, red";
    old.unitCode = "l";
    old.quantity = 4;
    old.unitPrice = 25.5;
    old.discountType = "percentage";
    old.discountValue = 5;
    old.taxRate = 16;
    old.note = "Second coat";
    document.lines = {old};
    // The rate is an explicit 0.0, not an unset one, and must replace the old 16; the expected
    // line therefore holds a tax_rate of 0.0.
    const DocumentEditorProduct cement{"p-cement", "Cement 50 kg", 1250,   "tax-zero",
                                       "bag",      "CEM-50",       "6009", 0.0};

    struct Case {
        const char* name;
        const DocumentEditorProduct* chosen;
        Json expected;
    };
    // In both cases the line id, the quantity of 4 and the note survive, while the variant and the
    // discount of the old product go. Keeping the id makes this a change of the same line, not a
    // new one.
    const std::vector<Case> cases{
        {"another product", &cement,
         Json{{"id", "line-7"},
              {"store_product_id", "p-cement"},
              {"tax_profile_id", "tax-zero"},
              {"description", "Cement 50 kg"},
              {"quantity", 4.0},
              {"unit_price", 12.5},
              {"unit_code", "bag"},
              {"metadata", {{"unit_price_minor", 1250}, {"unit_price_exponent", 2}}},
              {"sku", "CEM-50"},
              {"barcode", "6009"},
              {"tax_rate", 0.0},
              {"note", "Second coat"}}},
        {"the empty entry", nullptr,
         Json{{"id", "line-7"},
              {"description", "Paint, red"},
              {"quantity", 4.0},
              {"unit_price", 25.5},
              {"unit_code", nullptr},
              {"metadata", {{"unit_price_minor", 2550}, {"unit_price_exponent", 2}}},
              {"note", "Second coat"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentEditorForm form =
            documentEditorFormFor(document, std::nullopt, *DateTime::fromFields(2026, 6, 17));
        form.storeId = "store-1";
        // The change is made on the form derived from the record, after its old values were
        // loaded; that is what shows whether stale ones are cleared.
        applyDocumentEditorProduct(form.lines[0], c.chosen);
        const auto payload = buildDocumentEditorPayload(form, {cement}, std::nullopt);
        ASSERT_TRUE(payload);
        EXPECT_EQ((*payload)["lines"][0], c.expected);
    }
}

TEST(DocumentEditorPayload, AChosenCustomerFillsBothCardsFromItsContacts) {
    DocumentEditorForm form = formOf("invoice");
    DocumentEditorCustomer customer{"c-1", "CUS-1", "Tiwonge Phiri", "0999", "t@example.com"};
    // Billing differs from the customer's own name, phone and email, which shows that the card is
    // filled from the billing contact and not from the customer itself.
    customer.billing = Json{{"name", "Phiri Traders"},
                            {"phone", "0111"},
                            {"email", "acc@phiri.mw"},
                            {"address", "Box 12, Lilongwe"}};
    customer.shipping = Json{{"name", "Tiwonge Phiri"}, {"phone", "0999"}, {"email", "t@example.com"}};
    customer.deliveryAddress = "Plot 9, Area 47";
    applyDocumentEditorCustomer(form, customer);
    EXPECT_EQ(form.billing.name, "Phiri Traders");
    EXPECT_EQ(form.billing.phone, "0111");
    EXPECT_EQ(form.billing.email, "acc@phiri.mw");
    EXPECT_EQ(form.billing.address, "Box 12, Lilongwe");
    EXPECT_EQ(form.shipping.name, "Tiwonge Phiri");
    EXPECT_EQ(form.shipping.address, "Plot 9, Area 47");  // no shipping address: the delivery address

    // A shipping contact with its own address takes precedence over the delivery address, which is
    // still set to Plot 9.
    customer.shipping = Json{{"address", "Warehouse 3"}};
    // The form still holds the billing details of the first call, so the empty contact tests that
    // old text is not left standing.
    customer.billing = Json::object();
    applyDocumentEditorCustomer(form, customer);
    EXPECT_EQ(form.shipping.address, "Warehouse 3");
    // Every field is overwritten, also with empty text.
    EXPECT_EQ(form.billing.name, "");
    EXPECT_EQ(form.shipping.phone, "");
}

TEST(DocumentEditorPayload, PartiesAndTheCustomerSnapshot) {
    DocumentEditorForm form = formOf("quotation");
    form.customerId = "c-1";
    // The padded name and address must arrive trimmed, and the two empty fields in the middle must
    // arrive as null, not as empty text.
    form.shipping = {" Tiwonge ", "", "", " Area 47 "};
    form.billing = {"Billing name", "0888", "", ""};
    // The customer has no phone, so the snapshot takes 0888 from the billing card. Its name and
    // email are present and win, which is why "Billing name" does not appear in the snapshot.
    const DocumentEditorCustomer customer{"c-1", "CUS-1", "Tiwonge Phiri", std::nullopt, "t@example.com"};
    const auto payload = buildDocumentEditorPayload(form, {}, customer);
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)["metadata"]["customer_snapshot"], (Json{{"customer_id", "c-1"},
                                                                 {"customer_code", "CUS-1"},
                                                                 {"name", "Tiwonge Phiri"},
                                                                 {"phone", "0888"},
                                                                 {"email", "t@example.com"}}));
    EXPECT_EQ((*payload)["metadata"]["shipping_to"],
              (Json{{"name", "Tiwonge"}, {"phone", nullptr}, {"email", nullptr}, {"address", "Area 47"}}));
    // The receiver and the delivery address are taken from the shipping card, already trimmed.
    EXPECT_EQ((*payload)["received_by_name"], "Tiwonge");
    EXPECT_EQ((*payload)["delivery_address"], "Area 47");
    EXPECT_TRUE((*payload)["title"].is_null());
}

TEST(DocumentEditorForm, ANewFormStartsAsAnInvoiceDueAWeekAhead) {
    const DocumentEditorForm form =
        documentEditorFormFor(std::nullopt, std::string("b-1"), *DateTime::fromFields(2024, 2, 27, 10));
    EXPECT_TRUE(form.isNew);
    EXPECT_EQ(form.documentType, "invoice");
    EXPECT_EQ(form.dueDate, "2024-03-05");
    EXPECT_EQ(form.validityDate, "2024-03-05");
    EXPECT_EQ(form.branchId, "b-1");
    ASSERT_EQ(form.lines.size(), 1u);
    // A new form already has one line with quantity 1, but it has no description or product, so it
    // is not sent until one is entered.
    EXPECT_EQ(form.lines[0].quantity, "1");
}

}  // namespace
}  // namespace nelvo
