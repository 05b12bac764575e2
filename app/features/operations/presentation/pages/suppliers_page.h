#pragma once

#include "core/format/format_context.h"
#include "core/search/search_query_debouncer.h"
#include "core/state/state.h"
#include "features/operations/domain/supplier_record.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace nelvo {

class NelvoButton;
class NelvoEmptyState;
class NelvoInputFrame;
class PageSearchShortcut;
class SearchFocusIndicator;
class ShortcutScope;
class SupplierListModel;
class SupplierListView;

// The tenant's suppliers from the local snapshot: four figures over the listed ones, search and
// the inactive filter, a card per supplier that opens its detail, and, for those who may manage
// suppliers, the editor for a new or an existing one.
class SuppliersPage final : public QWidget {
    Q_OBJECT
public:
    enum class Content { restricted, loading, error, empty, list };

    explicit SuppliersPage(ProviderContainer* container, QWidget* parent = nullptr);
    ~SuppliersPage() override;

    // Asks the service for the suppliers again without waiting; a failure shows nothing here.
    void refresh();
    void clearSearch();
    void clearFilters();
    void focusSearchField();
    void openDetail(int row);
    void openEditor(std::optional<SupplierRecord> supplier);

    Content content() const { return content_; }
    bool headerLabelled() const { return labelled_; }
    std::array<QString, 4> metricTexts() const;
    bool exposureHighlighted() const { return exposureOwed_; }
    QString gateText() const;
    QString errorText() const;

    NelvoButton* refreshButton() const { return refresh_; }
    NelvoButton* newButton() const { return new_; }
    NelvoInputFrame* searchField() const { return search_; }
    QPushButton* inactiveChip() const { return inactiveChip_; }
    SupplierListView* list() const { return list_; }
    SupplierListModel* model() const { return model_; }
    NelvoEmptyState* emptyState() const { return empty_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void render();
    void renderHeader();
    void syncSearchField();
    FormatContext format() const;

    ProviderContainer* container_;
    SearchQueryDebouncer debouncer_;
    Content content_ = Content::loading;
    bool labelled_ = true;
    bool exposureOwed_ = false;
    // What the shown list was read for: a change of either shows the progress until it is read.
    std::optional<std::pair<std::string, bool>> shownFor_;
    std::string emptyFor_;
    bool emptyCanManage_ = false;

    QStackedWidget* gate_ = nullptr;
    QLabel* gateText_ = nullptr;
    QLabel* title_ = nullptr;
    NelvoButton* refresh_ = nullptr;
    NelvoButton* new_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* errorText_ = nullptr;
    QWidget* data_ = nullptr;
    std::array<QLabel*, 4> metricValues_{};
    NelvoInputFrame* search_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QPushButton* inactiveChip_ = nullptr;
    QStackedWidget* listArea_ = nullptr;
    QWidget* emptyHolder_ = nullptr;
    NelvoEmptyState* empty_ = nullptr;
    SupplierListView* list_ = nullptr;
    SupplierListModel* model_ = nullptr;
    PageSearchShortcut* searchShortcut_ = nullptr;
    ShortcutScope* scope_ = nullptr;
    std::vector<ProviderSubscription> watching_;
};

}  // namespace nelvo
