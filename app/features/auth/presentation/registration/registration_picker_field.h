#pragma once

#include "features/auth/presentation/registration/registration_icons.h"

#include <QWidget>

class QLabel;

namespace nelvo {

class NelvoInputFrame;

// A field that opens the option picker: it reads like a read-only input with a label, a leading
// icon, a drop-down mark at its end and the message of its wire key; blank values read "Select".
class RegistrationPickerField final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationPickerField(RegistrationIcon icon, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    // `placeholder` is shown when `value` is blank.
    void setValue(const QString& value, const QString& placeholder);
    QString displayText() const;
    void setErrorText(const QString& error);
    QString errorText() const;

signals:
    void pressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void tintMark();

    NelvoInputFrame* frame_;
    QLabel* mark_;
};

}  // namespace nelvo
