/*
 * Draws a cart as a header and a scrolling column of line tiles, and turns clicks on a tile into
 * requests to ScannerCartActions. The panel stores the last cart and highlight key it was given;
 * both setters end in rebuild, which empties the layout and fills it with a progress bar, an
 * error, an empty hint or the tiles. A click changes nothing on screen by itself: the tile shows
 * its old quantity until a new cart comes in through setCart. Panel and tiles hold the actions by
 * reference, so that object has to outlive them.
 */
#include "features/sale/presentation/widgets/scanner_cart_panel.h"
#include "core/format/charged_money.h"

#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/money/rounding.h"
#include "features/sale/domain/scanner/scanner_cart_step.h"
#include "features/sale/domain/scanner/scanner_line_key.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The object name tells the buttons apart for style sheets and findChild. It is the same in each
// tile, so a search for one button has to start from its tile.
QToolButton* iconButton(const QString& glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}

// Skips a part that is absent or empty, so no separator is left hanging: variant "Red", no unit
// and sku "A1" give "Red • A1". With no parts the result is empty, and the tile then leaves the
// label out.
QString lineDetails(const CartLine& line) {
    QStringList parts;
    for (const auto& part : {line.variantName, line.unitCode, line.sku}) {
        if (part && !part->empty()) {
            parts << QString::fromStdString(*part);
        }
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

}  // namespace

ScannerCartLineTile::ScannerCartLineTile(const CartLine& line, bool highlighted, const FormatContext& format,
                                         ScannerCartActions& actions, QWidget* parent)
    : QFrame(parent), highlighted_(highlighted) {
    setObjectName(QStringLiteral("scannerCartLineTile"));
    setProperty("highlighted", highlighted);
    // The #name selector keeps border and background on the tile itself; a rule without a selector
    // would pass them on to the labels and buttons inside.
    setStyleSheet(highlighted ? QStringLiteral("#scannerCartLineTile{background:rgba(208,228,255,199);"
                                               "border:1px solid rgba(0,97,164,107);border-radius:20px;}")
                              : QStringLiteral("#scannerCartLineTile{background:rgba(224,226,232,71);"
                                               "border:1px solid rgba(195,199,207,87);border-radius:20px;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = plainTextLabel(QString::fromStdString(line.productName), this);
    name->setObjectName(QStringLiteral("lineName"));
    name->setStyleSheet(QStringLiteral("font-weight:bold;"));
    texts->addWidget(name);
    if (const QString details = lineDetails(line); !details.isEmpty()) {
        auto* detailsLabel = plainTextLabel(details, this);
        detailsLabel->setObjectName(QStringLiteral("lineDetails"));
        texts->addWidget(detailsLabel);
    }
    texts->addSpacing(6);
    // A fractional quantity can give a fraction of a minor unit: 333 at 1.5 is 499.5. It is
    // rounded before the cast, which alone would cut it to 499.
    const auto amountMinor = std::int64_t(roundHalfAwayFromZero(double(line.unitPriceMinor) * line.quantity));
    auto* amount = plainTextLabel(formatSaleMinor(format, amountMinor), this);
    amount->setObjectName(QStringLiteral("lineAmount"));
    texts->addWidget(amount);
    row->addLayout(texts, 1);

    auto* stepper = new QFrame(this);
    stepper->setStyleSheet(QStringLiteral("QFrame{background:palette(base);border-radius:16px;}"));
    auto* stepperRow = new QHBoxLayout(stepper);
    stepperRow->setContentsMargins(4, 2, 4, 2);
    auto* minus = iconButton(QStringLiteral("\u2212"), QStringLiteral("decrement"), stepper);
    auto* quantity = plainTextLabel(formatQuantity(format, line.quantity), stepper);
    quantity->setObjectName(QStringLiteral("lineQuantity"));
    quantity->setStyleSheet(QStringLiteral("font-weight:bold;"));
    auto* plus = iconButton(QStringLiteral("+"), QStringLiteral("increment"), stepper);
    stepperRow->addWidget(minus);
    stepperRow->addWidget(quantity);
    stepperRow->addWidget(plus);
    row->addWidget(stepper);
    auto* remove = iconButton(QStringLiteral("\u2715"), QStringLiteral("remove"), this);
    row->addWidget(remove);

    // The handlers keep copies because they run long after the constructor, while line refers into
    // the panel's cart, which setCart overwrites.
    const std::string id = line.id;
    const CartLine copy = line;
    connect(minus, &QToolButton::clicked, this, [&actions, id, copy] {
        // No next quantity means the line cannot go lower, so the minus button then removes it.
        if (const auto next = quantityAfterDecrement(copy)) {
            actions.updateQuantity(id, *next);
        } else {
            actions.removeLine(id);
        }
    });
    // The request carries the new total, not a step: a tile built for 1.5 asks for 2.5.
    connect(plus, &QToolButton::clicked, this,
            [&actions, id, q = line.quantity] { actions.updateQuantity(id, q + 1); });
    connect(remove, &QToolButton::clicked, this, [&actions, id] { actions.removeLine(id); });
}

ScannerCartPanel::ScannerCartPanel(ScannerCartActions& actions, FormatContext format, QWidget* parent)
    : QFrame(parent), actions_(actions), format_(std::move(format)), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("scannerCartPanel"));
    setStyleSheet(
        QStringLiteral("#scannerCartPanel{background:rgba(250,250,252,242);"
                       "border:1px solid rgba(0,0,0,20);border-radius:28px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Needs layout_ in place. The cart starts as loading, so the panel shows the progress bar
    // until the first setCart.
    rebuild();
}

void ScannerCartPanel::setCart(const AsyncValue<PosCart>& cart) {
    cart_ = cart;
    rebuild();
}

void ScannerCartPanel::setHighlightLineKey(const std::optional<QString>& key) {
    // Two empty keys also count as equal, so clearing a highlight that is not set costs no
    // rebuild.
    if (key == highlightLineKey_) {
        return;
    }
    highlightLineKey_ = key;
    rebuild();
}

void ScannerCartPanel::rebuild() {
    // takeAt(0) shifts the rest down and gives null once the layout is empty, which ends the loop.
    // Only widgets are ever added to layout_, so there are no nested layouts to walk through.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Until the deferred delete runs, a widget taken out of the layout still paints at its
            // last (or never laid-out default) geometry.
            widget->hide();
            // A tile's click can lead through the actions back to setCart and so to here, while
            // its button is still emitting. Deleting at once would destroy the sender in the
            // middle of its own signal.
            widget->deleteLater();
        }
        // takeAt hands the item to the caller. This frees the layout's wrapper only; the widget
        // belongs to its parent.
        delete item;
    }
    const AppLocalizations& l10n = localizationsOf(this);
    if (cart_.isLoading()) {
        auto* progress = new QProgressBar(this);
        progress->setRange(0, 0);
        progress->setMaximumWidth(120);
        layout_->addWidget(progress, 0, Qt::AlignCenter);
        return;
    }
    // Loading has been dealt with above, so what is not data here is an error. requireValue below
    // relies on both early returns.
    if (!cart_.isData()) {
        auto* error = plainTextLabel(NelvoErrorText::of(this, cart_.error()), this);
        error->setObjectName(QStringLiteral("cartError"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        error->setContentsMargins(24, 24, 24, 24);
        layout_->addWidget(error);
        return;
    }
    const PosCart& cart = cart_.requireValue();
    // A cart without totals shows the default figures; nothing is summed from its lines here.
    const CartTotals totals = cart.totals.value_or(CartTotals{});

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 10);
    auto* headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(4);
    auto* title = plainTextLabel(l10n.posCurrentCart(), header);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    headerTexts->addWidget(title);
    // Counts lines, not units: two lines of 3 pieces each count as 2 here, while the pill below
    // shows the total quantity.
    auto* summary =
        plainTextLabel(QString::number(cart.lines.size()) + u' ' + l10n.purchasesLines() +
                           QStringLiteral(" - ") + formatSaleMinor(format_, totals.grandTotalMinor),
                       header);
    summary->setObjectName(QStringLiteral("cartSummary"));
    headerTexts->addWidget(summary);
    headerRow->addLayout(headerTexts, 1);
    if (!cart.lines.empty()) {
        auto* pill = plainTextLabel(
            formatQuantity(format_, totals.totalQuantity) + u' ' + l10n.docQuantityShort(), header);
        pill->setObjectName(QStringLiteral("quantityPill"));
        pill->setStyleSheet(
            QStringLiteral("background:#D0E4FF;border-radius:12px;padding:4px 10px;font-weight:bold;"));
        headerRow->addWidget(pill, 0, Qt::AlignVCenter);
    }
    layout_->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    layout_->addWidget(divider);

    if (cart.lines.empty()) {
        auto* hint = plainTextLabel(
            l10n.posCorePoscamerascannerScannedProductsWillAppearHereImmediatelyAndStayIn(), this);
        hint->setObjectName(QStringLiteral("emptyHint"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        hint->setContentsMargins(24, 0, 24, 0);
        layout_->addWidget(hint, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("scannerCartLines"));
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(10);
    for (const CartLine& line : cart.lines) {
        // Compared by the key worked out from the line, not by its id. A key that fits no line
        // highlights nothing.
        const bool highlighted = highlightLineKey_ && *highlightLineKey_ == scannerLineKey(line);
        lines->addWidget(new ScannerCartLineTile(line, highlighted, format_, actions_, list));
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading out.
    lines->addStretch(1);
    scroll->setWidget(list);
    layout_->addWidget(scroll, 1);
}

}  // namespace nelvo
