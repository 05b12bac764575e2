/*
 * Turns a document's loosely typed print JSON into what the document screens show and log: a
 * branding profile, text lines, labelled facts, party blocks and a print-log payload. Most values
 * come from an ordered list of candidates, and the first non-empty one wins, so the order within a
 * list is the precedence rule. The branding profile is built first, and the branding lines then
 * read it back by the same keys. The functions share no state and work only on their arguments.
 */
#include "features/documents/presentation/components/document_print_data.h"

#include "core/json/json_text.h"
#include "services/print_text_helpers.h"

namespace nelvo {

namespace {

using Candidates = std::vector<std::optional<QString>>;

// A missing value stays missing instead of turning into an empty string, so it can sit in a
// candidate list beside the JSON texts.
std::optional<QString> q(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

std::optional<QString> text(const Json& map, const char* key) {
    return serviceMapText(map, key);
}

// Writes JSON null for a missing text, so the key still exists in the profile and its position is
// kept.
Json textOrNull(const std::optional<QString>& value) {
    if (!value) {
        return nullptr;
    }
    return value->toStdString();
}

std::optional<QString> referenceName(const std::optional<DocumentPartyRef>& reference) {
    if (!reference) {
        return std::nullopt;
    }
    return QString::fromStdString(reference->name);
}

}  // namespace

Json pdfMap(const Json& value) {
    return value.is_object() ? value : Json::object();
}

// An element of the wrong shape becomes an empty object and is not dropped, so sizes and positions
// match the input: [{"a":1}, 5] gives [{"a":1}, {}].
std::vector<Json> pdfMapList(const Json& value) {
    std::vector<Json> list;
    if (!value.is_array()) {
        return list;
    }
    list.reserve(value.size());
    for (const Json& element : value) {
        list.push_back(pdfMap(element));
    }
    return list;
}

// A missing section, a section of the wrong shape and print data that is no object all give the
// same empty object, so callers can look up keys without checking first.
Json printSection(const CommercialDocumentRecord& record, const char* key) {
    if (!record.printPayload.is_object()) {
        return Json::object();
    }
    const auto it = record.printPayload.find(key);
    return it == record.printPayload.end() ? Json::object() : pdfMap(*it);
}

Json resolveDocumentBrandingProfile(const Json& branding, const Json& company,
                                    const StoreDocumentCustomization& customization,
                                    const CommercialDocumentRecord& record, const Json& notes) {
    const bool store = customization.useStoreBranding;
    // With store branding off this yields nothing, so each list below falls through to its next
    // candidate. A customised phone "111" with a branding phone "222" gives "111" with store
    // branding on and "222" with it off.
    const auto custom = [store](const std::optional<std::string>& value) {
        return store ? q(value) : std::nullopt;
    };
    const Json metadata = pdfMap(record.metadata);
    std::optional<QString> storeDisplay;
    std::optional<QString> storeName;
    if (record.store) {
        storeDisplay = q(record.store->displayName);
        storeName = QString::fromStdString(record.store->name);
    }
    const auto first = [](const Candidates& candidates) {
        return textOrNull(serviceFirstNonEmpty(candidates));
    };

    Json profile = Json::object();
    // Falls from the customisation to the company section, then to the record's store, its display
    // name before its name. The literal at the end is what keeps this key from ever being null.
    profile["store_name"] = serviceFirstNonEmpty({custom(customization.storeDisplayName),
                                                  text(company, "store_name"), storeDisplay, storeName})
                                .value_or(QStringLiteral("Nelvo"))
                                .toStdString();
    profile["branch_name"] = first({text(company, "branch_name"), referenceName(record.branch)});
    // The customisation is read directly because the condition has already tested the switch. With
    // store branding off, a "logo_url" in the branding section is passed over too.
    profile["logo_url"] =
        store ? first({q(customization.logoUrl), text(branding, "logo_url")}) : Json(nullptr);
    profile["header_tagline"] =
        first({custom(customization.headerTagline), text(branding, "header_tagline")});
    profile["address"] =
        first({custom(customization.address), text(branding, "address"), text(company, "address")});
    profile["phone"] = first({custom(customization.phone), text(branding, "phone"), text(company, "phone")});
    profile["email"] = first({custom(customization.email), text(branding, "email"), text(company, "email")});
    profile["website"] =
        first({custom(customization.website), text(branding, "website"), text(company, "website")});
    // The only text here that also looks in the record's metadata, as the last resort.
    profile["tax_identity_line"] =
        first({custom(customization.taxIdentityLine), text(branding, "tax_identity_line"),
               text(company, "tax_identity_line"), text(metadata, "tax_identity_line")});
    // The record's own notes come last, so a note on the document becomes the footer when nothing
    // else supplies one.
    profile["footer_text"] = first({custom(customization.footerText), text(branding, "footer_text"),
                                    text(notes, "footer_text"), q(record.notes)});
    profile["marketing_line"] = first({custom(customization.marketingLine), text(branding, "marketing_line"),
                                       text(notes, "marketing_line")});
    profile["support_line"] = first(
        {custom(customization.supportLine), text(branding, "support_line"), text(notes, "support_line")});
    const auto shown = branding.find("show_powered_by");
    // Both sides must agree. A missing "show_powered_by" counts as yes: with the customisation
    // flag true, a missing key gives true and a false one gives false. With the flag false the
    // result is false whatever the branding section says.
    profile["show_powered_by"] =
        customization.showPoweredBy && (shown == branding.end() || servicePayloadBool(*shown));
    // Here the notes go ahead of the branding section, the reverse of the footer, marketing and
    // support texts. The line is filled in even when the flag above is false, so a reader has to
    // test the flag before showing it.
    profile["powered_by_line"] =
        serviceFirstNonEmpty({text(notes, "powered_by_line"), text(branding, "powered_by_line")})
            .value_or(QStringLiteral("Powered by Nelvo OS"))
            .toStdString();
    return profile;
}

// The candidates after each profile text serve a profile that lacks it. The order of the calls is
// the order of the lines on the sheet.
QStringList documentBrandingLines(const Json& profile, const Json& company,
                                  const CommercialDocumentRecord& record, const Json& notes) {
    QStringList lines;
    const auto add = [&lines](const char* label, const Candidates& candidates) {
        appendServiceLine(lines,
                          serviceLabelValue(QString::fromLatin1(label), serviceFirstNonEmpty(candidates)));
    };
    add("Header name", {text(profile, "store_name"), text(company, "store_name")});
    add("Tagline", {text(profile, "header_tagline")});
    add("Address", {text(profile, "address"), text(company, "address")});
    // Phone and email are joined into one candidate, so they share a single line.
    add("Contact",
        {serviceJoinNonEmpty({text(profile, "phone"), text(profile, "email")}, QStringLiteral(" • "))});
    add("Website", {text(profile, "website"), text(company, "website")});
    add("Tax", {text(profile, "tax_identity_line"), text(company, "tax_identity_line")});
    add("Footer", {text(profile, "footer_text"), text(notes, "footer_text"), q(record.notes)});
    add("Marketing", {text(profile, "marketing_line"), text(notes, "marketing_line")});
    add("Support", {text(profile, "support_line"), text(notes, "support_line")});
    const auto shown = profile.find("show_powered_by");
    // A profile without the flag still shows the line, the same reading of a missing key as when
    // the profile is built.
    if (shown == profile.end() || servicePayloadBool(*shown)) {
        appendServiceLine(lines, text(profile, "powered_by_line"));
    }
    return lines;
}

std::vector<DocumentFact> documentOverviewFacts(const Json& actors, const Json& company,
                                                const CommercialDocumentRecord& record,
                                                const Json& relationships) {
    std::vector<DocumentFact> facts;
    // A fact without a non-empty candidate is left out, so the list varies in length and a fact
    // must be found by its label, not its position.
    const auto add = [&facts](const char* label, const Candidates& candidates) {
        if (const auto value = serviceFirstNonEmpty(candidates)) {
            facts.push_back({QString::fromLatin1(label), *value});
        }
    };
    add("Store", {text(company, "store_name")});
    add("Branch", {text(company, "branch_name")});
    add("Prepared by", {text(actors, "prepared_by"), referenceName(record.createdBy)});
    add("Updated by", {text(actors, "updated_by")});
    add("Approved by", {text(actors, "approved_by")});
    add("Received by", {text(actors, "received_by"), referenceName(record.receivedBy)});
    add("Cashier", {text(actors, "cashier")});
    add("Terminal", {text(actors, "terminal_name")});
    add("Terminal ID", {text(actors, "terminal_id")});
    add("External reference", {q(record.externalReference)});
    add("Source document", {text(relationships, "source_document_number")});
    add("Source type", {text(relationships, "source_document_type")});
    // A blank currency the service sent on purpose hides the fact; only a missing one falls back.
    const auto currency = company.find("currency_code");
    // A "currency_code" of "" enters this branch, finds no text and adds no fact, while null or a
    // missing key takes the record's currency.
    if (currency != company.end() && !currency->is_null()) {
        add("Currency", {text(company, "currency_code")});
    } else {
        add("Currency", {QString::fromStdString(record.currencyCode)});
    }
    return facts;
}

// Chooses one section as the source, then fills each field it lacks from the fallbacks. The
// section is chosen as a whole: if the counterparty's holds just a name, the metadata's section is
// not consulted for the phone, which then comes from the customer snapshot, the counterparty or
// the record's customer.
Json documentPartyBlock(const CommercialDocumentRecord& record, const Json& counterparty, const char* key) {
    const Json metadata = pdfMap(record.metadata);
    const auto own = counterparty.find(key);
    Json source = own != counterparty.end() ? pdfMap(*own) : Json::object();
    // Empty covers a missing section, one of the wrong shape and a plain {}.
    if (source.empty()) {
        const auto stored = metadata.find(key);
        source = stored != metadata.end() ? pdfMap(*stored) : Json::object();
    }
    const auto snapshotIt = metadata.find("customer_snapshot");
    const Json snapshot = snapshotIt != metadata.end() ? pdfMap(*snapshotIt) : Json::object();
    // The string_view makes this compare the characters; == on two char pointers would compare
    // addresses. A key other than "shipping_to" gets the billing fallbacks.
    const bool shipping = std::string_view(key) == "shipping_to";
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerEmail;
    if (record.customer) {
        customerName = QString::fromStdString(record.customer->name);
        customerPhone = q(record.customer->phone);
        customerEmail = q(record.customer->email);
    }
    // Only shipping falls back to a delivery address, and only billing to the snapshot's "tin".
    // The snapshot goes ahead of the record's customer, so details saved with the document win
    // over that customer's.
    const std::pair<const char*, Candidates> fallbacks[] = {
        {"name", {text(snapshot, "name"), text(counterparty, "name"), customerName}},
        {"phone", {text(snapshot, "phone"), text(counterparty, "phone"), customerPhone}},
        {"email", {text(snapshot, "email"), text(counterparty, "email"), customerEmail}},
        {"address", shipping ? Candidates{text(counterparty, "delivery_address"), q(record.deliveryAddress)}
                             : Candidates{}},
        {"tin", shipping ? Candidates{} : Candidates{text(snapshot, "tin")}},
    };
    Json block = Json::object();
    for (const auto& [field, candidates] : fallbacks) {
        // The chosen section's own value goes in front of the fallbacks, for every field.
        Candidates all{text(source, field)};
        all.insert(all.end(), candidates.begin(), candidates.end());
        if (const auto value = serviceFirstNonEmpty(all)) {
            block[field] = value->toStdString();
        }
    }
    return block;
}

Json documentPrintLogPayload(const QString& actionType, const CommercialDocumentRecord& record) {
    Json payload = Json::object();
    payload["action_type"] = actionType.toStdString();
    payload["template_key"] = record.documentType;
    const Json& data = record.printPayload;
    std::optional<std::string> version;
    if (data.is_object()) {
        // Reading a key with a default needs an object, hence the check around this block.
        const Json templ = pdfMap(data.value("template", Json()));
        const auto inner = templ.find("version");
        // A non-null version inside the template settles the matter: if its text is empty,
        // "template_version" is not tried and the payload carries no version at all.
        if (inner != templ.end() && !inner->is_null()) {
            version = jsonValueText(*inner);
        } else if (const auto outer = data.find("template_version");
                   outer != data.end() && !outer->is_null()) {
            version = jsonValueText(*outer);
        }
    }
    if (version && !version->empty()) {
        payload["template_version"] = *version;
    }
    payload["metadata"] =
        Json{{"document_type", record.documentType}, {"document_number", record.documentNumber}};
    return payload;
}

}  // namespace nelvo
