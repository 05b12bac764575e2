/*
 * Runs the edit dialogs for stock thresholds and prices on one shared save cycle. A subclass
 * constructor makes its fields and passes the form and a pending view to build(). Save then asks
 * the subclass's prepareSend() for a ready-made call, and send() shows the pending view, awaits
 * that call, and either accepts the dialog or brings the form back. The flag pending_ ties these
 * together: it blocks a second save and keeps reject() from closing the dialog meanwhile.
 */
#include "features/operations/presentation/pages/inventory_stock_dialogs.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/notifications/notifications.h"
#include "features/operations/presentation/pages/inventory_pending_views.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr int kColumnWidth = 360;

// The pending view: the message, the placeholder fields on their surface, the button bar.
QWidget* pendingView(const QString& message, int fieldBars, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("inventoryDialogPending"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel* text = NelvoText::label(message, NelvoTextStyle::titleSmall, view);
    text->setObjectName(QStringLiteral("inventoryDialogPendingText"));
    text->setWordWrap(true);
    column->addWidget(text);
    // One short bar stands for a label and each 44 high bar for a field. With the gap of 12
    // between bars, 3 fields take 14 + 3 * (12 + 44) = 182.
    std::vector<InventoryPlaceholderBars::Bar> bars{{14, 112, false}};
    for (int i = 0; i < fieldBars; ++i) {
        bars.push_back({44, 0, false});
    }
    // Made without a parent: the layout gives the surface to the view, since it is already
    // installed there.
    column->addWidget(new InventoryPendingSurface(new InventoryPlaceholderBars(std::move(bars))));
    // Stands at the end of the line where the Cancel and Save row was, which is hidden during the
    // save.
    column->addWidget(new InventoryPlaceholderBars({{40, 132, true}}, view));
    return view;
}

}  // namespace

InventoryEditDialog::InventoryEditDialog(const QString& title, QWidget* parent)
    : QDialog(parent), title_(title) {
    setObjectName(QStringLiteral("inventoryEditDialog"));
    setModal(true);
}

// Both pages must be complete widgets by now. The order they are listed in below is fixed: the
// form becomes index 0 and the pending view index 1, and setPending() switches by these numbers.
// Until this has run, stack_ and buttons_ are null, so no save may start before it.
void InventoryEditDialog::build(QWidget* form, QWidget* pending) {
    const AppLocalizations& t = localizationsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    QLabel* title = NelvoText::label(title_, NelvoTextStyle::headlineSmall, this);
    title->setObjectName(QStringLiteral("inventoryDialogTitle"));
    column->addWidget(title);
    stack_ = new QStackedWidget(this);
    // The card keeps the size of the taller of the two, so it does not jump as the save starts;
    // the shorter one sits at its top rather than spread over the room.
    for (QWidget* page : {form, pending}) {
        // The fixed width keeps wrapped text and fields equally wide in both views; with the side
        // margins of 24 the dialog needs 360 + 48 = 408.
        page->setFixedWidth(kColumnWidth);
        auto* holder = new QWidget(stack_);
        auto* holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->addWidget(page);
        holderColumn->addStretch(1);
        stack_->addWidget(holder);
    }
    column->addWidget(stack_);
    buttons_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, buttons_);
    cancel_->setObjectName(QStringLiteral("inventoryDialogCancel"));
    // Goes straight to the base class without asking pending_, because this row is hidden for as
    // long as a save is pending.
    cancel_->setOnPressed([this] { QDialog::reject(); });
    save_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::md, buttons_);
    save_->setObjectName(QStringLiteral("inventoryDialogSave"));
    save_->setOnPressed([this] { save(); });
    row->addWidget(cancel_);
    row->addWidget(save_);
    column->addWidget(buttons_);
}

// The field is made without a parent, so `into` must already be installed on a widget, which then
// owns it. The controller stays with the caller, who keeps it to read the typed text back.
FormattedNumberField* InventoryEditDialog::addNumberField(QVBoxLayout* into, TextController* controller,
                                                          const QString& label, const QString& objectName) {
    auto* field = new FormattedNumberField(controller);
    field->setObjectName(objectName);
    field->setLabel(label);
    field->setDecimalPlaces(2);
    field->setMinValue(0.0);
    field->setRequired(false);
    into->addWidget(field);
    return field;
}

// Escape arrives here as well, so a running save ignores it. A successful save closes through
// accept() and does not pass this check.
void InventoryEditDialog::reject() {
    if (!pending_) {
        QDialog::reject();
    }
}

void InventoryEditDialog::save() {
    if (pending_) {
        return;
    }
    // An empty function means the input was refused; the dialog then stays open on the form and
    // pending_ is left untouched.
    std::function<QCoro::Task<void>()> sending = prepareSend();
    if (!sending) {
        return;
    }
    // The coroutine starts running at the call, so the pending view is already up when
    // startGuarded() takes over the task.
    QCoro::Task<void> task = send(std::move(sending));
    startGuarded(this, std::move(task), {}, {}, "inventory dialog save");
}

// `sending` is taken by value so that it lives in the coroutine frame: the submit handler and the
// draft it holds stay alive until the awaited task ends, even if the dialog is destroyed before
// that.
QCoro::Task<void> InventoryEditDialog::send(std::function<QCoro::Task<void>()> sending) {
    QPointer<InventoryEditDialog> self(this);
    // Done before the form is swapped out, because Qt moves the focus to another widget when the
    // one holding it is hidden.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    setPending(true);
    // The failure is kept and handled after the try block, so that success and failure both pass
    // the check below that the dialog still exists.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> running = sending();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog may have been destroyed during the wait; no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    if (!failure) {
        // Only the flag is cleared, not the view, so the form does not flash up again just before
        // the dialog closes.
        pending_ = false;
        accept();
        co_return;
    }
    // The controllers were not changed during the save, so the form returns with the typed text
    // and can be sent again.
    setPending(false);
    NotificationService::showError(title_, NelvoErrorText::of(this, failure));
}

void InventoryEditDialog::setPending(bool pending) {
    pending_ = pending;
    stack_->setCurrentIndex(pending ? 1 : 0);
    buttons_->setVisible(!pending);
}

// The title is looked up through the parent because this dialog is not yet constructed when the
// base class gets its arguments. The body reads row_, as `row` has been moved from by then.
InventoryThresholdDialog::InventoryThresholdDialog(InventoryStockRecord row, Submit submit, QWidget* parent)
    : InventoryEditDialog(localizationsOf(parent).inventoryEditThresholds(), parent),
      row_(std::move(row)),
      submit_(std::move(submit)) {
    const AppLocalizations& t = localizationsOf(parent);
    const InventoryThresholdTexts texts = inventoryThresholdTexts(row_);
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const std::array<QString, 5> labels{t.inventoryReorderLevel(), t.inventoryMinLevel(),
                                        t.inventoryPreferredLevel(), t.inventoryReorderQuantity(),
                                        t.inventoryMaximumLevel()};
    const std::array<const char*, 5> names{"inventoryReorderLevelField", "inventoryMinimumLevelField",
                                           "inventoryPreferredLevelField", "inventoryReorderQuantityField",
                                           "inventoryMaximumLevelField"};
    // One index joins text, label, object name, controller and field, and the header's accessors
    // use the enum value as that same index. A change of order has to be made in all of them:
    // index 0 is the reorder level, index 4 the maximum level.
    for (std::size_t i = 0; i < controllers_.size(); ++i) {
        controllers_[i] = new TextController(QString::fromStdString(texts[i]), this);
        fields_[i] = addNumberField(column, controllers_[i], labels[i], QString::fromLatin1(names[i]));
    }
    build(form, pendingView(t.operationsInventorySavingThresholdsForValuePleaseWait(
                                QString::fromStdString(row_.productName)),
                            3, this));
}

std::function<QCoro::Task<void>()> InventoryThresholdDialog::prepareSend() {
    bool refused = false;
    InventoryThresholdTexts texts;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // validate() stands left of the || so that it runs for every field. If the second of five
        // refuses, the other three are still checked and each can show its own message.
        refused = fields_[i]->validate().has_value() || refused;
        texts[i] = controllers_[i]->text().toStdString();
    }
    const std::optional<InventoryThresholdDraft> draft = inventoryThresholdDraft(texts);
    if (refused || !draft) {
        return {};
    }
    // Captures copies instead of `this`, so the call does not depend on the dialog once it has
    // started.
    return [submit = submit_, draft = *draft] { return submit(draft); };
}

InventoryPriceDialog::InventoryPriceDialog(PosProduct product, Submit submit, QWidget* parent)
    : InventoryEditDialog(localizationsOf(parent).inventoryUpdatePrice(), parent),
      product_(std::move(product)),
      submit_(std::move(submit)) {
    const AppLocalizations& t = localizationsOf(parent);
    const std::array<std::string, 2> texts = inventoryPriceTexts(product_);
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The dialog is the parent of both controllers, so they live as long as it does and
    // prepareSend() can read them at any time.
    price_ = new TextController(QString::fromStdString(texts[0]), this);
    compareAt_ = new TextController(QString::fromStdString(texts[1]), this);
    priceField_ =
        addNumberField(column, price_, t.productDefaultPrice(), QStringLiteral("inventoryPriceField"));
    compareAtField_ = addNumberField(column, compareAt_, t.productCompareAtPrice(),
                                     QStringLiteral("inventoryCompareAtField"));
    build(form, pendingView(
                    t.operationsInventorySavingPriceForValuePleaseWait(QString::fromStdString(product_.name)),
                    2, this));
}

std::function<QCoro::Task<void>()> InventoryPriceDialog::prepareSend() {
    // Both results are taken before either is tested; joined in one condition, a refused price
    // would leave the compare-at field unchecked.
    const bool priceRefused = priceField_->validate().has_value();
    const bool compareAtRefused = compareAtField_->validate().has_value();
    const std::optional<InventoryPriceDraft> draft =
        inventoryPriceDraft(price_->text().toStdString(), compareAt_->text().toStdString());
    if (priceRefused || compareAtRefused || !draft) {
        return {};
    }
    return [submit = submit_, draft = *draft] { return submit(draft); };
}

// A dialog that is already gone counts as not saved. Otherwise the result is true for accept(),
// which send() calls after a successful save, and false for a cancel.
QCoro::Task<bool> runInventoryEditDialog(QWidget* context, QPointer<InventoryEditDialog> dialog) {
    if (!dialog) {
        co_return false;
    }
    const int result = co_await showInWindowUntilFinished(context, dialog.data());
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
