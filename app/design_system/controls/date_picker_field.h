#pragma once

#include "design_system/controls/date_picker_range.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace nelvo {

class NelvoInputFrame;

// A read-only date field: shows the value in the language's medium date form ("Mar 1, 2025"),
// opens the date picker when pressed, and offers a clear button while it has a value. The field
// changes nothing itself: it reports the picked (or cleared) date and the caller passes the new
// value back with setValue.
class DatePickerField final : public QWidget {
    Q_OBJECT

public:
    // Opens a picker for the request and gives the picked date, or none when it was dismissed.
    using Picker = std::function<std::optional<QDate>(QWidget* parent, const DatePickerRequest& request)>;

    explicit DatePickerField(QWidget* parent = nullptr);
    ~DatePickerField() override;

    void setValue(const std::optional<QDate>& value);
    const std::optional<QDate>& value() const { return value_; }
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    // Given the picked date, or none when the field was cleared.
    void setOnChanged(std::function<void(const std::optional<QDate>&)> onChanged) {
        onChanged_ = std::move(onChanged);
    }
    // Replaces the picker (tests; a platform picker). The default is a calendar dialog.
    void setPicker(Picker picker) { picker_ = std::move(picker); }
    // The source of "now" for the picker's range (tests fix it).
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

    // Opens the picker as a press on the field does.
    void pickDate();

    QString displayText() const;
    QLineEdit* editor() const;
    QToolButton* clearButton() const { return clearButton_; }

    // The calendar dialog used when no picker is set.
    static std::optional<QDate> showCalendarDialog(QWidget* parent, const DatePickerRequest& request);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString formattedValue() const;
    void refresh();
    void tintClearIcon();

    NelvoInputFrame* frame_;
    QToolButton* clearButton_;
    std::optional<QDate> value_;
    std::function<void(const std::optional<QDate>&)> onChanged_;
    Picker picker_;
    std::function<QDateTime()> now_;
};

}  // namespace nelvo
