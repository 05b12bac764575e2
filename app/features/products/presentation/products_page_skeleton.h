#pragma once

#include <QTimer>
#include <QWidget>

namespace nelvo {

// Skeleton bars for the metrics, the filter card and two grid rows, with a light band sweeping
// over them every 1200 ms while they show.
class ProductsPageSkeleton final : public QWidget {
public:
    explicit ProductsPageSkeleton(QWidget* parent);

protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override;

private:
    QTimer timer_;
    int phase_ = 0;
};

}  // namespace nelvo
