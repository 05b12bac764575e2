/*
 * Lets the user adjust the stock of one inventory row and sends the result through a callback.
 * Provider subscriptions store their latest value and call render(), which derives the product,
 * the selections, the limit and what is visible. The apply button leads through apply() to
 * submit(), which checks the input, switches to the pending page and awaits the callback. A
 * failure restores the form, while success refreshes the branch's rows and emits applied(). The
 * opening function at the end ties the signals to the bottom sheet.
 */
#include "features/operations/presentation/pages/inventory_adjustment_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/logging/nelvo_logger.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/fiscalization/fiscalization.h"
#include "features/notifications/notifications.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_pending_views.h"
#include "features/operations/presentation/pages/inventory_sheet_kit.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives a line such as "Main • Red • A-1". The branch keeps its place and shows "-" when absent or
// blank, while a blank variant or SKU is dropped together with its separator.
QString identityLine(const InventoryStockRecord& row) {
    const QString branch = row.branchName ? qtext(*row.branchName).trimmed() : QString();
    QStringList parts{branch.isEmpty() ? QStringLiteral("-") : branch};
    for (const auto* part : {&row.variantName, &row.sku}) {
        const QString text = *part ? qtext(**part).trimmed() : QString();
        if (!text.isEmpty()) {
            parts << text;
        }
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

// The title, product name and identity line that the form and the pending view share.
QWidget* sheetHeading(const InventoryStockRecord& row, const AppLocalizations& t, QWidget* parent) {
    auto* heading = new QWidget(parent);
    auto* column = new QVBoxLayout(heading);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(NelvoText::label(t.inventoryStockAdjustment(), NelvoTextStyle::headlineSmall, heading));
    QLabel* name = NelvoText::label(qtext(row.productName), NelvoTextStyle::titleMedium, heading);
    keepStartAligned(name);
    column->addWidget(name);
    QLabel* line = NelvoText::label(identityLine(row), NelvoTextStyle::bodySmall, heading);
    NelvoText::setTone(line, NelvoTextTone::secondary);
    keepStartAligned(line);
    line->setObjectName(QStringLiteral("inventoryAdjustmentIdentity"));
    column->addWidget(line);
    return heading;
}

QString adjustmentTypeLabel(const AppLocalizations& t, std::string_view type) {
    if (type == "decrease") {
        return t.inventoryDecrease();
    }
    if (type == "opening_balance") {
        return t.inventoryOpening();
    }
    if (type == "correction") {
        return t.inventoryCorrection();
    }
    // "increase" and any type not named above end up here, in line with the fallback in
    // chooseAdjustmentType().
    return t.inventoryIncrease();
}

}  // namespace

InventoryAdjustmentSheet::InventoryAdjustmentSheet(ProviderContainer* container, InventoryStockRecord row,
                                                   Submit submit, SelectionChanged onSelection,
                                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      row_(std::move(row)),
      submit_(std::move(submit)),
      onSelection_(std::move(onSelection)) {
    setObjectName(QStringLiteral("inventoryAdjustmentSheet"));
    setStyleSheet(inventoryChipStyleSheet());
    const AppLocalizations& t = localizationsOf(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    frame->addWidget(stack_);

    // The form.
    auto* scroll = new QScrollArea(stack_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    form_ = form;
    scroll->setWidget(form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(sheetHeading(row_, t, form));
    auto* bar = new QProgressBar(form);
    // Equal minimum and maximum of 0 make Qt show a busy indicator instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    loadingBar_ = bar;
    column->addWidget(bar);
    errorText_ = NelvoText::label({}, NelvoTextStyle::bodySmall, form);
    errorText_->setObjectName(QStringLiteral("inventoryAdjustmentError"));
    errorText_->setWordWrap(true);
    NelvoText::setTone(errorText_, NelvoTextTone::danger);
    column->addWidget(errorText_);
    // This container stays for the life of the form; renderConfiguration() empties and refills its
    // column.
    configuration_ = new QWidget(form);
    configurationColumn_ = new QVBoxLayout(configuration_);
    configurationColumn_->setContentsMargins(0, 0, 0, 0);
    configurationColumn_->setSpacing(10);
    column->addWidget(configuration_);
    limitLine_ = NelvoText::label({}, NelvoTextStyle::bodySmall, form);
    limitLine_->setObjectName(QStringLiteral("inventoryAdjustmentLimit"));
    column->addWidget(limitLine_);

    typeChoice_ = new NelvoDropdown(form);
    typeChoice_->setObjectName(QStringLiteral("inventoryAdjustmentType"));
    typeChoice_->setLabel(t.inventoryAdjType());
    QList<NelvoDropdownItem> types;
    for (const char* type : kInventoryAdjustmentTypes) {
        types.append({QString::fromLatin1(type), adjustmentTypeLabel(t, type), {}});
    }
    typeChoice_->setItems(types);
    typeChoice_->setValue(qtext(type_));
    // An invalid value is passed on as an empty string, which chooseAdjustmentType() turns into
    // "increase".
    typeChoice_->setOnChanged([this](const QVariant& value) {
        chooseAdjustmentType(value.isValid() ? value.toString().toStdString() : std::string());
    });
    column->addWidget(typeChoice_);

    quantity_ = new TextController({}, this);
    quantityField_ = new FormattedNumberField(quantity_, form);
    quantityField_->setObjectName(QStringLiteral("inventoryAdjustmentQuantity"));
    quantityField_->setLabel(t.inventoryAdjustmentQuantityLabel());
    quantityField_->setDecimalPlaces(2);
    quantityField_->setRequired(false);
    column->addWidget(quantityField_);

    // The text field and the dropdown below both write to reason_. render() shows exactly one of
    // them, depending on whether a list of reason codes is at hand.
    reasonField_ = new NelvoInputFrame(form);
    reasonField_->setObjectName(QStringLiteral("inventoryAdjustmentReasonField"));
    reasonField_->setLabel(t.inventoryReasonCode());
    reasonField_->editor()->setText(qtext(reason_));
    // textEdited fires for the user's typing only, so text set from code does not come back
    // through this connection.
    connect(reasonField_->editor(), &QLineEdit::textEdited, this,
            [this](const QString& text) { reason_ = text.toStdString(); });
    column->addWidget(reasonField_);
    reasonChoice_ = new NelvoDropdown(form);
    reasonChoice_->setObjectName(QStringLiteral("inventoryAdjustmentReasonChoice"));
    reasonChoice_->setLabel(t.inventoryReasonCode());
    reasonChoice_->setOnChanged([this](const QVariant& value) {
        reason_ = value.isValid() ? value.toString().toStdString() : std::string();
        reasonChoice_->setValue(value);
    });
    column->addWidget(reasonChoice_);

    column->addWidget(NelvoText::label(t.inventoryNotes(), NelvoTextStyle::labelMedium, form));
    note_ = new QPlainTextEdit(form);
    note_->setObjectName(QStringLiteral("inventoryAdjustmentNote"));
    note_->setAccessibleName(t.inventoryNotes());
    // Room for three lines of text plus 16 pixels.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(note_);

    apply_ =
        new NelvoButton(t.inventoryApplyAdjustment(), NelvoButtonVariant::primary, NelvoButtonSize::md, form);
    apply_->setObjectName(QStringLiteral("inventoryApplyAdjustment"));
    apply_->setOnPressed([this] { apply(); });
    column->addWidget(apply_);
    column->addStretch(1);
    // The order of the pages matters: render() picks index 0 for the form and 1 for the pending
    // view.
    stack_->addWidget(scroll);

    // The pending view.
    auto* pending = new QWidget(stack_);
    pending_ = pending;
    pending->setObjectName(QStringLiteral("inventoryAdjustmentPending"));
    auto* pendingColumn = new QVBoxLayout(pending);
    pendingColumn->setContentsMargins(20, 20, 20, 20);
    pendingColumn->setSpacing(12);
    pendingColumn->addWidget(sheetHeading(row_, t, pending));
    QLabel* waiting = NelvoText::label(t.operationsInventoryApplyingAdjustmentPleaseKeepThisSheetOpen(),
                                       NelvoTextStyle::titleSmall, pending);
    waiting->setWordWrap(true);
    pendingColumn->addWidget(waiting);
    for (int panel = 0; panel < 2; ++panel) {
        pendingColumn->addWidget(new InventoryPendingSurface(
            new InventoryPlaceholderBars({{14, 112, false}, {36, 0, false}, {36, 0, false}})));
    }
    pendingColumn->addWidget(new InventoryPlaceholderBars({{48, 0, false}}, pending));
    pendingColumn->addStretch(1);
    stack_->addWidget(pending);

    // Without a container nothing is watched and the three async values keep their initial loading
    // state. The subscriptions come after the widgets are built because their callbacks run
    // render(), which uses those widgets.
    if (container_) {
        const auto store = container_->read(activeStoreIdProvider);
        storeId_ = store.value_or(std::string());
        watching_.push_back(container_->listen(
            productByIdProvider(row_.storeProductId), this,
            [this](const AsyncValue<std::optional<PosProduct>>& value) {
                productValue_ = value;
                render();
            },
            true));
        watching_.push_back(container_->listen(
            inventoryBranchStocksProvider(OptionalKey(row_.branchId)), this,
            [this](const AsyncValue<InventoryStockRows>& value) {
                rowsValue_ = value;
                render();
            },
            true));
        // The reason codes are kept per store. With no store id reasonsValue_ stays loading, so
        // the reason remains free text.
        if (!storeId_.empty()) {
            watching_.push_back(container_->listen(
                fiscalAdjustmentReasonsProvider(storeId_), this,
                [this](const AsyncValue<std::vector<std::string>>& value) {
                    reasonsValue_ = value;
                    render();
                },
                true));
        }
    }
    // Brings the widgets into a consistent first state even if no provider callback has run.
    render();
}

// An empty result means that the limit is unknown because no product is resolved. That is not the
// same as 0: render() hides the limit line in the first case and marks it as an error in the
// second.
std::optional<double> InventoryAdjustmentSheet::limit() const {
    if (!product_) {
        return std::nullopt;
    }
    return maxAdjustableInventoryQuantity(*product_, rows_, row_, selectedVariant_, selectedUnit_);
}

// isVisibleTo() asks whether the line would show if the sheet did, so this also works before the
// sheet is on screen. While the pending page is up the form is hidden and the result is empty.
QString InventoryAdjustmentSheet::limitText() const {
    return limitLine_->isVisibleTo(this) ? limitLine_->text() : QString();
}

QStringList InventoryAdjustmentSheet::variantChipLabels() const {
    return variantLabels_;
}

QStringList InventoryAdjustmentSheet::unitChipLabels() const {
    return unitLabels_;
}

void InventoryAdjustmentSheet::chooseVariant(const std::string& variantId) {
    if (!product_) {
        return;
    }
    // An id that is not among the offered variants leaves the selection as it was.
    for (const PosVariant& variant : visibleInventoryAdjustmentVariants(*product_, selectedVariant_)) {
        if (variant.id == variantId) {
            selectedVariant_ = variant;
        }
    }
    // Runs even when the selection did not change: a click toggles a checkable chip, and
    // rebuilding the chips restores the right checked state.
    render();
}

// Works like chooseVariant(), but units are matched by their code.
void InventoryAdjustmentSheet::chooseUnit(const std::string& unitCode) {
    if (!product_) {
        return;
    }
    for (const PosUnit& unit : visibleInventoryAdjustmentUnits(*product_, selectedUnit_)) {
        if (unit.code == unitCode) {
            selectedUnit_ = unit;
        }
    }
    render();
}

void InventoryAdjustmentSheet::chooseAdjustmentType(const std::string& type) {
    type_ = type.empty() ? std::string("increase") : type;
    typeChoice_->setValue(qtext(type_));
    // The wording of the limit line depends on the type, so it has to be rendered again.
    render();
}

// Derives the whole view from the stored async values and the user's choices. The order counts:
// rows feed the product, the product feeds the initial selections, and all of them feed the chips
// and limit(). It can run at any time and as often as needed, since it starts from the stored
// state each time.
void InventoryAdjustmentSheet::render() {
    const AppLocalizations& t = localizationsOf(this);
    stack_->setCurrentIndex(submitting_ ? 1 : 0);
    // While an adjustment is being sent rows_ is left alone. Rows that arrive meanwhile wait in
    // rowsValue_ and are taken up by the next render after sending ends.
    if (!submitting_) {
        if (const auto* rows = rowsValue_.valueOrNull()) {
            rows_ = rows->items();
        } else {
            rows_.clear();
        }
    }
    // There are two levels of absence here: a null pointer means no value has been loaded, an
    // empty optional means the read found no product. Both are passed on as no product.
    const std::optional<PosProduct>* loaded = productValue_.valueOrNull();
    product_ = resolveInventoryAdjustmentProduct(rows_, loaded ? *loaded : std::nullopt, row_);
    // Selections are reset only when the product's id changes, so a refresh of the same product's
    // stock keeps what the user chose. selectionsProductId_ starts empty, which makes the first
    // resolved product set the initial variant and unit.
    if (product_ && selectionsProductId_ != product_->id) {
        selectionsProductId_ = product_->id;
        selectedVariant_ = initialInventoryAdjustmentVariant(*product_, row_);
        selectedUnit_ = initialInventoryAdjustmentUnit(*product_, row_);
    }
    loadingBar_->setVisible(productValue_.isLoading() || rowsValue_.isLoading());
    QString error;
    // There is one error line, and a product error takes precedence over an error of the rows.
    if (productValue_.hasError()) {
        error = NelvoErrorText::of(this, productValue_.error());
    } else if (rowsValue_.hasError()) {
        error = NelvoErrorText::of(this, rowsValue_.error());
    }
    errorText_->setText(error);
    errorText_->setVisible(!error.isEmpty());
    renderConfiguration();

    const std::optional<double> known = limit();
    limitLine_->setVisible(known.has_value());
    // Holds for every adjustment type: a known limit of 0 turns the line to the danger tone, a
    // limit of 5 leaves it muted, and an unknown limit is no error.
    limitError_ = known && *known == 0;
    if (known) {
        const QString figure = formatQuantity(inventorySheetFormat(this, container_), *known);
        // Types under the decrease guard read the figure as what is available to take; the others
        // read it as the current stock.
        limitLine_->setText((usesInventoryDecreaseGuard(type_)
                                 ? t.operationsInventoryAvailableForTheSelectedConfigurationValue(figure)
                                 : t.operationsInventoryCurrentStockForTheSelectedConfigurationValue(figure))
                                .trimmed());
        NelvoText::setTone(limitLine_, limitError_ ? NelvoTextTone::danger : NelvoTextTone::muted);
    }

    const std::vector<std::string>* reasons = reasonsValue_.valueOrNull();
    // The dropdown is used only for a non-empty list whose read has no error. Otherwise the user
    // types the code.
    const bool listed = reasons && !reasons->empty() && !reasonsValue_.hasError();
    reasonField_->setVisible(!listed);
    reasonChoice_->setVisible(listed);
    if (listed) {
        QList<NelvoDropdownItem> items;
        bool contains = false;
        for (const std::string& code : *reasons) {
            items.append({qtext(code), qtext(code), {}});
            contains = contains || code == reason_;
        }
        reasonChoice_->setItems(items);
        // When the list lacks the current reason, the dropdown shows no choice rather than a code
        // it does not offer. reason_ itself is not changed here.
        reasonChoice_->setValue(contains ? QVariant(qtext(reason_)) : QVariant());
    }
    // Sections may have been shown, hidden or rebuilt above, which changes the height that
    // sizeHint() reports.
    placeInventorySheetSoon(this);
}

QSize InventoryAdjustmentSheet::sizeHint() const {
    // A width below 360 is raised to it before the height is measured: 100 becomes 360, while 800
    // stays 800.
    const int width = std::max(this->width(), 360);
    return {width, inventorySheetContentHeight(submitting_ ? pending_ : form_, width)};
}

void InventoryAdjustmentSheet::setSubmitting(bool submitting) {
    submitting_ = submitting;
    // The flag is set before the signal, so a slot that asks isDismissible() already gets the new
    // answer.
    emit dismissibleChanged(!submitting);
    render();
}

void InventoryAdjustmentSheet::renderConfiguration() {
    const AppLocalizations& t = localizationsOf(this);
    // takeAt() hands over the layout item, which is why it is deleted here. Its widget goes
    // through deleteLater() because this may be running inside the click handler of one of these
    // very chips, and destroying the sender at once would pull the running handler away.
    while (QLayoutItem* item = configurationColumn_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    variantLabels_.clear();
    unitLabels_.clear();
    // Both label lists were cleared above, so without a product the chip label getters return
    // empty lists.
    if (!product_) {
        QLabel* note =
            NelvoText::label(t.operationsInventoryProductConfigurationIsNotAvailableYetThisAdjustmentWill(),
                             NelvoTextStyle::bodySmall, configuration_);
        note->setObjectName(QStringLiteral("inventoryAdjustmentNoProduct"));
        note->setWordWrap(true);
        configurationColumn_->addWidget(note);
        return;
    }
    // Wraps a row of chips in a titled card. `fill` is called at once, before the card is added,
    // so the callbacks passed in may capture local variables by reference.
    const auto chipSection = [&](const QString& title, const QString& subtitle, const auto& fill) {
        auto* holder = new QWidget;
        auto* wrap = new WrapLayout(holder, 8, 8);
        fill(holder, wrap);
        configurationColumn_->addWidget(inventorySectionCard(title, subtitle, holder, configuration_));
    };
    if (!product_->variants.empty()) {
        chipSection(t.barcodeManagerContextVariant(), {}, [&](QWidget* holder, WrapLayout* wrap) {
            for (const PosVariant& variant :
                 visibleInventoryAdjustmentVariants(*product_, selectedVariant_)) {
                QPushButton* chip =
                    inventoryChoiceChip(qtext(variant.name), QStringLiteral("inventoryVariantChip"), holder);
                chip->setChecked(selectedVariant_ && selectedVariant_->id == variant.id);
                // The id is captured by value: the click comes after this loop has ended, and
                // product_ may have been replaced by then.
                connect(chip, &QPushButton::clicked, this, [this, id = variant.id] { chooseVariant(id); });
                wrap->addWidget(chip);
                variantLabels_ << qtext(variant.name);
            }
        });
    }
    if (!product_->units.empty()) {
        chipSection(t.inventoryAdjustmentUnitLabel(), {}, [&](QWidget* holder, WrapLayout* wrap) {
            for (const PosUnit& unit : visibleInventoryAdjustmentUnits(*product_, selectedUnit_)) {
                QPushButton* chip =
                    inventoryChoiceChip(qtext(unit.name), QStringLiteral("inventoryUnitChip"), holder);
                chip->setChecked(selectedUnit_ && selectedUnit_->code == unit.code);
                // The code is copied for the same reason as the variant's id.
                connect(chip, &QPushButton::clicked, this, [this, code = unit.code] { chooseUnit(code); });
                wrap->addWidget(chip);
                unitLabels_ << qtext(unit.name);
            }
        });
    }
    if (!product_->modifierGroups.empty()) {
        auto* groups = new QWidget;
        auto* column = new QVBoxLayout(groups);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        for (const PosModifierGroup& group : product_->modifierGroups) {
            column->addWidget(NelvoText::label(qtext(group.name), NelvoTextStyle::labelLarge, groups));
            auto* options = new QWidget(groups);
            auto* wrap = new WrapLayout(options, 6, 6);
            for (const PosModifierOption& option : group.options) {
                if (option.isActive) {
                    // Modifier chips are for information only. They take no focus and have no
                    // click handler, and submit() puts nothing about them into the draft.
                    auto* chip = new QPushButton(qtext(option.name), options);
                    chip->setProperty("inventoryChip", true);
                    chip->setFocusPolicy(Qt::NoFocus);
                    wrap->addWidget(chip);
                }
            }
            column->addWidget(options);
        }
        configurationColumn_->addWidget(inventorySectionCard(
            t.productsModifierGroups(), t.operationsInventoryConfiguredPosCustomizationsForThisProduct(),
            groups, configuration_));
    }
}

void InventoryAdjustmentSheet::apply() {
    // Covers repeated calls. A QCoro task starts running when it is called, so submit() has
    // finished its checks and, if they passed, set submitting_ by the time the call below returns.
    if (submitting_) {
        return;
    }
    QCoro::Task<void> task = submit();
    startGuarded(this, std::move(task), {}, {}, "inventory adjustment");
}

// Has two awaits, the sending and the reading of fresh rows, and the sheet may be destroyed during
// either. Everything before the first one runs synchronously on the form's current input, and
// after each await `self` decides whether members may still be touched.
QCoro::Task<void> InventoryAdjustmentSheet::submit() {
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<double> known = limit();
    const InventoryAdjustmentCheck check =
        checkInventoryAdjustment(quantity_->text().toStdString(), type_, known);
    // Each refusal shows its message and ends here, before the draft is built and before the
    // pending view appears, so the form stays as it is.
    switch (check.refusal) {
        case InventoryAdjustmentRefusal::invalidQuantity:
            showError(t.inventoryInvalidQty());
            co_return;
        case InventoryAdjustmentRefusal::aboveLimit:
            showError(t.operationsInventorySelectedConfigurationOnlyHasValueAvailable(
                formatQuantity(inventorySheetFormat(this, container_), *known)));
            co_return;
        case InventoryAdjustmentRefusal::outOfStock:
            showError(t.operationsInventoryThisSelectionIsCurrentlyOutOfStock());
            co_return;
        case InventoryAdjustmentRefusal::none:
            break;
    }
    InventoryAdjustmentDraft draft;
    draft.adjustmentType = type_;
    draft.reasonCode = inventoryAdjustmentReasonCode(reason_);
    draft.quantity = check.quantity;
    const QString note = note_->toPlainText().trimmed();
    // A note of only blanks is treated as no note, and draft.note is then left untouched.
    if (!note.isEmpty()) {
        draft.note = note.toStdString();
    }
    if (selectedVariant_) {
        draft.variantId = selectedVariant_->id;
    }
    draft.unitCode = inventoryAdjustmentUnitCode(product_, selectedUnit_, row_);
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // From here the pending page is shown, closing is disabled and further calls of apply() return
    // early.
    setSubmitting(true);

    // The pointer becomes null when the sheet is destroyed during an await. The container,
    // selection and branch are copied into locals now, so the later steps do not depend on members
    // for them.
    QPointer<InventoryAdjustmentSheet> self(this);
    ProviderContainer* container = container_;
    const InventoryDetailSelection selection{draft.variantId, draft.unitCode};
    const OptionalKey branch(row_.branchId);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> sending = submit_(draft);
        co_await std::move(sending);
    } catch (...) {
        // The exception is only stored here, so that the check of `self` comes before any member
        // is used to report it.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        // The form comes back before the message is shown. Its inputs were never cleared, so the
        // user finds them as they were.
        setSubmitting(false);
        showError(NelvoErrorText::of(this, failure));
        co_return;
    }
    // The service took the adjustment: from here on nothing may invite sending it again, so a
    // failing read of the branch's rows is only logged.
    if (container && !container->isDisposed()) {
        try {
            // Invalidated before the read, as future() could otherwise answer with the rows from
            // before the adjustment.
            container->invalidate(inventoryBranchStocksProvider(branch));
            QCoro::Task<InventoryStockRows> reading =
                container->future(inventoryBranchStocksProvider(branch));
            InventoryStockRows rows = co_await std::move(reading);
            // The sheet may have gone during this second await too; the fresh rows are then
            // dropped.
            if (self) {
                // Assigned directly because submitting_ is still true, and render() does not take
                // over rows in that state.
                self->rows_ = rows.items();
            }
        } catch (const std::exception& error) {
            static const NelvoLogger logger("InventoryAdjustmentSheet");
            logger.warning("adjustment_rows_read_failed", Json{{"branchId", branch.value.value_or("")}},
                           error.what());
        }
    }
    if (!self) {
        co_return;
    }
    if (onSelection_) {
        // The selection was built from the draft, so it names the variant and unit that were
        // actually sent, whatever has been rendered since.
        onSelection_(selection);
    }
    // Looked up afresh instead of using `t`, which was taken before the awaits.
    const AppLocalizations& texts = localizationsOf(this);
    NotificationService::showSuccess(texts.navInventory(), texts.inventoryAdjustmentSaved());
    // Set directly rather than through setSubmitting(), which would render the form again and
    // signal that the sheet may be dismissed. This way the form is not brought back just before
    // applied() is emitted.
    submitting_ = false;
    emit applied();
}

void InventoryAdjustmentSheet::showError(const QString& message) {
    NotificationService::showError(localizationsOf(this).inventoryStockAdjustment(), message);
}

// Connects the content to its layer: dismissibleChanged locks and unlocks closing around the
// sending, and applied finishes the layer. When no layer comes back nothing is connected and null
// is returned, so callers have to allow for that.
NelvoSheet* openInventoryAdjustmentSheet(QWidget* context, InventoryAdjustmentSheet* sheet) {
    NelvoSheet* layer = showContentSheet(context, sheet);
    if (layer) {
        QObject::connect(sheet, &InventoryAdjustmentSheet::dismissibleChanged, layer,
                         &NelvoSheet::setDismissible);
        QObject::connect(sheet, &InventoryAdjustmentSheet::applied, layer, &NelvoSheet::finish);
    }
    return layer;
}

}  // namespace nelvo
