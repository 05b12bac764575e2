#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace nelvo {

// An indeterminate circular progress indicator: an arc that turns for as long as it is shown.
class ProgressRing final : public QWidget {
    Q_OBJECT

public:
    // Without a colour the ring takes the theme's brand colour whenever it paints.
    ProgressRing(int size, double strokeWidth, std::optional<QColor> color = std::nullopt,
                 QWidget* parent = nullptr);
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double stroke_;
    std::optional<QColor> color_;
    double angle_ = 0;
    QVariantAnimation* spin_;
};

}  // namespace nelvo
