#pragma once

#include "core/format/format_context.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/services/document_action_rules.h"
#include "features/documents/presentation/components/document_detail_texts.h"
#include "features/documents/presentation/components/document_print_data.h"
#include "l10n/app_localizations.h"
#include "settings/domain/store_document_customization.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace nelvo {

// A titled block of texts: a billing or shipping panel.
struct DocumentPartyPanel {
    QString title;
    QStringList lines;
    bool operator==(const DocumentPartyPanel&) const = default;
};

// One payment of the print data: its method, status and reference, and its amount.
struct DocumentPaymentRow {
    QString title;
    QString subtitle;
    QString amount;
    bool operator==(const DocumentPaymentRow&) const = default;
};

// Everything the detail sheet shows of one document, section by section. An empty list is a
// section the sheet leaves out.
struct DocumentDetailView {
    QString number;
    QString headerLine;
    // The service's refusal of the last change; when none, whether a change still waits to sync.
    std::optional<QString> refusedReason;
    bool pendingSync = false;
    std::vector<DocumentAction> actions;
    std::vector<DocumentFact> facts;
    std::vector<DocumentFact> overview;
    std::vector<DocumentPartyPanel> parties;
    bool showsPrintHistory = false;
    std::vector<DocumentFact> printFacts;
    std::vector<DocumentPrintLogRow> printLogs;
    std::vector<DocumentPaymentRow> payments;
    QStringList branding;
    std::pair<QString, QString> lineTitles;
    std::vector<DocumentLineTexts> lines;
    QStringList relations;
    QString notes;
    // Each activity: what happened, then who and when.
    std::vector<DocumentPrintLogRow> timeline;
};

// The view of `record` for a user holding `gates`, with the store's document `customization`.
DocumentDetailView documentDetailView(const AppLocalizations& t, const FormatContext& format,
                                      const CommercialDocumentRecord& record,
                                      const DocumentActionGates& gates,
                                      const StoreDocumentCustomization& customization);

}  // namespace nelvo
