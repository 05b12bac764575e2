/*
 * Declares a page widget that keeps its view state in plain members and reaches its data through a
 * controller and list models. Provider changes lead to the private query and render methods, and
 * these update the members that the public accessors report. Two flags steer the flow: ready_
 * holds back reading until the first frame is out, and refreshing_ admits one refresh at a time.
 */
#pragma once

#include "core/state/state.h"
#include "features/documents/domain/models/document_summary_snapshot.h"
#include "features/documents/domain/services/documents_summary_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QGridLayout;

namespace nelvo {

class DocumentCardDelegate;
class DocumentsPageController;
class DocumentPagedListModel;
class DocumentSalesFilterModel;
class MetricCard;
class NelvoButton;
class NelvoInputFrame;
class PageSearchShortcut;
class SalePeriodListModel;
class ShortcutScope;
struct PosSaleRecord;

// The commercial documents of the active store beside its completed sales: the summary grid with
// its trends, the search, type and status filters, and the two result lists, each read a page at
// a time. The data is first read after the page's first frame.
class DocumentsPage final : public QWidget {
    Q_OBJECT
public:
    // What the results area shows.
    enum class Results { loading, error, empty, lists };

    // A null container is accepted: the page then shows its access text and never becomes ready.
    explicit DocumentsPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~DocumentsPage() override;

    // Ends at once when a refresh is already running or there is no container. A failed refresh is
    // caught and shown as a notification, so an awaiting caller does not learn of it.
    QCoro::Task<void> refresh();
    bool isRefreshing() const { return refreshing_; }
    bool isReady() const { return ready_; }
    void clearSearch();
    void clearFilters();
    void focusSearchField();
    void openEditor();
    void openDetail(const std::string& documentId);
    void openSaleDetail(const PosSaleRecord& sale);

    Results results() const { return results_; }
    bool headerLabelled() const { return labelled_; }
    int gridColumns() const { return gridColumns_; }
    int filterControlWidth() const;
    // In fixed order: all documents, all invoices, open invoices, quotations, proformas, delivery
    // notes, stock transfers.
    const std::array<MetricCard*, 7>& metricCards() const { return cards_; }
    // Holds what the last summary render received, and is empty when the controller had no
    // combined summary then.
    const std::optional<DocumentSummarySnapshot>& combinedSummary() const { return combined_; }
    // Both the documents and the sales have been counted.
    bool summaryCounted() const;
    DocumentPagedListModel* documentsModel() const { return documentsModel_; }
    // Returns the filtered model, so its row numbers match the sales that pass the filters, not
    // the rows of salesModel_.
    DocumentSalesFilterModel* salesModel() const { return salesFilter_; }
    QListView* documentsList() const { return documentsList_; }
    QListView* salesList() const { return salesList_; }
    NelvoInputFrame* searchField() const { return search_; }
    QComboBox* typePicker() const { return typePicker_; }
    QComboBox* statusPicker() const { return statusPicker_; }
    NelvoButton* refreshButton() const { return refreshButton_; }
    NelvoButton* newButton() const { return newButton_; }
    NelvoButton* summaryRetryButton() const { return summaryRetry_; }
    QLabel* accessText() const { return accessText_; }
    QLabel* emptyText() const { return emptyText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Must run before the first render, which uses the widgets without testing them for null.
    void build();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildSummary(QWidget* parent);
    QWidget* buildFilters(QWidget* parent);
    QWidget* buildResults(QWidget* parent);
    void becomeReady();
    void render();
    void renderHeader();
    void renderSummary();
    void renderResults();
    int columnWidth() const;
    void layoutFilters();
    void layoutGrid();
    void fitGridHeight();
    // Does nothing before ready_ is set; a change made earlier is picked up when becomeReady calls
    // it.
    void applyQueries();
    // The documents part follows the filters; the sales part only the store.
    void watchSummaryParts(bool sales = false);
    void syncSearchField();
    void runRefresh();

    // Not owned, and may be null.
    ProviderContainer* container_;
    PageSearchShortcut* searchShortcut_;
    // Subscriptions to the providers, kept for as long as the page lives.
    std::vector<ProviderSubscription> watching_;
    bool ready_ = false;
    // Blocks a second refresh and drives the loading state of the refresh button.
    bool refreshing_ = false;
    bool labelled_ = false;
    int gridColumns_ = 1;
    // Set together with the visible page of resultsStack_, so both must change in the same place.
    Results results_ = Results::loading;

    QStackedWidget* gate_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* accessText_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    NelvoButton* refreshButton_ = nullptr;
    NelvoButton* newButton_ = nullptr;
    QStackedWidget* summaryStack_ = nullptr;
    QProgressBar* summaryProgress_ = nullptr;
    QWidget* summaryErrorHolder_ = nullptr;
    QLabel* summaryError_ = nullptr;
    NelvoButton* summaryRetry_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    std::array<MetricCard*, 7> cards_{};
    QWidget* filterCard_ = nullptr;
    NelvoInputFrame* search_ = nullptr;
    QWidget* searchHolder_ = nullptr;
    QWidget* typeHolder_ = nullptr;
    QWidget* statusHolder_ = nullptr;
    QComboBox* typePicker_ = nullptr;
    QComboBox* statusPicker_ = nullptr;
    QStackedWidget* resultsStack_ = nullptr;
    QLabel* resultsError_ = nullptr;
    QLabel* emptyText_ = nullptr;
    NelvoButton* emptyClear_ = nullptr;
    QLabel* documentsTitle_ = nullptr;
    QLabel* salesTitle_ = nullptr;
    QListView* documentsList_ = nullptr;
    QListView* salesList_ = nullptr;
    DocumentPagedListModel* documentsModel_ = nullptr;
    SalePeriodListModel* salesModel_ = nullptr;
    DocumentSalesFilterModel* salesFilter_ = nullptr;
    // Null while the session may not view documents; replaced when the right to manage them
    // changes.
    ShortcutScope* scope_ = nullptr;
    // The right to manage that scope_ was built with, compared on each render to tell whether its
    // handlers still fit.
    bool scopeManages_ = false;

    // Stays null without a container, so code that can run before ready_ is set has to test it.
    DocumentsPageController* controller_ = nullptr;
    std::optional<DocumentSummarySnapshot> combined_;
};

}  // namespace nelvo
