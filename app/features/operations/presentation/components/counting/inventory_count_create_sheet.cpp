/*
 * Runs the bottom sheet that creates a counting session, from default values to the finished
 * record. The constructor seeds the form, builds the fixed fields and then listens to the
 * warehouse and supplier providers, whose parts are redrawn on each change. Chips and combo boxes
 * write to the form as they are used, while text fields and check boxes are read on submit.
 * Submitting checks the form, sends it and either stores the record and closes, or reports the
 * failure and stays open. The opener function passes the result to its caller once the sheet has
 * finished.
 */
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"

#include "core/async/start_guarded.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace nelvo {
namespace {

// A range of 0 to 0 puts QProgressBar into its busy look, since the length of the wait is not
// known.
QProgressBar* thinProgress(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setFixedHeight(4);
    bar->setTextVisible(false);
    return bar;
}

QPushButton* chip(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCheckable(true);
    // This property is what the selectors of `countChipStyle` match. A chip without it would look
    // like a plain push button.
    button->setProperty("inventoryChip", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The clock's instant is converted to local time before the date is taken. At 23:30 UTC a machine
// two hours ahead is already on the next day, and the session's default name should say so.
QDate todayOf(const Clock* clock) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock->now().time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date();
}

}  // namespace

// The order matters. The form and categories must be ready before `build` reads them, and `build`
// must create the two slots before a provider can trigger a redraw into them. The container is
// kept as a bare pointer and used again on submit, so it has to outlive the sheet.
CountCreateSessionSheet::CountCreateSessionSheet(ProviderContainer* container,
                                                 CountCreateSessionInputs inputs, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent), container_(container), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("countCreateSessionSheet"));
    // From here on `inputs_` has to be used: the parameter was moved from in the initialiser list.
    form_.storeId = inputs_.storeId;
    form_.branchId = inputs_.branchId;
    // Drawn once here and not on submit, so every press of the button in this sheet sends the same
    // reference.
    form_.clientReference = container_->read(inventoryCountingIdFactoryProvider)();
    categories_ = countCategoryOptions(inputs_.products);
    build();
    watching_.push_back(container_->listen(inventoryWarehousesProvider(OptionalKey(inputs_.branchId)), this,
                                           [this](const auto&) { renderWarehouses(); }));
    watching_.push_back(
        container_->listen(suppliersIndexProvider, this, [this](const auto&) { renderSuppliers(); }));
    // These direct calls draw whatever state the providers hold now, so the slots are not left
    // empty until the next change.
    renderWarehouses();
    renderSuppliers();
}

void CountCreateSessionSheet::build() {
    const AppLocalizations& t = localizationsOf(this);
    // Set on the sheet itself, so it reaches the scope chips and the category chips alike.
    setStyleSheet(countChipStyle());
    QVBoxLayout* outer = column();
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);
    outer->addWidget(
        countSheetHeader(t.inventoryCountCreateSession(), t.inventoryCountCreateSessionSubtitle(), this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    // This local hides the sheet's own `column()` for the rest of the method, which is why `outer`
    // is fetched before it.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(10);

    column->addWidget(countInlineLabel(t.inventoryCountSessionName(), content));
    name_ = new QLineEdit(content);
    name_->setObjectName(QStringLiteral("countSessionName"));
    name_->setText(defaultCountSessionName(inputs_.branches, inputs_.branchId, t.inventoryCountTab(),
                                           todayOf(container_->read(inventoryCountingClockProvider))));
    column->addWidget(name_);
    nameError_ = NelvoText::label(t.commonRequired(), NelvoTextStyle::bodySmall, content);
    nameError_->setObjectName(QStringLiteral("countSessionNameError"));
    NelvoText::setTone(nameError_, NelvoTextTone::danger);
    // Stays hidden until a submit finds the name blank, so an untouched form shows no error.
    nameError_->hide();
    column->addWidget(nameError_);

    // An empty layout reserves the place between name and search. Redrawing fills and clears only
    // this slot, and the fields around it keep what was typed. The supplier slot works the same
    // way.
    warehouseSlot_ = new QVBoxLayout;
    column->addLayout(warehouseSlot_);

    column->addWidget(countInlineLabel(t.commonSearch(), content));
    search_ = new QLineEdit(content);
    search_->setObjectName(QStringLiteral("countSessionQuery"));
    search_->setPlaceholderText(t.inventorySearch());
    column->addWidget(search_);

    column->addWidget(countInlineLabel(t.inventoryNotes(), content));
    notes_ = new QPlainTextEdit(content);
    notes_->setObjectName(QStringLiteral("countSessionNotes"));
    // Room for three lines of the current font plus 16 pixels for frame and margins, so the height
    // follows the font size.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(notes_);

    column->addWidget(countInlineLabel(t.inventoryCountScope(), content));
    auto* scopes = new QHBoxLayout;
    scopeFull_ = chip(t.inventoryCountScopeFull(), content);
    scopeFull_->setObjectName(QStringLiteral("countScopeFull"));
    scopePartial_ = chip(t.inventoryCountScopePartial(), content);
    scopePartial_->setObjectName(QStringLiteral("countScopePartial"));
    auto* scopeGroup = new QButtonGroup(this);
    scopeGroup->setExclusive(true);
    scopeGroup->addButton(scopeFull_);
    scopeGroup->addButton(scopePartial_);
    // Must agree with the form's initial "partial". The handlers below listen to `clicked`, which
    // a call to setChecked does not emit, so the form would not hear of a different start here.
    scopePartial_->setChecked(true);
    connect(scopeFull_, &QPushButton::clicked, this, [this] { form_.scopeType = "full"; });
    connect(scopePartial_, &QPushButton::clicked, this, [this] { form_.scopeType = "partial"; });
    scopes->addWidget(scopeFull_);
    scopes->addWidget(scopePartial_);
    scopes->addStretch(1);
    column->addLayout(scopes);

    supplierSlot_ = new QVBoxLayout;
    column->addLayout(supplierSlot_);

    column->addWidget(countInlineLabel(t.inventoryCountCategories(), content));
    // With no usable category among the products, a sentence takes the place of the chips and the
    // list of ids stays empty.
    if (categories_.empty()) {
        QLabel* none = NelvoText::label(t.inventoryCountNoCategories(), NelvoTextStyle::bodySmall, content);
        none->setObjectName(QStringLiteral("countNoCategories"));
        column->addWidget(none);
    } else {
        auto* chips = new QWidget(content);
        auto* flow = new WrapLayout(chips, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const CountCategoryOption& option : categories_) {
            QPushButton* button = chip(QString::fromStdString(option.name), chips);
            button->setObjectName(QStringLiteral("countCategory_") + QString::fromStdString(option.id));
            // A copy for the handler to keep, so a press does not depend on the option still being
            // in the list.
            const std::string id = option.id;
            connect(button, &QPushButton::toggled, this,
                    [this, id](bool on) { form_.toggleCategory(id, on); });
            flow->addWidget(button);
        }
        column->addWidget(chips);
    }

    // Makes a check box, adds it to the column and returns it. Nothing is connected: `readFields`
    // asks each box for its state on submit, so the starting state given here is what counts, not
    // the form's own default.
    const auto toggle = [&](const QString& text, const char* name, bool on) {
        auto* box = new QCheckBox(text, content);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        column->addWidget(box);
        return box;
    };
    startImmediately_ = toggle(t.inventoryCountStartImmediately(), "countStartImmediately", true);
    includeVariants_ = toggle(t.inventoryCountIncludeVariants(), "countIncludeVariants", true);
    lowStockOnly_ = toggle(t.inventoryLowStockFilter(), "countLowStockOnly", false);
    outOfStockOnly_ = toggle(t.inventoryOutOfStock(), "countOutOfStockOnly", false);
    column->addStretch(1);
    scroll->setWidget(content);
    // The stretch lets the scroll area take the remaining height, while the title and the buttons
    // stay in view outside it.
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::secondary, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("countCreateCancel"));
    cancel_->setOnPressed([this] { reject(); });
    create_ = new NelvoButton(t.inventoryCountCreateSession(), NelvoButtonVariant::primary,
                              NelvoButtonSize::md, this);
    create_->setObjectName(QStringLiteral("countCreateSubmit"));
    create_->setIcon(nelvoIcon(NelvoIconName::add));
    create_->setOnPressed([this] { submit(); });
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(create_, 1);
    outer->addLayout(buttons);
}

// Empties the slot and fills it afresh with one of three things: an error text, a progress bar or
// the labelled combo box. The choice itself lives in the form and not in the box, which is how it
// outlasts a redraw.
void CountCreateSessionSheet::renderWarehouses() {
    const AppLocalizations& t = localizationsOf(this);
    const auto value = container_->read(inventoryWarehousesProvider(OptionalKey(inputs_.branchId)));
    // Taking an item out of the layout frees neither it nor its widget, so both are handled here.
    // The widget goes through deleteLater because it may still be in the middle of delivering an
    // event.
    while (QLayoutItem* item = warehouseSlot_->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    // The old box is about to be deleted, and the early returns below create no new one, so the
    // pointer is cleared first.
    warehouse_ = nullptr;
    // An error counts only once loading has ended. During a retry the code goes on to show the
    // earlier list if there is one, or the progress bar.
    if (value.hasError() && !value.isLoading()) {
        warehouseSlot_->addWidget(
            NelvoText::label(t.inventoryCountUnableToLoad(), NelvoTextStyle::bodyMedium, this));
        return;
    }
    const auto* warehouses = value.valueOrNull();
    if (!warehouses) {
        warehouseSlot_->addWidget(thinProgress(this));
        return;
    }
    // Picks a default only while nothing is chosen: the primary warehouse, or else the first. With
    // A, B (primary) and C the form gets B; if the user then picks C, a later redraw keeps C. An
    // empty list leaves the id unset, and the body carries null.
    if (!form_.warehouseId && !warehouses->empty()) {
        const auto primary = std::find_if(warehouses->begin(), warehouses->end(),
                                          [](const InventoryWarehouseRecord& w) { return w.isPrimary; });
        form_.warehouseId = (primary != warehouses->end() ? *primary : warehouses->front()).id;
    }
    warehouseSlot_->addWidget(countInlineLabel(t.inventoryWarehouse(), this));
    warehouse_ = new QComboBox(this);
    warehouse_->setObjectName(QStringLiteral("countWarehouse"));
    for (const InventoryWarehouseRecord& w : *warehouses) {
        warehouse_->addItem(QString::fromStdString(w.name), QString::fromStdString(w.id));
        // The item just added is the last one, so its index is the count less one.
        if (form_.warehouseId && *form_.warehouseId == w.id) {
            warehouse_->setCurrentIndex(warehouse_->count() - 1);
        }
    }
    // `activated` fires only for a choice made by the user, so selecting an item in the loop above
    // does not write back to the form.
    connect(warehouse_, &QComboBox::activated, this,
            [this](int index) { form_.warehouseId = warehouse_->itemData(index).toString().toStdString(); });
    warehouseSlot_->addWidget(warehouse_);
}

// Follows the same steps as the warehouses, except that no supplier is chosen by default.
void CountCreateSessionSheet::renderSuppliers() {
    const AppLocalizations& t = localizationsOf(this);
    // Every active supplier of the tenant, whatever the suppliers page searched for.
    const auto value = container_->read(suppliersIndexProvider);
    while (QLayoutItem* item = supplierSlot_->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    supplier_ = nullptr;
    if (value.hasError() && !value.isLoading()) {
        supplierSlot_->addWidget(
            NelvoText::label(t.inventoryCountUnableToLoad(), NelvoTextStyle::bodySmall, this));
        return;
    }
    const auto* suppliers = value.valueOrNull();
    if (!suppliers) {
        supplierSlot_->addWidget(thinProgress(this));
        return;
    }
    supplierSlot_->addWidget(countInlineLabel(t.inventoryCountSupplier(), this));
    supplier_ = new QComboBox(this);
    supplier_->setObjectName(QStringLiteral("countSupplier"));
    // The empty id attached to this entry stands for no restriction. The handler below turns it
    // into an unset supplier, which the body sends as null.
    supplier_->addItem(t.commonAll(), QString());
    for (const SupplierRecord& s : *suppliers) {
        if (!s.isActive) {
            continue;
        }
        supplier_->addItem(QString::fromStdString(s.name), QString::fromStdString(s.id));
        if (form_.supplierId && *form_.supplierId == s.id) {
            supplier_->setCurrentIndex(supplier_->count() - 1);
        }
    }
    connect(supplier_, &QComboBox::activated, this, [this](int index) {
        const QString id = supplier_->itemData(index).toString();
        form_.supplierId = id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
    });
    supplierSlot_->addWidget(supplier_);
}

// Copies only the fields that do not write to the form themselves. Scope, warehouse, supplier and
// categories are already there through their handlers, so this has to run before the checks and
// before the body is built.
void CountCreateSessionSheet::readFields() {
    form_.name = name_->text();
    form_.query = search_->text();
    form_.notes = notes_->toPlainText();
    form_.startImmediately = startImmediately_->isChecked();
    form_.includeVariants = includeVariants_->isChecked();
    form_.lowStockOnly = lowStockOnly_->isChecked();
    form_.outOfStockOnly = outOfStockOnly_->isChecked();
}

// Locks both buttons together: cancelling through the button while a request runs would close the
// sheet before its answer arrives. The flag also stops `submit` from starting twice.
void CountCreateSessionSheet::setBusy(bool busy) {
    busy_ = busy;
    cancel_->setEnabled(!busy);
    create_->setEnabled(!busy);
    create_->setLoading(busy);
}

// Checks run in order and stop at the first failure: a request under way, a blank name, then a
// missing branch. Nothing is sent, and the sheet does not turn busy, until all three pass.
void CountCreateSessionSheet::submit() {
    if (busy_) {
        return;
    }
    readFields();
    const AppLocalizations& t = localizationsOf(this);
    const bool blank = form_.name.trimmed().isEmpty();
    // Set on each attempt, so the message also disappears once the name has been filled in.
    nameError_->setVisible(blank);
    if (blank) {
        return;
    }
    if (!countSessionHasBranch(form_)) {
        // A session counts one branch: say so rather than leave the press without an answer.
        SnackBar::showError(this, t.inventoryBranchScope() + QStringLiteral(": ") + t.commonRequired());
        return;
    }
    setBusy(true);
    const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
    QCoro::Task<InventoryCountSessionRecord> creating =
        actions->createInventoryCountSession(countSessionBody(form_));
    // Exactly one of the two handlers should end the busy state, so each clears it first. A
    // failure leaves the form and its reference as they were, and pressing the button again sends
    // the request anew with any edits made since.
    startGuarded<InventoryCountSessionRecord>(
        this, std::move(creating),
        [this](InventoryCountSessionRecord session) {
            setBusy(false);
            // The sheet goes now: the confirmation stands on the window beneath it.
            SnackBar::show(parentWidget() ? parentWidget() : this,
                           localizationsOf(this).inventoryCountSessionCreated());
            // Must come before `accept`, which emits `finished`; the handler connected in
            // `showCountCreateSessionSheet` reads the stored record at that point.
            created_ = std::move(session);
            accept();
        },
        [this](std::exception_ptr error) {
            setBusy(false);
            SnackBar::showError(
                this, countFailureText(localizationsOf(this).inventoryCountUnableToCreate(), error));
        },
        "count session create");
}

void placeCountBottomSheet(QDialog* sheet, QWidget* window, double heightShare) {
    showInWindow(window, sheet, InWindowPlacement::sheet(900, heightShare));
}

// Opens the sheet over the whole window of `context` and returns at once; the outcome arrives
// through `onClosed`. The returned pointer is good only until the sheet closes, because the sheet
// then deletes itself.
CountCreateSessionSheet* showCountCreateSessionSheet(
    QWidget* context, ProviderContainer* container, CountCreateSessionInputs inputs,
    std::function<void(std::optional<InventoryCountSessionRecord>)> onClosed) {
    QWidget* window = context->window();
    auto* sheet = new CountCreateSessionSheet(container, std::move(inputs), window);
    // Runs for every way the dialog finishes. After a cancel no record was stored, so the caller
    // receives an empty optional; after a success it receives the new session.
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet, onClosed = std::move(onClosed)](int) {
        // Copied out first, so the callback works with its own record and not with a sheet that is
        // on its way out. The callback may be empty, hence the test before the call.
        std::optional<InventoryCountSessionRecord> created = sheet->created();
        sheet->deleteLater();
        if (onClosed) {
            onClosed(std::move(created));
        }
    });
    placeCountBottomSheet(sheet, window, 0.92);
    return sheet;
}

}  // namespace nelvo
