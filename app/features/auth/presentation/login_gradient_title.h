#pragma once

#include "design_system/theme/nelvo_text_style.h"

#include <QWidget>

namespace nelvo {

// A one-line heading painted in the brand gradient, start to end.
class LoginGradientTitle final : public QWidget {
    Q_OBJECT

public:
    LoginGradientTitle(const QString& text, NelvoTextStyle style, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont titleFont() const;

    QString text_;
    NelvoTextStyle style_;
};

}  // namespace nelvo
