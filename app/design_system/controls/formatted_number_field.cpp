/*
 * Keeps two texts in step: the plain number in the caller's controller and the text shown in the
 * line edit. Typing runs through the input filter to the controller and then to the change
 * callback, while a change made to the controller reaches the edit only when the edit lacks focus.
 * Gaining or losing focus redraws the text from the controller in the typed or the grouped form.
 * Text set by code goes through setDisplay, which lifts the filter for that moment.
 */
#include "design_system/controls/formatted_number_field.h"

#include "core/format/typed_number.h"
#include "design_system/controls/edit_validators.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/select_all_focus_node.h"
#include "design_system/controls/text_controller.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

FormattedNumberField::FormattedNumberField(TextController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), frame_(new NelvoInputFrame(this)), filter_(nullptr) {
    // Created in the body because rules_ is declared after filter_ and is not yet constructed when
    // the initialiser list reaches filter_.
    filter_ = new NumberInputFilter(rules_.decimalPlaces, this);
    filter_->setSeparators(separators());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    setFocusProxy(frame_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QLineEdit* edit = frame_->editor();
    edit->setValidator(filter_);
    edit->setInputMethodHints(numberFieldInputHints(rules_.decimalPlaces, rules_.minValue));
    edit->installEventFilter(this);
    // Installed after this field's own filter, so it runs first and again after a focusing click.
    new SelectAllFocusNode(edit);
    setDisplay(formatForDisplay(controller_ != nullptr ? controller_->text() : QString()));
    // textEdited fires for the user's edits but not for setText, so showing a formatted number
    // never writes it back to the controller.
    connect(edit, &QLineEdit::textEdited, this, &FormattedNumberField::onEdited);
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        // Looked up when Enter is pressed, so a callback set after construction is used.
        if (onSubmitted_) {
            onSubmitted_(numberFieldRawText(frame_->editor()->text(), separators()));
        }
    });
    if (controller_ != nullptr) {
        connect(controller_, &TextController::textChanged, this, &FormattedNumberField::onExternalChange);
    }
}

FormattedNumberField::~FormattedNumberField() = default;

QLineEdit* FormattedNumberField::editor() const {
    return frame_->editor();
}

QString FormattedNumberField::displayText() const {
    return frame_->editor()->text();
}

void FormattedNumberField::setLabel(const QString& label) {
    label_ = label;
    updateLabel();
}

void FormattedNumberField::setHintText(const QString& hint) {
    frame_->setHint(hint);
}

// Negative counts are taken as 0. The filter and hints change first, then the display is formatted
// again; the controller's text stays as it is, even if it has more decimals.
void FormattedNumberField::setDecimalPlaces(int decimalPlaces) {
    rules_.decimalPlaces = qMax(0, decimalPlaces);
    filter_->setDecimalPlaces(rules_.decimalPlaces);
    editor()->setInputMethodHints(numberFieldInputHints(rules_.decimalPlaces, rules_.minValue));
    onExternalChange();
}

void FormattedNumberField::setMinValue(std::optional<double> minValue) {
    rules_.minValue = minValue;
    editor()->setInputMethodHints(numberFieldInputHints(rules_.decimalPlaces, rules_.minValue));
}

// The limit goes into the rules and not into the input filter, so it does not restrict typing and
// counts only when the checks run.
void FormattedNumberField::setMaxValue(std::optional<double> maxValue) {
    rules_.maxValue = maxValue;
}

void FormattedNumberField::setRequired(bool required) {
    rules_.required = required;
    updateLabel();
}

void FormattedNumberField::setValidator(
    std::function<std::optional<QString>(const std::optional<QString>&)> validator) {
    rules_.validator = std::move(validator);
}

void FormattedNumberField::setTextAlignment(Qt::Alignment alignment) {
    frame_->setTextAlignment(alignment);
}

void FormattedNumberField::setTextFont(const QFont& font) {
    editor()->setFont(font);
}

void FormattedNumberField::setDense(bool dense) {
    frame_->setDense(dense);
}

void FormattedNumberField::setPrefixIcon(const QIcon& icon) {
    frame_->setPrefixIcon(icon);
}

void FormattedNumberField::setSupportingText(const QString& text) {
    frame_->setSupportingText(text);
}

// Marks set here take precedence over the localisation scope from then on, including after a
// language change.
void FormattedNumberField::setSeparators(const NumberSeparators& separators) {
    separators_ = separators;
    applySeparators();
}

// Worked out on each call and not cached, so a new language or scope is picked up. The filter
// holds its own copy, which has to be refreshed separately.
NumberSeparators FormattedNumberField::separators() const {
    if (separators_) {
        return *separators_;
    }
    return numberMarksOf(this);
}

// While the field has focus only the filter changes; the shown text follows when focus leaves.
void FormattedNumberField::applySeparators() {
    filter_->setSeparators(separators());
    onExternalChange();
}

void FormattedNumberField::updateLabel() {
    frame_->setLabel(numberFieldLabel(label_, rules_.required));
}

QString FormattedNumberField::formatForDisplay(const QString& plain) const {
    return formatNumberForDisplay(plain, rules_.decimalPlaces, separators());
}

// Checks the controller's text and not the shown one, so grouping marks do not matter. A missing
// controller counts as empty text.
std::optional<QString> FormattedNumberField::errorFor() const {
    return validateNumberField(controller_ != nullptr ? controller_->text() : QString(), rules_,
                               DesignSystemTexts::forContext(this));
}

std::optional<QString> FormattedNumberField::validate() {
    const std::optional<QString> error = errorFor();
    frame_->setErrorText(error.value_or(QString()));
    editor()->setProperty("nelvoError", error.has_value());
    return error;
}

void FormattedNumberField::setDisplay(const QString& text) {
    // QLineEdit runs its validator on programmatic text too; the input filter is for typing only,
    // and the grouped display holds separators it would strip.
    editor()->setValidator(nullptr);
    editor()->setText(text);
    editor()->setValidator(filter_);
}

void FormattedNumberField::onEdited(const QString& text) {
    const QString raw = numberFieldRawText(text, separators());
    if (controller_ != nullptr) {
        // The controller's textChanged can lead straight back into onExternalChange. The flag
        // stops that from reformatting the text in the middle of an edit, even when the edit has
        // no focus.
        syncing_ = true;
        controller_->setText(raw);
        syncing_ = false;
    }
    // Runs after the controller is updated, so a callback that reads the controller finds the new
    // text.
    if (onChanged_) {
        onChanged_(parsePlainNumber(raw));
    }
}

// Text being typed is never replaced from outside; a change that arrives during editing shows once
// focus leaves, when onFocusChange reads the controller.
void FormattedNumberField::onExternalChange() {
    if (syncing_ || editor()->hasFocus() || controller_ == nullptr) {
        return;
    }
    const QString formatted = formatForDisplay(controller_->text());
    // Setting the same text again would move the caret for nothing.
    if (editor()->text() != formatted) {
        setDisplay(formatted);
    }
}

// Both directions start from the controller's plain text, so the grouped display is not parsed
// back into a number. It calls setDisplay directly because onExternalChange does nothing while the
// edit has focus.
void FormattedNumberField::onFocusChange(bool focused) {
    const QString plain = controller_ != nullptr ? controller_->text() : QString();
    if (focused) {
        // The scope is known once the field sits in its window.
        filter_->setSeparators(separators());
        setDisplay(typedNumberText(plain, separators()));
        editor()->selectAll();
    } else {
        setDisplay(formatForDisplay(plain));
    }
}

bool FormattedNumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn) {
            onFocusChange(true);
        } else if (event->type() == QEvent::FocusOut) {
            onFocusChange(false);
        }
    }
    // The event is not consumed, so the line edit still does its own focus handling after the text
    // has been swapped.
    return QWidget::eventFilter(watched, event);
}

void FormattedNumberField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        editor()->setEnabled(isEnabled());
    } else if (event->type() == QEvent::LanguageChange) {
        // The number marks may follow the language, so the filter and the display are both
        // refreshed.
        applySeparators();
    }
}

}  // namespace nelvo
