#pragma once

#include "core/session/app_session.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/printing/printing.h"
#include "platform/preferences_store.h"
#include "services/network_logo_loader.h"
#include "services/print_assets.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace nelvo {

class ProviderContainer;

// What a document PDF build reads from outside; tests replace each part.
struct DocumentPdfEnvironment {
    std::shared_ptr<PreferencesStore> preferences{};  // none: the device's own store
    PrintAssets assets = PrintAssets::bundled();
    // Shared by every build of the process, so a store's logo is fetched once.
    NetworkImageLoader logoLoader = sharedDocumentLogoLoader();

    static NetworkImageLoader sharedDocumentLogoLoader();
};

// The zone a document's times are shown in: the tenant's, else the user's, else Africa/Blantyre.
QString documentPdfTimeZone(const std::optional<AppSession>& session);

// The A4 PDF of a document in the language of `languageCode`: fonts, the store's customisation,
// branding and logo are read anew for every build. PrintAssetError when a font cannot be loaded.
QCoro::Task<QByteArray> buildDocumentPdf(CommercialDocumentRecord record, std::optional<AppSession> session,
                                         QString languageCode, DocumentPdfEnvironment environment = {});

// The preview page's request for one document: the builder above, the number, type and status.
DocumentPreviewRequest documentPdfPreviewRequest(const CommercialDocumentRecord& record,
                                                 std::optional<AppSession> session,
                                                 const QString& languageCode,
                                                 DocumentPdfEnvironment environment = {});

// Opens the preview page of the document over the window of `context`, in the printed-document
// language of the settings and for the signed-in session; completes when the page has closed.
QCoro::Task<void> showDocumentPdfPreview(QWidget* context, ProviderContainer& container,
                                         CommercialDocumentRecord record);

}  // namespace nelvo
