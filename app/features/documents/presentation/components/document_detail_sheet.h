#pragma once

#include "core/state/state.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/services/document_action_rules.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;
struct DocumentDetailView;

// Asked to edit the shown record: opens the editor above the sheet (`context`).
using DocumentEditRequest =
    std::function<QCoro::Task<void>(QWidget* context, CommercialDocumentRecord record)>;

// One document: its number, statuses, the pending-sync notice, the action bar of the user's rights,
// facts, optional sections and lines. It draws itself again whenever the document's detail entry,
// the session or the document settings change; every action invalidates the entry. While an action
// runs the whole bar is disabled, so a second press cannot start a second receipt or conversion.
class DocumentDetailSheet final : public NelvoSheet {
    Q_OBJECT
public:
    DocumentDetailSheet(ProviderContainer& container, std::string documentId, DocumentEditRequest onEdit,
                        QWidget* parent = nullptr);
    ~DocumentDetailSheet() override;

    const std::optional<CommercialDocumentRecord>& record() const { return record_; }
    std::vector<DocumentAction> shownActions() const;
    NelvoButton* actionButton(DocumentAction action) const;
    bool isBusy() const { return busy_; }
    QString headerLine() const;
    QStringList printHistoryRows() const;

    // What each button does.
    void press(DocumentAction action);
    QCoro::Task<void> issueReceipt(CommercialDocumentRecord record);
    QCoro::Task<void> convertDocument(CommercialDocumentRecord record);
    QCoro::Task<void> previewDocument(CommercialDocumentRecord record);
    // Asks, then gives up the change the service refused; the sheet closes when the document
    // left the device.
    QCoro::Task<void> discardRefusedChange();
    // Shown while the document carries a refusal.
    NelvoButton* discardButton() const { return discardButton_; }
    // Runs one change with the bar disabled; notifies of its outcome while the sheet is shown.
    // Nothing starts while another action runs, unless the caller already holds the bar.
    QCoro::Task<void> runAction(std::function<QCoro::Task<CommercialDocumentRecord>()> action,
                                bool holdingBar = false);

private:
    void rebuild();
    QWidget* buildContent(const CommercialDocumentRecord& record);
    QHBoxLayout* buildHeader(QWidget* root, const DocumentDetailView& view);
    QWidget* buildSyncNotice(QWidget* root, const DocumentDetailView& view, bool mayDiscard);
    QWidget* buildActionBar(QWidget* root, const DocumentDetailView& view);
    QWidget* buildFacts(QWidget* root, const DocumentDetailView& view);
    QWidget* buildOverview(QWidget* root, const DocumentDetailView& view);
    QWidget* buildParties(QWidget* root, const DocumentDetailView& view);
    QWidget* buildPrintHistory(QWidget* root, const DocumentDetailView& view);
    QWidget* buildPayments(QWidget* root, const DocumentDetailView& view);
    QWidget* buildBranding(QWidget* root, const DocumentDetailView& view);
    QWidget* buildLines(QWidget* root, const DocumentDetailView& view);
    QWidget* buildRelations(QWidget* root, const DocumentDetailView& view);
    QWidget* buildNotes(QWidget* root, const DocumentDetailView& view);
    QWidget* buildTimeline(QWidget* root, const DocumentDetailView& view);
    void setBusy(bool busy);

    ProviderContainer& container_;
    std::string documentId_;
    DocumentEditRequest onEdit_;
    std::vector<ProviderSubscription> watching_;
    ProviderSubscription detail_;
    AsyncValue<CommercialDocumentRecord> value_ = AsyncValue<CommercialDocumentRecord>::loading();
    std::optional<CommercialDocumentRecord> record_;
    QScrollArea* scroll_ = nullptr;
    std::map<DocumentAction, NelvoButton*> buttons_;
    QPointer<NelvoButton> discardButton_;
    QString headerLine_;
    QStringList printRows_;
    bool busy_ = false;
};

// Opens the sheet over the window of `context`; completes when it closes.
QCoro::Task<void> showDocumentDetailSheet(QWidget* context, ProviderContainer& container,
                                          std::string documentId, DocumentEditRequest onEdit);

}  // namespace nelvo
