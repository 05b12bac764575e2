/*
 * Gathers all that a document's PDF needs and hands it to the writer, either directly or through a
 * preview page. The record supplies the basic inputs first; the time zone, the store's branding
 * and the logo are then added in that order, since the logo's address comes from the resolved
 * branding. The preview request holds a callable, not finished bytes, so a build runs when that
 * callable is invoked.
 */
#include "features/documents/presentation/components/document_pdf_builder.h"

#include "core/session/session_time_zone.h"
#include "core/state/state.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/components/document_pdf_layout.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "features/printing/printing.h"
#include "features/sale/sale.h"
#include "l10n/app_locale.h"
#include "services/print_text_helpers.h"
#include "settings/data/doc_type_settings_store.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"

#include <QLocale>
#include <QRegularExpression>

namespace nelvo {

NetworkImageLoader DocumentPdfEnvironment::sharedDocumentLogoLoader() {
    // Created on the first call and kept for the life of the process; later calls return copies of
    // this one loader.
    static const NetworkImageLoader shared =
        cachedNetworkLogoLoader([](QString url) { return loadNetworkLogo(std::move(url)); });
    return shared;
}

// The fixed zone applies only without a session. With one, the result is what sessionTimeZone
// finds, or an empty string if it finds none.
QString documentPdfTimeZone(const std::optional<AppSession>& session) {
    if (!session) {
        return QStringLiteral("Africa/Blantyre");
    }
    return QString::fromStdString(sessionTimeZone(session).value_or(""));
}

// The arguments are taken by value because the coroutine still uses them after its suspensions,
// when the caller's objects may be gone.
QCoro::Task<QByteArray> buildDocumentPdf(CommercialDocumentRecord record, std::optional<AppSession> session,
                                         QString languageCode, DocumentPdfEnvironment environment) {
    DocumentPdfInputs inputs = documentPdfInputs(record, languageCode);
    inputs.timeZone = documentPdfTimeZone(session);
    const bool arabic = inputs.language.isArabic();
    // Loaded before the first suspension, so a font failure ends the build before the
    // customisation or logo is requested.
    const pdf::FontFamilies fonts = loadPrintFonts(environment.assets, arabic);

    // The document's own store takes precedence over the session's, so a document of another
    // branch keeps that branch's customisation.
    std::optional<std::string> storeId = record.storeId;
    if (!storeId && session && session->store) {
        storeId = session->store->id;
    }
    QCoro::Task<StoreDocumentCustomization> loading =
        loadDocumentCustomizationForStore(storeId, environment.preferences);
    const StoreDocumentCustomization customization = co_await std::move(loading);
    inputs.profile = resolveDocumentBrandingProfile(printSection(record, "branding"), inputs.company,
                                                    customization, record, inputs.notes);

    if (const auto url = serviceMapText(inputs.profile, "logo_url"); url && environment.logoLoader) {
        QCoro::Task<std::optional<QImage>> fetching = environment.logoLoader(*url);
        inputs.logo = co_await std::move(fetching);
    }
    // Reached when there is no logo address, no loader or no fetched image. Without an image
    // loader in the assets the logo stays unset and the PDF is still written.
    if (!inputs.logo && environment.assets.loadImage) {
        inputs.logo = environment.assets.loadImage(arabic ? kWordmarkArAsset : kWordmarkEnAsset);
    }
    co_return writeDocumentPdf(inputs, fonts);
}

DocumentPreviewRequest documentPdfPreviewRequest(const CommercialDocumentRecord& record,
                                                 std::optional<AppSession> session,
                                                 const QString& languageCode,
                                                 DocumentPdfEnvironment environment) {
    const PdfLanguage language(languageCode);
    DocumentPreviewRequest request;
    // Captures copies, so the callable may outlive this function's arguments and be invoked
    // repeatedly, each time starting a new build.
    request.buildPdf = [record, session, languageCode, environment]() {
        return buildDocumentPdf(record, session, languageCode, environment);
    };
    request.documentNumber = QString::fromStdString(record.documentNumber);
    request.kindLabel = documentTypeLabel(language.catalogue(), QString::fromStdString(record.documentType));
    request.statusLabel = documentStatusLabel(language.catalogue(), QString::fromStdString(record.status));
    QString fileName = request.documentNumber.trimmed();
    // Each run of other characters becomes one hyphen: "INV/20 #7" gives "INV-20-7". Only a blank
    // number leads to the name "document".
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("-"));
    request.fileName = fileName.isEmpty() ? QStringLiteral("document") : fileName;
    return request;
}

QCoro::Task<void> showDocumentPdfPreview(QWidget* context, ProviderContainer& container,
                                         CommercialDocumentRecord record) {
    // Language and session are read once here, so a later change in the settings does not alter
    // the request of a preview already open.
    const QString language = QString::fromStdString(resolveDocumentLanguageCode(
        container.notifier(appSettingsControllerProvider)->current(), AppLocale::fromQLocale(QLocale())));
    DocumentPreviewRequest request =
        documentPdfPreviewRequest(record, container.read(signedInSessionProvider), language);
    QCoro::Task<void> showing = showDocumentPreviewPage(context, container, std::move(request));
    co_await std::move(showing);
}

}  // namespace nelvo
