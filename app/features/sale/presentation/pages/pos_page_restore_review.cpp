/*
 * Lets the user check the lines of a past sale against the current catalog and settle variant,
 * unit and quantity before they are restored. showRestoreCartReview ties the ports to the provider
 * container, opens the dialog in the host's window and hands back what was chosen; the cart itself
 * is not changed here. In the dialog, drafts_ is the editable state: loadDrafts fills it, the
 * setters change it, and snapshot() judges it afresh against the live context. redraw() builds a
 * whole new body from one such snapshot, and scheduleRedraw() puts that off until the control that
 * reported a change has returned. restoreSelected() judges once more and stores the result before
 * it accepts.
 */
#include "features/sale/presentation/pages/pos_page_restore_review.h"
#include "core/format/charged_money.h"
#include "design_system/overlay/in_window_dialog_layer.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/notifications.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page_customer_display.h"
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "features/sale/presentation/widgets/quantity_control.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// The returns in statusCopy fill this by position. Label and message are both QString, so swapping
// them or reordering the fields still compiles and puts the long sentence in the pill.
struct StatusCopy {
    QString label;
    QString message;
    RestoreStatusTone tone;
};

// Turns the assessment into one status first and takes both the texts and the tone from it, so the
// pill, the message and the card's border agree.
StatusCopy statusCopy(const AppLocalizations& l10n, const RestoreLineAssessment& a,
                      const FormatContext& format) {
    const RestoreStatus status = restoreStatusOf(a);
    const RestoreStatusTone tone = restoreStatusTone(status);
    switch (status) {
        case RestoreStatus::missing:
            return {l10n.posCorePosMissing(), l10n.posCorePosThisProductIsNoLongerAvailableInTheCurrent(),
                    tone};
        case RestoreStatus::unavailable:
            return {l10n.posCorePosUnavailable(), l10n.posCorePosThisProductIsInactiveOrNotSellableAtThe(),
                    tone};
        case RestoreStatus::outOfStock:
            return {l10n.inventoryOutOfStockMetric(),
                    l10n.posCorePosNoRestorableQuantityIsAvailableForThisConfigurationRight(), tone};
        case RestoreStatus::selectVariant:
            return {l10n.posCorePosSelectVariant(), l10n.posCorePosChooseACurrentVariantBeforeThisLineCanBe(),
                    tone};
        case RestoreStatus::selectUnit:
            return {l10n.posCorePosSelectUnit(),
                    l10n.posCorePosChooseACurrentSaleUnitBeforeRestoringThisLine(), tone};
        case RestoreStatus::enterQuantity:
            return {l10n.posCorePosEnterQuantity(), l10n.posCorePosSetAQuantityGreaterThanZeroForThisLine(),
                    tone};
        // The message names the most that can be restored: with 3 available it asks for 3 or less.
        // An assessment without an available quantity is worded as 0.
        case RestoreStatus::adjustQuantity:
            return {l10n.posCorePosAdjustQuantity(),
                    l10n.posCorePosReduceThisLineToValueOrLessToMatch(
                        formatQuantity(format, a.availableQuantity.value_or(0))),
                    tone};
        case RestoreStatus::refreshed:
            return {l10n.posCorePosRefreshed(),
                    l10n.posCorePosThisLineReflectsTheCurrentCatalogConfiguration(), tone};
        case RestoreStatus::ready:
            return {l10n.posCorePosReady(), l10n.posCorePosThisLineCanBeRestoredAsConfigured(), tone};
        // Skipped leaves the switch for the return below, which would also serve a value outside
        // the enum. With no default case, compilers can warn when a new status has no texts.
        case RestoreStatus::skipped:
            break;
    }
    return {l10n.posCorePosSkipped(), l10n.posCorePosThisLineWillStayOutOfTheRestoredCart(), tone};
}

// Colours are read from the current theme at each call, so a card built after a theme change takes
// the new ones.
QColor toneColor(RestoreStatusTone tone) {
    const NelvoColorScheme& c = NelvoTheme::current().colorScheme;
    switch (tone) {
        case RestoreStatusTone::blocked:
            return QColor::fromRgba(c.error);
        case RestoreStatusTone::warning:
            // A tertiary of 0 counts as not set and gives way to secondary; without this the
            // warning would be drawn with a fully transparent colour.
            return QColor::fromRgba(c.tertiary ? c.tertiary : c.secondary);
        case RestoreStatusTone::ready:
            return QColor::fromRgba(c.primary);
        case RestoreStatusTone::neutral:
            break;
    }
    return QColor::fromRgba(c.outlineVariant);
}

// The widgets are children of the card, and the card of `parent`, so a statistic goes with the
// body it was built for and is replaced, not updated, at the next redraw.
QWidget* statCard(NelvoIconName icon, const QString& caption, const QString& value, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("restoreStatCard"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(card);
    auto* glyph = new QLabel(card);
    glyph->setPixmap(nelvoIcon(icon).pixmap(22, 22));
    layout->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(caption, card));
    auto* shown = new QLabel(value, card);
    shown->setStyleSheet(QStringLiteral("font-weight:bold;font-size:15px;"));
    texts->addWidget(shown);
    layout->addLayout(texts, 1);
    return card;
}

// Stands in for a combo box where there is nothing to choose: buildCard uses it for a variant or
// unit that is already settled and has no alternatives.
QWidget* readOnlyField(const QString& caption, const QString& value, int minWidth, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::StyledPanel);
    box->setMinimumWidth(minWidth);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(new QLabel(caption, box));
    auto* shown = new QLabel(value, box);
    shown->setStyleSheet(QStringLiteral("font-weight:bold;"));
    layout->addWidget(shown);
    return box;
}

}  // namespace

// Builds the frame that stays for the dialog's life: header, footer and an empty holder for the
// body. What depends on the drafts is filled in by redraw().
RestoreCartReviewDialog::RestoreCartReviewDialog(PosSaleRecord sale, RestoreReviewPorts ports,
                                                 QWidget* parent)
    : QDialog(parent), sale_(std::move(sale)), ports_(std::move(ports)) {
    setObjectName(QStringLiteral("restoreCartReview"));
    setModal(true);
    // A dialog without a parent looks its texts up through itself, as localizationsOf is given a
    // widget either way.
    const AppLocalizations& l10n = localizationsOf(parent ? parent : this);
    setWindowTitle(l10n.posCorePosReviewItemsBeforeRestore());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 14, 14, 14);
    auto* tile = new QLabel(header);
    tile->setPixmap(nelvoIcon(NelvoIconName::refresh).pixmap(24, 24));
    headerLayout->addWidget(tile);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(l10n.posCorePosReviewItemsBeforeRestore(), header);
    title->setStyleSheet(QStringLiteral("font-size:17px;font-weight:bold;"));
    QString reference = saleDisplayNumber(sale_);
    // A sale without a time shows its number alone; otherwise the time is turned to local and
    // follows the number after a bullet.
    if (sale_.soldAt) {
        reference += QStringLiteral(" \u2022 ") +
                     formatCustomerDisplayTimestamp(ports_.format, sale_.soldAt->toLocal().toQDateTime());
    }
    titles->addWidget(title);
    titles->addWidget(new QLabel(reference, header));
    headerLayout->addLayout(titles, 1);
    auto* close = new QToolButton(header);
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(l10n.commonClose());
    close->setAutoRaise(true);
    // Closing and Cancel both end in reject(), which leaves result_ as it was; in this code only
    // restoreSelected() fills it.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    headerLayout->addWidget(close, 0, Qt::AlignTop);
    layout->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    // Keeps the body's place between the two dividers, so redraw() can swap the body without
    // touching header or footer. The stretch of 1 gives it the spare height.
    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(20, 12, 20, 12);
    layout->addLayout(bodyHolder_, 1);

    auto* divider2 = new QFrame(this);
    divider2->setFrameShape(QFrame::HLine);
    layout->addWidget(divider2);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(20, 12, 20, 14);
    footerMessage_ = new QLabel(this);
    footerMessage_->setObjectName(QStringLiteral("restoreFooterMessage"));
    footerMessage_->setWordWrap(true);
    footer->addWidget(footerMessage_, 1);
    auto* cancel = new QPushButton(l10n.commonCancel(), this);
    cancel->setObjectName(QStringLiteral("restoreCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    restore_ = new QPushButton(l10n.posCorePosRestoreSelected(), this);
    restore_->setObjectName(QStringLiteral("restoreSelected"));
    connect(restore_, &QPushButton::clicked, this, &RestoreCartReviewDialog::restoreSelected);
    footer->addWidget(cancel);
    footer->addWidget(restore_);
    layout->addLayout(footer);

    // The same size is passed to the window layer in showRestoreCartReview; change the two
    // together.
    resize(1080, 820);
    // Must come after the holder, the footer message and the Restore button exist, because
    // redraw() writes to all three.
    redraw();
    // A constructor cannot wait for the load, so it is started here and runs on by itself; the
    // dialog shows its progress body until the drafts arrive.
    startGuarded(this, loadDrafts(), {}, {}, "restore review load");
}

// Nothing is cached: the drafts are judged against the context as it is at this call, so two calls
// can differ when the context has changed in between. Without a context port an empty context is
// used.
RestoreReviewSnapshot RestoreCartReviewDialog::snapshot() const {
    return buildRestoreReviewSnapshot(drafts_, ports_.context ? ports_.context() : RestoreReviewContext{});
}

// Serves both the first load and Try again. It clears the old error and shows the progress body
// before it waits; a failed load leaves drafts_ as it was and sets errorText_ instead.
QCoro::Task<void> RestoreCartReviewDialog::loadDrafts() {
    // The dialog can be destroyed while the sources are being read. After the wait `this` may
    // dangle, so both the normal path and the catch test this pointer before they touch a member.
    QPointer<RestoreCartReviewDialog> self(this);
    loading_ = true;
    errorText_.reset();
    redraw();
    try {
        QCoro::Task<std::vector<RestoreLineDraft>> loading = loadRestoreDrafts(
            ports_.sources, sale_, ports_.context ? ports_.context() : RestoreReviewContext{});
        std::vector<RestoreLineDraft> drafts = co_await std::move(loading);
        if (!self) {
            co_return;
        }
        // Drafts are replaced whole and only once loading has succeeded, and loading_ falls before
        // the redraw, since buildBody() and the Restore button both look at it.
        drafts_ = std::move(drafts);
        loading_ = false;
    } catch (...) {
        if (!self) {
            co_return;
        }
        loading_ = false;
        errorText_ = NelvoErrorText::of(this, std::current_exception());
    }
    redraw();
}

// Like the other setters, it takes the line's position in drafts_ and ignores one past the end, so
// a late call from a card cannot write outside the vector.
void RestoreCartReviewDialog::setSelected(std::size_t index, bool selected) {
    if (index < drafts_.size()) {
        drafts_[index].selected = selected;
        scheduleRedraw();
    }
}

// No id means that no variant is chosen. The draft keeps just the id; the next snapshot works out
// the variant and the line's status from it.
void RestoreCartReviewDialog::setVariantId(std::size_t index, std::optional<std::string> id) {
    if (index < drafts_.size()) {
        drafts_[index].variantId = std::move(id);
        scheduleRedraw();
    }
}

void RestoreCartReviewDialog::setUnitCode(std::size_t index, std::optional<std::string> code) {
    if (index < drafts_.size()) {
        drafts_[index].unitCode = std::move(code);
        scheduleRedraw();
    }
}

void RestoreCartReviewDialog::setQuantity(std::size_t index, double quantity) {
    if (index < drafts_.size()) {
        // Negative amounts become 0, so -2 is stored as 0. There is no upper limit here: a
        // quantity above the stock is kept and left to the assessment.
        drafts_[index].quantity = std::max(quantity, 0.0);
        scheduleRedraw();
    }
}

// Changes the whole list in one pass and asks for a single redraw; variants, units and quantities
// already chosen are kept.
void RestoreCartReviewDialog::clearSelections() {
    for (RestoreLineDraft& draft : drafts_) {
        draft.selected = false;
    }
    scheduleRedraw();
}

// Sets every line's tick, both ways: a line that is not ready loses its selection. Of three lines
// where the first and third are ready, just those two end up selected, whatever was ticked before.
void RestoreCartReviewDialog::selectReadyLines() {
    // Judged as the screen shows them: lines of one stock item may then take stock from each other
    // and turn to "Adjust quantity" at the next redraw.
    const RestoreReviewSnapshot shown = snapshot();
    for (std::size_t i = 0; i < drafts_.size(); ++i) {
        // Relies on the snapshot holding one assessment per draft, in the same order. The snapshot
        // is taken before the loop, so ticking one line does not alter how the next is judged.
        drafts_[i].selected = shown.assessments[i].isReady();
    }
    scheduleRedraw();
}

void RestoreCartReviewDialog::restoreSelected() {
    if (loading_) {
        return;
    }
    // Judged again at the click instead of trusting the button's state, as the context may have
    // moved on since the last redraw. If the lines can no longer be restored, the dialog stays
    // open.
    const RestoreReviewSnapshot current = snapshot();
    if (!restoreReviewCounts(current).canRestore()) {
        return;
    }
    // Stored before accept(), because accept() finishes the dialog and the waiting
    // showRestoreCartReview then reads the result.
    result_ = restoreSelectionsOf(current);
    accept();
}

// The labels as last filled by scheduleRedraw() or redraw(), one per line in line order. After a
// setter they are already current, while the cards still show the old state.
QStringList RestoreCartReviewDialog::statusLabels() const {
    return statusLabels_;
}

// Splits a change in two: labels and the Restore button are brought up to date now, the body and
// the footer message in the next turn of the event loop.
void RestoreCartReviewDialog::scheduleRedraw() {
    // Controls call in from their own signals: the cards they belong to go only after they return.
    if (!redrawPending_) {
        // Several changes before the timer fires share one rebuild. If a quantity and then a tick
        // change in the same turn, both are in drafts_ when the single redraw reads it.
        redrawPending_ = true;
        // The dialog is the timer's context object, so Qt drops the call if the dialog is
        // destroyed first. The flag is cleared before redraw(), so a change made during the
        // rebuild can ask for another one.
        QTimer::singleShot(0, this, [this] {
            redrawPending_ = false;
            redraw();
        });
    }
    // The counts and statuses follow at once for callers that read them right away.
    const RestoreReviewSnapshot current = snapshot();
    statusLabels_.clear();
    const AppLocalizations& l10n = localizationsOf(this);
    for (const RestoreLineAssessment& a : current.assessments) {
        statusLabels_ << statusCopy(l10n, a, ports_.format).label;
    }
    restore_->setEnabled(!loading_ && restoreReviewCounts(current).canRestore());
}

// Body, labels, button and footer are all drawn from the same snapshot, so they cannot contradict
// each other even if the context changes meanwhile.
void RestoreCartReviewDialog::redraw() {
    const AppLocalizations& l10n = localizationsOf(this);
    const RestoreReviewSnapshot current = snapshot();
    const RestoreReviewCounts counts = restoreReviewCounts(current);
    statusLabels_.clear();
    for (const RestoreLineAssessment& a : current.assessments) {
        statusLabels_ << statusCopy(l10n, a, ports_.format).label;
    }
    if (body_) {
        // The old body lives on until the event loop deletes it, since a button inside it, such as
        // Try again, may still be emitting its signal. Hiding it makes the layout leave it out at
        // once, so the two bodies do not share the space.
        body_->hide();
        body_->deleteLater();
    }
    body_ = buildBody(current);
    bodyHolder_->addWidget(body_);

    restore_->setEnabled(!loading_ && counts.canRestore());
    // Any selected line that is not ready turns the footer into a warning. With 3 ready and 1 not
    // ready selected, the count of 3 is not shown until the fourth is settled or deselected.
    if (counts.selectedNotReady == 0) {
        footerMessage_->setText(l10n.posCorePosValueLineSReadyToRestore(counts.selectedReady));
        // Clears the error colour left by an earlier warning, as the label is kept across redraws.
        footerMessage_->setStyleSheet(QString());
    } else {
        footerMessage_->setText(l10n.posCorePosResolveOrDeselectTheHighlightedLinesBeforeRestoringThe());
        footerMessage_->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(QColor::fromRgba(NelvoTheme::current().colorScheme.error).name()));
    }
}

// Returns one of four bodies: progress, error, a summary with a note that there are no lines, or
// the summary with the cards. Loading is tested first, so the statistics are not shown for drafts
// that are still on their way.
QWidget* RestoreCartReviewDialog::buildBody(const RestoreReviewSnapshot& current) {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (loading_) {
        layout->addStretch(1);
        auto* spinner = new QProgressBar(body);
        // An equal minimum and maximum of 0 make Qt show a busy bar without a percentage; the load
        // reports no progress.
        spinner->setRange(0, 0);
        spinner->setMaximumWidth(200);
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
        auto* text = new QLabel(l10n.posCorePosCheckingLiveCatalogAvailability(), body);
        layout->addWidget(text, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        return body;
    }
    if (errorText_) {
        layout->addStretch(1);
        auto* box = new QWidget(body);
        box->setMaximumWidth(420);
        auto* boxLayout = new QVBoxLayout(box);
        auto* icon = new QLabel(box);
        icon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(32, 32));
        boxLayout->addWidget(icon, 0, Qt::AlignHCenter);
        auto* title = new QLabel(l10n.posCorePosUnableToValidateThisHistoryEntryRightNow(), box);
        title->setStyleSheet(QStringLiteral("font-weight:bold;"));
        title->setWordWrap(true);
        title->setAlignment(Qt::AlignCenter);
        boxLayout->addWidget(title);
        auto* message = new QLabel(*errorText_, box);
        message->setObjectName(QStringLiteral("restoreErrorText"));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        boxLayout->addWidget(message);
        auto* retry = new QPushButton(l10n.posCorePosTryAgain(), box);
        retry->setObjectName(QStringLiteral("restoreTryAgain"));
        // Starts the same load again. Its first redraw replaces the body this button sits in,
        // which is why that body is deleted later and not on the spot.
        connect(retry, &QPushButton::clicked, this,
                [this] { startGuarded(this, loadDrafts(), {}, {}, "restore review load"); });
        boxLayout->addWidget(retry, 0, Qt::AlignHCenter);
        layout->addWidget(box, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        return body;
    }

    const RestoreReviewCounts counts = restoreReviewCounts(current);
    auto* banner = new QFrame(body);
    banner->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;")
            .arg(QColor::fromRgba(NelvoTheme::current().colorScheme.primaryContainer).name()));
    auto* bannerLayout = new QHBoxLayout(banner);
    auto* bannerText = new QLabel(l10n.posCorePosTheCurrentCartWillBeReplacedAfterRestoreReview(), banner);
    bannerText->setWordWrap(true);
    bannerLayout->addWidget(bannerText, 1);
    bannerLayout->addWidget(new QLabel(
        l10n.posCorePosValueItemSInCurrentCart(ports_.openCartLineCount ? ports_.openCartLineCount() : 0),
        banner));
    layout->addWidget(banner);

    auto* stats = new QHBoxLayout;
    stats->setSpacing(10);
    // The total is in minor units and comes from the cart the snapshot previews; without totals it
    // shows as 0.
    const std::int64_t total = current.previewCart.totals ? current.previewCart.totals->grandTotalMinor : 0;
    stats->addWidget(statCard(NelvoIconName::checkCircle, l10n.posCorePosReadyLines(),
                              QString::number(counts.ready), body));
    stats->addWidget(statCard(NelvoIconName::warning, l10n.posCorePosNeedReview(),
                              QString::number(counts.needReview), body));
    stats->addWidget(statCard(NelvoIconName::error, l10n.posCorePosUnavailable2(),
                              QString::number(counts.unavailable), body));
    stats->addWidget(statCard(NelvoIconName::receipt, l10n.posCorePosSelectedTotal(),
                              formatSaleMinor(ports_.format, total), body));
    layout->addLayout(stats);

    auto* linesHeader = new QHBoxLayout;
    auto* linesTitle = new QLabel(l10n.posCorePosRestoreLines(), body);
    linesTitle->setStyleSheet(QStringLiteral("font-weight:bold;"));
    linesHeader->addWidget(linesTitle, 1);
    auto* selectReady = new QPushButton(l10n.posCorePosSelectReady(), body);
    selectReady->setObjectName(QStringLiteral("restoreSelectReady"));
    selectReady->setFlat(true);
    selectReady->setEnabled(!drafts_.empty());
    connect(selectReady, &QPushButton::clicked, this, &RestoreCartReviewDialog::selectReadyLines);
    auto* clear = new QPushButton(l10n.posCorePosClearSelection(), body);
    clear->setObjectName(QStringLiteral("restoreClearSelection"));
    clear->setFlat(true);
    clear->setEnabled(!drafts_.empty());
    connect(clear, &QPushButton::clicked, this, &RestoreCartReviewDialog::clearSelections);
    linesHeader->addWidget(selectReady);
    linesHeader->addWidget(clear);
    layout->addLayout(linesHeader);

    if (current.assessments.empty()) {
        auto* none = new QLabel(l10n.posCorePosNoHistoryLinesWereFoundForThisSale(), body);
        none->setAlignment(Qt::AlignCenter);
        layout->addWidget(none, 1);
        return body;
    }
    auto* scroll = verticalScrollArea(body);
    auto* cards = new QWidget(scroll);
    auto* cardsLayout = new QVBoxLayout(cards);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    cardsLayout->setSpacing(10);
    // The position is handed on as the card's index into drafts_, so the order of assessments must
    // stay that of the drafts.
    for (std::size_t i = 0; i < current.assessments.size(); ++i) {
        cardsLayout->addWidget(buildCard(i, current.assessments[i], cards));
    }
    // Takes up the spare height, so a few cards stay at the top at their own size and are not
    // stretched over the area.
    cardsLayout->addStretch(1);
    scroll->setWidget(cards);
    layout->addWidget(scroll, 1);
    return body;
}

// `a` belongs to a snapshot that is gone once redraw() returns. The callbacks therefore capture
// the index or copied values, never `a` or a reference into it.
QWidget* RestoreCartReviewDialog::buildCard(std::size_t index, const RestoreLineAssessment& a,
                                            QWidget* parent) {
    const AppLocalizations& l10n = localizationsOf(this);
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    const StatusCopy copy = statusCopy(l10n, a, ports_.format);
    const QColor tone = toneColor(copy.tone);
    // The current product is preferred; the snapshot saved with the sale line keeps a name and
    // brand on the card when the product no longer exists.
    const PosProduct& shown = a.product() ? *a.product() : a.draft.line.productSnapshot.get();
    // Without a current product there are no choices to offer, so both lists stay empty.
    const std::vector<PosVariant> variants =
        a.product() ? activeVariants(*a.product()) : std::vector<PosVariant>{};
    const std::vector<PosUnit> units = a.product() ? enabledUnits(*a.product()) : std::vector<PosUnit>{};

    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("restoreItemCard"));
    QColor tint = QColor::fromRgba(a.draft.selected ? colors.primary : colors.surfaceContainerLow);
    tint.setAlphaF(a.draft.selected ? 0.06f : 1.0f);
    // Bound to the object name because QLabel is itself a QFrame: a plain QFrame rule would give
    // every label on the card a border. The background is written with its alpha; the short colour
    // form would drop it and paint a selected card in solid primary.
    card->setStyleSheet(
        QStringLiteral("QFrame#restoreItemCard{border:1px solid %1;border-radius:12px;background:%2;}")
            .arg(tone.name(), tint.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(card);
    auto* first = new QHBoxLayout;
    auto* check = new QCheckBox(card);
    check->setObjectName(QStringLiteral("restoreLineSelected"));
    // Set before the signal is connected. The other way round, ticking the box here would call
    // setSelected(), which schedules a redraw, which builds the card again, without end.
    check->setChecked(a.draft.selected);
    check->setEnabled(!a.isBlocked());
    connect(check, &QCheckBox::toggled, this, [this, index](bool on) { setSelected(index, on); });
    first->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    const QString name = QString::fromStdString(restoreDisplayName(shown, contentLocaleCode(this)));
    auto* nameLabel =
        new QLabel(name.isEmpty() ? QString::fromStdString(a.draft.line.productName) : name, card);
    nameLabel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    nameLabel->setWordWrap(true);
    texts->addWidget(nameLabel);
    // The first that applies wins: a brand that is not empty, the category, the recorded SKU, a
    // dash. A product with no brand in category "Drinks" shows "Drinks", even if the line has a
    // SKU.
    QString brand = shown.brandName && !shown.brandName->empty() ? QString::fromStdString(*shown.brandName)
                    : shown.category   ? QString::fromStdString(shown.category->name)
                    : a.draft.line.sku ? QString::fromStdString(*a.draft.line.sku)
                                       : QStringLiteral("-");
    texts->addWidget(new QLabel(brand, card));
    auto* message = new QLabel(copy.message, card);
    message->setWordWrap(true);
    texts->addWidget(message);
    const QString meta = restoreAssessmentMeta(a, ports_.format);
    if (!meta.isEmpty()) {
        auto* facts = new QLabel(meta, card);
        facts->setObjectName(QStringLiteral("restoreLineMeta"));
        facts->setStyleSheet(QStringLiteral("font-size:11px;color:gray;"));
        texts->addWidget(facts);
    }
    first->addLayout(texts, 1);
    auto* pill = new QLabel(copy.label, card);
    pill->setObjectName(QStringLiteral("restoreStatusPill"));
    QColor pillBack = tone;
    pillBack.setAlphaF(0.15f);
    pill->setStyleSheet(
        QStringLiteral("color:%1;background:%2;border-radius:10px;padding:3px 10px;font-weight:bold;")
            .arg(tone.name(), pillBack.name(QColor::HexArgb)));
    first->addWidget(pill, 0, Qt::AlignTop);
    layout->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(12);
    // A choice is offered when there are several active variants or the assessment asks for one.
    // Otherwise a settled variant is shown as fixed text, and a product without variants gets no
    // field.
    if (variants.size() > 1 || a.requiresVariant) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(l10n.posCorePosVariant(), card));
        auto* combo = new QComboBox(card);
        combo->setObjectName(QStringLiteral("restoreVariant"));
        // Row 0 carries an empty id and stands for no choice, so the variants begin at row 1.
        combo->addItem(QStringLiteral("-"), QString());
        for (const PosVariant& variant : variants) {
            combo->addItem(QString::fromStdString(restoreDisplayName(variant, contentLocaleCode(this))),
                           QString::fromStdString(variant.id));
        }
        // Shows what the assessment settled on, which may differ from the id in the draft. With no
        // variant settled, the dash is shown.
        combo->setCurrentIndex(a.variant ? combo->findData(QString::fromStdString(a.variant->id)) : 0);
        combo->setEnabled(!a.missingProduct);
        // activated is sent for the user's choices and not for setCurrentIndex(), so filling the
        // box does not schedule a redraw.
        connect(combo, &QComboBox::activated, this, [this, index, combo](int i) {
            const QString id = combo->itemData(i).toString();
            // The dash row is passed on as no value, not as an empty id that would then be looked
            // up as a variant.
            setVariantId(index, id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
        });
        box->addWidget(combo);
        if (a.draft.line.variantName) {
            box->addWidget(new QLabel(QString::fromStdString(*a.draft.line.variantName), card));
        }
        second->addLayout(box);
    } else if (a.variant) {
        second->addWidget(readOnlyField(
            l10n.posCorePosVariant(),
            QString::fromStdString(restoreDisplayName(*a.variant, contentLocaleCode(this))), 180, card));
    }
    // Follows the variant field's rules, with the unit's code in place of an id: several enabled
    // units or an open choice give a combo box, a settled one gives fixed text.
    if (units.size() > 1 || a.requiresUnit) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(l10n.posCoreUnit(), card));
        auto* combo = new QComboBox(card);
        combo->setObjectName(QStringLiteral("restoreUnit"));
        combo->addItem(QStringLiteral("-"), QString());
        for (const PosUnit& unit : units) {
            combo->addItem(QString::fromStdString(unit.name), QString::fromStdString(unit.code));
        }
        combo->setCurrentIndex(a.unit ? combo->findData(QString::fromStdString(a.unit->code)) : 0);
        combo->setEnabled(!a.missingProduct);
        connect(combo, &QComboBox::activated, this, [this, index, combo](int i) {
            const QString code = combo->itemData(i).toString();
            setUnitCode(index, code.isEmpty() ? std::nullopt : std::optional(code.toStdString()));
        });
        box->addWidget(combo);
        if (a.draft.line.unitCode) {
            box->addWidget(new QLabel(QString::fromStdString(*a.draft.line.unitCode), card));
        }
        second->addLayout(box);
    } else if (a.unit) {
        second->addWidget(readOnlyField(l10n.posCoreUnit(), QString::fromStdString(a.unit->name), 156, card));
    }
    auto* quantityBox = new QFrame(card);
    quantityBox->setMinimumWidth(244);
    auto* quantityLayout = new QVBoxLayout(quantityBox);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantityLayout->addWidget(new QLabel(l10n.marketplaceQuantity(), quantityBox));
    // A blocked line shows its quantity as plain text, as its checkbox is disabled too and a new
    // amount would not make it restorable.
    if (!a.isBlocked()) {
        auto* control = new QuantityControl(quantityBox);
        control->setObjectName(QStringLiteral("restoreQuantity"));
        control->setValue(a.draft.quantity);
        control->setMaximum(a.availableQuantity);
        // Connected after value and maximum are set, so filling the control does not write back to
        // the draft and set off another redraw.
        control->setOnChanged([this, index](double value) { setQuantity(index, value); });
        // Both are needed: a limit to report and someone to report it to, since calling an empty
        // std::function throws. The amount is copied because the callback outlives the assessment.
        if (a.availableQuantity && ports_.stockLimitReached) {
            const double available = *a.availableQuantity;
            control->setOnMaxReached([this, available] { ports_.stockLimitReached(available); });
        }
        quantityLayout->addWidget(control);
    } else {
        auto* fixed = new QLabel(formatQuantity(ports_.format, a.draft.quantity), quantityBox);
        fixed->setStyleSheet(QStringLiteral("font-weight:bold;"));
        quantityLayout->addWidget(fixed);
    }
    second->addWidget(quantityBox);
    second->addStretch(1);
    layout->addLayout(second);
    return card;
}

// Sale and format are taken by value, so the coroutine keeps its own copies across the wait. The
// container is held by address in the ports and must outlive the dialog.
QCoro::Task<std::optional<RestoreCartReviewResult>> showRestoreCartReview(QWidget* host,
                                                                          ProviderContainer& container,
                                                                          PosSaleRecord sale,
                                                                          FormatContext format) {
    QPointer<QWidget> window = host->window();
    RestoreReviewPorts ports;
    ports.sources = restoreDraftSourcesOf(container);
    ports.format = format;
    const QString language = contentLocaleCode(host);
    ProviderContainer* c = &container;
    // Copies the sale into the callback, which has to happen before the sale is moved into the
    // dialog below. The container is read anew at each call, which is what keeps the snapshots
    // current.
    ports.context = [c, sale, language] { return restoreReviewContextOf(*c, sale, language); };
    ports.openCartLineCount = [c] {
        const auto cart = c->read(cartControllerProvider);
        // A cart that has no value yet counts as 0 lines.
        return cart.hasValue() ? int(cart.value()->lines.size()) : 0;
    };
    const AppLocalizations* texts = &localizationsOf(host);
    ports.stockLimitReached = [texts, format](double available) {
        NotificationService::showWarning(texts->stockLimitReached(),
                                         texts->stockLimitReachedMsg(formatQuantity(format, available)));
    };
    // The window is the dialog's parent and deletes it when it goes. This pointer then turns null,
    // which both the cart listener and the code after the wait check.
    QPointer<RestoreCartReviewDialog> dialog =
        new RestoreCartReviewDialog(std::move(sale), std::move(ports), window);
    // Tells the open dialog about changes to the cart while it is being reviewed.
    c->listen(cartControllerProvider, dialog.data(), [dialog](const auto&) {
        if (dialog) {
            dialog->cartChanged();
        }
    });
    co_await showInWindowUntilFinished(window, dialog.data(), InWindowPlacement::centred({1080, 820}));
    // Stays empty if the dialog was destroyed during the wait; otherwise it takes over what the
    // dialog holds, so callers must be ready for no result.
    std::optional<RestoreCartReviewResult> result;
    if (dialog) {
        result = dialog->result();
    }
    co_return result;
}

}  // namespace nelvo
