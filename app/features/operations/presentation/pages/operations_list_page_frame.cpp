/*
 * Builds the common frame of an operations list page and keeps its gate, search field and tabs in
 * step with the page's state. The constructor lays everything out once, and the page then calls in
 * to show the gate, sync the search text and place each tab's list. Typed text goes through the
 * debouncer into the search provider, and syncSearchField() brings the provider's text back to the
 * field. Panes and the record of the rows they show share one index, the tab number.
 */
#include "features/operations/presentation/pages/operations_list_page_frame.h"

#include "core/state/state.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The rule selects by object name, so the border does not spread to the widgets inside the card.
QFrame* card(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return frame;
}

}  // namespace

OperationsListPageFrame::OperationsListPageFrame(QWidget* page, ProviderContainer* container,
                                                 OperationsListPageSpec spec)
    : QObject(page),
      container_(container),
      spec_(std::move(spec)),
      searchShortcut_(new PageSearchShortcut(page)),
      page_(page) {
    // Comes last, as it reads spec_ and connects searchShortcut_.
    build(page);
}

OperationsListPageFrame::~OperationsListPageFrame() {
    // A search text still waiting for its pause is dropped with the frame instead of being applied
    // later.
    debouncer_.cancel();
}

void OperationsListPageFrame::build(QWidget* page) {
    const QString& prefix = spec_.prefix;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(page);
    outer->addWidget(gate_);
    auto* scroll = new QScrollArea(gate_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content_ = new QWidget(scroll);
    scroll->setWidget(content_);
    // The content is added first and so has index 0, which showGate() relies on. As the first page
    // it is also current from the start, so gated() is false until a gate is shown.
    gate_->addWidget(scroll);
    gateText_ = operationsCentredText(gate_, prefix + QStringLiteral("GateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    header_ = new QHBoxLayout;
    QLabel* title = NelvoText::label(spec_.title, NelvoTextStyle::headlineSmall, content_);
    title->setObjectName(prefix + QStringLiteral("Title"));
    if (spec_.boldTitle) {
        QFont bold = title->font();
        bold.setWeight(QFont::Bold);
        title->setFont(bold);
    }
    header_->addWidget(title, 1);
    column->addLayout(header_);

    QFrame* searchCard = card(prefix + QStringLiteral("SearchCard"), content_);
    searchRow_ = new QHBoxLayout(searchCard);
    searchRow_->setContentsMargins(16, 12, 16, 12);
    search_ = new NelvoInputFrame(searchCard);
    search_->setObjectName(prefix + QStringLiteral("SearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    searchIndicator_ = new SearchFocusIndicator(search_, searchCard);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    // textEdited reports typing but not setText() or clear(), so a text synced from the provider
    // is not sent back to it. The delayed call holds copies of what it needs, not the frame.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!container_) {
            return;
        }
        debouncer_.call([container = container_, search = spec_.search, value = text.toStdString()] {
            container->notifier(*search)->set(value);
        });
    });
    searchRow_->addWidget(searchIndicator_, 1);
    column->addWidget(searchCard);

    QFrame* tabsCard = card(prefix + QStringLiteral("TabsCard"), content_);
    auto* tabsColumn = new QVBoxLayout(tabsCard);
    tabsColumn->setContentsMargins(12, 8, 12, 12);
    tabs_ = new QTabBar(tabsCard);
    tabs_->setObjectName(prefix + QStringLiteral("Tabs"));
    tabs_->setExpanding(false);
    for (const QString& label : spec_.tabs) {
        tabs_->addTab(label);
    }
    // Connected after the tabs are in, because adding the first tab already emits currentChanged.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { setTab(index); });
    tabsColumn->addWidget(tabs_);
    tabBody_ = new QStackedWidget(tabsCard);
    // A fixed height keeps the page from changing its length when another tab is chosen.
    tabBody_->setFixedHeight(720);
    for (qsizetype i = 0; i < spec_.tabs.size(); ++i) {
        auto* pane = new OperationsTabPane(tabBody_);
        pane->setObjectName(prefix + QStringLiteral("Pane%1").arg(i));
        tabBody_->addWidget(pane);
        panes_.push_back(pane);
    }
    // One entry for each pane, null until its rows are known; place() compares against it to
    // decide whether to fill the cards again.
    shownRows_.assign(panes_.size(), nullptr);
    tabsColumn->addWidget(tabBody_);
    column->addWidget(tabsCard);
    column->addStretch(1);
}

void OperationsListPageFrame::setTab(int tab) {
    // With three tabs, 0 to 2 pass, while 3 and the -1 that QTabBar reports for no tab leave the
    // current tab as it is.
    if (tab < 0 || tab >= int(panes_.size())) {
        return;
    }
    tab_ = tab;
    showCurrentTab();
}

void OperationsListPageFrame::showCurrentTab() {
    // Without the block, setCurrentIndex() would emit currentChanged and lead back through
    // setTab() into this method.
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab_);
    tabs_->blockSignals(false);
    tabBody_->setCurrentIndex(tab_);
}

bool OperationsListPageFrame::gated() const {
    return gate_->currentWidget() == gateText_;
}

bool OperationsListPageFrame::showGate(OperationsPageGate gate) {
    if (gate != OperationsPageGate::content) {
        gateText_->setText(operationsPageGateText(localizationsOf(page_), gate));
        gate_->setCurrentWidget(gateText_);
        // Deleting the scope ends the shortcuts while the content is hidden. The pointer is
        // cleared so that the next open gate makes a new scope, whereas repeated calls with an
        // open gate keep the existing one.
        delete scope_;
        scope_ = nullptr;
        return false;
    }
    gate_->setCurrentIndex(0);
    if (!scope_ && container_) {
        scope_ = new ShortcutScope(container_, spec_.shortcuts, page_);
    }
    return true;
}

void OperationsListPageFrame::syncSearchField() {
    const QString value = QString::fromStdString(container_->read(*spec_.search));
    // While an edit waits, the provider is behind the field: with "abc" typed and "ab" still
    // stored, syncing would take the last letter away. Equal text is left alone so that the cursor
    // does not jump.
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

void OperationsListPageFrame::clearSearch() {
    // Cancelled first, or the waiting text would be applied after the clearing and narrow the
    // lists again. The provider is then set directly, since clear() does not emit textEdited.
    debouncer_.cancel();
    search_->editor()->clear();
    if (container_) {
        container_->notifier(*spec_.search)->set(std::string());
    }
}

void OperationsListPageFrame::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void OperationsListPageFrame::forgetShownRows() {
    // Null differs from the address of any row list, so place() fills the cards again even when it
    // is given the same rows.
    shownRows_.assign(panes_.size(), nullptr);
}

}  // namespace nelvo
