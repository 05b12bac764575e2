#pragma once

#include "core/format/format_context.h"
#include "core/json/json.h"
#include "core/session/app_session.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/pos_sale_record.h"
#include "settings/domain/store_config_snapshot.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

class AppLocalizations;

// What a stored sale shows as a document, worked out without a screen.

// The store configuration's currency, else the store scope's, else the session store's, else the
// tenant's, else "SDG".
std::string invoiceCurrencyCode(const StoreConfigSnapshot& config, const NelvoStoreScope* scope,
                                const std::optional<AppSession>& session);
// The invoice number, else the local invoice number, else the local sale number.
std::string saleDocumentNumber(const PosSaleRecord& sale);
// The service's sale number, else the local one.
std::string saleNumberShown(const PosSaleRecord& sale);
// The sale's customer name, else the cart snapshot's customer, else `walkIn`.
QString salePartyName(const PosSaleRecord& sale, const QString& walkIn);
// None and "sale" are sales (receipts); everything else is another document.
bool isSaleDocumentType(const std::optional<std::string>& documentType);
// Completed and known to the service: only such a sale can be voided or refunded.
bool canReverseSale(const PosSaleRecord& sale);
// Completed but not yet known to the service (still waiting in the outbox): it can be reversed
// once it is sent, and the sheet says so instead of offering actions the service would refuse.
bool awaitsServiceForReversal(const PosSaleRecord& sale);

// The non-empty trimmed name, phone, e-mail and address of a contact, then "TIN: " and its tax
// number when it has one.
std::vector<QString> customerPartyLines(const Json& contact);
bool samePartySummary(const Json& billing, const Json& shipping);

// A status pill: its text and tone; a tone of none is the theme's primary colour.
struct StatusChipLook {
    QString label;
    std::optional<QRgb> tone;
    bool operator==(const StatusChipLook&) const = default;
};
StatusChipLook statusChipLook(const AppLocalizations& l10n, const std::string& status);

QString saleDocumentTypeLabel(const AppLocalizations& l10n, const std::optional<std::string>& documentType);
QString salePaymentLabel(const AppLocalizations& l10n, const std::string& method);

// The line's unit price times its quantity, halves away from zero.
std::int64_t saleLineAmountMinor(const CartLine& line);
// "1.50 x MWK 3.33": the quantity with two decimals and the formatted unit price.
QString saleLineQuantityText(const FormatContext& format, const CartLine& line);

struct InvoiceTotalsRow {
    QString label;
    std::int64_t amountMinor = 0;
    bool emphasis = false;
};
// Subtotal to paid always; change, prepaid used and credit only when above zero.
std::vector<InvoiceTotalsRow> invoiceTotalsRows(const AppLocalizations& l10n, const PosSaleRecord& sale);

// A minor amount formatted in `currencyCode`.
QString invoiceMoney(const FormatContext& format, std::int64_t minor, const std::string& currencyCode);

}  // namespace nelvo
