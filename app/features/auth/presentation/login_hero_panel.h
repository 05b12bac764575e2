#pragma once

#include "features/auth/presentation/login_error_banner_content.h"
#include "features/auth/presentation/login_form.h"

#include <QFrame>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class BrandWordmark;
class LoginErrorBanner;
class LoginGradientTitle;
class WrapLayout;

// The welcoming half of the sign-in page: accent bar, wordmark, greeting, feature chips and, below
// them, why the last sign-in was refused.
class LoginHeroPanel final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWordmarkWidth = 160;

    explicit LoginHeroPanel(QWidget* parent = nullptr);

    void setLanguageCode(const QString& languageCode);
    void setLayoutMode(const LoginLayout& layout);
    void setBanner(const std::optional<AuthErrorBannerContent>& banner);
    void retranslate(const AppLocalizations& texts);

    LoginErrorBanner* banner() const { return banner_; }
    BrandWordmark* wordmark() const { return wordmark_; }
    // The labels of the chips shown now.
    QStringList chipLabels() const;

private:
    void rebuildChips();

    QStringList compactChips_;
    QStringList wideChips_;
    LoginLayout layout_;
    QString languageCode_;
    QVBoxLayout* column_;
    BrandWordmark* wordmark_ = nullptr;
    LoginGradientTitle* welcome_;
    QLabel* workspace_;
    QWidget* chipHost_;
    WrapLayout* chips_;
    LoginErrorBanner* banner_;
};

}  // namespace nelvo
