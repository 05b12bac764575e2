/*
 * Builds the sheet where a cashier picks a product's variant, unit, modifiers, note, quantity and
 * price, and hands the finished choice to a callback. Chips, checkboxes and the quantity control
 * write to one state object and the display is refreshed from it, while the price and note texts
 * are read from their fields when needed. Changes of cart, document type or session reach the same
 * state through container listeners. Free functions around the sheet put it in a dialog, await its
 * end, and adapt it to a configurator that answers whether the product was added.
 */
#include "features/sale/presentation/widgets/product_customization_sheet.h"

#include "core/format/charged_money.h"
#include "core/format/typed_number.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/format/number_format.h"
#include "core/state/provider_container.h"
#include "features/products/products.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"
#include "features/sale/presentation/widgets/quantity_control.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
ProductCustomizationSheet::ProductCustomizationSheet(ProviderContainer& container,
                                                     ProductCustomizationSheetInputs inputs,
                                                     PosScreenServices services, QWidget* parent)
    : QWidget(parent), container_(container), inputs_(std::move(inputs)), services_(std::move(services)) {
    setObjectName(QStringLiteral("productCustomizationSheet"));
    const AppLocalizations& l10n = localizationsOf(parent);
    // Made before the widgets, because the header, the price field and the first rebuild all read
    // from it.
    state_ = std::make_unique<ProductCustomizationState>(inputs_.seed, readEnvironment());
    const std::string language = state_->environment().contentLanguage;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* name =
        plainTextLabel(QString::fromStdString(contentDisplayName(state_->product(), language)), this);
    name->setObjectName(QStringLiteral("productName"));
    name->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    keepStartAligned(name);
    titles->addWidget(name);
    auto* price = plainTextLabel(formatSaleMinor(services_.format, state_->product().priceMinor), this);
    keepStartAligned(price);
    titles->addWidget(price);
    header->addLayout(titles, 1);
    submit_ =
        new QPushButton(inputs_.submitLabel.value_or(l10n.posCoreProductcustomizationAddToCart()), this);
    submit_->setObjectName(QStringLiteral("customizationSubmit"));
    submit_->setDefault(true);
    connect(submit_, &QPushButton::clicked, this, &ProductCustomizationSheet::submit);
    header->addWidget(submit_);
    // Without a close callback there is no close button. A sheet opened through
    // `openProductCustomizationSheet` always has one, since that function sets the callback
    // itself.
    if (inputs_.onClose) {
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("customizationClose"));
        close->setText(QStringLiteral("\u2715"));
        close->setToolTip(l10n.commonClose());
        connect(close, &QToolButton::clicked, this, [this] { inputs_.onClose(); });
        header->addWidget(close);
    }
    outer->addLayout(header);

    auto* scroll = verticalScrollArea(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    // The choices get a layout of their own, so `rebuild` can empty it without touching the note,
    // quantity and price widgets below. Text being typed there survives each redraw.
    choices_ = new QVBoxLayout;
    choices_->setSpacing(12);
    column->addLayout(choices_);

    note_ = new QPlainTextEdit(body);
    note_->setObjectName(QStringLiteral("customizationNote"));
    note_->setPlaceholderText(l10n.posCoreProductcustomizationOptionalCashierNote());
    note_->setPlainText(QString::fromStdString(inputs_.seed.initialNote.value_or(std::string())));
    // Tab moves on to the next control instead of putting a tab character into the note.
    note_->setTabChangesFocus(true);
    // Room for three lines plus 16 pixels: a line spacing of 18 gives a height of 70.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(section(l10n.checkoutSaleNote(), {}, note_));

    auto* figures = new QWidget(body);
    auto* figuresRow = new QHBoxLayout(figures);
    figuresRow->setContentsMargins(0, 0, 0, 0);
    quantity_ = new QuantityControl(figures);
    // The new value goes to the state first; `refreshFigures` then writes the state's quantity
    // back, so the control shows what the state kept.
    quantity_->setOnChanged([this](double value) {
        state_->setQuantity(value);
        refreshFigures();
    });
    figuresRow->addWidget(quantity_, 0, Qt::AlignTop);
    figuresRow->addStretch(1);
    auto* priceColumn = new QVBoxLayout;
    priceColumn->addWidget(plainTextLabel(l10n.docUnitPrice(), figures), 0, Qt::AlignRight);
    // The starting price is written with this widget's number marks, and `refreshFigures` and
    // `submit` read it back with the same marks. The two directions have to agree, or a decimal
    // mark could be misread.
    priceField_ = new QLineEdit(typedNumberText(state_->initialPriceText(), numberMarksOf(this)), figures);
    priceField_->setObjectName(QStringLiteral("customizationPrice"));
    priceField_->setFixedWidth(140);
    priceField_->setAlignment(Qt::AlignRight);
    priceField_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    // `textEdited` comes from the user's edits and not from `setText`. The typed price is not
    // stored on the way; the field itself holds it until it is read.
    connect(priceField_, &QLineEdit::textEdited, this, [this] { refreshFigures(); });
    priceColumn->addWidget(priceField_, 0, Qt::AlignRight);
    priceLabel_ = plainTextLabel(QString(), figures);
    priceLabel_->setObjectName(QStringLiteral("customizationUnitPrice"));
    priceLabel_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    priceColumn->addWidget(priceLabel_, 0, Qt::AlignRight);
    total_ = plainTextLabel(QString(), figures);
    total_->setObjectName(QStringLiteral("customizationTotal"));
    priceColumn->addWidget(total_, 0, Qt::AlignRight);
    figuresRow->addLayout(priceColumn);
    column->addWidget(section(l10n.posCoreProductcustomizationQuantityAndTotal(), {}, figures));

    stockHint_ = plainTextLabel(QString(), body);
    stockHint_->setObjectName(QStringLiteral("customizationStockHint"));
    column->addWidget(stockHint_);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // The value passed by the listener is ignored and the whole environment is read again, so
    // cart, document type and price permission are renewed together whichever of them changed.
    const auto redraw = [this](const auto&) {
        state_->setEnvironment(readEnvironment());
        rebuild();
    };
    container_.listen(cartControllerProvider, this, redraw, false);
    container_.listen(checkoutDocumentTypeProvider, this, redraw, false);
    container_.listen(signedInSessionProvider, this, redraw, false);
    rebuild();
}

// Gathers what the state needs from outside the sheet. The values are a snapshot, so a provider
// added here also needs a listener in the constructor if its changes are to show while the sheet
// is open.
ProductCustomizationEnvironment ProductCustomizationSheet::readEnvironment() const {
    ProductCustomizationEnvironment environment;
    environment.pricing = container_.read(cartPricingServiceProvider);
    const AsyncValue<PosCart> cart = container_.read(cartControllerProvider);
    // A cart that has no value yet counts as an empty one, so the sheet can open before the cart
    // has loaded.
    environment.cart = cart.valueOrNull() ? *cart.valueOrNull() : PosCart::empty();
    environment.documentType = container_.read(checkoutDocumentTypeProvider);
    // The permission depends on both the session and the document type, so the document type has
    // to be read first.
    environment.canOverridePrice =
        canOverridePriceForDocument(container_.read(signedInSessionProvider), environment.documentType);
    environment.contentLanguage = services_.format.locale.canonicalLanguageCode();
    return environment;
}

// Wraps the content in a bordered card. The card takes over the content's present parent, and the
// content then moves into the card, so callers create the content under the widget the card should
// belong to.
QWidget* ProductCustomizationSheet::section(const QString& title, const QString& subtitle, QWidget* content) {
    auto* card = new QFrame(content->parentWidget());
    card->setObjectName(QStringLiteral("customizationSection"));
    // The rule is tied to the object name; without that selector the border would be inherited by
    // the widgets inside the card.
    card->setStyleSheet(
        QStringLiteral("#customizationSection{border:1px solid palette(mid);border-radius:12px;}"));
    auto* layout = new QVBoxLayout(card);
    auto* heading = plainTextLabel(title, card);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;"));
    keepStartAligned(heading);
    layout->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* sub = plainTextLabel(subtitle, card);
        sub->setStyleSheet(QStringLiteral("font-size:11px;"));
        keepStartAligned(sub);
        layout->addWidget(sub);
    }
    layout->addSpacing(12);
    content->setParent(card);
    layout->addWidget(content);
    return card;
}

QWidget* ProductCustomizationSheet::variantChips() {
    const std::string language = state_->environment().contentLanguage;
    std::vector<ChoiceChip> chips;
    for (const PosVariant& variant : state_->visibleVariants()) {
        QString label = QString::fromStdString(contentDisplayName(variant, language));
        if (variant.priceAdjustmentMinor != 0) {
            // A variant shows its full price, not the difference: a product at 1000 minor units
            // with an adjustment of 150 is labelled with 1150. Modifier options show the
            // adjustment alone.
            const std::int64_t price = state_->product().priceMinor + variant.priceAdjustmentMinor;
            label += QStringLiteral(" (") + formatSaleMinor(services_.format, price) + QStringLiteral(")");
        }
        const bool on = state_->selectedVariant() && state_->selectedVariant()->id == variant.id;
        // The variant is captured by value, because the chip's callback runs long after this loop
        // and its list are gone.
        chips.push_back({label, on, [this, variant] {
                             state_->chooseVariant(variant);
                             // Put off to the next pass of the event loop, since `rebuild` takes
                             // down the very chip whose click is still being handled. Tying the
                             // timer to `this` drops the call if the sheet is destroyed first.
                             QTimer::singleShot(0, this, [this] { rebuild(); });
                         }});
    }
    return choiceChipGrid(chips, QStringLiteral("variantChip"), this);
}

QWidget* ProductCustomizationSheet::unitChips() {
    std::vector<ChoiceChip> chips;
    for (const PosUnit& unit : state_->visibleUnits()) {
        // Units are matched by code, where variants are matched by id; the chip is on when the
        // state's chosen unit has the same code.
        const bool on = state_->selectedUnit() && state_->selectedUnit()->code == unit.code;
        chips.push_back({QString::fromStdString(unit.name), on, [this, unit] {
                             state_->chooseUnit(unit);
                             QTimer::singleShot(0, this, [this] { rebuild(); });
                         }});
    }
    return choiceChipGrid(chips, QStringLiteral("unitChip"), this);
}

// Builds one card per modifier group, with a tile for each option the state makes visible. Ticks
// and quantities are read from the state on each build, so the tiles keep nothing between
// rebuilds.
QWidget* ProductCustomizationSheet::modifierGroup(const PosModifierGroup& group) {
    const AppLocalizations& l10n = localizationsOf(this);
    const std::string language = state_->environment().contentLanguage;
    auto* options = new QWidget(this);
    auto* column = new QVBoxLayout(options);
    column->setContentsMargins(0, 0, 0, 0);
    for (const PosModifierOption& option : state_->visibleOptions(group)) {
        auto* tile = new QFrame(options);
        tile->setObjectName(QStringLiteral("modifierOptionTile"));
        tile->setStyleSheet(
            QStringLiteral("#modifierOptionTile{background:rgba(0,97,164,13);border-radius:10px;}"));
        auto* row = new QHBoxLayout(tile);
        auto* texts = new QVBoxLayout;
        auto* box = new QCheckBox(QString::fromStdString(contentDisplayName(option, language)), tile);
        box->setObjectName(QStringLiteral("optionCheck"));
        box->setProperty("optionId", QString::fromStdString(option.id));
        const bool selected = state_->isSelected(option.id);
        // Set before `toggled` is connected. The other way round, drawing a selected option would
        // count as a toggle and set off another rebuild.
        box->setChecked(selected);
        connect(box, &QCheckBox::toggled, this, [this, group, option](bool on) {
            // When the group is full the box on screen is already ticked although the option was
            // refused. The rebuild that follows, run for either result, draws the box again from
            // the state.
            if (state_->toggleModifier(group, option, on) ==
                ProductCustomizationState::Toggle::SelectionLimitReached) {
                const AppLocalizations& texts = localizationsOf(this);
                services_.warn(
                    texts.posCoreProductcustomizationSelectionLimitReached(),
                    texts.posCoreProductcustomizationThisOptionGroupReachedItsMaximumSelectionCount());
            }
            QTimer::singleShot(0, this, [this] { rebuild(); });
        });
        texts->addWidget(box);
        if (option.priceAdjustmentMinor != 0) {
            auto* price =
                plainTextLabel(formatSaleMinor(services_.format, option.priceAdjustmentMinor), tile);
            price->setStyleSheet(QStringLiteral("font-size:11px;"));
            texts->addWidget(price);
        }
        row->addLayout(texts, 1);
        // The stepper appears only on a ticked option of a group that allows quantities, so
        // ticking comes first and the rebuild then adds the buttons.
        if (selected && group.allowsQuantity) {
            const double quantity = state_->optionQuantity(option.id);
            auto* less = new QToolButton(tile);
            less->setText(QStringLiteral("\u2212"));
            // Disabled at 1, so stepping down from whole numbers stops there; an option is removed
            // by unticking it.
            less->setEnabled(quantity > 1);
            auto* more = new QToolButton(tile);
            more->setText(QStringLiteral("+"));
            const std::string id = option.id;
            // The button carries the quantity it was drawn with: drawn at 3, it asks for 2. The
            // rebuild then replaces it with a button that carries the new number.
            connect(less, &QToolButton::clicked, this, [this, id, quantity] {
                state_->setOptionQuantity(id, quantity - 1);
                QTimer::singleShot(0, this, [this] { rebuild(); });
            });
            connect(more, &QToolButton::clicked, this, [this, id, quantity] {
                state_->setOptionQuantity(id, quantity + 1);
                QTimer::singleShot(0, this, [this] { rebuild(); });
            });
            row->addWidget(less);
            row->addWidget(plainTextLabel(QString::number(static_cast<long long>(quantity)), tile));
            row->addWidget(more);
        }
        column->addWidget(tile);
    }
    QString title = QString::fromStdString(contentDisplayName(group, language));
    if (group.isRequired) {
        title += QStringLiteral(" *");
    }
    // Only the limits that apply are listed: a required group with a minimum of 1 and a maximum of
    // 3 gets three parts joined by dashes, and an optional group without limits gets no subtitle.
    QStringList subtitle;
    if (group.isRequired) {
        subtitle << l10n.productRequired();
    }
    if (group.minSelect > 0) {
        subtitle << l10n.productMinimumSelect() + QLatin1Char(' ') + QString::number(group.minSelect);
    }
    if (group.maxSelect) {
        subtitle << l10n.productMaximumSelect() + QLatin1Char(' ') + QString::number(*group.maxSelect);
    }
    return section(title, subtitle.join(QStringLiteral(" - ")), options);
}

// Replaces all choice cards with new ones drawn from the state, then refreshes the figures. It
// must not run straight from a signal of one of those cards, which is why their handlers go
// through a timer.
void ProductCustomizationSheet::rebuild() {
    const AppLocalizations& l10n = localizationsOf(this);
    while (QLayoutItem* item = choices_->takeAt(0)) {
        // `deleteLater` leaves the old card alive until control is back in the event loop, so it
        // is hidden at once to keep it from showing through the new ones.
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        // `takeAt` hands the layout item to the caller, and deleting the item does not delete its
        // widget; both need their own clean-up.
        delete item;
    }
    if (!state_->product().variants.empty()) {
        choices_->addWidget(section(l10n.barcodeManagerContextVariant(), {}, variantChips()));
    }
    if (!state_->product().units.empty()) {
        choices_->addWidget(section(l10n.posCoreUnit(), {}, unitChips()));
    }
    for (const PosModifierGroup& group : state_->product().modifierGroups) {
        choices_->addWidget(modifierGroup(group));
    }
    // Shown now rather than on the layout's queued show, so what the cashier acts on next exists.
    for (int i = 0; i < choices_->count(); ++i) {
        choices_->itemAt(i)->widget()->show();
    }
    // Comes last, because the quantity limit and the unit price can change with the selection.
    refreshFigures();
}

// Brings quantity, price, total, submit button and stock hint in line with the state without
// rebuilding the choices. That makes it fit to run on every keystroke in the price field, which
// keeps its focus and cursor.
void ProductCustomizationSheet::refreshFigures() {
    const AppLocalizations& l10n = localizationsOf(this);
    const std::optional<double> max = state_->maxQuantity();
    quantity_->setValue(state_->quantity());
    quantity_->setMaximum(max);
    // The handler keeps its own copy of the limit, so it is set anew on each refresh, and cleared
    // when there is no limit so that an old number can't be reported.
    if (max) {
        quantity_->setOnMaxReached([this, maximum = *max] { showStockLimitWarning(maximum); });
    } else {
        quantity_->setOnMaxReached({});
    }
    // Exactly one of the two is visible: the field when the price may be overridden, otherwise the
    // label.
    const bool typedPrice = state_->environment().canOverridePrice;
    priceField_->setVisible(typedPrice);
    priceLabel_->setVisible(!typedPrice);
    // The field's text is passed even while the field is hidden; which price counts is left to the
    // state.
    const std::int64_t unitPrice =
        state_->shownUnitPriceMinor(numberFieldRawText(priceField_->text(), numberMarksOf(this)));
    priceLabel_->setText(formatSaleMinor(services_.format, unitPrice));
    // Minor units are divided by 100 before multiplying: 1250 at a quantity of 3 becomes 12.50
    // times 3, a total of 37.50.
    total_->setText(l10n.posCoreTotal() + QStringLiteral(": ") +
                    formatChargedMoney(services_.format, double(unitPrice) / 100.0 * state_->quantity()));
    submit_->setEnabled(state_->canSubmit());
    stockHint_->setVisible(max.has_value());
    // Three cases: no limit hides the hint, a limit above zero is shown as the maximum, and a
    // limit of zero or less is shown as out of stock in red.
    if (max && *max > 0) {
        stockHint_->setText(
            l10n.posCoreProductcustomizationMaximumAllowedValue(formatQuantity(services_.format, *max)));
        stockHint_->setStyleSheet(QStringLiteral("color:palette(mid);"));
    } else if (max) {
        stockHint_->setText(l10n.posCoreProductcustomizationOutOfStockForThisSelection());
        stockHint_->setStyleSheet(QStringLiteral("color:#ba1a1a;"));
    }
}

void ProductCustomizationSheet::showStockLimitWarning(double maximum) {
    const AppLocalizations& l10n = localizationsOf(this);
    services_.warn(l10n.posCoreProductcustomizationStockLimitReached(),
                   l10n.posCoreProductcustomizationMaximumAllowedQuantityIsValueForTheAvailableStock(
                       formatQuantity(services_.format, maximum)));
}

// Asks the state to check the selections, quantity and price, and passes on only a complete
// choice. A refusal ends in a warning and leaves the sheet open with its input intact.
void ProductCustomizationSheet::submit() {
    // A second click while an add is still running is ignored, so one choice isn't sent twice.
    if (submitting_) {
        return;
    }
    const AppLocalizations& l10n = localizationsOf(this);
    ProductCustomizationState::SubmitOutcome outcome =
        state_->submit(numberFieldRawText(priceField_->text(), numberMarksOf(this)), note_->toPlainText());
    if (std::holds_alternative<ProductCustomizationState::RequiredSelectionsMissing>(outcome)) {
        services_.warn(l10n.posCoreProductcustomizationRequiredSelections(),
                       l10n.posCoreProductcustomizationPleaseCompleteTheRequiredProductSelections());
    } else if (std::holds_alternative<ProductCustomizationState::OutOfStock>(outcome)) {
        services_.warn(l10n.inventoryOutOfStockMetric(),
                       l10n.posCoreProductcustomizationThisProductDoesNotHaveEnoughStockForThe());
    } else if (std::holds_alternative<ProductCustomizationState::QuantityMissing>(outcome)) {
        services_.warn(l10n.posCorePosEnterQuantity(),
                       l10n.posCorePosSetAQuantityGreaterThanZeroForThisLine());
    } else if (const auto* limit = std::get_if<ProductCustomizationState::StockLimitReached>(&outcome)) {
        // The figures are refreshed as well, so the quantity and the hint match the state after
        // the refusal.
        showStockLimitWarning(limit->maximum);
        refreshFigures();
    } else if (std::holds_alternative<ProductCustomizationState::NegativePrice>(outcome)) {
        services_.warn(l10n.docUnitPrice(), l10n.validatorMinValue(0));
    } else if (inputs_.onSubmit) {
        // Set before the callback is called, because a QCoro task starts running at once. Both
        // handlers below clear it, so the cashier can try again after an add that failed or was
        // declined.
        submitting_ = true;
        startGuarded(
            this, inputs_.onSubmit(std::get<ProductConfigurationChoice>(std::move(outcome))),
            [this] { submitting_ = false; },
            [this](std::exception_ptr error) {
                submitting_ = false;
                if (services_.reportError) {
                    services_.reportError(error);
                }
            },
            "customization.submit");
    }
}

// Puts the sheet into a dialog over the parent's window; without a parent nothing opens and the
// result is null. A submit does not close the dialog here: a caller that wants this does it in
// `onSubmit`, as `configureInSheet` does.
QDialog* openProductCustomizationSheet(QWidget* parent, ProviderContainer& container,
                                       ProductCustomizationSheetInputs inputs, PosScreenServices services) {
    if (!parent) {
        return nullptr;
    }
    auto* dialog = new NelvoSheet(QString(), NelvoSheet::Look::plain(), parent->window());
    dialog->setObjectName(QStringLiteral("productCustomizationDialog"));
    // The caller's callback is copied out first, since the field is overwritten next; the new one
    // runs it and then rejects the dialog.
    auto onClose = inputs.onClose;
    inputs.onClose = [dialog, onClose] {
        if (onClose) {
            onClose();
        }
        dialog->reject();
    };
    // The dialog is the sheet's parent and so owns it; the sheet is destroyed along with the
    // dialog.
    dialog->column()->addWidget(
        new ProductCustomizationSheet(container, std::move(inputs), std::move(services), dialog));
    return showInWindow(parent, dialog, InWindowPlacement::sheet(0, 0.75));
}

// Completes when the dialog has finished. It carries no result, so a caller learns of a choice
// only through `inputs.onSubmit`.
QCoro::Task<void> showProductCustomizationSheet(QWidget* parent, ProviderContainer& container,
                                                ProductCustomizationSheetInputs inputs,
                                                PosScreenServices services) {
    QPointer<QDialog> dialog =
        openProductCustomizationSheet(parent, container, std::move(inputs), std::move(services));
    co_await dialogFinished(dialog.data());
}

namespace {

// Free coroutines, so nothing of a closed sheet is touched after an add completes.
QCoro::Task<void> submitAndClose(std::function<QCoro::Task<bool>(ProductConfigurationChoice)> submit,
                                 std::shared_ptr<bool> added, QPointer<QWidget> sheetWindow,
                                 ProductConfigurationChoice choice) {
    // The callable is a by-value parameter, so it lives in this coroutine's frame for as long as
    // its task runs.
    const bool ok = co_await submit(std::move(choice));
    *added = *added || ok;
    // A declined add leaves the sheet open for another try. The sheet may also have gone during
    // the wait, in which case the guarded pointer is null and there is nothing to close.
    if (ok && sheetWindow) {
        if (auto* dialog = qobject_cast<QDialog*>(sheetWindow.data())) {
            dialog->accept();
        }
    }
}

// Opens the sheet for one request and answers whether an add succeeded before the dialog ended.
// Dismissing the sheet without a successful add gives false.
QCoro::Task<bool> configureInSheet(QPointer<QWidget> parent, ProviderContainer* container,
                                   PosScreenServices services, ProductConfigurationRequest request) {
    // Shared with the submit callback, which may still be running when this coroutine ends. Once
    // true it stays true, whatever a later submit returns.
    auto added = std::make_shared<bool>(false);
    ProductCustomizationSheetInputs inputs;
    inputs.seed.product = request.product;
    inputs.seed.branchId = request.branchId;
    inputs.seed.initialVariant = request.initialVariant;
    inputs.seed.initialUnit = request.initialUnit;
    inputs.seed.initialQuantity = request.initialQuantity;
    // The callback needs the dialog, but the dialog is only created from inputs that already hold
    // the callback. The shared slot breaks the circle: it starts empty, is filled right after
    // opening, and is read when a submit happens.
    auto dialogSlot = std::make_shared<QPointer<QWidget>>();
    auto submit = request.submit;
    inputs.onSubmit = [submit, added, dialogSlot](ProductConfigurationChoice choice) {
        return submitAndClose(submit, added, *dialogSlot, std::move(choice));
    };
    QPointer<QDialog> dialog =
        openProductCustomizationSheet(parent.data(), *container, std::move(inputs), std::move(services));
    *dialogSlot = dialog.data();
    co_await dialogFinished(dialog.data());
    co_return *added;
}

}  // namespace

// The returned function may be kept longer than the parent widget: the guard then reads as null
// and no sheet opens. The container is held as a plain pointer, so it has to outlive the function
// and the sheets it opens.
ProductConfigurator productCustomizationConfigurator(QWidget* parent, ProviderContainer& container,
                                                     PosScreenServices services) {
    QPointer<QWidget> guard(parent);
    ProviderContainer* store = &container;
    return [guard, store, services](ProductConfigurationRequest request) {
        return configureInSheet(guard, store, services, std::move(request));
    };
}

}  // namespace nelvo
