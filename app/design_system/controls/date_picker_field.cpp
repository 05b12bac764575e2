/*
 * Shows a date in a read-only input frame and lets the user pick or clear it. A press or Enter
 * runs pickDate(), which builds a request from the value and the clock and waits for the picker.
 * The result goes to the onChanged_ callback; the displayed value changes when the owner calls
 * setValue(), which runs refresh(). The built-in picker puts a calendar dialog inside the window
 * and waits in a nested event loop, so other events run meanwhile.
 */
#include "design_system/controls/date_picker_field.h"

#include "core/format/date_time_format.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

DatePickerField::DatePickerField(QWidget* parent)
    : QWidget(parent),
      frame_(new NelvoInputFrame(this)),
      clearButton_(new QToolButton),
      now_([] { return QDateTime::currentDateTime(); }) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // Focus given to the field goes to the frame, so the owner need not know about the inner
    // widgets.
    setFocusProxy(frame_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    frame_->editor()->setReadOnly(true);
    frame_->editor()->setCursor(Qt::PointingHandCursor);
    frame_->setCursor(Qt::PointingHandCursor);
    frame_->setPrefixIcon(nelvoIcon(NelvoIconName::calendar), 18);
    clearButton_->setIconSize(QSize(16, 16));
    clearButton_->setCursor(Qt::PointingHandCursor);
    // Keeps the button out of the tab order and lets a click on it leave the focus where it was.
    clearButton_->setFocusPolicy(Qt::NoFocus);
    connect(clearButton_, &QToolButton::clicked, this, [this] {
        // Reports an empty date and leaves value_ alone, so the text stays until the owner passes
        // the change back.
        if (onChanged_) {
            onChanged_(std::nullopt);
        }
    });
    frame_->setSuffixWidget(clearButton_);
    connect(frame_, &NelvoInputFrame::boxPressed, this, &DatePickerField::pickDate);
    connect(frame_->editor(), &QLineEdit::returnPressed, this, &DatePickerField::pickDate);
    tintClearIcon();
    // With no value yet, this leaves the text empty and hides the clear button.
    refresh();
}

DatePickerField::~DatePickerField() = default;

void DatePickerField::tintClearIcon() {
    clearButton_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                                     toQColor(NelvoTheme::current().tokens.textSecondary), QSize(16, 16)));
}

QLineEdit* DatePickerField::editor() const {
    return frame_->editor();
}

QString DatePickerField::displayText() const {
    return frame_->editor()->text();
}

void DatePickerField::setValue(const std::optional<QDate>& value) {
    // An equal value causes no redraw. The callback is not called from here, so an owner can call
    // setValue() inside it without a loop.
    if (value_ == value) {
        return;
    }
    value_ = value;
    refresh();
}

void DatePickerField::setLabel(const QString& label) {
    frame_->setLabel(label);
}

void DatePickerField::setHint(const QString& hint) {
    frame_->setHint(hint);
}

QString DatePickerField::formattedValue() const {
    if (!value_) {
        return {};
    }
    // Noon keeps the calendar day whatever the zone.
    const std::optional<DateTime> day =
        DateTime::fromFields(value_->year(), value_->month(), value_->day(), 12);
    FormatContext context;
    context.locale = NelvoLocale::parse(QLocale().bcp47Name().toStdString());
    return formatDateTime(context, day, false);
}

void DatePickerField::refresh() {
    // Text and clear button are updated together, so the button shows exactly while there is a
    // date to clear.
    frame_->editor()->setText(formattedValue());
    frame_->setSuffixVisible(value_.has_value());
}

void DatePickerField::pickDate() {
    const DatePickerRequest request = datePickerRequestFor(value_, now_());
    // The picker may run an event loop in which this field is deleted. The guard is therefore
    // tested first, before onChanged_ is read.
    QPointer<DatePickerField> self(this);
    const std::optional<QDate> picked = picker_ ? picker_(this, request) : showCalendarDialog(this, request);
    // A dismissed picker gives none and is not reported, since the callback takes none to mean
    // cleared.
    if (self != nullptr && picked && onChanged_) {
        onChanged_(picked);
    }
}

void DatePickerField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The date text depends on the language, so it is formatted again from value_.
    if (event->type() == QEvent::LocaleChange) {
        refresh();
    } else if (event->type() == QEvent::PaletteChange) {
        tintClearIcon();
    }
}

std::optional<QDate> DatePickerField::showCalendarDialog(QWidget* parent, const DatePickerRequest& request) {
    if (!parent) {
        return std::nullopt;
    }
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("datePickerDialog"));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(16, 16, 16, 12);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange(request.firstDate, request.lastDate);
    calendar->setSelectedDate(request.initialDate);
    layout->addWidget(calendar);
    // The toolkit's own button texts, translated by the toolkit translator of the language.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    for (QAbstractButton* button : buttons->buttons()) {
        button->setProperty("nelvoRole", QStringLiteral("text"));
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Activating a day in the calendar, as by double-clicking it, accepts at once without the OK
    // button.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // The picker's callers wait for the date; the dialog stands inside the window meanwhile.
    std::optional<QDate> chosen;
    QEventLoop waiting;
    // With waiting as the context object, the connection ends when the loop is destroyed, so the
    // lambda cannot write to chosen after this function returns.
    QObject::connect(dialog, &QDialog::finished, &waiting, [&chosen, &waiting, calendar](int result) {
        if (result == QDialog::Accepted) {
            chosen = calendar->selectedDate();
        }
        waiting.quit();
    });
    // A dialog destroyed before it finishes still ends the wait, and chosen stays empty as for a
    // cancel.
    QObject::connect(dialog, &QObject::destroyed, &waiting, &QEventLoop::quit);
    showInWindow(parent, dialog);
    waiting.exec();
    return chosen;
}

}  // namespace nelvo
