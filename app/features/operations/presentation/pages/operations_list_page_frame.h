#pragma once

#include "core/errors/nelvo_error_text.h"
#include "core/search/search_query_debouncer.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

class QFrame;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace nelvo {

class NelvoInputFrame;
class PageSearchShortcut;
class ProviderContainer;
class SearchFocusIndicator;

// What a list page of the operations screens is made of around its own buttons and cards.
struct OperationsListPageSpec {
    // The object names' prefix ("purchases": "purchasesTitle", "purchasesPane0", ...).
    QString prefix{};
    QString title{};
    bool boldTitle = false;
    QStringList tabs{};
    // The search text the page's lists are narrowed by; the field sets it after a pause in typing.
    const NotifierProvider<PosStateNotifier<std::string>>* search = nullptr;
    // The page's shortcuts, registered while its content shows.
    ShortcutScopeConfig shortcuts{};
};

// The frame an operations list page is drawn in: a gate (the content, or the text of why it does
// not show), the title row the page adds its buttons to, the search card with the page's search
// field, and a card of tabs over one pane each.
class OperationsListPageFrame final : public QObject {
    Q_OBJECT
public:
    OperationsListPageFrame(QWidget* page, ProviderContainer* container, OperationsListPageSpec spec);
    ~OperationsListPageFrame() override;

    // The content's own widget (the parent of what the page adds), the title row, the search row.
    QWidget* content() const { return content_; }
    QHBoxLayout* header() const { return header_; }
    QHBoxLayout* searchRow() const { return searchRow_; }
    QLabel* gateText() const { return gateText_; }
    NelvoInputFrame* searchField() const { return search_; }
    OperationsTabPane* pane(int tab) const { return panes_[std::size_t(tab)]; }
    int tab() const { return tab_; }

    // Out of range tabs are ignored.
    void setTab(int tab);
    bool gated() const;
    // Shows the gate's text and drops the shortcuts (false), or the content with them (true).
    bool showGate(OperationsPageGate gate);
    // The field takes the search text unless an edit of it is still waiting to be applied.
    void syncSearchField();
    void clearSearch();
    void focusSearchField();
    // The current tab, shown again after the panes were refilled.
    void showCurrentTab();

    // A pane's state from its list: the failure, the progress, the empty state (made again only
    // when `emptyKey` changed) or the cards (filled again only from new rows or a new `cardsKey`).
    template <class List, class Fill, class Empty>
    void place(int tab, const List& list, const QString& emptyKey, const QString& cardsKey, Fill fill,
               Empty empty) {
        OperationsTabPane* shown = pane(tab);
        if (list.failed()) {
            shown->showError(NelvoErrorText::of(shown, list.error));
            return;
        }
        if (list.loading()) {
            shown->showLoading();
            return;
        }
        if (list.rows->empty()) {
            if (shown->state() != OperationsTabPane::State::empty ||
                shown->property("emptyKey").toString() != emptyKey) {
                shown->setProperty("emptyKey", emptyKey);
                shown->showEmpty(empty());
            }
            return;
        }
        if (shownRows_[std::size_t(tab)] != list.rows.get() ||
            shown->property("cardsKey").toString() != cardsKey) {
            shownRows_[std::size_t(tab)] = list.rows.get();
            shown->setProperty("cardsKey", cardsKey);
            fill(list.rows);
        }
        shown->showList();
    }
    // Forgets which rows the panes show, so the next lists fill them again.
    void forgetShownRows();

private:
    void build(QWidget* page);

    ProviderContainer* container_;
    OperationsListPageSpec spec_;
    SearchQueryDebouncer debouncer_;
    PageSearchShortcut* searchShortcut_;
    int tab_ = 0;
    QWidget* page_ = nullptr;
    QStackedWidget* gate_ = nullptr;
    QLabel* gateText_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    QHBoxLayout* searchRow_ = nullptr;
    NelvoInputFrame* search_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* tabBody_ = nullptr;
    std::vector<OperationsTabPane*> panes_;
    std::vector<const void*> shownRows_;
    ShortcutScope* scope_ = nullptr;
};

}  // namespace nelvo
