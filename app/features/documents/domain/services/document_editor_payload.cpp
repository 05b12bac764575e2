/*
 * Turns documents into editable forms and forms back into the JSON of a save.
 * documentEditorFormFor fills the form, the two apply functions rewrite a line or both parties
 * after a choice, and buildDocumentEditorPayload collects the result, calling
 * documentEditorLineEntry for each line. What a line must carry but the editor does not show
 * travels in its "kept" object, under the same keys the payload uses. Prices are typed as text,
 * become whole hundredths on the way out and are sent in both forms.
 */
#include "features/documents/domain/services/document_editor_payload.h"

#include "core/format/typed_number.h"
#include "core/json/json_api_read.h"
#include "core/money/money_minor.h"
#include "core/text/numeric_text.h"
#include "features/documents/domain/services/document_staging_math.h"

#include <QString>

namespace nelvo {
namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// Blank text becomes an explicit null, so the key is still present in the payload and an emptied
// field differs from one that was not sent.
Json textOrNull(const std::string& text) {
    const std::string value = trimmed(text);
    return value.empty() ? Json(nullptr) : Json(value);
}

using json_api::objectOrEmpty;

std::optional<double> parseQuantity(const std::string& text) {
    return parseFiniteNumericText(text);
}

// All four keys are written even when blank, so a party is sent as a complete map.
Json partyPayload(const DocumentEditorParty& party) {
    return Json{{"name", textOrNull(party.name)},
                {"phone", textOrNull(party.phone)},
                {"email", textOrNull(party.email)},
                {"address", textOrNull(party.address)}};
}

// The party map of a document: its metadata entry, else the print payload's counterparty entry.
Json existingParty(const CommercialDocumentRecord& document, const char* key) {
    // The choice is made for the map as a whole: a metadata entry with only a name hides the
    // counterparty entry, and its other fields are not filled from there.
    const Json& entry = objectOrEmpty(json_api::member(document.metadata, key));
    if (!entry.empty()) {
        return entry;
    }
    const Json& counterparty = json_api::objectMember(document.printPayload, "counterparty");
    return objectOrEmpty(json_api::member(counterparty, key));
}

// The fallback is taken when the map gives no text for the key; without a fallback the field
// starts empty.
std::string partyField(const Json& party, const char* key, const std::optional<std::string>& fallback) {
    return json_api::optionalText(party, key).value_or(fallback.value_or(""));
}

std::string twoDecimals(double value) {
    return QString::number(value, 'f', 2).toStdString();
}

// Kept values that are copied whether or not the catalogue holds the product. "id" is listed but
// skipped by the copying loop, because it is written earlier; the product id, tax profile and unit
// are absent since their source depends on the product found.
const char* const kKeptLineKeys[] = {
    "id",  "store_product_variant_id", "sku", "barcode", "discount_type", "discount_value", "tax_rate",
    "note"};

}  // namespace

std::string formatDocumentEditorDate(const DateTime& date) {
    return QString::asprintf("%d-%02d-%02d", date.year(), date.month(), date.day()).toStdString();
}

void applyDocumentEditorProduct(DocumentEditorLine& line, const DocumentEditorProduct* product) {
    // Everything tied to the previous product is erased before the new values are set, so a new
    // product without a barcode, for example, does not inherit the old one. This also runs when
    // the choice is cleared.
    for (const char* key :
         {"store_product_id", "tax_profile_id", "unit_code", "store_product_variant_id", "sku", "barcode",
          "tax_rate", "tax_inclusive", "discount_type", "discount_value"}) {
        line.kept.erase(key);
    }
    if (product == nullptr) {
        // Only the product link goes; the description and the price stay as typed, so the line can
        // go on as free text.
        line.productId.reset();
        return;
    }
    line.productId = product->id;
    line.description = product->name;
    // The catalogue price is in hundredths and the field holds text: 1250 becomes "12.50".
    line.unitPrice = twoDecimals(double(product->priceMinor) / 100.0);
    if (product->sku) {
        line.kept["sku"] = *product->sku;
    }
    if (product->barcode) {
        line.kept["barcode"] = *product->barcode;
    }
    // The inclusive mark is set only together with a rate, since it says that the price holds that
    // tax.
    if (product->taxRate) {
        line.kept["tax_rate"] = *product->taxRate;
        if (product->taxInclusive) {
            line.kept["tax_inclusive"] = true;
        }
    }
}

std::optional<Json> documentEditorLineEntry(const DocumentEditorLine& line,
                                            const std::vector<DocumentEditorProduct>& products) {
    // Points into products, which is not changed here; it stays null when the line has no product
    // id or the list does not hold it.
    const DocumentEditorProduct* product = nullptr;
    if (line.productId) {
        for (const DocumentEditorProduct& candidate : products) {
            if (candidate.id == *line.productId) {
                product = &candidate;
                break;
            }
        }
    }
    // A product the local catalogue does not hold (yet) is still the document's product.
    const bool keptProduct = !product && line.kept.contains("store_product_id");
    const std::optional<double> quantity = parseQuantity(line.quantity);
    const std::string description = trimmed(line.description);
    // The presence of a quantity is tested before its value is read. A line with a product passes
    // with a blank description, but "0" or text that does not parse drops it even then.
    if ((!product && !keptProduct && description.empty()) || !quantity || !(*quantity > 0)) {
        return std::nullopt;
    }
    // The typed price comes first, then the catalogue price if the text cannot be read, and 0 when
    // there is no catalogue product either. The fallback is silent: the line is still sent.
    std::int64_t priceMinor = 0;
    if (const auto parsed = readPlainMoney(QString::fromStdString(trimmed(line.unitPrice)))) {
        priceMinor = parsed->amountMinor();
    } else if (product) {
        priceMinor = product->priceMinor;
    }
    Json entry = Json::object();
    if (line.kept.contains("id")) {
        entry["id"] = line.kept["id"];
    }
    // The catalogue's tax profile replaces the kept one, and a catalogue product without a profile
    // sends none. The kept ids serve only when the product was not found.
    if (product) {
        entry["store_product_id"] = product->id;
        if (product->taxProfileId) {
            entry["tax_profile_id"] = *product->taxProfileId;
        }
    } else if (keptProduct) {
        entry["store_product_id"] = line.kept["store_product_id"];
        if (line.kept.contains("tax_profile_id")) {
            entry["tax_profile_id"] = line.kept["tax_profile_id"];
        }
    }
    // The catalogue name fills a blank description; for a product known only by its kept id the
    // description is sent empty.
    entry["description"] = description.empty() && product ? product->name : description;
    entry["quantity"] = *quantity;
    // The major price is computed from the minor one so that both agree: 1999 is sent as 19.99
    // here and as 1999 with exponent 2 in the metadata.
    entry["unit_price"] = double(priceMinor) / 100.0;
    if (product) {
        entry["unit_code"] = product->unitCode ? Json(*product->unitCode) : Json(nullptr);
    } else {
        entry["unit_code"] = line.kept.contains("unit_code") ? line.kept["unit_code"] : Json(nullptr);
    }
    // This assigns a new metadata object, so it has to come before the tax mark is added, which it
    // would otherwise wipe out.
    entry["metadata"] = Json{{"unit_price_minor", priceMinor}, {"unit_price_exponent", 2}};
    if (documentLineTaxInclusive(line.kept)) {
        entry["metadata"]["tax_inclusive"] = true;
    }
    for (const char* key : kKeptLineKeys) {
        if (std::string(key) != "id" && line.kept.contains(key)) {
            entry[key] = line.kept[key];
        }
    }
    // A catalogue product's line carries the tax its profile gives, however the product came on it.
    if (product && product->taxRate && !line.kept.contains("tax_rate")) {
        // Reached only when the line kept no rate. documentEditorFormFor keeps one for every
        // loaded line, even 0, so saving an old document does not replace its rates with those of
        // the catalogue.
        entry["tax_rate"] = *product->taxRate;
        if (product->taxInclusive) {
            entry["metadata"]["tax_inclusive"] = true;
        }
    }
    return entry;
}

std::optional<Json> buildDocumentEditorPayload(const DocumentEditorForm& form,
                                               const std::vector<DocumentEditorProduct>& products,
                                               const std::optional<DocumentEditorCustomer>& customer) {
    Json lines = Json::array();
    for (const DocumentEditorLine& line : form.lines) {
        if (auto entry = documentEditorLineEntry(line, products)) {
            lines.push_back(std::move(*entry));
        }
    }
    // Lines that gave no entry are dropped without notice, and a form whose lines were all dropped
    // has no payload at all.
    if (lines.empty()) {
        return std::nullopt;
    }
    // A value that is present but blank still wins over the fallback and is sent as null. The name
    // below differs: a customer with an empty name takes the billing name.
    const auto orText = [](const std::optional<std::string>& value, const std::string& fallback) {
        return textOrNull(value ? *value : fallback);
    };
    Json snapshot{
        {"customer_id", form.customerId ? Json(*form.customerId) : Json(nullptr)},
        {"customer_code", customer ? Json(customer->code) : Json(nullptr)},
        {"name", textOrNull(customer && !customer->name.empty() ? customer->name : form.billing.name)},
        {"phone", orText(customer ? customer->phone : std::nullopt, form.billing.phone)},
        {"email", orText(customer ? customer->email : std::nullopt, form.billing.email)}};
    Json payload = Json::object();
    payload["store_id"] = form.storeId;
    if (form.branchId && !form.branchId->empty()) {
        payload["branch_id"] = *form.branchId;
    }
    // Without a customer the key is left out here, while the snapshot above carries an explicit
    // null.
    if (form.customerId && !form.customerId->empty()) {
        payload["customer_id"] = *form.customerId;
    }
    // The type is sent only on creation; an edit of an existing document does not state it.
    if (form.isNew) {
        payload["document_type"] = form.documentType;
    }
    // The snapshot is moved from, so it must not be read after this line.
    payload["metadata"] = Json{{"customer_snapshot", std::move(snapshot)},
                               {"billing_to", partyPayload(form.billing)},
                               {"shipping_to", partyPayload(form.shipping)}};
    payload["title"] = textOrNull(form.title);
    payload["reference_number"] = textOrNull(form.reference);
    payload["notes"] = textOrNull(form.notes);
    payload["terms"] = textOrNull(form.terms);
    payload["lines"] = std::move(lines);
    const std::string& type = form.documentType;
    // Dates and the driver belong to certain types and are left out when blank, unlike the title
    // and notes above, which are sent as null. A due date left in the form of a quotation is
    // therefore not sent.
    if (type == "invoice" && !trimmed(form.dueDate).empty()) {
        payload["due_date"] = trimmed(form.dueDate);
    }
    if ((type == "quotation" || type == "proforma_invoice") && !trimmed(form.validityDate).empty()) {
        payload["validity_date"] = trimmed(form.validityDate);
    }
    // The delivery address and the recipient are sent for each document type, and are also part of
    // "shipping_to" in the metadata.
    if (!trimmed(form.shipping.address).empty()) {
        payload["delivery_address"] = trimmed(form.shipping.address);
    }
    if (!trimmed(form.shipping.name).empty()) {
        payload["received_by_name"] = trimmed(form.shipping.name);
    }
    if (type == "delivery_note" && !trimmed(form.driver).empty()) {
        payload["driver_name"] = trimmed(form.driver);
    }
    return payload;
}

// The defaults are set first and then replaced by what the document holds. storeId is not set
// here, and buildDocumentEditorPayload sends whatever the form then contains.
DocumentEditorForm documentEditorFormFor(const std::optional<CommercialDocumentRecord>& document,
                                         const std::optional<std::string>& activeBranchId,
                                         const DateTime& now) {
    DocumentEditorForm form;
    // 7 times 86,400,000,000 microseconds is seven days; the 64-bit type is needed because the
    // product does not fit in 32 bits.
    const std::string weekAhead =
        formatDocumentEditorDate(now.addMicroseconds(std::int64_t(7) * 86'400'000'000));
    form.dueDate = weekAhead;
    form.validityDate = weekAhead;
    form.branchId = activeBranchId;
    if (!document) {
        // A form leaves this function with at least one line, so the editor has a row to type in.
        form.lines.push_back(DocumentEditorLine{});
        return form;
    }
    const CommercialDocumentRecord& d = *document;
    form.isNew = false;
    form.documentType = d.documentType.empty() ? "invoice" : d.documentType;
    form.customerId = d.customerId;
    if (d.branchId) {
        form.branchId = d.branchId;
    }
    form.title = d.title.value_or("");
    form.reference = d.referenceNumber.value_or("");
    form.notes = d.notes.value_or("");
    form.terms = d.terms.value_or("");
    // The stored party maps come first and the linked customer fills the gaps, so a name changed
    // for this document alone is kept.
    const Json billing = existingParty(d, "billing_to");
    const Json shipping = existingParty(d, "shipping_to");
    const std::optional<std::string> customerName =
        d.customer ? std::optional<std::string>(d.customer->name) : std::nullopt;
    const std::optional<std::string> customerPhone = d.customer ? d.customer->phone : std::nullopt;
    const std::optional<std::string> customerEmail = d.customer ? d.customer->email : std::nullopt;
    form.billing = {partyField(billing, "name", customerName), partyField(billing, "phone", customerPhone),
                    partyField(billing, "email", customerEmail),
                    partyField(billing, "address", std::nullopt)};
    form.shipping = {partyField(shipping, "name", customerName), partyField(shipping, "phone", customerPhone),
                     partyField(shipping, "email", customerEmail),
                     partyField(shipping, "address", d.deliveryAddress)};
    form.driver = d.driverName.value_or("");
    if (d.dueDate) {
        form.dueDate = formatDocumentEditorDate(*d.dueDate);
    }
    if (d.validityDate) {
        form.validityDate = formatDocumentEditorDate(*d.validityDate);
    }
    for (const DocumentLineRecord& line : d.lines) {
        DocumentEditorLine editable;
        // The product id is stored twice: here for the catalogue lookup, and in "kept" so that the
        // product is still sent when the lookup finds nothing.
        editable.productId = line.storeProductId;
        editable.description = line.description;
        editable.quantity = twoDecimals(line.quantity);
        editable.unitPrice = twoDecimals(line.unitPrice);
        if (!line.id.empty()) {
            editable.kept["id"] = line.id;
        }
        if (line.storeProductId) {
            editable.kept["store_product_id"] = *line.storeProductId;
        }
        if (line.taxProfileId) {
            editable.kept["tax_profile_id"] = *line.taxProfileId;
        }
        if (line.unitCode) {
            editable.kept["unit_code"] = *line.unitCode;
        }
        if (line.storeProductVariantId) {
            editable.kept["store_product_variant_id"] = *line.storeProductVariantId;
        }
        if (line.sku) {
            editable.kept["sku"] = *line.sku;
        }
        if (line.barcode) {
            editable.kept["barcode"] = *line.barcode;
        }
        if (line.discountType) {
            editable.kept["discount_type"] = *line.discountType;
        }
        // A discount type with the value 0 is kept as well, so type and value go back together.
        if (line.discountValue != 0 || line.discountType) {
            editable.kept["discount_value"] = line.discountValue;
        }
        // Kept even when it is 0: that presence is what stops documentEditorLineEntry from
        // applying the catalogue's rate.
        editable.kept["tax_rate"] = line.taxRate;
        if (documentLineTaxInclusive(line.metadata)) {
            editable.kept["tax_inclusive"] = true;
        }
        if (line.note) {
            editable.kept["note"] = *line.note;
        }
        form.lines.push_back(std::move(editable));
    }
    if (form.lines.empty()) {
        form.lines.push_back(DocumentEditorLine{});
    }
    return form;
}

void applyDocumentEditorCustomer(DocumentEditorForm& form, const DocumentEditorCustomer& customer) {
    // One contact is enough to leave this branch. A customer with only a billing contact then gets
    // an empty shipping name, phone and e-mail, not its own.
    if (!customer.billing && !customer.shipping) {
        form.billing = {customer.name, customer.phone.value_or(""), customer.email.value_or(""), ""};
        form.shipping = {customer.name, customer.phone.value_or(""), customer.email.value_or(""),
                         customer.deliveryAddress.value_or("")};
        return;
    }
    const Json billing = objectOrEmpty(customer.billing.value_or(Json::object()));
    const Json shipping = objectOrEmpty(customer.shipping.value_or(Json::object()));
    const auto field = [](const Json& party, const char* key) { return json_api::text(party, key); };
    form.billing = {field(billing, "name"), field(billing, "phone"), field(billing, "email"),
                    field(billing, "address")};
    std::string delivery = field(shipping, "address");
    if (delivery.empty()) {
        delivery = customer.deliveryAddress.value_or("");
    }
    form.shipping = {field(shipping, "name"), field(shipping, "phone"), field(shipping, "email"), delivery};
}

}  // namespace nelvo
