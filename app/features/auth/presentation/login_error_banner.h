#pragma once

#include "features/auth/presentation/login_error_banner_content.h"

#include <QWidget>

class QLabel;

namespace nelvo {

// Why the last sign-in was refused: an icon, the bold title and the text below it, in the theme's
// danger colours (severe) or info colours (information).
class LoginErrorBanner final : public QWidget {
    Q_OBJECT

public:
    explicit LoginErrorBanner(QWidget* parent = nullptr);

    void setContent(const AuthErrorBannerContent& content);
    const AuthErrorBannerContent& content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRgb foreground() const;
    void applyColors();

    AuthErrorBannerContent content_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
};

}  // namespace nelvo
