/*
 * Shows the past sales of a chosen period as a list of cards that open and close, from which a
 * sale can be restored into the cart or previewed as a document. The filter, the custom range and
 * the clock give the time range; applyQuery() joins it with the active store and the search text
 * and hands the query to the model. The model's signals lead to refreshState(), which picks the
 * page to show. The longer actions are coroutines started through run(), and they work on copies
 * because the panel or its rows can change while they wait. Hooks can replace the clock, the
 * dialogs and the notices.
 */
#include "features/sale/presentation/pages/pos_page_history.h"
#include "core/format/charged_money.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "settings/presentation/format_context_provider.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/window_overlay.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/notifications.h"
#include "features/printing/printing.h"
#include "features/sale/presentation/controllers/cart_history_restore.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "features/sale/presentation/pages/history_card_transitions.h"
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "features/sale/presentation/pages/pos_page_restore_review.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "services/printing_foundation_service_provider.h"
#include "settings/domain/app_language_resolution.h"
#include "settings/presentation/app_settings_controller.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The values are the page indexes of area_. The constructor must add its pages in this same order,
// or refreshState() would show the wrong page and listState() would name it wrongly.
enum AreaPage { kLoading = 0, kError = 1, kEmpty = 2, kList = 3 };

QString filterLabel(const AppLocalizations& l10n, HistoryDateFilter filter) {
    switch (filter) {
        case HistoryDateFilter::today:
            return l10n.posFilterToday();
        case HistoryDateFilter::yesterday:
            return l10n.posFilterYesterday();
        case HistoryDateFilter::week:
            return l10n.posFilterThisWeek();
        case HistoryDateFilter::month:
            return l10n.posFilterThisMonth();
        case HistoryDateFilter::year:
            return l10n.posFilterThisYear();
        // The custom filter leaves the switch and shares the return below, which also serves as
        // the text for a value outside the enum.
        case HistoryDateFilter::custom:
            break;
    }
    return l10n.posFilterCustomRange();
}

// The range sheet from the bottom of the window, 95 % of its height.
QCoro::Task<std::optional<HistoryDayRange>> showRangeSheet(QWidget* host, HistoryDayRange initial,
                                                           QDate first, QDate last, QDate today,
                                                           FormatContext format) {
    // Guarded pointers, because the window and the sheet can be destroyed while the coroutine
    // waits for the sheet to finish.
    QPointer<QWidget> window = host->window();
    QPointer<HistoryDateRangeSheet> sheet =
        new HistoryDateRangeSheet(initial, first, last, today, std::move(format), window);
    // A press beside the sheet closes it without a range.
    co_await showInWindowUntilFinished(window, sheet.data(),
                                       InWindowPlacement::sheet(760, 0.95).dismissedByPressBeside());
    std::optional<HistoryDayRange> picked;
    // The range is taken only from a sheet that still exists and was accepted. A dismissed or
    // destroyed sheet gives an empty result, which the caller treats as a cancel.
    if (sheet && sheet->result() == QDialog::Accepted) {
        picked = sheet->range();
    }
    co_return picked;
}

}  // namespace

CartHistoryPanel::CartHistoryPanel(ProviderContainer& container, CartHistoryPanelHooks hooks, QWidget* parent)
    : QWidget(parent),
      container_(container),
      hooks_(std::move(hooks)),
      format_(container.read(formatContextProvider)) {
    setObjectName(QStringLiteral("cartHistoryPanel"));
    const AppLocalizations& l10n = localizationsOf(parent ? parent : this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(nelvoIcon(NelvoIconName::receipt).pixmap(22, 22));
    header->addWidget(icon);
    auto* title = new QLabel(l10n.posCorePosCartHistory2(), this);
    title->setStyleSheet(QStringLiteral("font-size:17px;font-weight:bold;"));
    header->addWidget(title, 1);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("historyBackToCart"));
    back->setText(QStringLiteral("\u21A9"));
    back->setToolTip(l10n.posCorePosBackToCart());
    back->setAccessibleName(l10n.posCorePosBackToCart());
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        if (hooks_.close) {
            hooks_.close();
        }
    });
    header->addWidget(back);
    layout->addLayout(header);

    auto* filterRow = new QHBoxLayout;
    auto* calendar = new QLabel(this);
    calendar->setPixmap(nelvoIcon(NelvoIconName::calendar).pixmap(18, 18));
    filterRow->addWidget(calendar);
    filterRow->addWidget(new QLabel(l10n.posCorePosDateRange(), this));
    filterField_ = new QComboBox(this);
    filterField_->setObjectName(QStringLiteral("historyDateFilter"));
    for (HistoryDateFilter filter : kHistoryDateFilters) {
        // The filter is stored as item data, and both the handler below and refreshFilterField()
        // go by it. The order of the entries can therefore change freely.
        filterField_->addItem(filterLabel(l10n, filter), int(filter));
    }
    // activated is sent for a choice by the user, even when the same entry is chosen again, and
    // not for setCurrentIndex(). So the range sheet can be opened again while the custom filter is
    // already active.
    connect(filterField_, &QComboBox::activated, this, [this](int index) {
        const auto chosen = HistoryDateFilter(filterField_->itemData(index).toInt());
        if (chosen == HistoryDateFilter::custom) {
            // The box has already moved to the custom entry, but no range is chosen yet. This puts
            // it back to the filter in force, so that a cancelled sheet leaves, for example, today
            // both shown and applied.
            refreshFilterField();
            pickCustomRange();
        } else {
            setFilter(chosen);
        }
    });
    filterRow->addWidget(filterField_, 1);
    layout->addLayout(filterRow);

    customCard_ = new QPushButton(this);
    customCard_->setObjectName(QStringLiteral("historyCustomRangeCard"));
    customCard_->setStyleSheet(QStringLiteral("text-align:left;padding:8px;"));
    customCard_->setIcon(nelvoIcon(NelvoIconName::calendar));
    connect(customCard_, &QPushButton::clicked, this, &CartHistoryPanel::pickCustomRange);
    layout->addWidget(customCard_);

    // The pages are added in the order of AreaPage: loading, error, empty, list.
    area_ = new QStackedWidget(this);
    auto* loading = new QWidget(area_);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar(loading);
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    area_->addWidget(loading);

    error_ = new QLabel(area_);
    error_->setObjectName(QStringLiteral("historyError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->setStyleSheet(
        QStringLiteral("color:%1;").arg(QColor::fromRgba(NelvoTheme::current().colorScheme.error).name()));
    area_->addWidget(error_);

    auto* empty = new QLabel(l10n.posCorePosNoSalesInThisPeriod(), area_);
    empty->setObjectName(QStringLiteral("historyEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    area_->addWidget(empty);

    auto* listPage = new QWidget(area_);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QHBoxLayout;
    summaryCount_ = new QLabel(listPage);
    summaryCount_->setObjectName(QStringLiteral("historySummaryCount"));
    summaryTotal_ = new QLabel(listPage);
    summaryTotal_->setObjectName(QStringLiteral("historySummaryTotal"));
    summaryTotal_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    strip->addWidget(summaryCount_, 1);
    strip->addWidget(summaryTotal_);
    listLayout->addLayout(strip);

    model_ = new SalePeriodListModel(container_.read(salePeriodReaderProvider), this);
    transitions_ = new HistoryCardTransitions(hooks_.transitionClock, this);
    // The delegate gets a pointer to expanded_ and not a copy, so changes made by toggleCard() and
    // reset() reach it without a further call.
    delegate_ = new SaleHistoryCardDelegate(
        [this](int row) -> const PosSaleRecord* {
            // A row outside the loaded ones gives null instead of reading past the data. The
            // pointer leads to a record held by the model, so it should be used at once and not
            // kept across a change of the model.
            return row >= 0 && row < model_->loadedCount() ? &model_->sale(row) : nullptr;
        },
        &expanded_, transitions_, format_, this);
    // Preview is offered only when a hook can open it; previewSale() makes the same check before
    // it starts.
    delegate_->setPreviewEnabled(bool(hooks_.openPreview));
    // Totals, dates and the range follow the store and the language while the panel stays.
    followFormat(container_, this, [this](const FormatContext& format) {
        // Nothing is laid out or drawn again when the format is the one already in use.
        if (format == format_) {
            return;
        }
        // format_ has to be replaced first, because refreshFilterField() and refreshState() both
        // read it for the range and the total.
        format_ = format;
        delegate_->setFormat(format);
        refreshFilterField();
        refreshState();
        list_->viewport()->update();
    });
    list_ = new QListView(listPage);
    list_->setObjectName(QStringLiteral("historyList"));
    list_->setModel(model_);
    list_->setItemDelegate(delegate_);
    // Cards differ in height and an open one can be tall. Scrolling by pixel avoids jumping over a
    // whole card at each step.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    listLayout->addWidget(list_, 1);
    area_->addWidget(listPage);
    layout->addWidget(area_, 1);

    connect(delegate_, &SaleHistoryCardDelegate::toggled, this, [this](int row) {
        if (row >= 0 && row < model_->loadedCount()) {
            // The open state is kept by the sale's id and not by its row, since a new query can
            // put another sale on the same row.
            toggleCard(QString::fromStdString(model_->sale(row).localId));
        }
    });
    // A moving card changes its height every frame: the view lays its items out again.
    connect(transitions_, &HistoryCardTransitions::advanced, this, [this](const QSet<QString>&) {
        list_->doItemsLayout();
        list_->viewport()->update();
    });
    connect(delegate_, &SaleHistoryCardDelegate::restoreClicked, this, &CartHistoryPanel::restoreSale);
    connect(delegate_, &SaleHistoryCardDelegate::previewClicked, this, &CartHistoryPanel::previewSale);
    connect(model_, &SalePeriodListModel::stateChanged, this, &CartHistoryPanel::refreshState);
    connect(model_, &QAbstractItemModel::modelReset, this, &CartHistoryPanel::refreshState);

    // A change of the active store or of the search text builds a new query while the panel
    // exists, without any action in the panel itself.
    container_.listen(activeStoreIdProvider, this, [this](const auto&) { applyQuery(); });
    container_.listen(salesQueryProvider, this, [this](const auto&) { applyQuery(); });
    refreshFilterField();
    // The first query comes last, when the widgets exist and the model's signals are connected.
    applyQuery();
}

CartHistoryPanel::~CartHistoryPanel() = default;

// Both the resolved range and today's date in the range sheet come from here, so a clock given by
// the hook governs them together.
QDateTime CartHistoryPanel::now() const {
    return hooks_.now ? hooks_.now() : QDateTime::currentDateTime();
}

// Returns to today, forgets the custom range and closes all cards. The search text is not touched,
// since it lives in its own provider and applyQuery() reads it again.
void CartHistoryPanel::reset() {
    filter_ = HistoryDateFilter::today;
    custom_.reset();
    expanded_.clear();
    // Must follow the clearing of expanded_, so that the transitions are settled on the now empty
    // set. The new layout at the end then picks up the changed heights.
    transitions_->settle(expanded_);
    refreshFilterField();
    applyQuery();
    list_->scrollToTop();
    list_->doItemsLayout();
}

// Leaves custom_ as it is. After a switch to another filter, the range sheet still opens with the
// range picked last.
void CartHistoryPanel::setFilter(HistoryDateFilter filter) {
    filter_ = filter;
    refreshFilterField();
    applyQuery();
}

// Worked out afresh on each call and never stored, because today or this week means another range
// once the day has changed.
HistoryTimeRange CartHistoryPanel::resolvedRange() const {
    return resolveHistoryRange(filter_, custom_, now());
}

void CartHistoryPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The period follows the clock: a panel left open past midnight moves to the new day.
    applyQuery();
}

void CartHistoryPanel::applyQuery() {
    const auto storeId = container_.read(activeStoreIdProvider);
    // Without an active store there is nothing to ask for. The query is taken away from the model,
    // so that the sales of an earlier store do not remain as the current result.
    if (!storeId || storeId->empty()) {
        model_->setQuery(std::nullopt);
        refreshState();
        return;
    }
    const HistoryTimeRange range = resolvedRange();
    SalePeriodQuery query;
    query.storeId = *storeId;
    query.start = DateTime::fromQDateTime(range.start);
    query.end = DateTime::fromQDateTime(range.end);
    query.search = container_.read(salesQueryProvider);
    model_->setQuery(std::move(query));
    // Called directly as well as through the model's signals, so the page fits the new query even
    // if the model sends no signal for it.
    refreshState();
}

// Brings the box and the range card in line with filter_, and never the other way round. Callers
// must set filter_, and custom_ where it applies, beforehand.
void CartHistoryPanel::refreshFilterField() {
    const AppLocalizations& l10n = localizationsOf(this);
    const QSignalBlocker blocker(filterField_);
    filterField_->setCurrentIndex(filterField_->findData(int(filter_)));
    customCard_->setVisible(filter_ == HistoryDateFilter::custom);
    if (filter_ == HistoryDateFilter::custom) {
        // custom_ holds the converted form that runPickRange() stores, so it is turned back into
        // the days the user picked. The two conversions must stay the inverse of each other, or
        // the card and the reopened sheet would show another range than the one chosen.
        customCard_->setText(l10n.posCorePosSelectedCustomRange() + QStringLiteral("\n") +
                             formatHistoryDateRange(format_, historyInclusiveRange(custom_, now().date())));
    }
}

QString CartHistoryPanel::listState() const {
    switch (area_->currentIndex()) {
        case kLoading:
            return QStringLiteral("loading");
        case kError:
            return QStringLiteral("error");
        case kEmpty:
            return QStringLiteral("empty");
        default:
            break;
    }
    return QStringLiteral("list");
}

// Each of the three special pages needs an empty model. If 20 sales are loaded and loading more
// fails or is still running, the list stays visible; with none loaded, the error or the progress
// bar takes its place.
void CartHistoryPanel::refreshState() {
    const AppLocalizations& l10n = localizationsOf(this);
    if (model_->error() && model_->loadedCount() == 0) {
        error_->setText(NelvoErrorText::of(this, model_->error()));
        area_->setCurrentIndex(kError);
        return;
    }
    // Has to come before the test for an empty period, or a query still on its way would be shown
    // as a period without sales.
    if (model_->isLoading() && model_->loadedCount() == 0) {
        area_->setCurrentIndex(kLoading);
        return;
    }
    if (model_->loadedCount() == 0) {
        area_->setCurrentIndex(kEmpty);
        return;
    }
    // The first cards show at once; a long period's count and total follow.
    const SalePeriodSummary& summary = model_->summary();
    // While the model is still counting, the count and the total are left blank, so that
    // unfinished figures are not taken for final ones.
    summaryCount_->setText(model_->isCounting()
                               ? QString()
                               : QString::number(summary.count) + QLatin1Char(' ') + l10n.posItems());
    summaryTotal_->setText(model_->isCounting() ? QString()
                                                : formatSaleMinor(format_, summary.grandTotalMinor));
    area_->setCurrentIndex(kList);
}

void CartHistoryPanel::toggleCard(const QString& localId) {
    // remove() tells whether the id was in the set. For a closed card it returns false, so opening
    // is true and the id is inserted; for an open card it returns true, and the id is already
    // gone.
    const bool opening = !expanded_.remove(localId);
    if (opening) {
        expanded_.insert(localId);
    }
    transitions_->toggle(localId, opening);
    // Heights changed: the view asks the delegate again.
    list_->doItemsLayout();
    list_->viewport()->update();
}

void CartHistoryPanel::pickCustomRange() {
    run(runPickRange(), "history range");
}

QCoro::Task<void> CartHistoryPanel::runPickRange() {
    // The panel can be destroyed while the sheet is open. No member may be used after the wait
    // until this pointer has been checked.
    QPointer<CartHistoryPanel> self(this);
    const QDate today = now().date();
    const HistoryDayRange initial = historyInclusiveRange(custom_, today);
    std::optional<HistoryDayRange> picked;
    if (hooks_.pickRange) {
        QCoro::Task<std::optional<HistoryDayRange>> picking =
            hooks_.pickRange(this, initial, QDate(2020, 1, 1), today);
        picked = co_await std::move(picking);
    } else {
        // Days can be picked from 1 January 2020 up to today. Today goes in twice, as the last day
        // allowed and as the current day.
        QCoro::Task<std::optional<HistoryDayRange>> picking =
            showRangeSheet(this, initial, QDate(2020, 1, 1), today, today, format_);
        picked = co_await std::move(picking);
    }
    // A cancelled choice returns before anything is changed, so the earlier filter and the earlier
    // custom range both stay in force.
    if (!self || !picked) {
        co_return;
    }
    // Both members are set before the refresh, because the card text and the query are derived
    // from the two together.
    custom_ = historyExclusiveRange(*picked);
    filter_ = HistoryDateFilter::custom;
    refreshFilterField();
    applyQuery();
}

void CartHistoryPanel::restoreSale(int row) {
    if (row < 0 || row >= model_->loadedCount()) {
        return;
    }
    run(runRestore(model_->sale(row)), "history restore");
}

// Takes the sale by value, so the coroutine owns its copy. The model may load another period
// during the review without changing what is restored.
QCoro::Task<void> CartHistoryPanel::runRestore(PosSaleRecord sale) {
    QPointer<CartHistoryPanel> self(this);
    const AppLocalizations* l10n = &localizationsOf(this);
    // A sale without saved cart lines ends here with a warning, before a review with nothing to
    // choose from is opened.
    if (sale.cartSnapshot.lines.empty()) {
        warning(l10n->posCorePosNothingToRestore(),
                l10n->posCorePosThisHistoryEntryDoesNotContainAnyCartItems());
        co_return;
    }
    std::optional<RestoreCartReviewResult> result;
    if (hooks_.reviewRestore) {
        QCoro::Task<std::optional<RestoreCartReviewResult>> reviewing = hooks_.reviewRestore(this, sale);
        result = co_await std::move(reviewing);
    } else {
        QCoro::Task<std::optional<RestoreCartReviewResult>> reviewing =
            showRestoreCartReview(this, container_, sale, format_);
        result = co_await std::move(reviewing);
    }
    // Ends quietly when the panel is gone, the review was cancelled or no line was selected. The
    // check of self comes first because the call below uses container_.
    if (!self || !result || result->selections.empty()) {
        co_return;
    }
    QCoro::Task<CartRestoreOutcome> restoring =
        restoreSelectionsIntoCart(container_, std::move(result->selections));
    const CartRestoreOutcome outcome = co_await std::move(restoring);
    // A second wait needs a second check. If the panel was destroyed meanwhile, the cart work is
    // already done and only the notices and the closing are left out.
    if (!self) {
        co_return;
    }
    // Only what the cart took counts as restored; what it refused is named.
    if (outcome.restored > 0) {
        success(l10n->posCorePosCartRestored(),
                l10n->posCorePosValueValidatedItemSWereRestoredToAFresh(outcome.restored));
    }
    // Both notices can appear for one restore. With 2 restored and one name refused, the success
    // notice reports 2 and the warning names the other.
    if (!outcome.refused.empty()) {
        QStringList names;
        for (const std::string& name : outcome.refused) {
            names << QString::fromStdString(name);
        }
        // The cart refuses a line only when no stock is left for it.
        warning(l10n->outOfStock() + QStringLiteral(": ") + names.join(QStringLiteral(", ")),
                l10n->outOfStockMsg());
    }
    // Comes last because the hook may take the panel away, and nothing below uses its members. It
    // is called even when all the lines were refused.
    if (hooks_.close) {
        hooks_.close();
    }
}

void CartHistoryPanel::previewSale(int row) {
    // The hook is tested here because runPreview() calls it without a check, and calling an empty
    // std::function throws.
    if (row < 0 || row >= model_->loadedCount() || !hooks_.openPreview) {
        return;
    }
    run(runPreview(model_->sale(row)), "history preview");
}

QCoro::Task<void> CartHistoryPanel::runPreview(PosSaleRecord sale) {
    const AppLocalizations& l10n = localizationsOf(this);
    // The session, the language and the printing service are read once, at the start. A document
    // printed later from the same preview still uses these values.
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    const QString language = QString::fromStdString(resolveDocumentLanguageCode(
        container_.notifier(appSettingsControllerProvider)->current(), AppLocale::fromQLocale(QLocale())));
    const auto printing = container_.read(printingFoundationServiceProvider);

    SaleDocumentPreview preview;
    preview.title = saleDisplayNumber(sale);
    preview.fileName = preview.title + QStringLiteral(".pdf");
    preview.kindLabel = l10n.saleReceipt();
    // A missing name and an empty name are treated alike, and both show the walk-in label.
    const QString customer = sale.customerName && !sale.customerName->empty()
                                 ? QString::fromStdString(*sale.customerName)
                                 : l10n.invoicesWalkIn();
    preview.subtitle = customer + QStringLiteral(" \u2022 ") + formatDateTime(format_, sale.soldAt);
    preview.thermalPrintLabel = l10n.posPrintReceipt();
    preview.a4PrintLabel = l10n.posCoreInvoicedetailsPrintA4();
    // The two callbacks hold copies of all they need and do not capture the panel, so they do not
    // depend on its lifetime or on the model's rows.
    preview.buildDocument = [printing, language, sale, session]() {
        return printing->buildSalePdf(SalePrintFormat::a4, language, sale, session);
    };
    preview.printThermal = [printing, language, sale, session]() {
        return printing->printSale(SalePrintFormat::thermal, language, sale, session);
    };
    // Moved only now, after the title, the customer and the date were read from it and both
    // callbacks made their copies. An earlier move would leave them an emptied record.
    preview.sale = std::move(sale);
    QCoro::Task<void> showing = hooks_.openPreview(this, std::move(preview));
    // No member is used after this wait, so no check for a destroyed panel is needed here.
    co_await std::move(showing);
}

// The range choice, the restore and the preview all start here, so the three share one error hook.
// The short text names the action that was running.
void CartHistoryPanel::run(QCoro::Task<void> task, const char* what) {
    startGuarded(this, std::move(task), {}, hooks_.reportError, what);
}

// Like warning() below, it prefers the hook and falls back to the application's notification
// service when none is set.
void CartHistoryPanel::success(const QString& title, const QString& message) const {
    if (hooks_.showSuccess) {
        hooks_.showSuccess(title, message);
    } else {
        NotificationService::showSuccess(title, message);
    }
}

void CartHistoryPanel::warning(const QString& title, const QString& message) const {
    if (hooks_.showWarning) {
        hooks_.showWarning(title, message);
    } else {
        NotificationService::showWarning(title, message);
    }
}

}  // namespace nelvo
