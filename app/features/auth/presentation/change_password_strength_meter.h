#pragma once

#include "features/auth/presentation/change_password_strength.h"

#include <QColor>
#include <QWidget>

#include <array>

class QLabel;
class QVariantAnimation;

namespace nelvo {

// Four segments filled to the strength in its colour, the others in the divider colour, with the
// strength's label below. Colour changes run over 220 ms. Nothing shows for an empty password.
class ChangePasswordStrengthMeter final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColorAnimationMs = 220;

    explicit ChangePasswordStrengthMeter(QWidget* parent = nullptr);

    void setStrength(PasswordStrength strength, const StrengthMeterLook& look);
    PasswordStrength strength() const { return strength_; }
    const StrengthMeterLook& look() const { return look_; }
    // Colours the segments are moving to.
    std::array<QColor, kStrengthMeterSegments> targetColors() const;
    QString labelText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Bar;

    PasswordStrength strength_ = PasswordStrength::empty;
    StrengthMeterLook look_;
    Bar* bar_;
    QLabel* label_;
};

}  // namespace nelvo
