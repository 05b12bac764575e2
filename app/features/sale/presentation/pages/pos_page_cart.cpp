/*
 * Shows the current cart as a pane of line cards with customer, document type, totals and
 * checkout, and turns clicks and drags into calls on the callbacks held in CartPaneInputs. The
 * pane does not edit the cart: setInputs stores a new set of inputs and rebuild makes the rows and
 * totals afresh from it. Mouse events on the header and on the line grips arrive through
 * eventFilter. A reorder then runs through liftLine, dragLineTo and dropLine, which share
 * draggedRow_, ghost_ and dragFrom_. The width and index rules sit in free functions that need no
 * widgets.
 */
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "core/format/charged_money.h"

#include "features/sale/presentation/pages/empty_cart_motion.h"

#include "core/format/number_format.h"
#include "core/money/scale_minor.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "features/sale/presentation/widgets/quantity_control.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QEasingCurve>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <QPaintEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace nelvo {
namespace {

// The tooltip doubles as the accessible name, because a glyph or an icon gives a screen reader
// nothing useful. Callers that set an icon pass an empty glyph, and those whose tip depends on
// state pass an empty tip and leave it to refreshHeader.
QToolButton* headerButton(const QString& glyph, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QString money(const FormatContext& format, std::int64_t minor) {
    return formatSaleMinor(format, minor);
}

// Calling an empty std::function throws std::bad_function_call, so this test is what makes the
// callbacks passed through here optional.
void call(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

// The label takes the stretch, which pushes the value to the right edge. The row belongs to the
// parent, and rebuild deletes it when the totals are replaced.
QWidget* totalRow(const QString& label, const QString& value, bool emphasised, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("totalRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(plainTextLabel(label, row), 1);
    auto* shown = plainTextLabel(value, row);
    shown->setObjectName(QStringLiteral("totalValue"));
    if (emphasised) {
        shown->setStyleSheet(QStringLiteral("font-size:16px;font-weight:bold;"));
    }
    layout->addWidget(shown);
    return row;
}

}  // namespace

// Maps the stored type key to its translated label. A key that matches none of the four, the empty
// one included, reads as a sale receipt.
QString checkoutDocumentTypeLabel(const AppLocalizations& l10n, const std::string& documentType) {
    if (documentType == "invoice") {
        return l10n.docTypeInvoice();
    }
    if (documentType == "quotation") {
        return l10n.docTypeQuotation();
    }
    if (documentType == "proforma_invoice") {
        return l10n.docTypeProforma();
    }
    if (documentType == "delivery_note") {
        return l10n.docTypeDelivery();
    }
    return l10n.checkoutSaleReceipt();
}

// The limit itself counts as wide: 419 gives the compact header, 420 the full one.
bool cartPaneUsesCompactHeader(double contentWidth) {
    return contentWidth < 420;
}

// The limit itself still fits: 280 keeps the amount beside the quantity control, 279 sends it
// below.
bool cartLineFitsOneRow(double contentWidth) {
    return contentWidth >= 280;
}

// The slot is the number of cards whose middle lies above dropY. With middles 30, 90 and 150, a
// dropY of 100 gives slot 2, and exactly 90 gives 1 because an equal middle is not counted. The
// result runs from 0 to the number of cards, and an empty list gives 0. The dragged card must be
// left out of the list.
int cartReorderDropIndex(const std::vector<int>& cardMiddles, int dropY) {
    return int(std::count_if(cardMiddles.begin(), cardMiddles.end(),
                             [dropY](int middle) { return middle < dropY; }));
}

int cartReorderReportedIndex(int from, int slot) {
    return slot > from ? slot + 1 : slot;
}

// ---- line card

CartLineCard::CartLineCard(const CartLine& line, bool selected, const CartPaneInputs& inputs,
                           const FormatContext& format, QWidget* parent)
    : QFrame(parent), lineId_(line.id), select_(inputs.selectLine) {
    setObjectName(QStringLiteral("cartLineCard"));
    setProperty("selected", selected);
    const NelvoTheme& theme = NelvoTheme::current();
    const QColor tint = withAlpha(theme.colorScheme.primary, 0.05);
    const QColor border =
        selected ? QColor::fromRgba(theme.colorScheme.primary) : QColor::fromRgba(theme.divider);
    // HexArgb keeps the alpha of the tint in the style sheet; the default colour name would drop
    // it and paint the card in the full primary colour. The selector by object name keeps the
    // border off the child widgets.
    setStyleSheet(QStringLiteral("#cartLineCard{background:%1;border:1px solid %2;border-radius:16px;}")
                      .arg(tint.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    const AppLocalizations& l10n = localizationsOf(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    auto* name = new QPushButton(QString::fromStdString(line.productName), this);
    name->setObjectName(QStringLiteral("lineName"));
    name->setProperty("nelvoRole", QStringLiteral("text"));
    name->setStyleSheet(
        QStringLiteral("QPushButton{font-weight:bold;text-align:left;padding:2px 0;min-height:0;}"));
    name->setFocusPolicy(Qt::StrongFocus);
    const CartLine copy = line;
    auto details = inputs.showLineDetails;
    connect(name, &QPushButton::clicked, this, [this, details, copy] {
        if (details) {
            details(this, copy);
        }
    });
    first->addWidget(name, 1);
    auto* edit =
        headerButton(QStringLiteral("\u270E"), QStringLiteral("editLine"), l10n.posCorePosEditLine(), this);
    auto editLine = inputs.editLine;
    connect(edit, &QToolButton::clicked, this, [this, editLine, copy] {
        if (editLine) {
            editLine(this, copy);
        }
    });
    first->addWidget(edit);
    auto* remove = headerButton(QString(), QStringLiteral("removeLine"), l10n.commonDelete(), this);
    remove->setIcon(nelvoIcon(NelvoIconName::close));
    auto removeLine = inputs.removeLine;
    connect(remove, &QToolButton::clicked, this, [removeLine, id = line.id] {
        if (removeLine) {
            removeLine(id);
        }
    });
    first->addWidget(remove);
    column->addLayout(first);

    if (line.variantName && !line.variantName->empty()) {
        column->addWidget(plainTextLabel(QString::fromStdString(*line.variantName), this));
    }
    if (!line.modifiers.empty()) {
        QStringList names;
        for (const CartModifierSelection& m : line.modifiers) {
            names << QString::fromStdString(m.optionName);
        }
        auto* options = plainTextLabel(names.join(QStringLiteral(", ")), this);
        options->setObjectName(QStringLiteral("lineModifiers"));
        column->addWidget(options);
    }
    if (line.note && !line.note->empty()) {
        auto* note = plainTextLabel(QStringLiteral("\u270E ") + QString::fromStdString(*line.note), this);
        note->setObjectName(QStringLiteral("lineNote"));
        note->setStyleSheet(QStringLiteral("font-style:italic;"));
        note->setWordWrap(false);
        // An ignored width hint lets the card stay narrower than a long note. Without it the note,
        // which does not wrap, would set the minimum width of the card.
        note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(note);
    }

    // The row uses a grid so that resizeEvent can move the amount between the cell beside the
    // control and the one below it.
    quantityRow_ = new QWidget(this);
    auto* quantityLayout = new QGridLayout(quantityRow_);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantity_ = new QuantityControl(quantityRow_);
    quantity_->setValue(line.quantity);
    // No callback, or a callback that returns nullopt, means the line has no maximum, and then no
    // limit message is hooked up either.
    const std::optional<double> max =
        inputs.maxQuantityOfLine ? inputs.maxQuantityOfLine(line) : std::nullopt;
    quantity_->setMaximum(max);
    if (max && inputs.showStockLimit) {
        quantity_->setOnMaxReached([show = inputs.showStockLimit, maximum = *max] { show(maximum); });
    }
    auto change = inputs.changeLineQuantity;
    // Connected after setValue and setMaximum, so filling the control with its starting quantity
    // cannot reach the cart as a change by the user.
    quantity_->setOnChanged([change, id = line.id](double value) {
        if (change) {
            change(id, value);
        }
    });
    // The amount is worked out once, from the quantity the card was built with. A changed quantity
    // goes out through changeLineQuantity and shows here when rebuild makes a new card.
    amount_ = plainTextLabel(money(format, scaleMinor(line.unitPriceMinor, line.quantity)), quantityRow_);
    amount_->setObjectName(QStringLiteral("lineAmount"));
    amount_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    quantityLayout->addWidget(quantity_, 0, 0, Qt::AlignLeft);
    quantityLayout->addWidget(amount_, 0, 1, Qt::AlignRight);
    column->addWidget(quantityRow_);
}

// Selecting may make the owner call setInputs, which replaces this card while the handler is still
// running. The base class call below relies on rebuild deleting old rows later and not at once.
void CartLineCard::mousePressEvent(QMouseEvent* event) {
    if (select_) {
        select_(lineId_);
    }
    QFrame::mousePressEvent(event);
}

// Moves the amount only when the width crosses the limit in cartLineFitsOneRow; other resizes
// return early and leave the layout alone. besideControl_ has to agree with the cell the amount is
// in, which the constructor sets to the one beside the control.
void CartLineCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const bool oneRow = cartLineFitsOneRow(contentsRect().width());
    if (oneRow == besideControl_) {
        return;
    }
    besideControl_ = oneRow;
    auto* grid = static_cast<QGridLayout*>(quantityRow_->layout());
    grid->removeWidget(amount_);
    if (oneRow) {
        grid->addWidget(amount_, 0, 1, Qt::AlignRight);
    } else {
        grid->addWidget(amount_, 1, 0, Qt::AlignRight);
    }
}

// ---- pane

CartPane::CartPane(FormatContext format, QWidget* parent) : QFrame(parent), format_(std::move(format)) {
    setObjectName(QStringLiteral("cartPane"));
    const AppLocalizations& l10n = localizationsOf(parent);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 16);

    handle_ = new QFrame(this);
    handle_->setFixedSize(40, 5);
    handle_->setStyleSheet(QStringLiteral("background:palette(mid);border-radius:2px;"));
    handle_->installEventFilter(this);
    outer->addWidget(handle_, 0, Qt::AlignHCenter);

    auto* header = new QHBoxLayout;
    title_ = plainTextLabel(l10n.posCurrentCart(), this);
    title_->setObjectName(QStringLiteral("cartTitle"));
    title_->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    // In a narrow pane a long title ("Carrinho atual") takes two lines beside the header buttons.
    title_->setWordWrap(true);
    title_->installEventFilter(this);
    header->addWidget(title_, 1);
    historyButton_ =
        headerButton(QString(), QStringLiteral("cartHistoryButton"), l10n.posCorePosCartHistory(), this);
    historyButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    connect(historyButton_, &QToolButton::clicked, this, [this] { call(inputs_.toggleHistory); });
    header->addWidget(historyButton_);
    expandButton_ = headerButton(QString(), QStringLiteral("cartExpandButton"), QString(), this);
    connect(expandButton_, &QToolButton::clicked, this, [this] { call(inputs_.toggleExpand); });
    header->addWidget(expandButton_);
    displayButton_ = headerButton(QString(), QStringLiteral("cartDisplayButton"), QString(), this);
    // One button has two jobs: compact_ is read on each click, so the action matches the icon and
    // tip that refreshHeader chose last.
    connect(displayButton_, &QToolButton::clicked, this,
            [this] { call(compact_ ? inputs_.openBarcodeScanner : inputs_.openCustomerDisplay); });
    header->addWidget(displayButton_);
    clearButton_ = new QPushButton(l10n.commonClear(), this);
    clearButton_->setObjectName(QStringLiteral("cartClearButton"));
    clearButton_->setProperty("nelvoRole", QStringLiteral("text"));
    connect(clearButton_, &QPushButton::clicked, this, [this] { call(inputs_.clearCart); });
    header->addWidget(clearButton_);
    outer->addLayout(header);

    auto* scroll = verticalScrollArea(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* customerRow = new QHBoxLayout;
    customerButton_ = new QPushButton(this);
    customerButton_->setObjectName(QStringLiteral("cartCustomerButton"));
    customerButton_->setProperty("nelvoRole", QStringLiteral("text"));
    customerButton_->setIcon(nelvoIcon(NelvoIconName::people));
    customerButton_->setToolTip(l10n.posCorePosAssignCustomer());
    connect(customerButton_, &QPushButton::clicked, this, [this] { call(inputs_.pickCustomer); });
    customerRow->addWidget(customerButton_);
    clearCustomerButton_ = headerButton(QString(), QStringLiteral("cartClearCustomerButton"),
                                        l10n.posCorePosClearCustomer(), this);
    clearCustomerButton_->setIcon(nelvoIcon(NelvoIconName::close));
    connect(clearCustomerButton_, &QToolButton::clicked, this, [this] { call(inputs_.clearCustomer); });
    customerRow->addWidget(clearCustomerButton_);
    customerRow->addStretch(1);
    column->addLayout(customerRow);

    column->addWidget(plainTextLabel(l10n.docType(), body));
    documentType_ = new QComboBox(body);
    documentType_->setObjectName(QStringLiteral("cartDocumentType"));
    for (std::string_view type : kCheckoutDocumentTypes) {
        // The text is the translated label and the item data is the type key. rebuild looks
        // entries up by that key, and the handler below sends it back, so neither depends on the
        // language.
        documentType_->addItem(checkoutDocumentTypeLabel(l10n, std::string(type)),
                               QString::fromLatin1(type.data(), qsizetype(type.size())));
    }
    // activated fires for a choice made by the user and not for setCurrentIndex, so rebuild can
    // set the box without reporting a change back to the owner.
    connect(documentType_, &QComboBox::activated, this, [this](int index) {
        const QString type = documentType_->itemData(index).toString();
        if (!type.isEmpty() && inputs_.setDocumentType) {
            inputs_.setDocumentType(type.toStdString());
        }
    });
    column->addWidget(documentType_);

    linesHost_ = new QWidget(body);
    lines_ = new QVBoxLayout(linesHost_);
    lines_->setContentsMargins(0, 0, 0, 0);
    lines_->setSpacing(10);
    column->addWidget(linesHost_);

    auto* totalsHost = new QWidget(body);
    totals_ = new QVBoxLayout(totalsHost);
    totals_->setContentsMargins(0, 8, 0, 0);
    totals_->setSpacing(0);
    column->addWidget(totalsHost);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    checkoutButton_ = new QPushButton(l10n.checkoutTitle(), this);
    checkoutButton_->setIcon(nelvoIcon(NelvoIconName::receipt));
    checkoutButton_->setObjectName(QStringLiteral("cartCheckoutButton"));
    checkoutButton_->setDefault(false);
    checkoutButton_->setMinimumHeight(42);
    connect(checkoutButton_, &QPushButton::clicked, this, [this] { call(inputs_.checkout); });
    outer->addWidget(checkoutButton_);

    lift_.setDuration(kLineLiftMs);
    lift_.setStartValue(0.0);
    lift_.setEndValue(1.0);
    lift_.setEasingCurve(QEasingCurve::OutCubic);
    // Blur and offset follow the animation value: halfway through the lift the blur is 8 and the
    // shadow sits 2 pixels down. The same handler takes the shadow away when the animation runs
    // backward after a drop.
    connect(&lift_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (!ghost_) {
            return;
        }
        // Elevation 4 at the top of the lift.
        const double t = value.toDouble();
        if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(ghost_->graphicsEffect())) {
            shadow->setBlurRadius(16 * t);
            shadow->setOffset(0, 4 * t);
        }
    });
    connect(&lift_, &QVariantAnimation::finished, this, [this] {
        // The copy leaves only after a backward run, which is the drop. A forward run that ends
        // means the line is still held, and a set draggedRow_ means a new drag already owns the
        // copy.
        if (lift_.direction() == QAbstractAnimation::Backward && ghost_ && !draggedRow_) {
            ghost_->deleteLater();
            ghost_ = nullptr;
        }
    });
    rebuild();
}

// Replaces the whole state of the pane. It also ends a line drag under way, so the owner should
// not call it on every pointer move during one.
void CartPane::setInputs(CartPaneInputs inputs) {
    inputs_ = std::move(inputs);
    rebuild();
}

// Goes through the layout and not the children of linesHost_, because rows replaced by rebuild
// stay children until their deferred deletion. The order is that of the layout, which shifts
// during a drag.
std::vector<CartLineCard*> CartPane::lineCards() const {
    std::vector<CartLineCard*> cards;
    for (int i = 0; i < lines_->count(); ++i) {
        if (QWidget* row = lines_->itemAt(i)->widget()) {
            if (auto* card = row->findChild<CartLineCard*>()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

// An empty state from an earlier rebuild may still be waiting for deletion and be found as a
// child. The checks for a single layout item and no line cards keep it from counting once lines
// are shown.
bool CartPane::showsEmptyState() const {
    return linesHost_->findChild<CartEmptyState*>() != nullptr && lines_->count() == 1 && lineCards().empty();
}

void CartPane::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    refreshHeader();
}

// Runs on each resize as well as on rebuild, since the compact mode depends on the width and the
// rest on inputs_.
void CartPane::refreshHeader() {
    const AppLocalizations& l10n = localizationsOf(this);
    // The 32 is the left and right margin of the outer layout, 16 each. A pane with 451 pixels of
    // content is therefore compact (419), one with 452 is not (420).
    compact_ = cartPaneUsesCompactHeader(contentsRect().width() - 32);
    displayButton_->setIcon(nelvoIcon(compact_ ? NelvoIconName::search : NelvoIconName::devices));
    const QString tip =
        compact_ ? l10n.posCorePoscamerascannerLiveCameraScanner() : l10n.posCorePosCustomerDisplay();
    displayButton_->setToolTip(tip);
    displayButton_->setAccessibleName(tip);
    expandButton_->setIcon(
        nelvoIcon(inputs_.expanded ? NelvoIconName::chevronDown : NelvoIconName::chevronRight));
    const QString expandTip = inputs_.expanded ? l10n.posCollapseCart() : l10n.posExpandCart();
    expandButton_->setToolTip(expandTip);
    expandButton_->setAccessibleName(expandTip);
}

// Brings all changing parts in line with inputs_. Line rows are made anew and not updated, so no
// pointer to a row or card may be kept across this call.
void CartPane::rebuild() {
    const AppLocalizations& l10n = localizationsOf(this);
    const PosCart& cart = inputs_.cart;
    const bool hasLines = !cart.lines.empty();
    handle_->setVisible(inputs_.narrowLayout && inputs_.dragUpdate);
    refreshHeader();
    // A customer without any lines is enough to clear, while checkout at the end of this method
    // needs at least one line.
    clearButton_->setEnabled(hasLines || cart.customer.has_value());
    // A customer with an empty name shows the text for assigning one, yet the button to remove the
    // customer stays visible because it tests for the customer and not the name.
    const bool named = cart.customer && !cart.customer->name.empty();
    customerButton_->setText(
        (named ? QString::fromStdString(cart.customer->name) : l10n.posCorePosAssignCustomer()));
    clearCustomerButton_->setVisible(cart.customer.has_value());
    const int typeIndex = documentType_->findData(QString::fromStdString(inputs_.documentType));
    // An unknown type gives -1 from findData, which would leave the box blank, so the first entry
    // is shown instead.
    documentType_->setCurrentIndex(typeIndex >= 0 ? typeIndex : 0);

    // A new cart ends a drag under way: the line it held may be gone.
    if (draggedRow_ && ghost_) {
        delete ghost_.data();
    }
    draggedRow_ = nullptr;
    // The pressed row is about to be deleted too; a later mouse move must not try to lift it.
    pressedRow_ = nullptr;
    dragFrom_ = -1;
    // Old rows go once the event that replaced them is over: one of their buttons may be what
    // reported the change.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    if (!hasLines) {
        lines_->addWidget(new CartEmptyState(linesHost_));
    }
    for (const CartLine& line : cart.lines) {
        auto* row = new QWidget(linesHost_);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* grip = plainTextLabel(QStringLiteral("\u283F"), row);
        grip->setObjectName(QStringLiteral("lineDragHandle"));
        grip->setCursor(Qt::OpenHandCursor);
        grip->installEventFilter(this);
        layout->addWidget(grip);
        const bool selected = inputs_.selectedLineId && *inputs_.selectedLineId == line.id;
        layout->addWidget(new CartLineCard(line, selected, inputs_, format_, row), 1);
        lines_->addWidget(row);
    }
    // Shown now rather than on the layout's queued show, so the focus can move onto them at once.
    for (int i = 0; i < lines_->count(); ++i) {
        lines_->itemAt(i)->widget()->show();
    }

    // Totals hold plain labels that report nothing, so they can be deleted on the spot, unlike the
    // line rows above.
    while (QLayoutItem* item = totals_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CartTotals totals = cart.totals.value_or(CartTotals{});
    QWidget* host = totals_->parentWidget();
    totals_->addWidget(totalRow(l10n.posItems(), QString::number(totals.lineCount), false, host));
    totals_->addWidget(totalRow(l10n.posSubtotal(), money(format_, totals.subtotalMinor), false, host));
    totals_->addWidget(totalRow(l10n.posTaxes(), money(format_, totals.taxTotalMinor), false, host));
    totals_->addWidget(totalRow(l10n.posFees(), money(format_, totals.feeTotalMinor), false, host));
    totals_->addWidget(totalRow(l10n.posGrandTotal(), money(format_, totals.grandTotalMinor), true, host));
    checkoutButton_->setEnabled(hasLines);
}

// The parent of a card is the row that also holds its grip, and that row is the item the layout
// moves.
std::vector<QWidget*> CartPane::lineRows() const {
    std::vector<QWidget*> rows;
    for (CartLineCard* card : lineCards()) {
        rows.push_back(card->parentWidget());
    }
    return rows;
}

// Header drags need a visible handle, which rebuild grants only in the narrow layout with
// dragUpdate set. Otherwise events on the title pass on as normal. Grips are known by object name,
// since there is one for each line and they change with each rebuild.
bool CartPane::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == handle_ || watched == title_) && handle_->isVisible()) {
        return handleHeaderDrag(event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->objectName() == QStringLiteral("lineDragHandle")) {
        return handleReorder(widget, event);
    }
    return QFrame::eventFilter(watched, event);
}

// Tells a click from a drag on the handle or title. headerY_ is set between press and release and
// holds the last reported position. It uses global coordinates, because the pane may move under
// the pointer while it is dragged. It returns false throughout, so the widget still gets its
// events.
bool CartPane::handleHeaderDrag(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const double y = mouse->globalPosition().y();
    if (type == QEvent::MouseButtonPress) {
        headerY_ = y;
        headerAt_ = mouse->timestamp();
        headerVelocity_ = 0;
        headerMoved_ = false;
        return false;
    }
    if (!headerY_) {
        return false;
    }
    if (type == QEvent::MouseMove) {
        const double delta = y - *headerY_;
        // Moves of less than a pixel from the press do not start a drag. headerY_ stays at the
        // press, so the first update carries the full distance from there.
        if (!headerMoved_ && std::abs(delta) < 1) {
            return false;
        }
        if (!headerMoved_) {
            headerMoved_ = true;
            if (inputs_.dragStart) {
                inputs_.dragStart(*headerY_);
            }
        }
        const std::uint64_t at = mouse->timestamp();
        // Pixels per second of the last move, what a release flings with.
        headerVelocity_ = at > headerAt_ ? delta * 1000.0 / double(at - headerAt_) : 0;
        headerAt_ = at;
        headerY_ = y;
        if (inputs_.dragUpdate) {
            inputs_.dragUpdate(delta);
        }
        return false;
    }
    headerY_.reset();
    if (!headerMoved_) {
        call(inputs_.toggleExpand);
    } else if (inputs_.dragEnd) {
        inputs_.dragEnd(headerVelocity_);
    }
    return false;
}

// Runs the press, move and release of one grip. The events are consumed, so they do not travel on
// to the parent widgets. A press and release without a move between them lifts nothing and reports
// nothing.
bool CartPane::handleReorder(QWidget* grip, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Measured against linesHost_ and not the grip, because the grip moves with its row whenever
    // the layout is reordered.
    const int pointerY = linesHost_->mapFromGlobal(mouse->globalPosition().toPoint()).y();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            pressedRow_ = grip->parentWidget();
        }
        return true;
    }
    if (type == QEvent::MouseMove) {
        if (!draggedRow_ && pressedRow_) {
            // Any move starts the drag: there is no hold to wait for.
            liftLine(pressedRow_, pointerY);
        }
        if (draggedRow_) {
            dragLineTo(pointerY);
        }
        return true;
    }
    pressedRow_ = nullptr;
    if (draggedRow_) {
        // The release may be at another place than the last move, so the slot is brought up to
        // date before the drop reads it.
        dragLineTo(pointerY);
        dropLine();
    }
    return true;
}

// Starts a drag: the row's place is noted, a picture of it floats above the list, and the row
// itself turns transparent. A row that is no longer in the list is ignored.
void CartPane::liftLine(QWidget* row, int pointerY) {
    const std::vector<QWidget*> rows = lineRows();
    const auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end()) {
        return;
    }
    // The copy of the last drop may still be settling when the next drag starts.
    if (ghost_) {
        delete ghost_.data();
    }
    dragFrom_ = int(at - rows.begin());
    draggedRow_ = row;
    // The distance from the row's top to the pointer keeps the copy under the same point of the
    // pointer for the whole drag.
    grabOffset_ = pointerY - row->y();

    // The floating copy has the card's rounded corners; the row stays behind as an empty slot.
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and drawn in logical ones: at a ratio of 2 a row of 300
    // by 80 gets 600 by 160 pixels, which keeps the copy sharp.
    QPixmap shot(row->size() * ratio);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    {
        QPainter p(&shot);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(row->size())), 16, 16);
        p.setClipPath(rounded);
        p.fillPath(rounded, palette().base());
        p.drawPixmap(0, 0, row->grab());
    }
    auto* ghost = new QLabel(linesHost_);
    ghost->setObjectName(QStringLiteral("cartLineGhost"));
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(shot);
    ghost->setGeometry(row->geometry());
    auto* shadow = new QGraphicsDropShadowEffect(ghost);
    shadow->setColor(QColor(0, 0, 0, 90));
    shadow->setBlurRadius(0);
    shadow->setOffset(0, 0);
    ghost->setGraphicsEffect(shadow);
    ghost->show();
    ghost->raise();
    ghost_ = ghost;
    // Full transparency keeps the row's space in the layout; hiding the row would close the gap
    // that marks the slot.
    auto* hidden = new QGraphicsOpacityEffect(row);
    hidden->setOpacity(0);
    row->setGraphicsEffect(hidden);

    lift_.stop();
    lift_.setDirection(QAbstractAnimation::Forward);
    lift_.start();
}

void CartPane::dragLineTo(int pointerY) {
    if (!ghost_ || !draggedRow_) {
        return;
    }
    // The middle of the copy stays within the list: a copy 60 high in a host of 200 may have its
    // top from -30 to 170. That lets it reach the first and the last slot.
    const int top = std::clamp(pointerY - grabOffset_, -ghost_->height() / 2,
                               linesHost_->height() - ghost_->height() / 2);
    ghost_->move(ghost_->x(), top);
    std::vector<int> middles;
    for (QWidget* row : lineRows()) {
        // Leaving out the dragged row makes the slot equal to the layout index after removal, so
        // it can go straight into insertWidget.
        if (row != draggedRow_) {
            middles.push_back(row->geometry().center().y());
        }
    }
    const int slot = cartReorderDropIndex(middles, top + ghost_->height() / 2);
    if (lines_->indexOf(draggedRow_) != slot) {
        // The others make room at once; the slot follows the pointer.
        lines_->removeWidget(draggedRow_);
        lines_->insertWidget(slot, draggedRow_);
        // Applies the new positions now, so the next move measures the rows where they are and not
        // where they were.
        lines_->activate();
    }
    ghost_->raise();
}

// Ends the drag and reports the move. The order matters: the slot is read while draggedRow_ is
// still set, and the state is cleared before the callback runs.
void CartPane::dropLine() {
    const int from = dragFrom_;
    const int slot = lines_->indexOf(draggedRow_);
    if (draggedRow_) {
        // Removing the effect makes the real row visible again in its new slot.
        draggedRow_->setGraphicsEffect(nullptr);
        if (ghost_) {
            ghost_->move(ghost_->x(), draggedRow_->y());
        }
    }
    // reorderLines may lead straight into rebuild, which deletes the copy if a drag is still on.
    // With draggedRow_ cleared the copy can finish settling, and the finished handler is then free
    // to remove it.
    draggedRow_ = nullptr;
    dragFrom_ = -1;
    // The copy settles into its slot as the shadow goes, then leaves.
    lift_.setDirection(QAbstractAnimation::Backward);
    lift_.start();
    // A drop in the old place is reported as well, with the same index twice, so the receiver has
    // to accept a move that changes nothing.
    if (from >= 0 && slot >= 0 && inputs_.reorderLines) {
        inputs_.reorderLines(from, cartReorderReportedIndex(from, slot));
    }
}

}  // namespace nelvo
