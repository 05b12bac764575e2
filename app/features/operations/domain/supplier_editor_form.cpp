/*
 * Converts between a supplier record and what its editor works on. Opening the editor gives
 * SupplierEditorFields and a map of link drafts; on saving, sortedSupplierLinkDrafts turns the map
 * into an ordered list and supplierEditorBody turns fields and list into the JSON body. The drafts
 * are keyed by product and variant, so the map itself rules out duplicates. The functions keep no
 * state between calls.
 */
#include "features/operations/domain/supplier_editor_form.h"

#include <QString>

#include <algorithm>

namespace nelvo {
namespace {

std::string valueOf(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}

}  // namespace

SupplierEditorFields SupplierEditorFields::of(const std::optional<SupplierRecord>& supplier,
                                              const std::string& defaultCurrency) {
    SupplierEditorFields fields;
    fields.defaultCurrency = defaultCurrency;
    // Without a supplier the form starts with empty texts, the active switch on and the given
    // currency.
    if (!supplier) {
        return fields;
    }
    fields.name = supplier->name;
    fields.supplierCode = valueOf(supplier->supplierCode);
    fields.companyName = valueOf(supplier->companyName);
    fields.contactPerson = valueOf(supplier->contactPerson);
    fields.phone = valueOf(supplier->phone);
    fields.email = valueOf(supplier->email);
    fields.address = valueOf(supplier->address);
    fields.taxNumber = valueOf(supplier->taxNumber);
    fields.notes = valueOf(supplier->notes);
    fields.defaultCurrency = supplier->defaultCurrency.value_or(defaultCurrency);
    fields.isActive = supplier->isActive;
    return fields;
}

std::string supplierDefaultCurrency(const std::optional<std::string>& storeCurrency) {
    // Blank text counts as no currency, so a store with "  " gets "USD", while " eur " is trimmed
    // and becomes "EUR".
    const std::optional<std::string> configured = supplierEmptyToNull(storeCurrency);
    return QString::fromStdString(configured.value_or("USD")).toUpper().toStdString();
}

SupplierLinkDrafts supplierLinkDraftsOf(const std::optional<SupplierRecord>& supplier,
                                        const std::string& defaultCurrency) {
    SupplierLinkDrafts drafts;
    if (!supplier) {
        return drafts;
    }
    // A link without a currency takes the supplier's own, and the caller's default only when the
    // supplier has none either. With supplier currency "EUR" and default "USD", such a link is
    // edited in "EUR".
    const std::optional<std::string> fallback =
        supplier->defaultCurrency ? supplier->defaultCurrency : std::optional<std::string>(defaultCurrency);
    for (const SupplierProductLinkRecord& link : supplier->productLinks) {
        SupplierProductLinkDraft draft = SupplierProductLinkDraft::fromRecord(link, fallback);
        // insert_or_assign lets the later link win; emplace would keep the earlier one.
        drafts.insert_or_assign(draft.key(), std::move(draft));
    }
    return drafts;
}

SupplierLinkDrafts supplierLinkDraftsFrom(const std::vector<SupplierProductLinkDraft>& list) {
    SupplierLinkDrafts drafts;
    for (const SupplierProductLinkDraft& draft : list) {
        drafts.insert_or_assign(draft.key(), draft);
    }
    return drafts;
}

std::vector<SupplierProductLinkDraft> sortedSupplierLinkDrafts(const SupplierLinkDrafts& drafts,
                                                               const SupplierProductNameLookup& productName) {
    // Sorts pointers beside their lower-cased names, so each name is looked up and folded once and
    // no draft is copied until the end. The pointers refer into `drafts`, which must stay
    // unchanged meanwhile.
    std::vector<std::pair<QString, const SupplierProductLinkDraft*>> keyed;
    keyed.reserve(drafts.size());
    for (const auto& [key, draft] : drafts) {
        // An empty lookup function is allowed; every link then sorts by its product id.
        const std::optional<std::string> name = productName ? productName(key.productId) : std::nullopt;
        keyed.emplace_back(QString::fromStdString(name.value_or(key.productId)).toLower(), &draft);
    }
    // The stable sort leaves links with equal names in the map's order, by product id and then
    // variant, so two variants of one product do not swap between calls.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SupplierProductLinkDraft> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, draft] : keyed) {
        sorted.push_back(*draft);
    }
    return sorted;
}

std::vector<std::string> supplierLinkChipTexts(const std::vector<std::string>& sortedNames) {
    constexpr std::size_t kShown = 6;
    // The smaller of the two counts keeps the end iterator inside a list of fewer than six names.
    std::vector<std::string> chips(
        sortedNames.begin(), sortedNames.begin() + std::ptrdiff_t(std::min(kShown, sortedNames.size())));
    // Eight names give six chips and "+2"; exactly six give no extra chip.
    if (sortedNames.size() > kShown) {
        chips.push_back("+" + std::to_string(sortedNames.size() - kShown));
    }
    return chips;
}

Json supplierEditorBody(const SupplierEditorFields& fields,
                        const std::vector<SupplierProductLinkDraft>& links) {
    Json body = Json::object();
    // Unlike the other texts, a blank name is sent as an empty string and not as null.
    body["name"] = QString::fromStdString(fields.name).trimmed().toStdString();
    body["supplier_code"] = supplierTextOrNull(fields.supplierCode);
    body["company_name"] = supplierTextOrNull(fields.companyName);
    body["contact_person"] = supplierTextOrNull(fields.contactPerson);
    body["phone"] = supplierTextOrNull(fields.phone);
    body["email"] = supplierTextOrNull(fields.email);
    body["address"] = supplierTextOrNull(fields.address);
    body["tax_number"] = supplierTextOrNull(fields.taxNumber);
    body["default_currency"] = supplierTextOrNull(fields.defaultCurrency);
    body["notes"] = supplierTextOrNull(fields.notes);
    body["is_active"] = fields.isActive;
    // Starts as an array, so a supplier without links sends an empty list. The links go out in the
    // order given, which is why the caller sorts them first.
    Json list = Json::array();
    for (const SupplierProductLinkDraft& link : links) {
        list.push_back(link.toPayload());
    }
    body["links"] = std::move(list);
    return body;
}

}  // namespace nelvo
