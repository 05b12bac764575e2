/*
 * Runs one inventory count session on a full page: scanning, counting line by line, and moving the
 * session through its states. build() makes the fixed frame once, and render() then fills it each
 * time the session provider changes, working from the copy in session_. Filter changes and
 * scrolling skip render() and go through renderLines() and showCards(), which keep line cards
 * alive in cards_. Scans and session actions share the busy_ flag so that one runs at a time,
 * while line saves run independently. Closing is only requested by signal; the route around the
 * page does it.
 */
#include "features/operations/presentation/components/counting/inventory_count_session_page.h"

#include "core/async/start_guarded.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/field_start_alignment.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/count_line_card.h"
#include "features/operations/presentation/components/counting/count_session_dialogs.h"
#include "features/operations/presentation/components/counting/count_session_sections.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_sheet.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace nelvo {
namespace {

// The slot in the list and the floating header share this height. The header's margins take 8 + 8
// and the search field 44, which leaves 56, less the column's spacing, for the chips and their
// scroll bar. Change those numbers together.
constexpr int kFilterHeaderHeight = 116;
// Cards are made this many at a time as the list nears its end: a session can hold every product
// of the shop.
constexpr std::size_t kCardsPerStep = 40;

}  // namespace

// The order matters: format_ is set before render() uses it, and build() makes the widgets before
// the listener can call render(). The last step follows format changes, which are passed to the
// existing cards rather than rebuilding them.
CountSessionPage::CountSessionPage(ProviderContainer* container, std::string sessionId, bool canManage,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      sessionId_(std::move(sessionId)),
      canManage_(canManage),
      pending_(container->read(inventoryCountingIdFactoryProvider)) {
    setObjectName(QStringLiteral("countSessionPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    format_ = screenFormat(this, container_);
    build();
    watching_ = container_->listen(inventoryCountSessionDetailProvider(sessionId_), this,
                                   [this](const auto&) { render(); });
    render();
    followFormat(*container_, this, [this](const FormatContext& format) {
        if (format == format_) {
            return;
        }
        format_ = format;
        // Covers cards that are hidden by the filter as well, so they have the current format when
        // they come back.
        for (const auto& [id, card] : cards_) {
            card->setFormat(format_);
        }
        if (const InventoryCountSessionRecord* current = session()) {
            renderActivity(*current);
        }
    });
}

// Null for an unknown line and also for a known line whose card has not been made yet, since cards
// are made in steps while scrolling.
CountLineCard* CountSessionPage::cardOf(const std::string& lineId) const {
    const auto found = cards_.find(lineId);
    return found == cards_.end() ? nullptr : found->second;
}

// Points into session_, which the next render() overwrites. Pointers to its lines or events must
// not be kept beyond the current call; keep ids instead.
const InventoryCountSessionRecord* CountSessionPage::session() const {
    return session_ ? &*session_ : nullptr;
}

// The order of the children in content_ is relied on: the loading ring must stay at index 0,
// because render() toggles everything from index 1 on as page content. The event filters that
// place the header go in last, once the scroll area, slot and header exist.
void CountSessionPage::build() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setStyleSheet(QStringLiteral("#countSessionPage { background: %1; }")
                      .arg(QColor::fromRgba(tokens.background).name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildAppBar());

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("countSessionScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll_);
    content_ = new QVBoxLayout(body_);
    content_->setContentsMargins(16, 16, 16, 20);
    content_->setSpacing(12);
    buildStatusSlots();
    content_->addWidget(buildFastScan());
    // The filter reports each new width of the scan section; the direct call after it sets a first
    // arrangement without waiting for a resize.
    fastScan_->installEventFilter(this);
    arrangeFastScan();
    // An empty placeholder that keeps room for the filter header in the column, as the header
    // itself is lifted out of the layout below. Its position tells placeFilterHeader() where the
    // header belongs.
    filterSlot_ = new QWidget(body_);
    filterSlot_->setObjectName(QStringLiteral("countLineFilterSlot"));
    filterSlot_->setFixedHeight(kFilterHeaderHeight);
    filterHeader_ = buildLineFilter();
    content_->addWidget(filterSlot_);
    buildLinesAndActivity();
    content_->addStretch(1);
    scroll_->setWidget(body_);
    outer->addWidget(scroll_, 1);
    // The filter header rides over the list: it sits in its slot until the list scrolls past it,
    // then stays at the top.
    filterHeader_->setParent(scroll_->viewport());
    // The scrolled body is a child of the same viewport, so the header must be above it in the
    // stacking order or the lines would cover it.
    filterHeader_->raise();
    // Scrolling moves the body, and a change of height above the slot moves the slot. Watching
    // both keeps the header in place in cases where the scroll bar's value does not change.
    body_->installEventFilter(this);
    filterSlot_->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        placeFilterHeader();
        showMoreCardsWhenNearTheEnd();
    });
}

QWidget* CountSessionPage::buildAppBar() {
    const AppLocalizations& t = localizationsOf(this);
    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(12, 8, 12, 8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("countSessionBack"));
    // The arrow points towards the start edge, which is on the right in a right-to-left layout. It
    // is chosen once, when the bar is built.
    back->setIcon(nelvoIcon(layoutDirection() == Qt::RightToLeft ? NelvoIconName::chevronRight
                                                                 : NelvoIconName::chevronLeft));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, &CountSessionPage::closeRequested);
    barRow->addWidget(back);
    barRow->addWidget(NelvoText::label(t.inventoryCountTab(), NelvoTextStyle::titleLarge, bar), 1);
    auto* report = new QToolButton(bar);
    report->setObjectName(QStringLiteral("countSessionReportAction"));
    report->setIcon(nelvoIcon(NelvoIconName::receipt));
    report->setToolTip(t.inventoryCountViewReport());
    report->setAutoRaise(true);
    connect(report, &QToolButton::clicked, this, &CountSessionPage::openReport);
    barRow->addWidget(report);
    return bar;
}

// The loading ring, the error box, the header card and the actions, filled by render().
void CountSessionPage::buildStatusSlots() {
    // Has to be the first widget added to content_; render() treats index 0 as the ring and hides
    // or shows the rest separately.
    loading_ = new QWidget(body_);
    loading_->setObjectName(QStringLiteral("countSessionLoading"));
    auto* loadingRow = new QHBoxLayout(loading_);
    loadingRow->setContentsMargins(0, 48, 0, 48);
    loadingRow->addWidget(new ProgressRing(32, 3, std::nullopt, loading_), 0, Qt::AlignCenter);
    content_->addWidget(loading_);
    errorBox_ = new QWidget(body_);
    errorBox_->setLayout(new QVBoxLayout);
    errorBox_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(errorBox_);

    headerCard_ = new QWidget(body_);
    headerCard_->setLayout(new QVBoxLayout);
    headerCard_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(headerCard_);
    actions_ = new QWidget(body_);
    actions_->setObjectName(QStringLiteral("countSessionActions"));
    new WrapLayout(actions_, 10, 10);
    actions_->layout()->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(actions_);
}

// The scan field, its quantity and the button.
QWidget* CountSessionPage::buildFastScan() {
    const AppLocalizations& t = localizationsOf(this);
    auto* scanSurface =
        new CountSectionSurface(t.inventoryCountFastScan(), t.inventoryCountScannerReady(), body_);
    fastScan_ = scanSurface;
    fastScan_->setObjectName(QStringLiteral("countFastScan"));
    // Kept in a field because arrangeFastScan() later switches the same layout between a row and a
    // column instead of making a new one.
    scanRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    QBoxLayout* scanRow = scanRow_;
    scanRow->setSpacing(12);
    scanCode_ = new QLineEdit(scanSurface);
    scanCode_->setObjectName(QStringLiteral("countScanCode"));
    // The same words in every language: scanner set-up sheets quote them.
    scanCode_->setPlaceholderText(QStringLiteral("Scan barcode"));
    scanCode_->setAccessibleName(QStringLiteral("Scan barcode"));
    scanCode_->addAction(nelvoIcon(kCountFastScanIcon), QLineEdit::LeadingPosition);
    keepStartAligned(scanCode_);
    // Enter submits from this field and from the quantity field, so a scanner that ends its code
    // with Enter needs no click. This route passes by the button, which is why submitScan() checks
    // busy_ itself.
    connect(scanCode_, &QLineEdit::returnPressed, this, &CountSessionPage::submitScan);
    scanRow->addWidget(scanCode_, 1);
    // Starts at 1, so that a plain scan counts one piece. It is not reset after a scan: a quantity
    // of 6 stays for the next code.
    scanQuantity_ = new TextController(QStringLiteral("1"), this);
    auto* quantity = new FormattedNumberField(scanQuantity_, scanSurface);
    quantity->setObjectName(QStringLiteral("countScanQuantity"));
    quantity->setLabel(t.inventoryCountScanQuantity());
    quantity->setDecimalPlaces(2);
    quantity->setRequired(false);
    scanQuantityField_ = quantity;
    quantity->setOnSubmitted([this](const QString&) { submitScan(); });
    scanRow->addWidget(quantity);
    scanButton_ = new NelvoButton(t.inventoryCountFastScan(), NelvoButtonVariant::primary,
                                  NelvoButtonSize::md, scanSurface);
    scanButton_->setObjectName(QStringLiteral("countScanSubmit"));
    scanButton_->setIcon(nelvoIcon(kCountFastScanIcon));
    scanButton_->setOnPressed([this] { submitScan(); });
    scanRow->addWidget(scanButton_);
    scanSurface->body()->addLayout(scanRow);
    return fastScan_;
}

// The line search and the state chips, on the page's background with a shadow that shows once
// lines scroll under it.
QWidget* CountSessionPage::buildLineFilter() {
    const AppLocalizations& t = localizationsOf(this);
    auto* filter = new QWidget(body_);
    filter->setObjectName(QStringLiteral("countLineFilter"));
    filter->setAttribute(Qt::WA_StyledBackground, true);
    filter->setStyleSheet(QStringLiteral("#countLineFilter { background: %1; }")
                              .arg(QColor::fromRgba(NelvoTheme::current().tokens.background).name()));
    filterShadow_ = new QGraphicsDropShadowEffect(filter);
    filterShadow_->setOffset(0, 2);
    // No shadow until lines scroll under the header: a clear colour, not a zero blur, which would
    // still draw a hard line.
    filterShadow_->setColor(QColor(0, 0, 0, 0));
    filterShadow_->setBlurRadius(14);
    filter->setGraphicsEffect(filterShadow_);
    auto* filterColumn = new QVBoxLayout(filter);
    filterColumn->setContentsMargins(0, 8, 0, 8);
    lineSearch_ = new QLineEdit(filter);
    lineSearch_->setObjectName(QStringLiteral("countLineSearch"));
    // A fixed height keeps the chips whole in the header's fixed height, scroll bar included.
    lineSearch_->setFixedHeight(44);
    lineSearch_->setPlaceholderText(t.inventoryCountLineSearch());
    lineSearch_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    // Runs on every change of the text, typed or set by setLineSearch(). Before a session has
    // arrived renderLines() simply returns.
    connect(lineSearch_, &QLineEdit::textChanged, this, [this](const QString&) { renderLines(); });
    filterColumn->addWidget(lineSearch_);
    filterColumn->addWidget(buildStateChips(filter), 1);
    return filter;
}

// The chips act as a single choice although each is checkable on its own. A click on the checked
// chip first unchecks it, then setStateFilter() leads to renderLines(), which checks the chip
// matching stateFilter_ again and clears the others.
QWidget* CountSessionPage::buildStateChips(QWidget* filter) {
    const AppLocalizations& t = localizationsOf(this);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The first text of each pair is a fixed key, handed to filterCountLines() and used in the
    // object name; only the second is translated. Changing a key means changing the filter with
    // it.
    const std::pair<std::string, QString> states[] = {{"all", t.commonAll()},
                                                      {"pending", t.inventoryCountPending()},
                                                      {"discrepancy", t.inventoryCountDiscrepancyOnly()},
                                                      {"matched", t.inventoryCountMatched()},
                                                      {"shortage", t.inventoryCountShortage()},
                                                      {"overstock", t.inventoryCountOverstock()}};
    for (const auto& [value, label] : states) {
        auto* chip = new QPushButton(label, filter);
        chip->setCheckable(true);
        chip->setProperty("inventoryChip", true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(countChipStyle());
        chip->setObjectName(QStringLiteral("countState_") + QString::fromStdString(value));
        // A copy for the lambda to own, since the array is gone when the chip is clicked.
        const std::string state = value;
        connect(chip, &QPushButton::clicked, this, [this, state] { setStateFilter(state); });
        chips->addWidget(chip);
        stateChips_.emplace_back(value, chip);
    }
    chips->addStretch(1);
    // Has no parent yet; the scroll area takes ownership in setWidget().
    auto* chipStrip = new QWidget;
    chipStrip->setLayout(chips);
    chips->setContentsMargins(0, 0, 0, 0);
    auto* chipScroll = new QScrollArea(filter);
    chipScroll->setObjectName(QStringLiteral("countStateChips"));
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    chipScroll->setWidget(chipStrip);
    chipScroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    return chipScroll;
}

// One card per line, made as the list scrolls to them; then the recent activity.
void CountSessionPage::buildLinesAndActivity() {
    const AppLocalizations& t = localizationsOf(this);
    linesHost_ = new QWidget(body_);
    linesHost_->setObjectName(QStringLiteral("countLines"));
    linesColumn_ = new QVBoxLayout(linesHost_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    linesColumn_->setSpacing(10);
    content_->addWidget(linesHost_);
    linesEmpty_ = countEmptyState(t.inventoryNoRecords(), t.inventoryCountNoLinesMatchSubtitle(), body_);
    linesEmpty_->setObjectName(QStringLiteral("countLinesEmpty"));
    linesEmpty_->setMinimumHeight(160);
    content_->addWidget(linesEmpty_);

    auto* activity = new CountSectionSurface(t.inventoryCountRecentActivity(),
                                             t.inventoryCountRecentActivitySubtitle(), body_);
    activity->setObjectName(QStringLiteral("countSessionActivity"));
    activitySlot_ = activity->body();
    content_->addWidget(activity);
}

// Until a session has been loaded the report is the only action on offer, as the others depend on
// its status and remaining lines.
std::vector<CountSessionAction> CountSessionPage::shownActions() const {
    const InventoryCountSessionRecord* current = session();
    return current ? countSessionActions(canManage_, current->status, current->remainingLines)
                   : std::vector<CountSessionAction>{CountSessionAction::viewReport};
}

// Chooses between three views: the ring while nothing has arrived, the error card when the last
// read failed, and the session. The steps below go from coarse to fine: everything is switched on
// or off first, then single sections are narrowed down.
void CountSessionPage::render() {
    const auto value = container_->read(inventoryCountSessionDetailProvider(sessionId_));
    // While the session is read again the last answer stays on screen.
    if (const InventoryCountSessionRecord* fresh = value.valueOrNull()) {
        session_ = *fresh;
    }
    const InventoryCountSessionRecord* current = session();
    clearLayout(errorBox_->layout());
    // An error during a new read does not count yet. With an earlier session in hand the page then
    // stays as it is; without one the ring shows.
    const bool failed = value.hasError() && !value.isLoading();
    loading_->setVisible(!current && !failed);
    // Starts after the ring at index 0 and leaves out the error box, which stays in place and is
    // merely empty when there is no error.
    for (int i = 1; i < content_->count(); ++i) {
        if (QWidget* w = content_->itemAt(i)->widget(); w && w != errorBox_) {
            w->setVisible(current && !failed);
        }
    }
    // The header was moved to the viewport and is no longer an item of content_, so the loop above
    // does not reach it.
    filterHeader_->setVisible(current && !failed);
    // The loop may just have turned the empty note on. It is put off here and renderLines()
    // decides about it once the filter has run.
    linesEmpty_->setVisible(false);
    if (failed) {
        errorBox_->layout()->addWidget(countErrorCard(value.error(), errorBox_));
        return;
    }
    if (!current) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    clearLayout(headerCard_->layout());
    headerCard_->layout()->addWidget(
        countSessionHeaderCard(countSessionHeaderView(*current, t), t, headerCard_));

    renderActions(*current);
    const bool editable = countSessionEditable(canManage_, current->status);
    // Must follow the loop above, which shows every section, or the scan field would stay visible
    // in a session that may not be edited.
    fastScan_->setVisible(editable);
    renderLines();
    renderActivity(*current);
}

// Rebuilds all buttons from the session's status, the user's rights and busy_. It therefore runs
// after each render and each change of the busy flag.
void CountSessionPage::renderActions(const InventoryCountSessionRecord& current) {
    // The buttons go later: this may run inside the press of one of them.
    clearLayout(actions_->layout());
    for (const CountActionButtonView& view :
         countActionButtons(canManage_, current, busy_, localizationsOf(this))) {
        auto* button = new NelvoButton(view.text, view.variant, NelvoButtonSize::sm, actions_);
        button->setObjectName(QStringLiteral("countAction_") + view.name);
        button->setIcon(nelvoIcon(view.icon));
        button->setOnPressed(actionPress(view.action));
        button->setEnabled(view.enabled);
        actions_->layout()->addWidget(button);
    }
}

// Start and resume send the same status, "active"; the button differs only in its view. The report
// has no branch of its own and uses the return at the end.
std::function<void()> CountSessionPage::actionPress(CountSessionAction action) {
    switch (action) {
        case CountSessionAction::start:
        case CountSessionAction::resume:
            return [this] { changeStatus("active"); };
        case CountSessionAction::pause:
            return [this] { changeStatus("paused"); };
        case CountSessionAction::complete:
            return [this] { completeSession(); };
        case CountSessionAction::approve:
            return [this] { approveSession(); };
        case CountSessionAction::reject:
            return [this] { decideSession("reject"); };
        case CountSessionAction::cancel:
            return [this] { decideSession("cancel"); };
        case CountSessionAction::viewReport:
            break;
    }
    return [this] { openReport(); };
}

// Applies search and state to the lines, then lets showCards() bring the screen in line. Only ids
// are kept from the result, since the line pointers die with the next copy into session_.
void CountSessionPage::renderLines() {
    const InventoryCountSessionRecord* current = session();
    if (!current) {
        return;
    }
    for (const auto& [value, chip] : stateChips_) {
        chip->setChecked(value == stateFilter_);
    }
    std::vector<std::string> ids;
    for (const InventoryCountLineRecord* line :
         filterCountLines(current->lines, lineSearch_->text(), stateFilter_)) {
        ids.push_back(line->id);
    }
    // The limit goes back to the first step only if the list of ids differs. With 100 lines and 80
    // cards shown, saving a count under "all" keeps the 80. Under "pending" a saved line can leave
    // the list, and then the limit returns to 40.
    if (ids != filteredIds_) {
        filteredIds_ = std::move(ids);
        cardLimit_ = std::min(filteredIds_.size(), kCardsPerStep);
    }
    linesHost_->setVisible(!filteredIds_.empty());
    linesEmpty_->setVisible(filteredIds_.empty());
    showCards();
}

// Works in three steps: drop cards whose line has left the session, make or update the cards
// within cardLimit_, then lay out from the first place where the old and new order differ. Cards
// outside the wanted range stay in cards_, hidden.
void CountSessionPage::showCards() {
    const InventoryCountSessionRecord* current = session();
    if (!current) {
        return;
    }
    const bool editable = countSessionEditable(canManage_, current->status);
    std::unordered_map<std::string, const InventoryCountLineRecord*> byId;
    for (const InventoryCountLineRecord& line : current->lines) {
        byId.emplace(line.id, &line);
    }
    // A card lives while its line does, so a count typed but not saved outlasts a filter change.
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (!byId.contains(it->first)) {
            it->second->hide();
            // Deleted later, not here, because the call may come from a handler of that same card.
            // Its id is not among the wanted ones, so the layout pass below also takes its item
            // out.
            it->second->deleteLater();
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
    const std::vector<std::string> wanted(
        filteredIds_.begin(),
        filteredIds_.begin() + std::ptrdiff_t(std::min(cardLimit_, filteredIds_.size())));
    QPointer<CountSessionPage> self(this);
    for (const std::string& id : wanted) {
        // at() throws for an unknown id. This holds because filteredIds_ is taken from the lines
        // of session_, so it has to be refreshed by renderLines() whenever those lines change.
        const InventoryCountLineRecord& line = *byId.at(id);
        // A reference to the map's own slot: for a new id operator[] puts in a null pointer, and
        // assigning the new card below stores it directly.
        CountLineCard*& card = cards_[line.id];
        if (!card) {
            // The card keeps this callback, so it goes through a QPointer and does nothing once
            // the page is gone.
            card = new CountLineCard(
                line, editable, format_,
                [self](const std::string& lineId, double counted, std::function<void()> done) {
                    if (self) {
                        self->saveLineCount(lineId, counted, "manual", std::move(done));
                    }
                },
                linesHost_);
            // Stays hidden until it is in the layout; otherwise it could flash at the top corner
            // of its host.
            card->hide();
        } else {
            // Only wanted cards receive the new line data. A card hidden by the filter keeps its
            // older data until it is wanted again and passes through here.
            card->setLine(line, editable);
        }
    }
    // The cards already shown in the wanted order stay where they are, so a line saved (or the
    // list read again) moves nothing under the counter's hand; only what follows is laid again.
    std::size_t kept = 0;
    // With A, B, C shown and A, C, D wanted, kept stops at 1. B and C are then taken out of the
    // layout, B is hidden, and C and D are added after A.
    while (kept < wanted.size() && kept < shownIds_.size() && wanted[kept] == shownIds_[kept] &&
           cards_.contains(wanted[kept])) {
        ++kept;
    }
    const std::unordered_set<std::string> stays(wanted.begin(), wanted.end());
    while (linesColumn_->count() > int(kept)) {
        // The index stays the same on purpose, as the following items move up after each removal.
        QLayoutItem* item = linesColumn_->takeAt(int(kept));
        QWidget* widget = item->widget();
        // A card that is still wanted is not hidden while it changes place. Hiding would take the
        // keyboard focus away from a field being edited in it.
        if (widget && !stays.contains(widget->property("lineId").toString().toStdString())) {
            widget->hide();
        }
        delete item;
    }
    for (std::size_t i = kept; i < wanted.size(); ++i) {
        CountLineCard* card = cards_.at(wanted[i]);
        linesColumn_->addWidget(card);
        card->show();
    }
    shownIds_ = wanted;
}

// Adds at most one step per call and stops once every filtered line has a card. Called on each
// scroll change, so the checks come before any work.
void CountSessionPage::showMoreCardsWhenNearTheEnd() {
    if (cardLimit_ >= filteredIds_.size()) {
        return;
    }
    const QScrollBar* bar = scroll_->verticalScrollBar();
    const int linesEnd = linesHost_->mapTo(body_, QPoint(0, linesHost_->height())).y();
    // Both sides are in the body's coordinates. With a viewport of 600 scrolled to 1000, the
    // visible part ends at 1600; lines ending at 2500 are 900 away and nothing happens. Scrolled
    // to 1400 they are 500 away, less than one viewport, and the next 40 cards are made.
    if (linesEnd - (bar->value() + scroll_->viewport()->height()) > scroll_->viewport()->height()) {
        return;
    }
    cardLimit_ = std::min(filteredIds_.size(), cardLimit_ + kCardsPerStep);
    showCards();
}

// Puts the floating header over its slot, but never above the top of the viewport: a slot at 300
// gives 300, a slot at -50 gives 0 and counts as pinned. Width and x follow the slot, so page
// margins apply to the header too.
void CountSessionPage::placeFilterHeader() {
    if (!filterHeader_ || !filterSlot_) {
        return;
    }
    const QPoint slot = filterSlot_->mapTo(scroll_->viewport(), QPoint(0, 0));
    const bool pinned = slot.y() < 0;
    filterHeader_->setGeometry(slot.x(), std::max(0, slot.y()), filterSlot_->width(), filterSlot_->height());
    filterHeader_->raise();
    // Runs only when the pinned state flips; without this test each scroll step would start
    // another animation.
    if (pinned != filterPinned_) {
        filterPinned_ = pinned;
        // No start value is set, so the fade begins at the current colour and can turn round
        // halfway without a jump. The end value changes only the opacity, 60 of 255 when pinned
        // and 0 when not.
        auto* fade = new QPropertyAnimation(filterShadow_, "color", filterShadow_);
        fade->setDuration(150);
        fade->setEndValue(QColor(0, 0, 0, pinned ? 60 : 0));
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void CountSessionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The side margins grow to 24 once the page is 1100 wide. The slot may get its new geometry
    // only after this, in which case the event filter places the header again.
    const int side = width() >= 1100 ? 24 : 16;
    content_->setContentsMargins(side, 16, side, 20);
    placeFilterHeader();
}

// Puts code, quantity and button in one row when the section is wide enough and stacks them
// otherwise. Each change of direction can alter the section's height and bring another resize
// event; the early return ends that chain, as the width decides alone.
void CountSessionPage::arrangeFastScan() {
    const bool oneRow = fastScan_->width() >= kFastScanOneRowFrom;
    // The first call has no earlier arrangement to compare with, so scanRowArranged_ lets it
    // through whatever the width.
    if (scanRowArranged_ && oneRow == fastScanInOneRow_) {
        return;
    }
    scanRowArranged_ = true;
    fastScanInOneRow_ = oneRow;
    scanRow_->setDirection(oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Item 0 is the code field. It takes the spare width in a row; in a column the stretch would
    // act on the height instead, so it is taken off.
    scanRow_->setStretch(0, oneRow ? 1 : 0);
    if (oneRow) {
        scanQuantityField_->setFixedWidth(kScanQuantityWidth);
    } else {
        // setFixedWidth() sets the minimum and the maximum together, so both must be released
        // before the field can fill the column.
        scanQuantityField_->setMinimumWidth(0);
        scanQuantityField_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Only listens: the result comes from the base class, so the watched widgets still get their
// events.
bool CountSessionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fastScan_ && event->type() == QEvent::Resize) {
        arrangeFastScan();
    }
    if ((watched == body_ || watched == filterSlot_) &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::Hide)) {
        placeFilterHeader();
    }
    return QWidget::eventFilter(watched, event);
}

void CountSessionPage::renderActivity(const InventoryCountSessionRecord& current) {
    const AppLocalizations& t = localizationsOf(this);
    clearLayout(activitySlot_);
    if (current.recentEvents.empty()) {
        activitySlot_->addWidget(
            countEmptyState(t.inventoryCountNoEvents(), t.inventoryCountNoEventsSubtitle(), body_));
        return;
    }
    for (const InventoryCountEventRecord& event : current.recentEvents) {
        activitySlot_->addWidget(countEventRow(countEventRowView(event, t, format_), body_));
    }
}

void CountSessionPage::setStateFilter(const std::string& state) {
    stateFilter_ = state;
    renderLines();
}

// Goes through the field, whose textChanged signal renders the lines. Setting the text it already
// has emits nothing and leaves the list as it is.
void CountSessionPage::setLineSearch(const QString& text) {
    lineSearch_->setText(text);
}

// Blocks the scan button and rebuilds the session actions with the new flag. The line cards are
// not touched, so counts can still be saved meanwhile.
void CountSessionPage::setBusy(bool busy) {
    busy_ = busy;
    scanButton_->setEnabled(!busy);
    if (const InventoryCountSessionRecord* current = session()) {
        renderActions(*current);
    }
}

// Sends one scan and handles three answers: matched, ambiguous, and anything else as not found.
// The code field is cleared only on a match; after the other answers or a failure the code stays
// there.
void CountSessionPage::submitScan() {
    if (busy_) {
        return;
    }
    const std::optional<CountScanInput> scan = readCountScan(scanCode_->text(), scanQuantity_->text());
    if (!scan) {
        return;
    }
    setBusy(true);
    // The id belongs to this scan until settle() is called, which happens only when an answer
    // comes back. After a failure pending_ is left as it was for the next try.
    const std::string operationId = pending_.operationIdFor(*scan);
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    QCoro::Task<InventoryCountScanResult> scanning =
        actions->scanInventoryCountSession(sessionId_, countScanBody(*scan, operationId));
    // The callbacks use this copy, because the fields can be edited while the request is running.
    const CountScanInput sent = *scan;
    startGuarded<InventoryCountScanResult>(
        this, std::move(scanning),
        [this, sent](InventoryCountScanResult result) {
            const AppLocalizations& t = localizationsOf(this);
            pending_.settle();
            // An ambiguous scan is not finished yet: the page stays busy until the user closes the
            // sheet with the candidates, and its finished handler clears the flag.
            if (result.status != "ambiguous") {
                setBusy(false);
            }
            if (result.status == "matched") {
                container_->read(posScanSoundServiceProvider)->playSuccessUnawaited();
                scanCode_->clear();
                // Puts the cursor back so the next code can be scanned straight away, even if the
                // button was used.
                scanCode_->setFocus();
                SnackBar::show(this, t.inventoryCountScanMatched(
                                         result.line ? QString::fromStdString(result.line->productName)
                                                     : QString::fromStdString(sent.code)));
            } else if (result.status == "ambiguous") {
                showAmbiguousSheet(std::move(result.candidates), sent.quantity);
            } else {
                SnackBar::showError(this, t.inventoryCountScanNotFound());
            }
        },
        [this](std::exception_ptr error) {
            setBusy(false);
            SnackBar::showError(this, countFailureText(localizationsOf(this).posCoreTryAgain(), error));
        },
        "count scan");
}

// Lets the user pick which line the code meant. A press stores the candidate and accepts the
// sheet; the finished handler then saves it. Closing the sheet any other way leaves the choice
// empty and saves nothing.
void CountSessionPage::showAmbiguousSheet(std::vector<InventoryCountLineRecord> candidates, double quantity) {
    const AppLocalizations& t = localizationsOf(this);
    auto* sheet = new NelvoSheet(QString(), NelvoSheet::Look::plain({24, 20, 24, 20}, 10), window());
    sheet->setObjectName(QStringLiteral("countAmbiguousSheet"));
    QVBoxLayout* column = sheet->column();
    column->addWidget(
        countSheetHeader(t.inventoryCountScanAmbiguous(), t.inventoryCountScanAmbiguousSubtitle(), sheet));
    // Shared between the buttons and the finished handler, which both run after this function has
    // returned.
    auto chosen = std::make_shared<std::optional<InventoryCountLineRecord>>();
    for (const InventoryCountLineRecord& candidate : candidates) {
        auto* button = new QPushButton(sheet);
        button->setObjectName(QStringLiteral("countCandidate_") + QString::fromStdString(candidate.id));
        button->setText(QString::fromStdString(candidate.productName) + QLatin1Char('\n') +
                        joinPresent({candidate.variantName, candidate.sku}, QStringLiteral(" · ")));
        button->setMinimumHeight(52);
        connect(button, &QPushButton::clicked, sheet, [sheet, chosen, candidate] {
            *chosen = candidate;
            sheet->accept();
        });
        column->addWidget(button);
    }
    column->addStretch(1);
    QPointer<CountSessionPage> self(this);
    connect(sheet, &QDialog::finished, this, [self, sheet, chosen, quantity](int) {
        sheet->deleteLater();
        if (self) {
            // Needed on every way out of the sheet, picked or dismissed, since submitScan() left
            // the page busy.
            self->setBusy(false);
        }
        if (self && *chosen) {
            const InventoryCountLineRecord& line = **chosen;
            // A save sets the total, so the scanned quantity is added to what the candidate
            // already had: 5 counted and 2 scanned saves 7. A line not counted yet starts from 0
            // and saves 2.
            self->saveLineCount(line.id, line.countedQuantity.value_or(0) + quantity, "scanner");
        }
    });
    // Allows 160 for the frame and 62 per candidate, capped at the window. Three candidates need
    // 346, which is 0.4325 of a window 800 high; twenty would need 1400 and get the full 800. The
    // max() below keeps a window of height 0 from causing a division by zero.
    const int height = std::min(window()->height(), 160 + static_cast<int>(candidates.size()) * 62);
    placeCountBottomSheet(sheet, window(), static_cast<double>(height) / std::max(1, window()->height()));
}

// Takes the line's new total, not a difference. It neither checks nor sets busy_, so saves of
// several lines may overlap. The returned session is not used here; the page redraws only when the
// provider reports a change.
void CountSessionPage::saveLineCount(const std::string& lineId, double counted,
                                     const std::string& countSource, std::function<void()> done) {
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    QCoro::Task<InventoryCountSessionRecord> saving =
        actions->updateInventoryCountLine(sessionId_, lineId, countLineBody(counted, countSource));
    // Each save finishes on its own: the card that asked is told either way.
    auto finished = std::make_shared<std::function<void()>>(std::move(done));
    startGuarded<InventoryCountSessionRecord>(
        this, std::move(saving),
        [this, finished](InventoryCountSessionRecord) {
            // The scanner path passes no callback, and calling an empty std::function would throw.
            if (*finished) {
                (*finished)();
            }
            SnackBar::show(this, localizationsOf(this).inventoryCountLineSaved());
        },
        [this, finished](std::exception_ptr error) {
            if (*finished) {
                (*finished)();
            }
            SnackBar::showError(this, countFailureText(localizationsOf(this).posCoreTryAgain(), error));
        },
        "count line save");
}

// The common course of every status change and decision: busy while the task runs, then free again
// on success or failure before any message appears or the close is requested. Callers check busy_
// first; an empty success text means no message.
void CountSessionPage::runSessionTask(QCoro::Task<InventoryCountSessionRecord> task, QString failureLabel,
                                      bool closeOnSuccess, QString successText) {
    setBusy(true);
    startGuarded<InventoryCountSessionRecord>(
        this, std::move(task),
        [this, closeOnSuccess, successText](InventoryCountSessionRecord) {
            setBusy(false);
            if (!successText.isEmpty()) {
                SnackBar::show(this, successText);
            }
            if (closeOnSuccess) {
                emit closeRequested();
            }
        },
        [this, failureLabel](std::exception_ptr error) {
            setBusy(false);
            SnackBar::showError(this, countFailureText(failureLabel, error));
        },
        "count session action");
}

void CountSessionPage::changeStatus(const std::string& status) {
    if (busy_) {
        return;
    }
    Json body = Json::object();
    body["status"] = status;
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    runSessionTask(actions->updateInventoryCountSession(sessionId_, std::move(body)),
                   localizationsOf(this).posCoreTryAgain(), false, {});
}

void CountSessionPage::completeSession() {
    if (busy_) {
        return;
    }
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    // The failure text tells the user to count all lines first, and countFailureText() also
    // receives the error itself.
    runSessionTask(actions->completeInventoryCountSession(sessionId_),
                   localizationsOf(this).inventoryCountCountAllLinesFirst(), false, {});
}

// The action is "reject" or "cancel"; it picks the dialog's title and is sent on unchanged.
// Nothing is sent before the reason callback runs, and a successful decision closes the page.
void CountSessionPage::decideSession(const std::string& action) {
    if (busy_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const QString title =
        action == "reject" ? t.inventoryCountRejectSession() : t.inventoryCountCancelSession();
    askCountDecisionReason(this, title, [this, action](const QString& reason) {
        const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
        runSessionTask(actions->decideInventoryCountSession(sessionId_, action, reason.toStdString()),
                       localizationsOf(this).posCoreTryAgain(), true, {});
    });
}

// The code and note come from a dialog, and the request starts only in its callback. Unlike a
// rejection, a successful approval leaves the page open and confirms with a message.
void CountSessionPage::approveSession() {
    if (busy_) {
        return;
    }
    askCountApproval(this, [this](const QString& code, const QString& note) {
        const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
        runSessionTask(actions->approveInventoryCountSession(sessionId_, countApprovalBody(code, note)),
                       localizationsOf(this).posCoreTryAgain(), false,
                       localizationsOf(this).inventoryCountApprovedApplied());
    });
}

// Needs only the session id, so it works while the page is busy and before the session has loaded.
void CountSessionPage::openReport() {
    showCountReportSheet(this, container_, sessionId_);
}

// The page is made without a parent and handed to the route, which shows it over the caller's
// window. The close request comes from the back button and from a successful reject or cancel.
FullScreenDialogRoute* openCountSessionPage(QWidget* context, ProviderContainer* container,
                                            const std::string& sessionId, bool canManage) {
    auto* page = new CountSessionPage(container, sessionId, canManage);
    auto* route = new FullScreenDialogRoute(context->window(), page);
    QObject::connect(page, &CountSessionPage::closeRequested, route, [route] {
        // A second request while the route is already closing, such as a double click on the back
        // button, is ignored.
        if (!route->isClosing()) {
            route->close();
        }
    });
    return route;
}

}  // namespace nelvo
