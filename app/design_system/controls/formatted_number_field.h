#pragma once

#include "core/format/number_separators.h"
#include "design_system/controls/number_field_rules.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace nelvo {

class NelvoInputFrame;
class NumberInputFilter;
class TextController;

// A number field that shows the number grouped by thousands while it is not being edited and the
// plain number while it is. The caller's TextController always holds the plain text ("1234.5");
// this field only changes how it is shown and entered.
class FormattedNumberField final : public QWidget {
    Q_OBJECT

public:
    FormattedNumberField(TextController* controller, QWidget* parent = nullptr);
    ~FormattedNumberField() override;

    void setLabel(const QString& label);
    void setHintText(const QString& hint);
    void setDecimalPlaces(int decimalPlaces);
    int decimalPlaces() const { return rules_.decimalPlaces; }
    void setMinValue(std::optional<double> minValue);
    void setMaxValue(std::optional<double> maxValue);
    void setRequired(bool required);
    // Given the number of the new text, or none when it is not a number.
    void setOnChanged(std::function<void(std::optional<double>)> onChanged) {
        onChanged_ = std::move(onChanged);
    }
    // Extra check after the built-in ones (see NumberFieldRules::validator).
    void setValidator(std::function<std::optional<QString>(const std::optional<QString>&)> validator);
    void setTextAlignment(Qt::Alignment alignment);
    void setTextFont(const QFont& font);
    void setDense(bool dense);
    // Given the plain text when the user submits the field (Enter).
    void setOnSubmitted(std::function<void(const QString&)> onSubmitted) {
        onSubmitted_ = std::move(onSubmitted);
    }
    void setPrefixIcon(const QIcon& icon);
    void setSupportingText(const QString& text);
    // The marks the number is written and typed with; without a call, those of the language of
    // the field's localisation scope.
    void setSeparators(const NumberSeparators& separators);
    NumberSeparators separators() const;

    // Runs the checks on the caller's text, shows the error (or clears it) and returns it.
    std::optional<QString> validate();
    // The checks alone, without showing anything.
    std::optional<QString> errorFor() const;

    QLineEdit* editor() const;
    NelvoInputFrame* frame() const { return frame_; }
    // What the field shows now.
    QString displayText() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString formatForDisplay(const QString& plain) const;
    void setDisplay(const QString& text);
    void onEdited(const QString& text);
    void onExternalChange();
    void onFocusChange(bool focused);
    void updateLabel();
    void applySeparators();

    QPointer<TextController> controller_;
    NelvoInputFrame* frame_;
    NumberInputFilter* filter_;
    NumberFieldRules rules_;
    std::optional<NumberSeparators> separators_;
    QString label_;
    bool syncing_ = false;
    std::function<void(std::optional<double>)> onChanged_;
    std::function<void(const QString&)> onSubmitted_;
};

}  // namespace nelvo
