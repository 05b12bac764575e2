/*
 * Builds a customer-facing view of a cart and keeps it current by rebuilding rather than patching.
 * The constructor creates the fixed parts once (top bar, loading page, error page) and subscribes
 * to the cart, document type, session and format. Those sources, a timer and some resizes lead to
 * redraw(), which refreshes the top bar and replaces the whole cart body. Free functions choose
 * the title, branch text, timestamp and headline amount from plain values, without touching
 * widgets. The width decides the arrangement, and the last choice is kept in twoColumn_ and
 * oneRowTopBar_ so a resize can tell whether a new drawing is needed.
 */
#include "features/sale/presentation/pages/pos_page_customer_display.h"
#include "core/format/charged_money.h"

#include "core/format/date_time_format.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "core/money/scale_minor.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Indexes into body_, so the values must match the order in which the constructor adds the pages.
// The cart body lands on index 2 because redraw() takes the old one out before adding the new one.
enum BodyPage { kLoading = 0, kError = 1, kCart = 2 };

// Stands in for a store name that is absent or empty, in both the title and the branch row.
const QString kFallbackName = QStringLiteral("Nelvo");

// Keeps the alpha channel: fromRgba reads it and HexArgb writes it first, as #AARRGGBB, a form
// that Qt style sheets accept. A colour of 0x80102030 becomes "#80102030".
QString hex(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// Takes an amount in minor units. Callers pass format_, so a change of format reaches the amounts
// once redraw() builds the labels again.
QString money(const FormatContext& format, std::int64_t minor) {
    return formatSaleMinor(format, minor);
}

QFrame* divider(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setStyleSheet(
        QStringLiteral("color:%1;").arg(hex(NelvoTheme::current().colorScheme.outlineVariant)));
    return line;
}

// A pill of an icon and one line of text; the text label is handed back.
QLabel* chip(NelvoIconName icon, QWidget* row) {
    auto* pill = new QFrame(row);
    pill->setObjectName(QStringLiteral("displayChip"));
    // The rule is tied to the object name because QLabel derives from QFrame: a plain QFrame
    // selector would also give the glyph and the text their own rounded background.
    pill->setStyleSheet(QStringLiteral("QFrame#displayChip{background:%1;border-radius:12px;}")
                            .arg(hex(NelvoTheme::current().colorScheme.surfaceContainerHighest)));
    auto* layout = new QHBoxLayout(pill);
    layout->setContentsMargins(10, 4, 10, 4);
    auto* glyph = new QLabel(pill);
    glyph->setPixmap(nelvoIcon(icon).pixmap(16, 16));
    layout->addWidget(glyph);
    auto* text = new QLabel(pill);
    layout->addWidget(text);
    // The row must already have a layout when chip() is called, since the pill is added through
    // row->layout().
    row->layout()->addWidget(pill);
    return text;
}

void setChipText(QLabel* label, const QString& text) {
    label->setText(text);
}

// Shared by the amounts and the order details, so the right-hand text may be a name as well as
// money. Callers may replace the row's object name afterwards, as the discount and branch rows do;
// a search for "displayBreakdownRow" then misses those rows.
QWidget* breakdownRow(const QString& label, const QString& amount, bool emphasised, const QString& colour,
                      QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("displayBreakdownRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* left = new QLabel(label, row);
    left->setStyleSheet(emphasised ? QStringLiteral("font-weight:bold;") : QString());
    auto* right = new QLabel(amount, row);
    right->setObjectName(QStringLiteral("displayBreakdownAmount"));
    // An empty colour adds no colour rule and leaves the text in its inherited colour. An
    // emphasised row without a colour yields "font-weight:800;", a normal one "font-weight:600;".
    right->setStyleSheet(QStringLiteral("font-weight:%1;%2")
                             .arg(emphasised ? 800 : 600)
                             .arg(colour.isEmpty() ? QString() : QStringLiteral("color:%1;").arg(colour)));
    layout->addWidget(left, 1);
    layout->addWidget(right);
    return row;
}

}  // namespace

// Store and branch are judged separately, so the fallback can stand beside a real branch: store
// "Shop" with branch "North" gives "Shop · North", while no store with branch "North" gives "Nelvo
// · North". An empty branch name adds no separator.
QString customerDisplayStoreTitle(const std::optional<AppSession>& session) {
    QString store = kFallbackName;
    if (session && session->store && !session->store->name.empty()) {
        store = QString::fromStdString(session->store->name);
    }
    if (session && session->branch && !session->branch->name.empty()) {
        return store + QStringLiteral(" \u00B7 ") + QString::fromStdString(session->branch->name);
    }
    return store;
}

// The presence of a branch decides here, not its name: a branch with an empty name gives an empty
// value, whereas the title checks the name too.
QString customerDisplayBranchValue(const std::optional<AppSession>& session) {
    if (session && session->branch) {
        return QString::fromStdString(session->branch->name);
    }
    if (session && session->store && !session->store->name.empty()) {
        return QString::fromStdString(session->store->name);
    }
    return kFallbackName;
}

// The time is converted to local time before formatting, so the injected clock may return UTC. In
// a zone two hours ahead, 10:30 UTC is shown with the hour 12.
QString formatCustomerDisplayTimestamp(const FormatContext& format, const QDateTime& now) {
    const DateTime local = DateTime::fromQDateTime(now.toLocalTime()).toLocal();
    return formatCompactDate(format, local) + QStringLiteral(" \u2022 ") + formatTimeOfDay(format, local);
}

// Flag and amount are chosen together so that label and number cannot disagree. With 2500 due of a
// total of 10000 the result is {true, 2500}; once the due amount is 0, or below, it is {false,
// 10000}.
CustomerDisplayHero customerDisplayHero(const CartTotals& totals) {
    if (totals.dueTotalMinor >= 1) {
        return {true, totals.dueTotalMinor};
    }
    return {false, totals.grandTotalMinor};
}

QString customerDisplayHeroLabel(const AppLocalizations& l10n, const CustomerDisplayHero& hero) {
    return hero.due ? l10n.posCorePosAmountDue() : l10n.documentPdfGrandTotal();
}

// The container is kept by reference and read at each redraw, so it must outlive the page. An
// empty clock means the system time, and an empty cart source means the container's own cart.
CustomerDisplayPage::CustomerDisplayPage(ProviderContainer& container, std::function<QDateTime()> now,
                                         QWidget* parent, CustomerDisplayCartSource cart)
    : QWidget(parent),
      container_(container),
      format_(container.read(formatContextProvider)),
      now_(std::move(now)),
      cart_(std::move(cart)) {
    setObjectName(QStringLiteral("customerDisplay"));
    // With the palette's Window colour set below, this makes the page paint its own surface
    // instead of letting its parent show through.
    setAutoFillBackground(true);
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor::fromRgba(colors.surface));
    setPalette(shade);
    const AppLocalizations& l10n = localizationsOf(parent ? parent : this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("displayTopBar"));
    title_ = new QLabel(topBar_);
    title_->setObjectName(QStringLiteral("displayTitle"));
    title_->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    // The Ignored policy takes the text's width out of the layout's reckoning, so a long store
    // name cannot force the window wider or push out the chips and the close button. The title
    // gets what is left in the stretching column, down to 40 pixels.
    title_->setMinimumWidth(40);
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    chips_ = new QWidget(topBar_);
    // This layout has to exist before the two chip() calls, which add their pills to it.
    auto* chipsLayout = new QHBoxLayout(chips_);
    chipsLayout->setContentsMargins(0, 0, 0, 0);
    // Both chip fields point at the text label inside the pill, not at the pill, so redraw() can
    // set the text directly and the object names belong to the labels.
    documentChip_ = chip(NelvoIconName::receipt, chips_);
    documentChip_->setObjectName(QStringLiteral("displayDocumentChip"));
    timestamp_ = chip(NelvoIconName::clock, chips_);
    timestamp_->setObjectName(QStringLiteral("displayTimestamp"));
    auto* close = new QToolButton(topBar_);
    close->setObjectName(QStringLiteral("displayClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(l10n.commonClose());
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &CustomerDisplayPage::closeRequested);
    // Column 0 holds the dot, 1 the title, 2 the chips when they fit, 3 the close button. The
    // chips get no cell here; placeTopBar() gives them one during the first redraw. The side
    // margins, 20 + 20, are the 40 subtracted in placeTopBar() and resizeEvent(), so change them
    // together.
    auto* grid = new QGridLayout(topBar_);
    grid->setContentsMargins(20, 10, 20, 10);
    auto* dot = new QLabel(QStringLiteral("\u25CF"), topBar_);
    dot->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.primary)));
    grid->addWidget(dot, 0, 0);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(close, 0, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(topBar_);
    layout->addWidget(divider(QFrame::HLine, this));

    body_ = new QStackedWidget(this);
    auto* loading = new QWidget(body_);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar(loading);
    // Equal minimum and maximum put a QProgressBar in its busy mode, with no percentage to report.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    body_->addWidget(loading);
    auto* failure = new QWidget(body_);
    auto* failureLayout = new QVBoxLayout(failure);
    failureLayout->addStretch(1);
    auto* warn = new QLabel(failure);
    warn->setPixmap(nelvoIcon(NelvoIconName::warning).pixmap(36, 36));
    failureLayout->addWidget(warn, 0, Qt::AlignHCenter);
    failureLayout->addWidget(new QLabel(l10n.posCorePosUnableToLoadCart(), failure), 0, Qt::AlignHCenter);
    auto* retry = new QPushButton(nelvoIcon(NelvoIconName::refresh), l10n.reportsRetry(), failure);
    retry->setObjectName(QStringLiteral("displayRetry"));
    // The handler just invalidates the cart provider and leaves the drawing to the cart listener
    // registered below.
    connect(retry, &QPushButton::clicked, this, [this] { container_.invalidate(cartControllerProvider); });
    failureLayout->addWidget(retry, 0, Qt::AlignHCenter);
    failureLayout->addStretch(1);
    body_->addWidget(failure);
    layout->addWidget(body_, 1);

    // The timestamp is written during redraw() alone, so without this timer the clock would stand
    // still while nobody touches the cart.
    timer_ = new QTimer(this);
    timer_->setInterval(kRedrawMs);
    connect(timer_, &QTimer::timeout, this, &CustomerDisplayPage::redraw);
    timer_->start();

    // One generic lambda serves three providers with different value types because it ignores its
    // argument: redraw() reads everything afresh. A custom cart source has no listener of its own,
    // so its changes appear at the next redraw, whatever causes it, at the latest when the timer
    // fires.
    const auto changed = [this](const auto&) { redraw(); };
    container_.listen(cartControllerProvider, this, changed);
    container_.listen(checkoutDocumentTypeProvider, this, changed);
    container_.listen(signedInSessionProvider, this, changed);
    followFormat(container_, this, [this](const FormatContext& format) {
        // An equal format is skipped to avoid a needless rebuild. A new one must be stored before
        // redraw(), which formats with format_.
        if (format != format_) {
            format_ = format;
            redraw();
        }
    });
    // Comes last because redraw() uses the title, the chips, the grid and the stack built above.
    redraw();
}

// Answers from the page on show, not from the cart's own state, so it reports what the last
// redraw() settled on.
QString CustomerDisplayPage::bodyState() const {
    switch (body_->currentIndex()) {
        case kLoading:
            return QStringLiteral("loading");
        case kError:
            return QStringLiteral("error");
        default:
            break;
    }
    return QStringLiteral("cart");
}

// Puts the chips beside the title or on a second row spanning all four columns. At a page width of
// 560 the inner width is 520 and they share the row; at 559 they move below.
void CustomerDisplayPage::placeTopBar() {
    auto* grid = static_cast<QGridLayout*>(topBar_->layout());
    const int inner = width() - 40;
    oneRowTopBar_ = inner >= kOneRowTopBarWidth;
    // The chips leave their old cell before getting a new one. On the first call they are in no
    // cell and this does nothing.
    grid->removeWidget(chips_);
    if (oneRowTopBar_) {
        grid->addWidget(chips_, 0, 2, Qt::AlignRight);
    } else {
        grid->addWidget(chips_, 1, 0, 1, 4, Qt::AlignLeft);
    }
}

// A resize redraws when it crosses a threshold, not for each pixel: going from 1099 to 1100
// rebuilds the body in two columns, going from 1200 to 1300 leaves it to the layouts. Both tests
// must stay the same as those in placeTopBar() and buildCartBody(), or the stored flags would keep
// differing and each resize would rebuild.
void CustomerDisplayPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool oneRow = width() - 40 >= kOneRowTopBarWidth;
    const bool twoColumns = width() >= kTwoColumnWidth;
    // Until a first cart has been drawn, twoColumn_ describes no real body, so the page redraws
    // regardless of the flags.
    if (oneRow != oneRowTopBar_ || twoColumns != twoColumn_ || !cartBody_) {
        redraw();
    }
}

// The top bar is refreshed before the cart is examined, so title, document and clock stay current
// even while the cart is loading or has failed. What must survive a redraw belongs in the page's
// fields, because the cart body's widgets are replaced.
void CustomerDisplayPage::redraw() {
    const AppLocalizations& l10n = localizationsOf(this);
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    title_->setText(customerDisplayStoreTitle(session));
    setChipText(documentChip_,
                checkoutDocumentTypeLabel(l10n, container_.read(checkoutDocumentTypeProvider)));
    setChipText(timestamp_,
                formatCustomerDisplayTimestamp(format_, now_ ? now_() : QDateTime::currentDateTime()));
    placeTopBar();

    const AsyncValue<PosCart> cart = cart_ ? cart_() : container_.read(cartControllerProvider);
    // A value wins over an error: a cart that has one is drawn whatever hasError() says. Without a
    // value, an error wins over loading. The early return leaves an earlier cart body in the
    // stack, hidden, and the hero pointers still refer to it.
    if (!cart.hasValue()) {
        body_->setCurrentIndex(cart.hasError() ? kError : kLoading);
        return;
    }
    if (cartBody_) {
        // removeWidget() takes the page out of the stack but does not delete it, hence the
        // separate deleteLater(). Deletion waits for the event loop, so the old labels outlive
        // this call, but a pointer taken from heroLabel() or heroAmount() must not be kept across
        // a redraw.
        body_->removeWidget(cartBody_);
        cartBody_->deleteLater();
    }
    cartBody_ = buildCartBody(*cart.value(), width());
    body_->addWidget(cartBody_);
    // Needed even if the cart was showing before, because removing the current page makes the
    // stack select another one.
    body_->setCurrentWidget(cartBody_);
}

QWidget* CustomerDisplayPage::buildCartBody(const PosCart& cart, int width) {
    const AppLocalizations& l10n = localizationsOf(this);
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    // Recorded here, where the arrangement is really chosen, for resizeEvent() to compare against.
    twoColumn_ = width >= kTwoColumnWidth;
    auto* body = new QWidget(body_);
    body->setObjectName(twoColumn_ ? QStringLiteral("displayTwoColumns")
                                   : QStringLiteral("displayOneColumn"));
    if (twoColumn_) {
        auto* row = new QHBoxLayout(body);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(buildItems(cart, body), 1);
        row->addWidget(divider(QFrame::VLine, body));
        QWidget* summary = buildSummary(cart, body);
        // The summary keeps its width and the items take the rest: at the 1100 threshold that
        // leaves about 760 for them.
        summary->setFixedWidth(340);
        row->addWidget(summary);
        return body;
    }
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A cart may carry no totals; a default CartTotals then lets the page be drawn all the same.
    // buildSummary() does likewise, so the banner and the hero box agree.
    const CustomerDisplayHero hero = customerDisplayHero(cart.totals.value_or(CartTotals{}));
    // In one column the summary sits below the items and scrolls, so the amount is repeated in
    // this banner, which lies outside both scrolling parts and stays in view.
    auto* banner = new QWidget(body);
    banner->setObjectName(QStringLiteral("displayAmountBanner"));
    banner->setStyleSheet(QStringLiteral("background:%1;").arg(hex(colors.primaryContainer)));
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(20, 12, 20, 12);
    bannerLayout->addWidget(new QLabel(customerDisplayHeroLabel(l10n, hero), banner), 1);
    auto* amount = new QLabel(money(format_, hero.amountMinor), banner);
    amount->setStyleSheet(
        QStringLiteral("font-size:22px;font-weight:800;color:%1;").arg(hex(colors.primary)));
    bannerLayout->addWidget(amount);
    column->addWidget(banner);
    column->addWidget(divider(QFrame::HLine, body));
    // Items and summary share the remaining height 3 to 2: of 500 pixels, roughly 300 and 200.
    column->addWidget(buildItems(cart, body), 3);
    column->addWidget(divider(QFrame::HLine, body));
    column->addWidget(buildSummary(cart, body), 2);
    return body;
}

QWidget* CustomerDisplayPage::buildItems(const PosCart& cart, QWidget* parent) {
    const AppLocalizations& l10n = localizationsOf(this);
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 16, 20, 8);
    auto* heading = new QHBoxLayout;
    auto* title = new QLabel(l10n.posCorePosOrderItems(), panel);
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
    heading->addWidget(title);
    // Counts cart lines, not units: one line with a quantity of 5 shows 1. An empty cart gets no
    // pill.
    if (!cart.lines.empty()) {
        auto* pill = new QLabel(QString::number(cart.lines.size()), panel);
        pill->setObjectName(QStringLiteral("displayLineCount"));
        pill->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:2px 8px;")
                                .arg(hex(colors.primaryContainer)));
        heading->addWidget(pill);
    }
    heading->addStretch(1);
    layout->addLayout(heading);
    // The amount column is 96 wide unless an amount needs more: a kwacha amount with its tambala
    // is never cut.
    std::vector<QLabel*> amountColumn;
    if (!cart.lines.empty()) {
        auto* columns = new QHBoxLayout;
        // The indent carries the heading past the 44-wide position badge, with 12 for the gap,
        // towards the product names. The option and note pills below use the same indent.
        columns->setContentsMargins(56, 0, 0, 0);
        columns->addWidget(new QLabel(l10n.posCorePosProduct(), panel), 1);
        columns->addWidget(new QLabel(l10n.docQuantityShort().toUpper(), panel));
        auto* total = new QLabel(l10n.posCorePosTotal(), panel);
        // The heading joins the amount labels so that it receives the same final width and stands
        // over them.
        amountColumn.push_back(total);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        columns->addWidget(total);
        layout->addLayout(columns);
    }
    layout->addWidget(divider(QFrame::HLine, panel));
    // With no lines there is nothing to scroll or measure, so the placeholder fills the panel and
    // the method ends here.
    if (cart.lines.empty()) {
        auto* empty = new QWidget(panel);
        empty->setObjectName(QStringLiteral("displayEmptyState"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->addStretch(1);
        auto* icon = new QLabel(empty);
        icon->setPixmap(nelvoIcon(NelvoIconName::cart).pixmap(32, 32));
        icon->setFixedSize(72, 72);
        icon->setAlignment(Qt::AlignCenter);
        // A radius of 36 is half the fixed size of 72, which makes the background a circle.
        icon->setStyleSheet(
            QStringLiteral("background:%1;border-radius:36px;").arg(hex(colors.surfaceContainerHighest)));
        emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
        auto* none = new QLabel(l10n.posCorePosNoItemsYet(), empty);
        none->setStyleSheet(QStringLiteral("font-weight:bold;"));
        emptyLayout->addWidget(none, 0, Qt::AlignHCenter);
        auto* hint = new QLabel(l10n.posCorePosItemsAddedByTheCashierWillAppearHere(), empty);
        hint->setWordWrap(true);
        hint->setMaximumWidth(280);
        hint->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(hint, 0, Qt::AlignHCenter);
        emptyLayout->addStretch(1);
        layout->addWidget(empty, 1);
        return panel;
    }
    auto* scroll = verticalScrollArea(panel);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    int position = 0;
    for (const CartLine& line : cart.lines) {
        // Tested before the increment, so a rule goes between items and none above the first.
        // After the increment the position counts from 1, as printed in the badge.
        if (position > 0) {
            auto* thin = divider(QFrame::HLine, rows);
            thin->setContentsMargins(20, 0, 20, 0);
            rowsLayout->addWidget(thin);
        }
        ++position;
        auto* item = new QWidget(rows);
        item->setObjectName(QStringLiteral("displayItemRow"));
        auto* itemLayout = new QVBoxLayout(item);
        itemLayout->setContentsMargins(0, 6, 0, 6);
        auto* first = new QHBoxLayout;
        auto* number = new QLabel(QString::number(position), item);
        number->setFixedSize(44, 44);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;font-weight:bold;")
                                  .arg(hex(colors.surfaceContainerHighest)));
        first->addWidget(number);
        auto* names = new QVBoxLayout;
        auto* name = new QLabel(QString::fromStdString(line.productName), item);
        name->setStyleSheet(QStringLiteral("font-weight:bold;"));
        names->addWidget(name);
        // Absent and empty parts are both left out, so the separator appears when there are two
        // parts: "Large · kg", or plain "kg" without a variant.
        QStringList sub;
        if (line.variantName && !line.variantName->empty()) {
            sub << QString::fromStdString(*line.variantName);
        }
        if (line.unitCode && !line.unitCode->empty()) {
            sub << QString::fromStdString(*line.unitCode);
        }
        if (!sub.isEmpty()) {
            auto* subLabel = new QLabel(sub.join(QStringLiteral(" \u00B7 ")), item);
            subLabel->setObjectName(QStringLiteral("displayItemDetail"));
            names->addWidget(subLabel);
        }
        first->addLayout(names, 1);
        first->addWidget(
            new QLabel(QStringLiteral("\u00D7 ") + formatQuantity(format_, line.quantity), item));
        // Worked out from unit price and quantity. No line discount is taken off here; discounts
        // appear in the summary, so the rows need not add up to the grand total.
        auto* amount = new QLabel(money(format_, scaleMinor(line.unitPriceMinor, line.quantity)), item);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setStyleSheet(QStringLiteral("font-weight:800;"));
        amountColumn.push_back(amount);
        first->addWidget(amount);
        itemLayout->addLayout(first);
        QStringList options;
        for (const CartModifierSelection& modifier : line.modifiers) {
            options << QString::fromStdString(modifier.optionName);
        }
        // A note that is present but empty counts as none, which avoids drawing a blank pill.
        const bool hasNote = line.note && !line.note->empty();
        if (!options.isEmpty() || hasNote) {
            auto* pills = new QHBoxLayout;
            pills->setContentsMargins(56, 0, 0, 0);
            // A template for both pills: %1 is the background and %2 the text colour, filled in
            // together by the two-argument arg().
            const QString pillStyle = QStringLiteral(
                "background:%1;color:%2;border-radius:8px;padding:2px 8px;font-size:11px;font-weight:600;");
            if (!options.isEmpty()) {
                auto* pill = new QLabel(options.join(QStringLiteral(", ")), item);
                pill->setStyleSheet(pillStyle.arg(hex(colors.primaryContainer), hex(colors.primary)));
                pills->addWidget(pill);
            }
            if (hasNote) {
                auto* pill = new QLabel(QString::fromStdString(*line.note), item);
                pill->setWordWrap(true);
                pill->setStyleSheet(pillStyle.arg(hex(colors.surfaceContainerHighest), hex(colors.primary)));
                pills->addWidget(pill);
            }
            pills->addStretch(1);
            itemLayout->addLayout(pills);
        }
        rowsLayout->addWidget(item);
    }
    // Takes up spare height so that a short list stays at the top instead of spreading out.
    rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);
    // Each item has its own layout, so the amounts line up only if all labels share one width. The
    // first pass finds the widest, the second applies it: hints of 70, 110 and 90 give 110 to all,
    // while 70 and 80 give 96.
    int columnWidth = 96;
    for (QLabel* label : amountColumn) {
        // Applies the style sheet before measuring. Otherwise the hint could be based on the
        // normal font, and the heavier amounts would need more room than they were given.
        label->ensurePolished();
        columnWidth = std::max(columnWidth, label->sizeHint().width());
    }
    for (QLabel* label : amountColumn) {
        label->setFixedWidth(columnWidth);
    }
    return panel;
}

// Both arrangements call this once per body, which keeps heroLabel_ and heroAmount_ pointing into
// the newest one. The scroll area is returned, so a width set by the caller applies to it and not
// to the panel inside.
QWidget* CustomerDisplayPage::buildSummary(const PosCart& cart, QWidget* parent) {
    const AppLocalizations& l10n = localizationsOf(this);
    const NelvoColorScheme& colors = NelvoTheme::current().colorScheme;
    const CartTotals totals = cart.totals.value_or(CartTotals{});
    const CustomerDisplayHero hero = customerDisplayHero(totals);
    auto* scroll = verticalScrollArea(parent);
    auto* panel = new QWidget(scroll);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);

    auto* heroBox = new QFrame(panel);
    heroBox->setObjectName(QStringLiteral("displayHero"));
    // Limited to the object name so that the two labels inside, which are QFrames too, do not draw
    // rounded boxes of their own.
    heroBox->setStyleSheet(
        QStringLiteral("QFrame#displayHero{background:%1;border-radius:16px;}").arg(hex(colors.primary)));
    auto* heroLayout = new QVBoxLayout(heroBox);
    heroLabel_ = new QLabel(customerDisplayHeroLabel(l10n, hero), heroBox);
    heroLabel_->setObjectName(QStringLiteral("displayHeroLabel"));
    heroLabel_->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.onPrimary)));
    heroAmount_ = new QLabel(money(format_, hero.amountMinor), heroBox);
    heroAmount_->setObjectName(QStringLiteral("displayHeroAmount"));
    heroAmount_->setStyleSheet(
        QStringLiteral("color:%1;font-size:30px;font-weight:800;").arg(hex(colors.onPrimary)));
    heroLayout->addWidget(heroLabel_);
    heroLayout->addWidget(heroAmount_);
    layout->addWidget(heroBox);

    layout->addWidget(new QLabel(l10n.posCorePosOrderBreakdown(), panel));
    const QString errorColour = hex(colors.error);
    layout->addWidget(
        breakdownRow(l10n.posSubtotal(), money(format_, totals.subtotalMinor), false, {}, panel));
    // Line and order discounts are merged into one row: 300 and 200 show as a single 500. The
    // minus sign is added as text, so the sum is expected to be positive.
    const std::int64_t discount = totals.lineDiscountTotalMinor + totals.orderDiscountTotalMinor;
    if (discount != 0) {
        auto* row = breakdownRow(l10n.posCorePosDiscount(), QStringLiteral("- ") + money(format_, discount),
                                 false, errorColour, panel);
        row->setObjectName(QStringLiteral("displayDiscountRow"));
        layout->addWidget(row);
    }
    // Tax and fees appear for any value other than zero, including a negative one. The payment
    // rows from here on require an amount above zero.
    if (totals.taxTotalMinor != 0) {
        layout->addWidget(
            breakdownRow(l10n.posCorePosTax(), money(format_, totals.taxTotalMinor), false, {}, panel));
    }
    if (totals.feeTotalMinor != 0) {
        layout->addWidget(
            breakdownRow(l10n.posFees(), money(format_, totals.feeTotalMinor), false, {}, panel));
    }
    if (totals.paidTotalMinor > 0) {
        layout->addWidget(
            breakdownRow(l10n.posCorePosPaid(), money(format_, totals.paidTotalMinor), false, {}, panel));
    }
    if (totals.changeTotalMinor > 0) {
        layout->addWidget(breakdownRow(l10n.checkoutChange(), money(format_, totals.changeTotalMinor), false,
                                       hex(colors.primary), panel));
    }
    if (totals.customerBalanceAppliedMinor > 0) {
        layout->addWidget(breakdownRow(l10n.posCorePosBalanceApplied(),
                                       money(format_, totals.customerBalanceAppliedMinor), false, {}, panel));
    }
    if (totals.debtAmountMinor > 0) {
        layout->addWidget(breakdownRow(l10n.customersDebt(), money(format_, totals.debtAmountMinor), false,
                                       errorColour, panel));
    }
    layout->addWidget(divider(QFrame::HLine, panel));
    // The grand total is drawn even when it is zero, like the subtotal, and is the one emphasised
    // row. It stays beside the hero amount because that may show what is due instead.
    layout->addWidget(
        breakdownRow(l10n.documentPdfGrandTotal(), money(format_, totals.grandTotalMinor), true, {}, panel));

    layout->addWidget(new QLabel(l10n.posCorePosOrderDetails(), panel));
    auto* details = new QFrame(panel);
    details->setFrameShape(QFrame::StyledPanel);
    auto* detailsLayout = new QVBoxLayout(details);
    // A missing customer and one with an empty name are both shown as a walk-in.
    const QString customer = cart.customer && !cart.customer->name.empty()
                                 ? QString::fromStdString(cart.customer->name)
                                 : l10n.posCorePosWalkIn();
    // Session and document type come from the same providers that redraw() uses for the top bar,
    // so the details match the title and the document chip.
    const std::optional<AppSession> session = container_.read(signedInSessionProvider);
    detailsLayout->addWidget(breakdownRow(l10n.checkoutCustomer(), customer, false, {}, details));
    detailsLayout->addWidget(breakdownRow(
        l10n.posCorePosDocument(),
        checkoutDocumentTypeLabel(l10n, container_.read(checkoutDocumentTypeProvider)), false, {}, details));
    auto* branchRow =
        breakdownRow(l10n.branchesBranch(), customerDisplayBranchValue(session), false, {}, details);
    branchRow->setObjectName(QStringLiteral("displayBranchRow"));
    detailsLayout->addWidget(branchRow);
    layout->addWidget(details);

    auto* note = new QLabel(l10n.posCorePosPleaseVerifyTheOrderDetailsBeforeCompletingPayment(), panel);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:10px;")
                            .arg(hex(colors.surfaceContainerHighest)));
    layout->addWidget(note);
    // Keeps the summary packed at the top when the panel is taller than its content.
    layout->addStretch(1);
    scroll->setWidget(panel);
    return scroll;
}

}  // namespace nelvo
