#pragma once

#include "core/format/format_context.h"
#include "core/session/app_session.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/printing/printing.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <string>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace nelvo {

class AppLocalizations;
class ProviderContainer;

// One stored sale shown as a document: header with statuses, actions (Preview; Void Sale and Refund
// for a completed sale the service knows, to users allowed to), details, parties, lines, payments
// and totals. It redraws when the session or the store configuration change and never reloads the
// sale. Accepted after a void or a refund made from it.
class InvoiceDetailsSheet : public NelvoSheet {
    Q_OBJECT
public:
    // `documentType` none or "sale" shows a sale (receipt).
    InvoiceDetailsSheet(ProviderContainer& container, PosSaleRecord sale,
                        std::optional<std::string> documentType, QWidget* parent = nullptr);

    const PosSaleRecord& sale() const { return sale_; }

    void preview();
    void openVoid();
    void openRefund();

private:
    // What every section of the sheet is drawn with.
    struct View {
        const AppLocalizations& l10n;
        std::optional<AppSession> session;
        FormatContext format;
        std::string currency;
        QWidget* content;

        // An amount in the sheet's currency.
        QString money(std::int64_t minor) const;
    };

    void rebuild();
    void addHeader(const View& view, QVBoxLayout* v);
    void addActions(const View& view, QVBoxLayout* v);
    void addDocumentDetails(const View& view, QVBoxLayout* v);
    void addParties(const View& view, QVBoxLayout* v);
    void addLineItems(const View& view, QVBoxLayout* v);
    void addPayments(const View& view, QVBoxLayout* v);
    void addTotals(const View& view, QVBoxLayout* v);

    ProviderContainer& container_;
    PosSaleRecord sale_;
    std::optional<std::string> documentType_;
    QScrollArea* scroll_ = nullptr;
};

// The preview page's request for a stored sale: the A4 document with the fiscal marks the service
// has for it, asked afresh for every build and every receipt print; for a sale (receipt) also the
// thermal print.
DocumentPreviewRequest storedSalePreviewRequest(ProviderContainer& container, const PosSaleRecord& sale,
                                                const std::optional<std::string>& documentType,
                                                const QObject* textContext);

// Opens the sheet as a bottom sheet over `context`'s window; true after a void or a refund from it.
QCoro::Task<bool> showInvoiceDetailsSheet(QWidget* context, ProviderContainer& container, PosSaleRecord sale,
                                          std::optional<std::string> documentType);

}  // namespace nelvo
