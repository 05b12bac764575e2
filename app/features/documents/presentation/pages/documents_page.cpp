/*
 * Connects shared provider state to the page's widgets, list models and controller. Listeners
 * added in the constructor call applyQueries to hand the current queries to both models,
 * watchSummaryParts to have the controller count again, and the render methods to copy state into
 * the widgets. The query and count steps do nothing until becomeReady sets ready_. The render
 * method also gates the whole page, with its shortcuts, on the session's right to view documents.
 * A refresh runs through the controller first and then reloads both lists.
 */
#include "features/documents/presentation/pages/documents_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/logging/nelvo_logger.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/data/repositories/documents_repository.h"
#include "features/documents/domain/services/documents_list_rules.h"
#include "features/documents/domain/services/documents_summary_rules.h"
#include "features/documents/presentation/components/document_detail_sheet.h"
#include "features/documents/presentation/components/document_editor_sheet.h"
#include "features/documents/presentation/components/document_labels.h"
#include "features/documents/presentation/controllers/documents_page_controller.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/documents/presentation/pages/document_card_delegate.h"
#include "features/documents/presentation/pages/document_list_models.h"
#include "features/documents/presentation/pages/documents_page_texts.h"
#include "features/notifications/notifications.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"
#include "settings/presentation/store_config_provider.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// One id serves as handler key, featured entry and source of the key text in the search hint, so
// the three stay in step.
constexpr const char* kSearchAction = "search.focus.page.documents";

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

void choose(QComboBox* picker, const std::optional<std::string>& value) {
    // findData gives -1 for a value the picker does not list, and the picker then falls back to
    // its first entry, index 0.
    const int index = picker->findData(value ? qtext(*value) : QString());
    picker->setCurrentIndex(index < 0 ? 0 : index);
}

const NelvoLogger& documentsPageLogger() {
    // Built on first use rather than at program start, then shared by later calls.
    static const NelvoLogger logger("DocumentsPage");
    return logger;
}

}  // namespace

DocumentsPage::DocumentsPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("documentsPage"));
    // The widgets must exist before the listeners are added, because the handlers render into
    // them. This also runs without a container, since render then still has to show the access
    // text.
    build();
    if (container_) {
        controller_ = new DocumentsPageController(*container_, this);
        connect(controller_, &DocumentsPageController::changed, this, [this] { renderSummary(); });
        watching_.push_back(
            container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
        watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) {
            applyQueries();
            // A new store changes the sales counts as well, hence true. The branch and filter
            // handlers below leave the sales part as it is.
            watchSummaryParts(true);
            render();
        }));
        watching_.push_back(container_->listen(activeBranchIdProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
        }));
        watching_.push_back(container_->listen(documentSearchProvider, this, [this](const auto&) {
            applyQueries();
            // A search change goes to countSearchWhenPaused instead of watchSummaryParts. Before
            // the page is ready it is skipped, as becomeReady starts the counts itself.
            if (ready_) {
                controller_->countSearchWhenPaused();
            }
            render();
        }));
        for (const auto* filter : {&documentTypeFilterProvider, &documentStatusFilterProvider}) {
            // One handler serves both filters. Rendering here brings the pickers in line when a
            // value was set elsewhere, for example by clearFilters.
            watching_.push_back(container_->listen(*filter, this, [this](const auto&) {
                applyQueries();
                watchSummaryParts();
                render();
            }));
        }
        // No render is needed here: it copies the search, type and status into controls, but not
        // the customer.
        watching_.push_back(container_->listen(documentCustomerFilterProvider, this, [this](const auto&) {
            applyQueries();
            watchSummaryParts();
        }));
        watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this,
                                               [this](const auto&) { renderHeader(); }));
    }
    render();
    // The lists and the summary are read once the page has been drawn, so its frame shows at once.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

DocumentsPage::~DocumentsPage() = default;

void DocumentsPage::becomeReady() {
    if (!container_) {
        return;
    }
    // Must come before the calls below, since applyQueries and watchSummaryParts return early
    // without it. Once set, it also implies that container_ and controller_ exist, which
    // renderSummary relies on.
    ready_ = true;
    controller_->watchServiceSummary();
    applyQueries();
    watchSummaryParts(true);
    render();
    // Queued after the first lists and counts: the first keystroke then finds the search texts read.
    controller_->prepareSearch();
}

void DocumentsPage::applyQueries() {
    if (!container_ || !ready_ || !documentsModel_) {
        return;
    }
    const std::optional<DocumentsPageQueries> queries = controller_->queries();
    // Without queries both models are given none, so the documents list drops its rows instead of
    // keeping those of an earlier store.
    if (!queries) {
        documentsModel_->setQuery(std::nullopt);
        salesModel_->setQuery(std::nullopt);
        return;
    }
    documentsModel_->setQuery(queries->documents);
    // The filters are set before the sales query, so rows arriving for the new query are tested
    // against the type and status that belong to it.
    salesFilter_->setFilters(queries->type, queries->status);
    salesModel_->setQuery(queries->sales);
}

void DocumentsPage::watchSummaryParts(bool sales) {
    if (!container_ || !ready_) {
        return;
    }
    controller_->watchSummaryParts(sales);
}

bool DocumentsPage::summaryCounted() const {
    // Without a container there is no controller, and the answer is false.
    return controller_ && controller_->counted();
}

void DocumentsPage::render() {
    if (!container_) {
        gate_->setCurrentWidget(accessText_);
        return;
    }
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    if (!canViewDocuments(session)) {
        gate_->setCurrentWidget(accessText_);
        // Losing the right to view also removes the shortcuts, so they cannot act behind the
        // access text. The null pointer makes a later render build a new scope once access
        // returns.
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    const bool manage = canManageDocuments(session);
    // The handlers are fixed when the scope is made, so a change in the right to manage needs a
    // new one; the old scope is deleted first so that two never exist side by side. Without that
    // right there are three handlers and two featured actions, with it four and three.
    if (!scope_ || scopeManages_ != manage) {
        delete scope_;
        ShortcutHandlers handlers{{kSearchAction, [this] { focusSearchField(); }},
                                  {"search.clear.current", [this] { clearSearch(); }},
                                  {"search.clear.filters", [this] { clearFilters(); }}};
        std::vector<std::string> featured{kSearchAction, "search.clear.filters"};
        if (manage) {
            handlers.emplace("documents.new", [this] { openEditor(); });
            featured.push_back("documents.new");
        }
        scope_ = new ShortcutScope(
            container_, {"page.documents", "page:documents", 100, std::move(handlers), std::move(featured)},
            this);
        scopeManages_ = manage;
    }
    newButton_->setVisible(manage);
    syncSearchField();
    choose(typePicker_, container_->read(documentTypeFilterProvider));
    choose(statusPicker_, container_->read(documentStatusFilterProvider));
    renderHeader();
    renderSummary();
    renderResults();
}

void DocumentsPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    // The width of the window decides this, not that of the page, so the header is rendered again
    // on every resize and after the page is shown.
    labelled_ = documentsHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(refreshButton_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newButton_, t.invoicesNewDocument(), labelled_);
    refreshButton_->setEnabled(!refreshing_);
    refreshButton_->setLoading(refreshing_);
    search_->setHint(operationsSearchHint(t.invoicesDocumentsSearchHint(),
                                          operationsShortcutText(container_, kSearchAction)));
    layoutFilters();
}

void DocumentsPage::renderSummary() {
    // The controller can report a change before the page is ready; the summary then stays on its
    // first stack page.
    if (!ready_) {
        summaryStack_->setCurrentIndex(0);
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    combined_ = controller_->combinedSummary();
    if (!combined_) {
        const auto& service = controller_->serviceSummary();
        // An error counts only once no load is running, so a retry shows the first stack page
        // again rather than the old message. When a combined summary exists, a service error is
        // not shown at all.
        if (service.hasError() && !service.isLoading()) {
            summaryError_->setText(NelvoErrorText::of(this, service.error()));
            summaryStack_->setCurrentWidget(summaryErrorHolder_);
        } else {
            summaryStack_->setCurrentIndex(0);
        }
        return;
    }
    const DocumentSummarySnapshot& s = *combined_;
    // The values, the captions and cards_ share one index, so their order must change together.
    // Index 2, for example, shows the open invoices above the count of receipts issued, and index
    // 0 has no caption.
    const std::array<std::int64_t, 7> values{s.documentsTotal,     s.invoicesTotal,  s.invoicesOpen,
                                             s.quotationsTotal,    s.proformasTotal, s.deliveryNotesTotal,
                                             s.stockTransfersTotal};
    const std::array<std::optional<QString>, 7> captions{std::nullopt,
                                                         t.invoicesPaidCount(s.invoicesPaid),
                                                         t.invoicesReceiptsIssuedCount(s.receiptsIssued),
                                                         t.invoicesAcceptedCount(s.quotationsAccepted),
                                                         t.invoicesConvertedCount(s.proformasConverted),
                                                         t.invoicesCompletedCount(s.deliveryNotesCompleted),
                                                         t.invoicesPendingCount(s.stockTransfersPending)};
    const auto& trends = controller_->trends(DateTime::now());
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        cards_[i]->setValue(QString::number(qlonglong(values[i])));
        cards_[i]->setCaption(captions[i]);
        // The index is tested first, so trends is not read for cards from kDocumentTrendCards on.
        const std::optional<DocumentCardTrend> trend =
            i < kDocumentTrendCards ? trends[i] : std::optional<DocumentCardTrend>();
        if (trend) {
            cards_[i]->setTrend(MetricTrend{qtext(trend->label), trend->positive});
            cards_[i]->setSparkline(std::vector<double>(trend->counts.begin(), trend->counts.end()));
        } else {
            // Cards are reused between renders, so a trend left from an earlier summary has to be
            // cleared.
            cards_[i]->setTrend(std::nullopt);
            cards_[i]->setSparkline({});
        }
    }
    fitGridHeight();
    summaryStack_->setCurrentWidget(grid_);
    layoutGrid();
}

void DocumentsPage::renderResults() {
    if (!documentsModel_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    // Chooses between the two empty texts and decides whether the clear button is offered.
    const bool active = container_ && DocumentListFilters{container_->read(documentSearchProvider),
                                                          container_->read(documentTypeFilterProvider),
                                                          container_->read(documentStatusFilterProvider)}
                                          .active();
    if (!ready_ || (!documentsModel_->hasLoaded() && !documentsModel_->error())) {
        results_ = Results::loading;
        resultsStack_->setCurrentIndex(0);
        return;
    }
    // Only a failure before any page was read takes over the area. After that the model keeps its
    // rows through an error, and the lists stay in view.
    if (documentsModel_->error() && !documentsModel_->hasLoaded()) {
        results_ = Results::error;
        resultsError_->setText(NelvoErrorText::of(this, documentsModel_->error()));
        resultsStack_->setCurrentIndex(1);
        return;
    }
    const bool hasDocuments = documentsModel_->rowCount() > 0;
    // Counts the sales left after the type and status filters. One filled list is enough to leave
    // the empty state: with no documents and three sales, only the sales title and list are
    // visible.
    const bool hasSales = salesFilter_->rowCount() > 0;
    if (!hasDocuments && !hasSales) {
        results_ = Results::empty;
        emptyText_->setText(active ? t.invoicesNoDocumentsMatchFilters() : t.invoicesNoDocumentsYet());
        emptyClear_->setVisible(active);
        resultsStack_->setCurrentIndex(2);
        return;
    }
    results_ = Results::lists;
    documentsTitle_->setVisible(hasDocuments);
    documentsList_->setVisible(hasDocuments);
    salesTitle_->setVisible(hasSales);
    salesList_->setVisible(hasSales);
    resultsStack_->setCurrentIndex(3);
}

void DocumentsPage::syncSearchField() {
    if (!container_) {
        return;
    }
    const QString stored = qtext(container_->read(documentSearchProvider));
    // Writing only on a difference leaves the cursor alone while the user types. Without the test,
    // a letter typed in the middle of the text would send the cursor to the end on the next
    // render.
    if (search_->editor()->text() != stored) {
        search_->editor()->setText(stored);
        search_->editor()->setCursorPosition(int(stored.size()));
    }
}

void DocumentsPage::clearSearch() {
    // The editor is cleared first, so the render that follows the provider change finds both texts
    // equal. It also clears when there is no container.
    search_->editor()->clear();
    if (container_) {
        container_->notifier(documentSearchProvider)->set(std::string());
    }
}

// Resets the customer filter too, although it has no picker of its own.
void DocumentsPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(documentTypeFilterProvider)->set(std::nullopt);
        container_->notifier(documentStatusFilterProvider)->set(std::nullopt);
        container_->notifier(documentCustomerFilterProvider)->set(std::nullopt);
    }
}

void DocumentsPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void DocumentsPage::runRefresh() {
    startGuarded(this, refresh(), {}, {}, "documents refresh");
}

QCoro::Task<void> DocumentsPage::refresh() {
    // Nothing suspends between this test and setting refreshing_, so a second click during a
    // refresh returns at once.
    if (refreshing_ || !container_) {
        co_return;
    }
    // The page can be destroyed while the refresh is awaited. The guarded pointer turns null then,
    // and must be tested before any member is used after the wait.
    QPointer<DocumentsPage> self(this);
    refreshing_ = true;
    renderHeader();
    bool failed = false;
    try {
        auto running = controller_->refresh();
        co_await std::move(running);
        if (self) {
            // The sales are read again from the local store, as are both lists (a list that
            // failed, or found nothing, shows what the refresh stored).
            controller_->reloadSales();
            if (documentsModel_) {
                documentsModel_->reload();
            }
            if (salesModel_) {
                salesModel_->reload();
            }
        }
    } catch (...) {
        // The notification below tells the user; the cause goes to the log.
        documentsPageLogger().warning("documents.refresh_failed", nullptr,
                                      errorText(std::current_exception()));
        // The failure is only noted here, so that success and failure share the ending that resets
        // refreshing_ and enables the button again.
        failed = true;
    }
    // Covers the failure path as well: with the page gone there is no widget to take texts from
    // and no header to restore.
    if (!self) {
        co_return;
    }
    const AppLocalizations& t = localizationsOf(this);
    if (failed) {
        NotificationService::showError(t.invoicesRefreshFailedTitle(), t.invoicesRefreshFailedMessage());
    } else {
        NotificationService::showSuccess(t.invoicesRefreshSuccess(), t.invoicesRefreshSuccess(), std::nullopt,
                                         std::chrono::milliseconds(2000));
    }
    refreshing_ = false;
    renderHeader();
}

void DocumentsPage::openEditor() {
    // The right is checked again on opening, because this method can be called without going
    // through the button that render hides.
    if (!container_ || !canManageDocuments(container_->read(signedInSessionProvider))) {
        return;
    }
    startGuarded(this, showDocumentEditorSheet(this, *container_, std::nullopt), {}, {}, "document editor");
}

void DocumentsPage::openDetail(const std::string& documentId) {
    if (!container_) {
        return;
    }
    // The callback below captures this pointer and not the page, so opening the editor from the
    // detail sheet does not touch the page. The container must outlive the sheet.
    ProviderContainer* container = container_;
    startGuarded(this,
                 showDocumentDetailSheet(this, *container_, documentId,
                                         [container](QWidget* context, CommercialDocumentRecord record) {
                                             return showDocumentEditorSheet(context, *container,
                                                                            std::move(record));
                                         }),
                 {}, {}, "document detail");
}

void DocumentsPage::openSaleDetail(const PosSaleRecord& sale) {
    if (!container_) {
        return;
    }
    startGuarded<bool>(this, showInvoiceDetailsSheet(this, *container_, sale, saleDocumentType(sale)), {}, {},
                       "sale detail");
}

void DocumentsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    renderHeader();
    layoutGrid();
}

bool DocumentsPage::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        // Put off to the next turn of the event loop, so the window's width is read after the show
        // event has been handled. With the page as context, the call is dropped if the page is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            renderHeader();
            layoutGrid();
        });
    }
    return QWidget::event(event);
}

namespace {

// Constructed during static initialisation, which ties the name to a factory. The factory gives
// the page no parent, so its caller has to take ownership.
const PageRegistration kDocumentsPage{"DocumentsPage", [](const PageContext& context) -> QWidget* {
                                          return new DocumentsPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
