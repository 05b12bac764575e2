#pragma once

#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/printing/domain/sale_print_format.h"
#include "settings/domain/store_document_customization.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nelvo {

// The store's printed identity for one sale: an object that always holds "store_name" (never
// blank), "branch_name", "logo_url", "header_tagline", "address", "phone", "email", "website",
// "tax_identity_line", "footer_text", "marketing_line", "support_line" (each a text or null) and
// "show_powered_by" (a boolean). The document customisation comes first, then the branch's and
// the store's own branding; with store branding off only the names and the powered-by flag remain.
Json resolveSaleBrandingProfile(const StoreDocumentCustomization& customization,
                                const std::optional<AppSession>& session);

// The lines under a printed sale: footer text, marketing line (or the powered-by line in its place),
// support line and the powered-by line, each once.
QStringList saleFooterLines(const Json& profile, const QString& languageCode);

// The printed title of a document type; only an invoice reads differently on A4.
QString docTypeTitle(const QString& docType, const QString& languageCode, SalePrintFormat format);

}  // namespace nelvo
