#pragma once

#include <QWidget>

class QLabel;

namespace nelvo {

// The banner over the step body that shows the service's answer to a failed request, in the error
// container colours with an alert mark.
class RegistrationErrorBanner final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationErrorBanner(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* text_;
};

}  // namespace nelvo
