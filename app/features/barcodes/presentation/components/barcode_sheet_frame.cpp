/*
 * Supplies the common parts of a barcode form sheet and runs it to its end. Subclasses build their
 * form with the add helpers, which bind text fields and switches directly to variables the
 * subclass passes in. Saving asks the subclass to validate and records success in a flag before
 * closing, while Cancel rejects and leaves the flag unset. The coroutine at the end waits for the
 * sheet to finish and returns that flag.
 */
#include "features/barcodes/presentation/components/barcode_sheet_frame.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/barcodes/presentation/components/barcode_responsive_grid.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

std::optional<QString> barcodeRequired(const AppLocalizations& texts, const QString& value) {
    // A value of spaces alone counts as missing.
    if (value.trimmed().isEmpty()) {
        return texts.commonRequired();
    }
    return std::nullopt;
}

BarcodeSheetDropdown::BarcodeSheetDropdown(const QString& label, QList<NelvoDropdownItem> items,
                                           const QVariant& value,
                                           std::function<void(const QVariant&)> onChanged,
                                           Validator validator, QWidget* parent)
    : QWidget(parent),
      dropdown_(new NelvoDropdown(this)),
      error_(new QLabel(this)),
      validator_(std::move(validator)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    dropdown_->setLabel(label);
    dropdown_->setItems(items);
    dropdown_->setValue(value);
    // The control takes the new value before the callback runs. An error message already showing
    // stays until the next validate().
    dropdown_->setOnChanged([this, onChanged = std::move(onChanged)](const QVariant& chosen) {
        dropdown_->setValue(chosen);
        if (onChanged) {
            onChanged(chosen);
        }
    });
    column->addWidget(dropdown_);
    error_->setObjectName(QStringLiteral("barcodeFieldError"));
    error_->setTextFormat(Qt::PlainText);
    NelvoText::apply(error_, NelvoTextStyle::bodySmall);
    NelvoText::setTone(error_, NelvoTextTone::danger);
    error_->hide();
    column->addWidget(error_);
}

void BarcodeSheetDropdown::setValue(const QVariant& value) {
    dropdown_->setValue(value);
}

bool BarcodeSheetDropdown::validate() {
    // A dropdown without a validator yields no message and therefore passes.
    const std::optional<QString> message = validator_ ? validator_() : std::nullopt;
    error_->setText(message.value_or(QString()));
    error_->setVisible(message.has_value());
    return !message;
}

QString BarcodeSheetDropdown::errorText() const {
    // Tests isHidden and not isVisible, so the message can be read even while the sheet itself is
    // not on screen.
    return error_->isHidden() ? QString() : error_->text();
}

BarcodeSheet::BarcodeSheet(const QString& title, QWidget* parent)
    : NelvoSheet(title, Look{false, false, true, {24, 20, 24, 20}, 16}, parent) {
    titleLabel()->setObjectName(QStringLiteral("barcodeSheetTitle"));
    keepKeyboardRoom();
}

QWidget* BarcodeSheet::content() const {
    // The widget that carries the form's column, used as the parent of new fields.
    return form()->parentWidget();
}

const AppLocalizations& BarcodeSheet::texts() const {
    return localizationsOf(parentWidget() ? parentWidget() : this);
}

void BarcodeSheet::save() {
    if (!validate()) {
        return;
    }
    // Set before accept(), because closing ends the wait in runBarcodeSheet, which then reads this
    // flag. After a failed validation neither happens and the sheet stays open.
    saved_ = true;
    accept();
}

BarcodeResponsiveGrid* BarcodeSheet::addGrid() {
    auto* holder = new QWidget(content());
    holder->setObjectName(QStringLiteral("barcodeSheetGrid"));
    auto* grid = new BarcodeResponsiveGrid(holder);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The grid's height depends on its width, as fields fold into fewer rows when the sheet is
    // wider.
    policy.setHeightForWidth(true);
    holder->setSizePolicy(policy);
    form()->addWidget(holder);
    return grid;
}

void BarcodeSheet::addSubmitRow() {
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* cancel = new NelvoButton(texts().commonCancel(), NelvoButtonVariant::ghost);
    cancel->setObjectName(QStringLiteral("barcodeSheetCancel"));
    cancel->setOnPressed([this] { reject(); });
    auto* saveButton = new NelvoButton(texts().commonSave(), NelvoButtonVariant::primary);
    saveButton->setObjectName(QStringLiteral("barcodeSheetSave"));
    saveButton->setOnPressed([this] { save(); });
    row->addWidget(cancel);
    row->addWidget(saveButton);
    // The buttons were created without naming a parent; adding the row to the form's layout gives
    // them one.
    form()->addLayout(row);
}

NelvoInputFrame* BarcodeSheet::addTextField(QLayout* into, const QString& objectName, const QString& label,
                                            QString* value) {
    auto* field = new NelvoInputFrame(content());
    field->setObjectName(objectName);
    field->setLabel(label);
    field->editor()->setText(*value);
    // Connected after the initial setText, so filling the field does not write back. The lambda
    // keeps the raw pointer, so `value` must stay valid for as long as the field can change; a
    // member of the subclass fits.
    connect(field->editor(), &QLineEdit::textChanged, this, [value](const QString& text) { *value = text; });
    into->addWidget(field);
    return field;
}

QCheckBox* BarcodeSheet::addSwitch(const QString& objectName, const QString& label, bool* flag) {
    auto* toggle = new QCheckBox(label, content());
    toggle->setObjectName(objectName);
    toggle->setChecked(*flag);
    // The same binding as for text fields: `flag` is written on every later toggle, by the user or
    // by code, and must outlive the switch.
    connect(toggle, &QCheckBox::toggled, this, [flag](bool on) { *flag = on; });
    form()->addWidget(toggle);
    return toggle;
}

QLabel* BarcodeSheet::addNotice(const QString& text) {
    auto* notice = new QLabel(content());
    notice->setObjectName(QStringLiteral("barcodeSheetNotice"));
    // Plain text keeps characters such as < in the notice from being read as markup.
    notice->setTextFormat(Qt::PlainText);
    notice->setText(text);
    notice->setWordWrap(true);
    NelvoText::apply(notice, NelvoTextStyle::bodyMedium);
    form()->addWidget(notice);
    return notice;
}

void BarcodeSheet::keepKeyboardRoom() {
    QInputMethod* input = QGuiApplication::inputMethod();
    const auto apply = [this, input] {
        QMargins margins = form()->contentsMargins();
        // Replaces the bottom margin and keeps the other three: a keyboard 300 high gives 300, and
        // a closed one brings it back to 0.
        margins.setBottom(int(input->keyboardRectangle().height()));
        form()->setContentsMargins(margins);
    };
    // The input method belongs to the application and outlives the sheet; passing `this` as
    // context drops the connection when the sheet is destroyed.
    connect(input, &QInputMethod::keyboardRectangleChanged, this, apply);
    // The signal reports changes only, so a keyboard that is already open is handled here.
    apply();
}

QCoro::Task<bool> runBarcodeSheet(QWidget* context, QPointer<BarcodeSheet> sheet) {
    if (!sheet) {
        co_return false;
    }
    co_await showInWindowUntilFinished(context, sheet.data(), InWindowPlacement::sheet(1080));
    // The sheet may be destroyed during the wait. The QPointer is then null and the answer is
    // false, the same as for a cancelled sheet.
    co_return sheet && sheet->saved();
}

}  // namespace nelvo
