#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace nelvo {

// An indeterminate circular progress indicator: an arc that turns for as long as it is shown.
class ProgressRing final : public QWidget {
    Q_OBJECT

public:
    ProgressRing(int size, double strokeWidth, QColor color, QWidget* parent = nullptr);
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double stroke_;
    QColor color_;
    double angle_ = 0;
    QVariantAnimation* spin_;
};

}  // namespace nelvo
