#pragma once

#include <QDialog>

namespace nelvo {

// A small information dialog of the sign-in page: a title, a text and one button that closes it.
// It opens without blocking and deletes itself when closed.
class LoginInfoDialog final : public QDialog {
    Q_OBJECT

public:
    LoginInfoDialog(const QString& title, const QString& message, const QString& closeLabel,
                    QWidget* parent = nullptr);

    const QString& message() const { return message_; }

    // Opens one over `parent`.
    static LoginInfoDialog* open(QWidget* parent, const QString& title, const QString& message,
                                 const QString& closeLabel);

private:
    QString message_;
};

}  // namespace nelvo
