#pragma once

#include "core/session/app_session.h"
#include "core/time/clock.h"
#include "features/printing/domain/printing_settings.h"
#include "features/printing/domain/sale_print_format.h"
#include "features/printing/services/escpos_windows_printer.h"
#include "features/products/domain/pos_product.h"
#include "features/sale/domain/pos_sale_record.h"
#include "platform/preferences_store.h"
#include "platform/printing/pdf_print_dialog.h"
#include "services/network_logo_loader.h"
#include "services/print_assets.h"
#include "services/product_label_pdf.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nelvo {

// No printer took a thermal receipt; the message is for the cashier.
class ReceiptPrintFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SaleDocumentOptions {
    QString docType = QStringLiteral("sale");
    std::optional<QString> fiscalProviderInvoiceNumber{};
    std::optional<QString> fiscalQrValue{};
};

struct ProductLabelRequest {
    QString barcode;
    std::int64_t copies = 1;
    ProductPrintFormat format = ProductPrintFormat::labelCompact;
    QString languageCode;  // the screens' language
    PosProduct product;
    std::optional<AppSession> session{};
    std::optional<QString> unitCode{};
    std::optional<QString> variantKey{};
};

// The platform pieces of the printing service; tests replace each.
struct PrintingServiceEnvironment {
    std::shared_ptr<PreferencesStore> preferences{};  // none: the device's own store
    std::shared_ptr<PdfPrintDialog> printDialog = std::make_shared<QtPdfPrintDialog>();
    ReceiptPrinterEnvironment receiptPrinter{};
    NetworkImageLoader logoLoader = [](QString url) { return loadNetworkLogo(std::move(url)); };
    PrintAssets assets = PrintAssets::bundled();
    const Clock* clock = &SystemClock::shared();
};

// The application's one printing service: sale PDFs and their printing, thermal receipts and
// product labels. It keeps no state between calls: the printing settings, the store's document
// customisation and the currency are read again for every print.
class PrintingFoundationService {
public:
    using CurrencyCodeResolver = std::function<QCoro::Task<std::optional<QString>>()>;
    // Started after a sale printed; not awaited.
    using SalePrintedHook =
        std::function<void(const std::optional<AppSession>& session, SalePrintFormat format)>;

    PrintingFoundationService(CurrencyCodeResolver currencyCodeResolver, SalePrintedHook onSalePrinted,
                              PrintingServiceEnvironment environment = {});

    QCoro::Task<QByteArray> buildSalePdf(SalePrintFormat format, QString languageCode, PosSaleRecord sale,
                                         std::optional<AppSession> session, SaleDocumentOptions options = {});
    // Thermal: the ESC/POS receipt to the configured printer (ReceiptPrintFailed when none takes it).
    // A4: the PDF through the print dialog. The hook runs only after something printed.
    QCoro::Task<void> printSale(SalePrintFormat format, QString languageCode, PosSaleRecord sale,
                                std::optional<AppSession> session, SaleDocumentOptions options = {});

    QCoro::Task<QByteArray> buildProductLabelPdf(ProductLabelRequest request);
    // Builds the labels and hands them to the print dialog; completes when it closes, printed or not.
    // A failure shows an error notification, is logged and reaches the caller.
    QCoro::Task<void> printProductLabels(ProductLabelRequest request);

    // The message of a thermal receipt that no printer took.
    static QString receiptFailureMessage(const QString& printerName);

private:
    QCoro::Task<PrintingSettings> receiptPrinterProfile() const;
    QCoro::Task<QString> resolvedCurrencyCode(const std::optional<AppSession>& session) const;
    QCoro::Task<Json> brandingProfile(const PosSaleRecord& sale,
                                      const std::optional<AppSession>& session) const;

    CurrencyCodeResolver currencyCodeResolver_;
    SalePrintedHook onSalePrinted_;
    PrintingServiceEnvironment environment_;
};

}  // namespace nelvo
