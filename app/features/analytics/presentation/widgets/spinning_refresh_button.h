#pragma once

#include <QToolButton>

class QVariantAnimation;

namespace nelvo {

// A refresh icon that turns one full turn every 900 ms while spinning, and rests upright.
class SpinningRefreshButton final : public QToolButton {
    Q_OBJECT

public:
    explicit SpinningRefreshButton(const QString& name, const QString& tooltip, QWidget* parent = nullptr);

    void startSpinning();
    // Stops and returns to the start position.
    void stopSpinning();
    bool isSpinning() const;
    // White on the brand gradient instead of brand blue on a light surface.
    void setOnGradient(bool onGradient);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* animation_ = nullptr;
    double angle_ = 0;
    bool onGradient_ = false;
};

}  // namespace nelvo
