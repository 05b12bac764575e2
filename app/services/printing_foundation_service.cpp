/*
 * Gathers what a sale document, receipt or product label needs and hands it to the layout code,
 * the receipt printer or the print dialog. The currency, branding and printer settings are
 * resolved by shared helper coroutines, so the PDF and the thermal receipt of a sale draw on the
 * same sources. A thermal print goes directly to the printer, while the other formats are first
 * built as a PDF and then shown in the dialog. The coroutines read the service's members after
 * suspending, so the service must outlive the tasks it returns.
 */
#include "services/printing_foundation_service.h"

#include "core/logging/nelvo_logger.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/printing/data/datasources/printing_settings_store.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "services/print_text_helpers.h"
#include "services/sale_branding_profile.h"
#include "services/sale_pdf_layout.h"
#include "settings/data/doc_type_settings_store.h"

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("PrintingFoundationService");
    return instance;
}

std::optional<QString> qtext(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    return QString::fromStdString(*value);
}

// The session's store wins over the one recorded on the sale, so a sale printed from another store
// takes the current store's customization.
std::optional<std::string> storeIdFor(const PosSaleRecord& sale, const std::optional<AppSession>& session) {
    if (session && session->store) {
        return session->store->id;
    }
    return sale.storeId;
}

}  // namespace

PrintingFoundationService::PrintingFoundationService(CurrencyCodeResolver currencyCodeResolver,
                                                     SalePrintedHook onSalePrinted,
                                                     PrintingServiceEnvironment environment)
    : currencyCodeResolver_(std::move(currencyCodeResolver)),
      onSalePrinted_(std::move(onSalePrinted)),
      environment_(std::move(environment)) {}

// An empty name means there is no printer to point to, so the message stays general instead of
// quoting an empty name.
QString PrintingFoundationService::receiptFailureMessage(const QString& printerName) {
    if (printerName.isEmpty()) {
        return QStringLiteral(
            "Could not send the receipt to the printer. Check that it is connected, powered on, and has "
            "paper.");
    }
    return QStringLiteral("Could not send the receipt to \"") + printerName +
           QStringLiteral(
               "\". Check that it is connected, powered on, and has paper, or choose another printer in "
               "Printing "
               "settings.");
}

// Settings that cannot be read are logged and replaced by the defaults, so a storage error alone
// does not stop a receipt.
QCoro::Task<PrintingSettings> PrintingFoundationService::receiptPrinterProfile() const {
    try {
        QCoro::Task<PrintingSettings> loading = loadPrintingSettings(environment_.preferences);
        co_return co_await std::move(loading);
    } catch (const std::exception& error) {
        logger().warning("print.settings_unreadable", nullptr, error.what());
        co_return PrintingSettings::defaults();
    }
}

// Tries the resolver, then the session's store, then its tenant, and ends at a fixed code, so the
// result is not blank. Blank candidates are skipped like absent ones. The session is taken by
// reference and must stay alive until the task finishes; the callers here hold it in their own
// coroutine frames.
QCoro::Task<QString> PrintingFoundationService::resolvedCurrencyCode(
    const std::optional<AppSession>& session) const {
    std::optional<QString> resolved;
    // The resolver is optional; without one the lookup starts at the store.
    if (currencyCodeResolver_) {
        QCoro::Task<std::optional<QString>> resolving = currencyCodeResolver_();
        resolved = co_await std::move(resolving);
    }
    co_return serviceFirstNonEmpty(
        {resolved, session && session->store ? qtext(session->store->currencyCode) : std::nullopt,
         session && session->tenant ? qtext(session->tenant->currency) : std::nullopt})
        .value_or(QStringLiteral("SDG"));
}

// Combines the customization saved for the store with the session's data. Both the PDF and the
// receipt path use the result.
QCoro::Task<Json> PrintingFoundationService::brandingProfile(const PosSaleRecord& sale,
                                                             const std::optional<AppSession>& session) const {
    QCoro::Task<StoreDocumentCustomization> loading =
        loadDocumentCustomizationForStore(storeIdFor(sale, session), environment_.preferences);
    const StoreDocumentCustomization customization = co_await std::move(loading);
    co_return resolveSaleBrandingProfile(customization, session);
}

// Takes its arguments by value because they are used after suspension points, when a caller's
// temporaries may be gone. The language is normalised first, since it decides both the fonts and
// the fallback wordmark.
QCoro::Task<QByteArray> PrintingFoundationService::buildSalePdf(SalePrintFormat format, QString languageCode,
                                                                PosSaleRecord sale,
                                                                std::optional<AppSession> session,
                                                                SaleDocumentOptions options) {
    SalePdfInputs inputs;
    inputs.format = format;
    inputs.languageCode = normalizeServiceLanguageCode(languageCode);
    const bool arabic = inputs.languageCode == QLatin1String("ar");
    inputs.currencyCode = co_await resolvedCurrencyCode(session);
    // Throws PrintAssetError when a font fails to load, which ends the build before the branding
    // and the logo are fetched.
    inputs.fonts = loadPrintFonts(environment_.assets, arabic);
    inputs.branding = co_await brandingProfile(sale, session);
    // The store's own logo needs both a URL in the branding and a configured loader.
    if (const auto url = serviceMapText(inputs.branding, "logo_url"); url && environment_.logoLoader) {
        QCoro::Task<std::optional<QImage>> fetching = environment_.logoLoader(*url);
        inputs.logo = co_await std::move(fetching);
    }
    // Reached with no logo configured as well as after a fetch that returned nothing. The wordmark
    // may be missing too, in which case the layout gets no picture.
    if (!inputs.logo) {
        inputs.logo = environment_.assets.loadImage(arabic ? kWordmarkArAsset : kWordmarkEnAsset);
    }
    // Only thermal output depends on the printer's paper width, so the other formats don't read
    // the settings.
    if (format == SalePrintFormat::thermal) {
        const PrintingSettings settings = co_await receiptPrinterProfile();
        inputs.paperWidth = settings.receiptPaperWidth;
    }
    // A sale with a recorded time prints that time, so a reprint shows the same moment as the
    // first copy. The argument of value_or is evaluated either way, so the clock must be set even
    // when soldAt is.
    inputs.printTime = sale.soldAt.value_or(DateTime::now(*environment_.clock));
    inputs.docType = options.docType;
    inputs.fiscalProviderInvoiceNumber = options.fiscalProviderInvoiceNumber;
    inputs.fiscalQrValue = options.fiscalQrValue;
    co_return layOutSalePdf(inputs, sale);
}

// Ends in one of three ways: the sale is printed and the hook runs, the dialog reports false and
// the task finishes quietly, or an exception reaches the caller. The hook therefore sees
// successful prints only.
QCoro::Task<void> PrintingFoundationService::printSale(SalePrintFormat format, QString languageCode,
                                                       PosSaleRecord sale, std::optional<AppSession> session,
                                                       SaleDocumentOptions options) {
    if (format == SalePrintFormat::thermal) {
        SaleReceiptInputs inputs;
        inputs.currencyCode = co_await resolvedCurrencyCode(session);
        inputs.branding = co_await brandingProfile(sale, session);
        inputs.fiscalQrValue = options.fiscalQrValue;
        const PrintingSettings settings = co_await receiptPrinterProfile();
        const EscPosWindowsPrinter printer(settings.receiptPrinterName, settings.receiptPaperWidth,
                                           environment_.receiptPrinter);
        if (!printer.printSale(inputs, sale)) {
            // Throwing here skips the hook below, so a receipt that did not reach the printer is
            // not reported as printed.
            throw ReceiptPrintFailed(receiptFailureMessage(settings.receiptPrinterName).toStdString());
        }
    } else {
        QCoro::Task<QByteArray> building =
            buildSalePdf(format, std::move(languageCode), sale, session, std::move(options));
        const QByteArray bytes = co_await std::move(building);
        auto dialog = environment_.printDialog;
        // The callback captures its own copy of the bytes, so it does not depend on this frame.
        // QByteArray shares its data, which keeps the copy cheap.
        QCoro::Task<bool> printing =
            dialog->printPdf(nullptr, saleReference(sale), [bytes] { return bytes; });
        if (!co_await std::move(printing)) {
            co_return;
        }
    }
    if (onSalePrinted_) {
        onSalePrinted_(session, format);
    }
}

// Uses the same currency and font steps as a sale PDF but no store branding: the picture is the
// bundled wordmark in the label's language.
QCoro::Task<QByteArray> PrintingFoundationService::buildProductLabelPdf(ProductLabelRequest request) {
    ProductLabelInputs inputs;
    inputs.languageCode = normalizeServiceLanguageCode(request.languageCode);
    const bool arabic = inputs.languageCode == QLatin1String("ar");
    inputs.currencyCode = co_await resolvedCurrencyCode(request.session);
    inputs.fonts = loadPrintFonts(environment_.assets, arabic);
    inputs.wordmark = environment_.assets.loadImage(arabic ? kWordmarkArAsset : kWordmarkEnAsset);
    inputs.barcode = request.barcode;
    // The requested number is clamped before layout, so the inputs carry the limited count and not
    // the raw one.
    inputs.copies = clampLabelCopies(request.copies);
    inputs.format = request.format;
    inputs.unitCode = request.unitCode;
    inputs.variantKey = request.variantKey;
    co_return layOutProductLabelPdf(inputs, request.product);
}

QCoro::Task<void> PrintingFoundationService::printProductLabels(ProductLabelRequest request) {
    // The language code and the document name are taken out before the request is moved into the
    // build below; the error notice still needs the language afterwards.
    const QString languageCode = request.languageCode;
    // A product "Tea" with barcode "12 34" gives "Tea-12-34.pdf". The barcode is copied first
    // because replace changes the string in place; blanks in the product name stay.
    const QString documentName = QString::fromStdString(request.product.name) + QStringLiteral("-") +
                                 QString(request.barcode).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                 QStringLiteral(".pdf");
    std::exception_ptr failure;
    try {
        QCoro::Task<QByteArray> building = buildProductLabelPdf(std::move(request));
        const QByteArray bytes = co_await std::move(building);
        auto dialog = environment_.printDialog;
        QCoro::Task<bool> printing = dialog->printPdf(nullptr, documentName, [bytes] { return bytes; });
        // The dialog's answer is ignored: there is no hook to inform here, and false is not
        // treated as a failure.
        co_await std::move(printing);
    } catch (...) {
        // Holding the exception lets the reporting run after the handler has ended. The catch
        // covers types outside std::exception too, in both building and printing.
        failure = std::current_exception();
    }
    if (failure) {
        logger().error("print.labels_failed", Json{{"document", documentName.toStdString()}},
                       errorText(failure));
        const auto texts = platformAppLocalizations(AppLocale::parse(languageCode));
        NotificationService::showError(texts->printingProductlabelprintFailedTitle(),
                                       texts->printingProductlabelprintFailedMessage());
        // The user has been told by now, but the caller still receives the original exception, so
        // a caller that shows errors itself would show this one twice.
        std::rethrow_exception(failure);
    }
}

}  // namespace nelvo
