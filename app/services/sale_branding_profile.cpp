/*
 * Merges the document customisation, the branch's metadata and the store's branding into one flat
 * JSON profile, then derives the printed footer lines from such a profile. Each profile line has
 * its own ordered list of sources, and the first one with text wins. The store's branding switch
 * blanks those lines as a group, while the names and the powered-by flag are worked out apart from
 * it. Document titles are chosen separately, from the document type, the language and the print
 * format. Nothing is kept between calls.
 */
#include "services/sale_branding_profile.h"

#include "services/print_text_helpers.h"

namespace nelvo {

namespace {

std::optional<QString> qtext(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

// An absent value becomes a JSON null, so the profile still gets the key.
Json optionalJson(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json();
}

// A missing key is passed on as null, so nested sections such as "contact" can be read later
// without first checking that they exist.
Json entry(const Json& map, const char* key) {
    const auto it = map.find(key);
    return serviceMap(it == map.end() ? Json() : *it);
}

Json optionalMap(const std::optional<Json>& value) {
    return serviceMap(value.value_or(Json()));
}

}  // namespace

Json resolveSaleBrandingProfile(const StoreDocumentCustomization& customization,
                                const std::optional<AppSession>& session) {
    // These point into the caller's session and are null when there is no session, or when it has
    // no store or no branch. Each use below has to allow for that.
    const WorkspaceContextSnapshot* store = session && session->store ? &*session->store : nullptr;
    const WorkspaceContextSnapshot* branch = session && session->branch ? &*session->branch : nullptr;

    const Json s = optionalMap(store ? store->branding : std::nullopt);
    const Json sContact = entry(s, "contact");
    const Json sTax = entry(s, "tax");
    const Json sMarketing = entry(s, "marketing");
    const Json sSupport = entry(s, "support");
    const Json t = optionalMap(store ? store->taxSettings : std::nullopt);
    const Json b = optionalMap(branch ? branch->metadata : std::nullopt);
    const Json bBranding = entry(b, "branding");
    const Json bContact = entry(b, "contact");

    const bool branded = customization.useStoreBranding;
    // Gates a single customised value, for the store name. The names from the session are not
    // gated, so a document still names the store when branding is off.
    auto custom = [&](const std::optional<std::string>& value) {
        return branded ? qtext(value) : std::nullopt;
    };
    // Gates a whole line: with branding off the result is null whatever the sources hold. With it
    // on, the order of the list is the order of precedence, so moving an entry changes what is
    // printed.
    auto pick = [&](std::vector<std::optional<QString>> sources) -> Json {
        if (!branded) {
            return Json();
        }
        return optionalJson(serviceFirstNonEmpty(sources));
    };

    // The customised display name comes first, then the session store's display name, then its
    // plain name. The literal is reached when none of them has text, for example without a
    // session, and keeps the name from being blank.
    const QString storeName =
        serviceFirstNonEmpty(
            {custom(customization.storeDisplayName), store ? qtext(store->displayName) : std::nullopt,
             store ? std::optional<QString>(QString::fromStdString(store->name)) : std::nullopt})
            .value_or(QStringLiteral("Nelvo"));

    // The branch's number beats the store's, and the store's branding beats its tax settings. The
    // tax settings are tried under two keys, so a number stored only as "tax_number" is still
    // found. The VAT number below follows the same pattern.
    const auto tin = serviceFirstNonEmpty({serviceMapText(b, "tin"), serviceMapText(sTax, "tin"),
                                           serviceMapText(t, "tin"), serviceMapText(t, "tax_number")});
    const auto vat = serviceFirstNonEmpty({serviceMapText(b, "vat"), serviceMapText(sTax, "vat"),
                                           serviceMapText(t, "vat"), serviceMapText(t, "vat_number")});
    // Serves only as the last source of "tax_identity_line" below; a written line from the
    // customisation, the branch or the store replaces it entirely.
    const auto composedTaxLine = serviceJoinNonEmpty(
        {serviceLabelValue(QStringLiteral("TIN"), tin), serviceLabelValue(QStringLiteral("VAT"), vat)},
        QStringLiteral(" | "));

    Json profile = Json::object();
    profile["store_name"] = storeName.toStdString();
    profile["branch_name"] = branch ? Json(branch->name) : Json();
    profile["logo_url"] = pick({qtext(customization.logoUrl), serviceMapText(bBranding, "logo_url"),
                                serviceMapText(b, "logo_url"), serviceMapText(s, "logo_url"),
                                serviceMapText(s, "logo"), serviceMapText(s, "wordmark_url")});
    profile["header_tagline"] =
        pick({qtext(customization.headerTagline), serviceMapText(bBranding, "header_tagline"),
              serviceMapText(b, "header_tagline"), serviceMapText(s, "header_tagline"),
              serviceMapText(s, "tagline")});
    // The three keys share one order: customisation, the branch's contact entry, the branch's own
    // member, then the same two places of the store. The string_view comparison compares the text
    // and not the pointers. The last arm of the choice takes whatever is left, so a key added to
    // this list without an arm of its own would print the customised email.
    for (const char* key : {"address", "phone", "email"}) {
        const std::optional<std::string>& own = key == std::string_view("address") ? customization.address
                                                : key == std::string_view("phone") ? customization.phone
                                                                                   : customization.email;
        profile[key] = pick({qtext(own), serviceMapText(bContact, key), serviceMapText(b, key),
                             serviceMapText(sContact, key), serviceMapText(s, key)});
    }
    // The branch's website is read straight from its metadata, not from its contact entry as for
    // the three keys above.
    profile["website"] = pick({qtext(customization.website), serviceMapText(b, "website"),
                               serviceMapText(sContact, "website"), serviceMapText(s, "website")});
    // The branch's own member comes before its branding entry here, unlike the other lines.
    profile["tax_identity_line"] =
        pick({qtext(customization.taxIdentityLine), serviceMapText(b, "tax_identity_line"),
              serviceMapText(bBranding, "tax_identity_line"), serviceMapText(s, "tax_identity_line"),
              composedTaxLine});
    // The branch's receipt footer is a field of the session's branch, not part of its metadata,
    // and is tried before both metadata places.
    profile["footer_text"] =
        pick({qtext(customization.footerText), branch ? qtext(branch->receiptFooter) : std::nullopt,
              serviceMapText(bBranding, "footer_text"), serviceMapText(b, "footer_text"),
              serviceMapText(s, "footer_text")});
    profile["marketing_line"] =
        pick({qtext(customization.marketingLine), serviceMapText(bBranding, "marketing_line"),
              serviceMapText(b, "marketing_line"), serviceMapText(sMarketing, "line"),
              serviceMapText(s, "marketing_line")});
    // Without a written support line, the store's contact email and then its phone take the place.
    // The branch's contact is not consulted for this.
    profile["support_line"] =
        pick({qtext(customization.supportLine), serviceMapText(bBranding, "support_line"),
              serviceMapText(b, "support_line"), serviceMapText(sSupport, "line"),
              serviceMapText(s, "support_line"), serviceMapText(sContact, "email"),
              serviceMapText(sContact, "phone")});
    // Does not go through pick, so switching store branding off leaves it alone. The customisation
    // and the store's own flag must both agree before the line is shown.
    const auto shown = s.find("show_powered_by");
    profile["show_powered_by"] =
        customization.showPoweredBy && servicePayloadBool(shown == s.end() ? Json() : *shown);
    return profile;
}

// Order matters, because the powered-by text can fill two places. With a footer, a support line
// and no marketing line, the result is footer, powered-by, support, and the last append offers the
// same powered-by text again without adding a second line. With a marketing line, powered-by moves
// to the end.
QStringList saleFooterLines(const Json& profile, const QString& languageCode) {
    const auto shownValue = profile.find("show_powered_by");
    const bool showPoweredBy = servicePayloadBool(shownValue == profile.end() ? Json() : *shownValue);
    const std::optional<QString> poweredBy =
        showPoweredBy
            ? std::optional<QString>(serviceText(
                  languageCode,
                  {QStringLiteral("مشغل بواسطة Nelvo OS"), QStringLiteral("Powered by Nelvo OS"),
                   QStringLiteral("Propulse par Nelvo OS"), QStringLiteral("Yoyendetsedwa ndi Nelvo OS"),
                   QStringLiteral("Desenvolvido por Nelvo OS")}))
            : std::nullopt;
    QStringList lines;
    appendServiceLine(lines, serviceMapText(profile, "footer_text"));
    appendServiceLine(lines, serviceFirstNonEmpty({serviceMapText(profile, "marketing_line"), poweredBy}));
    appendServiceLine(lines, serviceMapText(profile, "support_line"));
    appendServiceLine(lines, poweredBy);
    return lines;
}

// The type is matched exactly, including its case. "sale" and any unknown type fall through to the
// sales receipt title, so a document is never left without one. In each list the position stands
// for the language, Arabic first and English second, so a new title has to keep that order.
QString docTypeTitle(const QString& docType, const QString& languageCode, SalePrintFormat format) {
    ServiceTexts texts;
    if (docType == QLatin1String("invoice")) {
        texts =
            format == SalePrintFormat::thermal
                ? ServiceTexts{QStringLiteral("فاتورة"), QStringLiteral("Invoice"), QStringLiteral("Facture"),
                               QStringLiteral("Inivoyisi"), QStringLiteral("Fatura")}
                : ServiceTexts{QStringLiteral("فاتورة مبيعات"), QStringLiteral("Sales Invoice"),
                               QStringLiteral("Facture de vente"), QStringLiteral("Inivoyisi yogulitsa"),
                               QStringLiteral("Fatura de venda")};
    } else if (docType == QLatin1String("quotation")) {
        texts = {QStringLiteral("عرض سعر"), QStringLiteral("Quotation"), QStringLiteral("Devis"),
                 QStringLiteral("Koteshoni"), QStringLiteral("Cotacao")};
    } else if (docType == QLatin1String("proforma_invoice")) {
        texts = {QStringLiteral("فاتورة مبدئية"), QStringLiteral("Proforma Invoice"),
                 QStringLiteral("Facture pro forma"), QStringLiteral("Inivoyisi ya proforma"),
                 QStringLiteral("Fatura pro forma")};
    } else if (docType == QLatin1String("delivery_note")) {
        texts = {QStringLiteral("إذن تسليم"), QStringLiteral("Delivery Note"),
                 QStringLiteral("Bon de livraison"), QStringLiteral("Notsi yobweretsera"),
                 QStringLiteral("Nota de entrega")};
    } else if (docType == QLatin1String("receipt")) {
        texts = {QStringLiteral("إيصال"), QStringLiteral("Receipt"), QStringLiteral("Recu"),
                 QStringLiteral("Risiti"), QStringLiteral("Recibo")};
    } else if (docType == QLatin1String("stock_transfer_note")) {
        texts = {QStringLiteral("مذكرة تحويل مخزون"), QStringLiteral("Stock Transfer Note"),
                 QStringLiteral("Bon de transfert de stock"), QStringLiteral("Noti yosamutsa katundu"),
                 QStringLiteral("Nota de transferencia de estoque")};
    } else {
        texts = {QStringLiteral("إيصال بيع"), QStringLiteral("Sales Receipt"),
                 QStringLiteral("Recu de vente"), QStringLiteral("Risiti yogulitsa"),
                 QStringLiteral("Recibo de venda")};
    }
    return serviceText(languageCode, texts);
}

}  // namespace nelvo
