/*
 * Makes an ordinary input frame act as a button: its editor is read-only, and a click on the box
 * or Return in the editor emits pressed. The owner opens the picker and hands the chosen text back
 * through setValue.
 */
#include "features/auth/presentation/registration/registration_picker_field.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

RegistrationPickerField::RegistrationPickerField(RegistrationIcon icon, QWidget* parent)
    : QWidget(parent), frame_(new NelvoInputFrame(this)), mark_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus given to the field goes to the inner editor, which is where Return is listened for.
    setFocusProxy(frame_->editor());
    frame_->editor()->setReadOnly(true);
    frame_->editor()->setCursor(Qt::PointingHandCursor);
    frame_->setCursor(Qt::PointingHandCursor);
    frame_->setPrefixIcon(registrationIcon(icon), 18);
    mark_->setFixedSize(20, 20);
    // Without this the mark would receive clicks itself; now they fall through to the frame
    // beneath it.
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->setSuffixWidget(mark_);
    tintMark();
    connect(frame_, &NelvoInputFrame::boxPressed, this, &RegistrationPickerField::pressed);
    connect(frame_->editor(), &QLineEdit::returnPressed, this, &RegistrationPickerField::pressed);
}

void RegistrationPickerField::setLabel(const QString& label) {
    frame_->setLabel(label);
}

void RegistrationPickerField::setValue(const QString& value, const QString& placeholder) {
    // Trimming only decides whether the value is blank: "  " gives the placeholder, while other
    // text is shown unchanged.
    const QString shown = value.trimmed().isEmpty() ? placeholder : value;
    if (frame_->editor()->text() != shown) {
        frame_->editor()->setText(shown);
        // setText leaves the cursor at the end, which would scroll a long value so that its
        // beginning is hidden.
        frame_->editor()->setCursorPosition(0);
    }
}

// Returns what is on screen, so for a blank value this is the placeholder.
QString RegistrationPickerField::displayText() const {
    return frame_->editor()->text();
}

void RegistrationPickerField::setErrorText(const QString& error) {
    frame_->setErrorText(error);
}

QString RegistrationPickerField::errorText() const {
    return frame_->errorText();
}

// The colour is painted into the pixmap, so the mark must be drawn again whenever the theme
// changes.
void RegistrationPickerField::tintMark() {
    mark_->setPixmap(tintedIcon(registrationIcon(RegistrationIcon::chevronDown),
                                toQColor(NelvoTheme::current().tokens.textSecondary), QSize(20, 20))
                         .pixmap(QSize(20, 20)));
}

void RegistrationPickerField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        tintMark();
    }
    QWidget::changeEvent(event);
}

}  // namespace nelvo
