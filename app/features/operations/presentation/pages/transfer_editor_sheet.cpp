/*
 * Builds the form for a new transfer request, checks it and sends it. The state is input_: the two
 * dropdowns write their branch into it at once, while product, quantity and notes stay in their
 * widgets until validate() collects them. The main button starts save(), which hands a copy of
 * input_ to TransferEditorController and waits. The sheet may be destroyed during that wait, so
 * what follows goes through a guarded pointer. It closes on success, a kept draft included, and
 * stays open after a failure.
 */
#include "features/operations/presentation/pages/transfer_editor_sheet.h"

#include "features/operations/presentation/pages/transfer_editor_controller.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

// Starts hidden, so an error line is not shown until showProblem() gives it a text.
QLabel* errorLine(QWidget* parent, const QString& name) {
    QLabel* label = NelvoText::label({}, NelvoTextStyle::bodySmall, parent);
    label->setObjectName(name);
    NelvoText::setTone(label, NelvoTextTone::danger);
    label->hide();
    return label;
}

// No problem gives an empty text, which showProblem() takes as the signal to hide the line.
QString problemText(const AppLocalizations& t, TransferFieldProblem problem) {
    switch (problem) {
        case TransferFieldProblem::required:
            return t.commonRequired();
        case TransferFieldProblem::sameBranch:
            return t.operationsTransfersDestinationBranchMustBeDifferent();
        case TransferFieldProblem::notANumber:
            return t.validatorNumber();
        case TransferFieldProblem::invalidQuantity:
            return t.inventoryInvalidQty();
        case TransferFieldProblem::none:
            break;
    }
    return {};
}

void showProblem(QLabel* line, const QString& text) {
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

}  // namespace

// The title is looked up through the parent because this widget does not exist yet while its base
// is being constructed.
TransferEditorSheet::TransferEditorSheet(ProviderContainer* container, std::string storeId,
                                         std::vector<BranchOption> branches,
                                         std::shared_ptr<const ProductSearchIndex> products, QWidget* parent)
    : OperationsSheet(localizationsOf(parent).transfersCreate(), parent),
      container_(container),
      branches_(std::move(branches)) {
    setObjectName(QStringLiteral("transferEditorSheet"));
    const AppLocalizations& t = localizationsOf(this);
    input_.storeId = std::move(storeId);
    // Preselects the first branch as source and the second as destination, so the two start on
    // different entries. With a single branch the destination stays unset, and with none both do.
    if (!branches_.empty()) {
        input_.fromBranchId = branches_[0].id;
    }
    if (branches_.size() >= 2) {
        input_.toBranchId = branches_[1].id;
    }
    QList<NelvoDropdownItem> items;
    for (const BranchOption& option : branches_) {
        items.append({qtext(option.id), qtext(option.name), {}});
    }
    source_ = new NelvoDropdown(this);
    source_->setObjectName(QStringLiteral("transferEditorSource"));
    source_->setLabel(t.transfersSourceBranch());
    source_->setItems(items);
    // An empty value from the dropdown is stored as no branch rather than as a branch with an
    // empty id, so input_ has one way to say that nothing is chosen.
    source_->setOnChanged([this](const QVariant& value) {
        chooseSource(value.toString().isEmpty() ? std::nullopt
                                                : std::optional(value.toString().toStdString()));
    });
    column()->addWidget(source_);
    sourceError_ = errorLine(this, QStringLiteral("transferEditorSourceError"));
    column()->addWidget(sourceError_);
    destination_ = new NelvoDropdown(this);
    destination_->setObjectName(QStringLiteral("transferEditorDestination"));
    destination_->setLabel(t.transfersDestBranch());
    destination_->setItems(items);
    destination_->setOnChanged([this](const QVariant& value) {
        chooseDestination(value.toString().isEmpty() ? std::nullopt
                                                     : std::optional(value.toString().toStdString()));
    });
    column()->addWidget(destination_);
    destinationError_ = errorLine(this, QStringLiteral("transferEditorDestinationError"));
    column()->addWidget(destinationError_);
    // Shows the preselected branches. This comes after both dropdowns exist and have their items,
    // since the choose methods write to the widgets as well as to input_.
    chooseSource(input_.fromBranchId);
    chooseDestination(input_.toBranchId);

    product_ = new OperationsProductPicker(std::move(products), false, this);
    product_->setObjectName(QStringLiteral("transferEditorProduct"));
    product_->setLabel(t.transfersProduct());
    column()->addWidget(product_);
    // The quantity starts at 1, so a request for a single unit needs no typing.
    quantity_ = new TextController(QStringLiteral("1"), this);
    quantityField_ = new FormattedNumberField(quantity_, this);
    quantityField_->setObjectName(QStringLiteral("transferEditorQuantity"));
    quantityField_->setLabel(t.transfersQuantity());
    quantityField_->setDecimalPlaces(2);
    quantityField_->setRequired(false);
    column()->addWidget(quantityField_);
    column()->addWidget(NelvoText::label(t.transfersNotes(), NelvoTextStyle::labelMedium, this));
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("transferEditorNotes"));
    // Room for three lines of text in the current font plus 16 for the frame and margins.
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * 3 + 16);
    column()->addWidget(notes_);
    create_ = addMainButton(t.transfersCreateButton());
    create_->setIcon(nelvoIcon(NelvoIconName::arrowForward));
    create_->setOnPressed([this] {
        // A refusal is told by the sheet's own snack bar; the central handler would tell it a second
        // time, so the failure is only logged.
        QCoro::Task<void> saving = save();
        startGuarded(this, std::move(saving), {}, {}, "transfer editor save");
    });
}

// Sets the stored branch and the shown one together, so they cannot drift apart. The constructor
// passes input_.fromBranchId itself, which makes the assignment one to itself; that leaves the
// value as it is.
void TransferEditorSheet::chooseSource(const std::optional<std::string>& branchId) {
    input_.fromBranchId = branchId;
    source_->setValue(branchId ? qtext(*branchId) : QString());
}

void TransferEditorSheet::chooseDestination(const std::optional<std::string>& branchId) {
    input_.toBranchId = branchId;
    destination_->setValue(branchId ? qtext(*branchId) : QString());
}

// The branches are missing here because chooseSource() and chooseDestination() keep them current.
void TransferEditorSheet::readFields() {
    input_.productId = product_->productId();
    input_.quantityText = quantity_->text().toStdString();
    input_.notes = notes_->toPlainText().toStdString();
}

// Reads the widgets first, then works out all four problems before showing any, so the user sees
// every wrong field at once rather than one per attempt. Fields without a problem are written too,
// which clears the message of an earlier try: when the destination was corrected but the quantity
// was not, only the quantity's message remains.
bool TransferEditorSheet::validate() {
    readFields();
    const AppLocalizations& t = localizationsOf(this);
    const TransferFieldProblem source = transferSourceProblem(input_);
    const TransferFieldProblem destination = transferDestinationProblem(input_);
    const TransferFieldProblem product = transferProductProblem(input_);
    const TransferFieldProblem quantity = transferQuantityProblem(input_);
    showProblem(sourceError_, problemText(t, source));
    showProblem(destinationError_, problemText(t, destination));
    product_->setErrorText(problemText(t, product));
    quantityError_ = problemText(t, quantity);
    quantityField_->frame()->setErrorText(quantityError_);
    return source == TransferFieldProblem::none && destination == TransferFieldProblem::none &&
           product == TransferFieldProblem::none && quantity == TransferFieldProblem::none;
}

// Runs on the caller's thread up to the first wait, so the checks and the saving state are in
// place before the button handler returns.
QCoro::Task<void> TransferEditorSheet::save() {
    // The order matters: a second press during a running save stops at saving(), before validate()
    // could read the fields again or change the messages.
    if (saving() || !container_ || !validate()) {
        co_return;
    }
    // Taken before the wait, as a QPointer turns null when its widget is destroyed; afterwards
    // this must not be used until self has been tested.
    QPointer<TransferEditorSheet> self(this);
    ProviderContainer* container = container_;
    TransferEditorInput values = input_;
    // Read now because the translations are looked up through the sheet, which may be gone after
    // the wait.
    const QString title = localizationsOf(this).transfersCreate();
    setSaving(true);
    // The exception is kept and dealt with after the try block, so success and failure pass the
    // same test of whether the sheet still exists.
    std::exception_ptr failure;
    bool keptAsDraft = false;
    try {
        // The controller is a temporary that is gone at the end of this statement. That works
        // because create() copies the container into its own frame before it first waits.
        QCoro::Task<bool> creating = TransferEditorController(container).create(values, title.toStdString());
        keptAsDraft = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    // No sheet is left to show anything on. The failure is still passed on, so that it is not lost
    // with the sheet.
    if (!self) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    // Ends the saving state on either outcome, so after a failure the form can be corrected and
    // sent again.
    self->setSaving(false);
    if (failure) {
        SnackBar::showError(self, NelvoErrorText::of(self, failure));
        // The snack bar informs the user; throwing again hands the same failure to startGuarded()
        // for the log, and keeps the sheet from reaching accept() below.
        std::rethrow_exception(failure);
    }
    if (keptAsDraft) {
        // Told while the sheet is still there to serve as the snack bar's context, hence ahead of
        // accept().
        SnackBar::show(self, purchasingKeptAsDraftNotice(self));
    }
    self->accept();
}

}  // namespace nelvo
