/*
 * Wraps a framed line editor as a form field that reports typing and Enter as its own signals. The
 * text lives in the frame's editor and nowhere else, and the editor's echo mode is the sole record
 * of whether a secret is shown. The eye button flips that mode, and its icon is then derived from
 * it.
 */
#include "features/auth/presentation/registration/registration_text_field.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

RegistrationTextField::RegistrationTextField(RegistrationIcon icon, bool secret, QWidget* parent)
    : QWidget(parent), frame_(new NelvoInputFrame(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    // Focusing the field puts the cursor in its editor.
    setFocusProxy(frame_->editor());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frame_->setPrefixIcon(registrationIcon(icon), 18);
    if (secret) {
        frame_->editor()->setEchoMode(QLineEdit::Password);
        eye_ = new QToolButton;
        eye_->setObjectName(QStringLiteral("registrationVisibilityToggle"));
        eye_->setCursor(Qt::PointingHandCursor);
        // Clicking the eye leaves the keyboard focus in the editor, so the user can go on typing.
        eye_->setFocusPolicy(Qt::NoFocus);
        eye_->setIconSize(QSize(18, 18));
        connect(eye_, &QToolButton::clicked, this, [this] {
            const bool show = frame_->editor()->echoMode() == QLineEdit::Password;
            frame_->editor()->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
            // Must follow the echo mode change, because the icon is chosen from the mode now in
            // force.
            updateEye();
        });
        frame_->setSuffixWidget(eye_);
        updateEye();
    }
    // textEdited fires for user input but not for setText, so filling the field from code does not
    // come back as an edit.
    connect(frame_->editor(), &QLineEdit::textEdited, this, &RegistrationTextField::edited);
    connect(frame_->editor(), &QLineEdit::returnPressed, this, &RegistrationTextField::submitted);
}

void RegistrationTextField::setLabel(const QString& label) {
    frame_->setLabel(label);
}

void RegistrationTextField::setErrorText(const QString& error) {
    frame_->setErrorText(error);
}

QString RegistrationTextField::errorText() const {
    return frame_->errorText();
}

void RegistrationTextField::setText(const QString& text) {
    // Setting equal text again would move the cursor to the end, which would disturb a user typing
    // mid-text when the form's value is written back.
    if (frame_->editor()->text() != text) {
        frame_->editor()->setText(text);
    }
}

QString RegistrationTextField::text() const {
    return frame_->editor()->text();
}

void RegistrationTextField::setInputHints(Qt::InputMethodHints hints) {
    frame_->editor()->setInputMethodHints(hints);
}

// True for a field that is not secret, since its editor keeps the normal echo mode.
bool RegistrationTextField::textVisible() const {
    return frame_->editor()->echoMode() == QLineEdit::Normal;
}

void RegistrationTextField::updateEye() {
    if (!eye_) {
        return;
    }
    const RegistrationIcon icon = textVisible() ? RegistrationIcon::eyeOff : RegistrationIcon::eye;
    // The tint is fixed when the icon is made, so changeEvent calls this again after a style or
    // palette change.
    eye_->setIcon(tintedIcon(registrationIcon(icon), toQColor(NelvoTheme::current().tokens.textSecondary),
                             QSize(18, 18)));
}

void RegistrationTextField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        updateEye();
    }
    QWidget::changeEvent(event);
}

}  // namespace nelvo
