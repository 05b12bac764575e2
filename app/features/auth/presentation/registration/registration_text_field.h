#pragma once

#include "features/auth/presentation/registration/registration_icons.h"

#include <QWidget>

class QToolButton;

namespace nelvo {

class NelvoInputFrame;

// A typed field of the wizard: label, leading icon and the message of its wire key below. A secret
// field hides its text and has an eye button at its end that shows or hides it.
class RegistrationTextField final : public QWidget {
    Q_OBJECT

public:
    RegistrationTextField(RegistrationIcon icon, bool secret, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setErrorText(const QString& error);
    QString errorText() const;
    // Sets the text without reporting an edit.
    void setText(const QString& text);
    QString text() const;
    void setInputHints(Qt::InputMethodHints hints);
    bool textVisible() const;
    QToolButton* visibilityButton() const { return eye_; }
    NelvoInputFrame* frame() const { return frame_; }

signals:
    // The user changed the text.
    void edited(const QString& text);
    // The user pressed Enter in the field.
    void submitted();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateEye();

    NelvoInputFrame* frame_;
    QToolButton* eye_ = nullptr;
};

}  // namespace nelvo
