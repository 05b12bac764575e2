#pragma once

#include <QWidget>

class QVariantAnimation;

namespace nelvo {

// Grey blocks in the shape of the customers page's metrics (two side by side, one below) and six
// customer cards, swept by a lighter band every 1400 ms while shown.
class CustomersSkeleton final : public QWidget {
    Q_OBJECT
public:
    explicit CustomersSkeleton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* sweep_;
    qreal phase_ = 0.0;
};

}  // namespace nelvo
