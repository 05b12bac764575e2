/*
 * Draws the detail sheet of one stock row and opens the edit sheets and dialogs reached from it.
 * build() creates the fixed widgets once; render() fills them from the controller on each
 * changed(), while the movement and insight signals redraw just their own section. The drawn texts
 * are also kept in members, beside the widgets. The edit actions are coroutines that copy the row
 * before opening a dialog, because the controller may replace it, or the sheet may be gone, before
 * the dialog ends. Navigation closes the sheet first and then moves the router.
 */
#include "features/operations/presentation/pages/inventory_detail_sheet.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/router/router.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/notifications.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/domain/inventory_stock_display.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_adjustment_sheet.h"
#include "features/operations/presentation/pages/inventory_detail_controller.h"
#include "features/operations/presentation/pages/inventory_detail_texts.h"
#include "features/operations/presentation/pages/inventory_lists.h"
#include "features/operations/presentation/pages/inventory_sheet_kit.h"
#include "features/operations/presentation/pages/inventory_stock_dialogs.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// The style is bound to the object name so that the border and background stay on the chip and
// don't spread to the label inside it. QColor::name() gives #rrggbb, so the token colours are
// drawn opaque.
QFrame* figureChip(const QString& text, QWidget* parent) {
    auto* chip = new QFrame(parent);
    chip->setObjectName(QStringLiteral("inventoryFigureChip"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    chip->setStyleSheet(
        QStringLiteral("#inventoryFigureChip { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(QColor::fromRgba(tokens.surfaceAlt).name(), QColor::fromRgba(tokens.border).name()));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 5, 12, 5);
    row->addWidget(NelvoText::label(text, NelvoTextStyle::labelMedium, chip));
    return chip;
}

}  // namespace

// The order matters: build() creates the widgets render() writes to, and the signals are connected
// before watch(), which can emit at once. The last render() draws the sheet even if no provider
// reported during watch(). The controller is a child of the sheet and is destroyed with it.
InventoryDetailSheet::InventoryDetailSheet(ProviderContainer* container, Router* router,
                                           InventoryStockRecord opening, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      controller_(new InventoryDetailController(container, std::move(opening), this)) {
    setObjectName(QStringLiteral("inventoryDetailSheet"));
    build();
    connect(controller_, &InventoryDetailController::changed, this, &InventoryDetailSheet::render);
    connect(controller_, &InventoryDetailController::movementsChanged, this, [this] {
        // Just this section is redrawn, but its height may have changed, so the sheet has to be
        // placed again.
        renderMovements();
        placeInventorySheetSoon(this);
    });
    connect(controller_, &InventoryDetailController::insightsChanged, this, [this] {
        renderInsights();
        placeInventorySheetSoon(this);
    });
    controller_->watch();
    render();
}

// Returns a reference to the controller's current row, which the next provider update overwrites.
// Copy it before waiting on anything, as the open methods below do.
const InventoryStockRecord& InventoryDetailSheet::shownRow() const {
    return controller_->shown();
}

const InventoryDetailSelection& InventoryDetailSheet::selection() const {
    return controller_->selection();
}

const std::optional<PosProduct>& InventoryDetailSheet::product() const {
    return controller_->product();
}

// Runs once, from the constructor. Button labels and section titles are set here and not touched
// by render(), which changes the row's texts, the chips, the two lists and which buttons are
// visible.
void InventoryDetailSheet::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    frame->addWidget(scroll);
    auto* content = new QWidget(scroll);
    // Kept because sizeHint() measures this widget instead of the scroll area around it.
    scrollContent_ = content;
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    title_ = NelvoText::label({}, NelvoTextStyle::headlineSmall, content);
    title_->setObjectName(QStringLiteral("inventoryDetailTitle"));
    title_->setWordWrap(true);
    keepStartAligned(title_);
    names->addWidget(title_);
    identity_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, content);
    identity_->setObjectName(QStringLiteral("inventoryDetailIdentity"));
    identity_->setWordWrap(true);
    NelvoText::setTone(identity_, NelvoTextTone::secondary);
    keepStartAligned(identity_);
    names->addWidget(identity_);
    header->addLayout(names, 1);
    badge_ = new QLabel(content);
    badge_->setObjectName(QStringLiteral("inventoryDetailStatus"));
    // With the default format QLabel guesses whether a text is rich text; plain text shows a label
    // with tag-like characters as it is.
    badge_->setTextFormat(Qt::PlainText);
    header->addWidget(badge_, 0, Qt::AlignTop);
    column->addLayout(header);

    figuresBox_ = new QWidget(content);
    figuresLayout_ = new WrapLayout(figuresBox_, 8, 8);
    column->addWidget(figuresBox_);

    auto* actions = new QWidget(content);
    auto* actionsLayout = new WrapLayout(actions, 8, 8);
    // The object name is more than a style hook: visibleActions() reports the buttons by it. The
    // returned pointer is stored so that render() can show or hide the button.
    const auto action = [&](const QString& label, const char* name, NelvoButtonVariant variant,
                            NelvoIconName icon, std::function<void()> onPressed) {
        auto* button = new NelvoButton(label, variant, NelvoButtonSize::sm, actions);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(nelvoIcon(icon));
        button->setOnPressed(std::move(onPressed));
        actionsLayout->addWidget(button);
        return button;
    };
    // Turns a member coroutine into a plain button callback. A callback can't await, so the task
    // is handed to startGuarded. The member pointer is captured by copy, since the inner lambda is
    // called long after this one has returned.
    const auto start = [this](QCoro::Task<void> (InventoryDetailSheet::*open)()) {
        return [this, open] {
            QCoro::Task<void> task = (this->*open)();
            startGuarded(this, std::move(task), {}, {}, "inventory detail action");
        };
    };
    adjustment_ = action(t.productsAdjustment(), "inventoryDetailAdjustment", NelvoButtonVariant::primary,
                         NelvoIconName::sync, start(&InventoryDetailSheet::openAdjustment));
    thresholds_ =
        action(t.inventoryEditThresholds(), "inventoryDetailThresholds", NelvoButtonVariant::secondary,
               NelvoIconName::warning, start(&InventoryDetailSheet::openThresholds));
    price_ = action(t.inventoryUpdatePrice(), "inventoryDetailPrice", NelvoButtonVariant::ghost,
                    NelvoIconName::receipt, start(&InventoryDetailSheet::openPrice));
    // Purchases and transfers only navigate and have nothing to await, so they skip the coroutine
    // wrapper.
    purchases_ = action(t.navPurchases(), "inventoryDetailPurchases", NelvoButtonVariant::ghost,
                        NelvoIconName::cart, [this] { openPurchases(); });
    transfers_ = action(t.navTransfers(), "inventoryDetailTransfers", NelvoButtonVariant::ghost,
                        NelvoIconName::arrowForward, [this] { openTransfers(); });
    column->addWidget(actions);

    column->addWidget(inventorySectionTitle(t.inventoryInsights(), content));
    insightsBox_ = new QWidget(content);
    insightsColumn_ = new QVBoxLayout(insightsBox_);
    insightsColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(insightsBox_);

    column->addWidget(inventorySectionTitle(t.inventoryRecentMovements(), content));
    movementsBox_ = new QWidget(content);
    movementsColumn_ = new QVBoxLayout(movementsBox_);
    movementsColumn_->setContentsMargins(0, 0, 0, 0);
    movementsColumn_->setSpacing(10);
    column->addWidget(movementsBox_);
    // Takes up spare height, so the sections stay together at the top when the sheet is taller
    // than its content.
    column->addStretch(1);
}

// The controller answers with changed(), which redraws the sheet, so nothing needs to be rendered
// here.
void InventoryDetailSheet::applySelection(const InventoryDetailSelection& selection) {
    controller_->setSelection(selection);
}

// isHidden() tells what render() decided through setVisible(). isVisible() would also be false for
// a permitted button whenever the sheet itself isn't on screen.
QStringList InventoryDetailSheet::visibleActions() const {
    QStringList names;
    for (const NelvoButton* button : {adjustment_, thresholds_, price_, purchases_, transfers_}) {
        if (!button->isHidden()) {
            names << button->objectName();
        }
    }
    return names;
}

QString InventoryDetailSheet::identityText() const {
    return identity_->text();
}

// Redraws everything that depends on the row, the session or the product. It may run many times in
// a sheet's life, so each part replaces its earlier content instead of adding to it.
void InventoryDetailSheet::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const auto session = container_->read(signedInSessionProvider);
    const InventoryStockRecord& shown = controller_->shown();
    title_->setText(qtext(shown.productName));
    identity_->setText(inventoryDetailIdentityLine(shown, QStringLiteral("  \u2022  ")));
    const InventoryStatusBadge status = inventoryStatusBadge(t, shown.status);
    badge_->setText(status.label);
    QColor soft = status.color;
    // An alpha of 36 out of 255 gives a tint of about 14 percent behind the full-strength text.
    // The HexArgb form below is needed to carry it; the default colour name would drop the alpha.
    soft.setAlpha(36);
    badge_->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 11px; padding: 3px 10px; "
                       "font-weight: 600; }")
            .arg(status.color.name(), soft.name(QColor::HexArgb)));

    const FormatContext format = inventorySheetFormat(this, container_);
    figures_ = inventoryDetailFigureTexts(t, format, shown);
    // The old chips are removed first, or each update would add another set.
    clearLayout(figuresLayout_);
    for (const QString& figure : figures_) {
        figuresLayout_->addWidget(figureChip(figure, figuresBox_));
    }

    // Permissions are read again on each render, so a session change takes effect while the sheet
    // is open.
    adjustment_->setVisible(canManageInventory(session));
    thresholds_->setVisible(canManageInventory(session));
    // The price dialog edits the loaded product, so its button also waits for one and disappears
    // again if the product fails to load.
    price_->setVisible(canManageProducts(session) && controller_->product().has_value());
    purchases_->setVisible(canManagePurchases(session));
    transfers_->setVisible(canManageTransfers(session));
    // Both lists are drawn here too, because a different shown row may have reset their values to
    // loading.
    renderInsights();
    renderMovements();
    placeInventorySheetSoon(this);
}

// The height depends on the width, as the texts wrap and the chips and cards flow into rows.
// Widths below 360 are measured as 360: a sheet 100 wide reports 360, one 500 wide reports 500.
QSize InventoryDetailSheet::sizeHint() const {
    const int width = std::max(this->width(), 360);
    return {width, inventorySheetContentHeight(scrollContent_, width)};
}

// Ends in one of three states: a busy bar, a message or the cards. insights_ and insightsMessage_
// are cleared first, so while loading both are empty and hold nothing from the earlier draw.
void InventoryDetailSheet::renderInsights() {
    const AppLocalizations& t = localizationsOf(this);
    clearLayout(insightsColumn_);
    insights_.clear();
    insightsMessage_.clear();
    const AsyncValue<Json>& insightsValue = controller_->insights();
    // The error is tested first, so a failure is shown even if an older answer is still held. An
    // answer that is being reloaded shows the busy bar, not the old cards.
    if (insightsValue.hasError()) {
        insightsMessage_ = NelvoErrorText::of(this, insightsValue.error());
    } else if (const Json* answer = insightsValue.valueOrNull(); answer && !insightsValue.isLoading()) {
        // An answer that can't be turned into cards gives no value here, and the user sees a load
        // failure message in place of an empty section.
        if (auto cards = inventoryInsightCards(t, *answer)) {
            insights_ = std::move(*cards);
        } else {
            insightsMessage_ = t.inventoryCountUnableToLoad();
        }
    } else {
        auto* bar = new QProgressBar(insightsBox_);
        // A range of 0 to 0 makes QProgressBar show a busy animation without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        insightsColumn_->addWidget(bar);
        return;
    }
    if (!insightsMessage_.isEmpty()) {
        QLabel* message = NelvoText::label(insightsMessage_, NelvoTextStyle::bodyMedium, insightsBox_);
        message->setObjectName(QStringLiteral("inventoryInsightsMessage"));
        message->setWordWrap(true);
        insightsColumn_->addWidget(message);
        // A message takes the place of the cards, so the card area below isn't built.
        return;
    }
    auto* cards = new QWidget(insightsBox_);
    auto* wrap = new WrapLayout(cards, 10, 10);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    for (const auto& [label, value] : insights_) {
        auto* card = new QFrame(cards);
        card->setObjectName(QStringLiteral("inventoryInsightCard"));
        // A fixed width lets the cards line up in columns. At the smallest measured width of 360,
        // the margins of 20 on each side leave 320, enough for two cards and their gap (150 + 10 +
        // 150 = 310); a third would need 470.
        card->setFixedWidth(150);
        card->setStyleSheet(
            QStringLiteral("#inventoryInsightCard { background: %1; border: 1px solid %2; "
                           "border-radius: 14px; }")
                .arg(QColor::fromRgba(tokens.surfaceAlt).name(), QColor::fromRgba(tokens.border).name()));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(4);
        QLabel* small = NelvoText::label(label, NelvoTextStyle::labelSmall, card);
        small->setWordWrap(true);
        NelvoText::setTone(small, NelvoTextTone::secondary);
        column->addWidget(small);
        QLabel* figure = NelvoText::label(value, NelvoTextStyle::titleMedium, card);
        keepStartAligned(figure);
        column->addWidget(figure);
        wrap->addWidget(card);
    }
    insightsColumn_->addWidget(cards);
}

// Follows the same three states as the insights, except that a loaded list can also bring a
// message, when it is empty. tiles_ keeps the texts of the tiles drawn, in the same order.
void InventoryDetailSheet::renderMovements() {
    const AppLocalizations& t = localizationsOf(this);
    clearLayout(movementsColumn_);
    tiles_.clear();
    movementsMessage_.clear();
    const AsyncValue<std::vector<InventoryMovementRecord>>& movementsValue = controller_->movements();
    if (movementsValue.hasError()) {
        movementsMessage_ = NelvoErrorText::of(this, movementsValue.error());
    } else if (const auto* movements = movementsValue.valueOrNull();
               movements && !movementsValue.isLoading()) {
        // There is no return here: with no movements the loop below runs zero times and the
        // message is added at the end.
        if (movements->empty()) {
            movementsMessage_ = t.inventoryNoMovements();
        }
        const FormatContext format = inventorySheetFormat(this, container_);
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        // Takes the first entries in the order the provider gives them, without sorting. A list
        // shorter than the limit is shown whole, and the smaller count keeps the index within the
        // list.
        const std::size_t count = std::min(movements->size(), kInventoryDetailMovementLimit);
        for (std::size_t i = 0; i < count; ++i) {
            const InventoryMovementTileTexts texts = inventoryMovementTileTexts(t, format, (*movements)[i]);
            tiles_.push_back({texts.title, texts.subtitle, texts.trailing});
            auto* tile = new QFrame(movementsBox_);
            tile->setObjectName(QStringLiteral("inventoryMovementTile"));
            tile->setStyleSheet(
                QStringLiteral("#inventoryMovementTile { background: %1; border: 1px solid %2; "
                               "border-radius: 14px; }")
                    .arg(QColor::fromRgba(tokens.surfaceAlt).name(), QColor::fromRgba(tokens.border).name()));
            auto* row = new QHBoxLayout(tile);
            row->setContentsMargins(12, 10, 14, 10);
            row->setSpacing(12);
            auto* icon = new QLabel(tile);
            // The same outgoing flag picks the icon here and the tone of the trailing text below,
            // so the two agree for each movement.
            icon->setPixmap(
                nelvoIcon(texts.outgoing ? NelvoIconName::arrowForward : NelvoIconName::add).pixmap(20, 20));
            row->addWidget(icon);
            auto* lines = new QVBoxLayout;
            lines->setSpacing(2);
            QLabel* title = NelvoText::label(texts.title, NelvoTextStyle::titleSmall, tile);
            keepStartAligned(title);
            lines->addWidget(title);
            // An empty subtitle gets no label, which would otherwise leave a blank line in the
            // tile.
            if (!texts.subtitle.isEmpty()) {
                QLabel* subtitle = NelvoText::label(texts.subtitle, NelvoTextStyle::bodySmall, tile);
                NelvoText::setTone(subtitle, NelvoTextTone::secondary);
                keepStartAligned(subtitle);
                lines->addWidget(subtitle);
            }
            row->addLayout(lines, 1);
            QLabel* trailing = NelvoText::label(texts.trailing, NelvoTextStyle::titleSmall, tile);
            NelvoText::setTone(trailing, texts.outgoing ? NelvoTextTone::danger : NelvoTextTone::success);
            row->addWidget(trailing);
            movementsColumn_->addWidget(tile);
        }
    } else {
        auto* bar = new QProgressBar(movementsBox_);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumWidth(48);
        movementsColumn_->addWidget(bar, 0, Qt::AlignHCenter);
        // Leaves before the message step; movementsMessage_ is still empty while loading.
        return;
    }
    if (!movementsMessage_.isEmpty()) {
        QLabel* message = NelvoText::label(movementsMessage_, NelvoTextStyle::bodyMedium, movementsBox_);
        message->setObjectName(QStringLiteral("inventoryMovementsMessage"));
        message->setWordWrap(true);
        movementsColumn_->addWidget(message);
    }
}

// Needs a living sheet to find its localizations, so the coroutines call it through their guarded
// pointer after an await.
void InventoryDetailSheet::showMessage(const QString& message) {
    NotificationService::showSuccess(localizationsOf(this).navInventory(), message);
}

// The row and store are fixed when the sheet opens. The controller may switch to another row in
// the meantime, and the adjustment must still go to the one the user started from.
QCoro::Task<void> InventoryDetailSheet::openAdjustment() {
    if (!container_) {
        co_return;
    }
    QPointer<InventoryDetailSheet> self(this);
    ProviderContainer* container = container_;
    // With no active store the id is an empty string, and it is passed on as such.
    const std::string storeId = container_->read(activeStoreIdProvider).value_or(std::string());
    const InventoryStockRecord row = controller_->shown();
    auto* sheet = new InventoryAdjustmentSheet(
        container, row,
        [container, storeId, row](InventoryAdjustmentDraft draft) {
            // Captures the container and copies, not this detail sheet, so a submission doesn't
            // depend on the sheet still being there.
            return InventoryDetailController::submitAdjustment(container, storeId, row, std::move(draft));
        },
        [self](InventoryDetailSelection selection) {
            // The adjustment sheet is created with the window as its parent, so it may outlive
            // this one; the guarded pointer is null by then and the selection is dropped.
            if (self) {
                self->applySelection(selection);
            }
        },
        window());
    QPointer<NelvoSheet> layer = openInventoryAdjustmentSheet(this, sheet);
    co_await dialogFinished(layer.data());
}

// Works on a copy of the row, like the adjustment. The dialog is a child of this sheet and can be
// destroyed with it, hence the guarded pointer to it.
QCoro::Task<void> InventoryDetailSheet::openThresholds() {
    if (!container_) {
        co_return;
    }
    QPointer<InventoryDetailSheet> self(this);
    ProviderContainer* container = container_;
    const InventoryStockRecord row = controller_->shown();
    QPointer<InventoryEditDialog> dialog = new InventoryThresholdDialog(
        row,
        [container, row](InventoryThresholdDraft draft) {
            return InventoryDetailController::saveThresholds(container, row, draft);
        },
        this);
    QCoro::Task<bool> running = runInventoryEditDialog(this, dialog);
    const bool saved = co_await std::move(running);
    // The sheet may have been deleted while the dialog was open, so from here on it is reached
    // through self, never through this. A dialog that ends without saving shows no message.
    if (saved && self) {
        self->showMessage(localizationsOf(self).inventoryThresholdsSaved());
    }
}

QCoro::Task<void> InventoryDetailSheet::openPrice() {
    // The button is hidden without a product, but the product is checked again here because it is
    // dereferenced below.
    if (!container_ || !controller_->product()) {
        co_return;
    }
    QPointer<InventoryDetailSheet> self(this);
    ProviderContainer* container = container_;
    const InventoryStockRecord row = controller_->shown();
    // A copy is needed because the controller reassigns its product on each update. The request
    // body is later built from this copy and the draft, so it reflects the product as it was when
    // the dialog opened.
    const PosProduct product = *controller_->product();
    QPointer<InventoryEditDialog> dialog = new InventoryPriceDialog(
        product,
        [container, row, product](InventoryPriceDraft draft) {
            return InventoryDetailController::savePrice(container, row, product, draft);
        },
        this);
    QCoro::Task<bool> running = runInventoryEditDialog(this, dialog);
    const bool saved = co_await std::move(running);
    if (saved && self) {
        self->showMessage(localizationsOf(self).inventoryPriceUpdated());
    }
}

void InventoryDetailSheet::openPurchases() {
    // The router is copied out first because closeRequested finishes the layer that holds this
    // sheet. After the emit no member is read, so the navigation works even if the sheet is gone.
    Router* router = router_;
    emit closeRequested();
    if (router) {
        router->go(QStringLiteral("/purchases"));
    }
}

void InventoryDetailSheet::openTransfers() {
    // Same order as for purchases: take the router, ask to close, then navigate. Without a router
    // the sheet just closes.
    Router* router = router_;
    emit closeRequested();
    if (router) {
        router->go(QStringLiteral("/transfers"));
    }
}

// Uses the window of the calling widget as host, so the sheet isn't confined to the widget that
// opened it. The close request is connected here, not in the sheet: code that shows the sheet in
// another way has to connect it itself, or the navigation buttons won't close it.
NelvoSheet* openInventoryDetailSheet(QWidget* context, ProviderContainer* container, Router* router,
                                     InventoryStockRecord opening) {
    QWidget* host = context->window();
    auto* sheet = new InventoryDetailSheet(container, router, std::move(opening), host);
    NelvoSheet* layer = showContentSheet(host, sheet);
    QObject::connect(sheet, &InventoryDetailSheet::closeRequested, layer, &NelvoSheet::finish);
    return layer;
}

// Awaitable form of the function above. The context is used just to open the sheet, before the
// await, so the calling widget isn't touched afterwards.
QCoro::Task<void> showInventoryDetailSheet(QWidget* context, ProviderContainer* container, Router* router,
                                           InventoryStockRecord opening) {
    QPointer<NelvoSheet> layer = openInventoryDetailSheet(context, container, router, std::move(opening));
    co_await dialogFinished(layer.data());
}

}  // namespace nelvo
