#pragma once

#include <QLinearGradient>
#include <QWidget>

namespace nelvo {

// A thin bar filled with the brand gradient, as wide as its place, rounded by `cornerRadius`.
class GradientAccentLine final : public QWidget {
    Q_OBJECT

public:
    explicit GradientAccentLine(int height = 3, double cornerRadius = 0, QWidget* parent = nullptr);

    void setGradient(const QLinearGradient& gradient);
    QSize sizeHint() const override { return QSize(48, height_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int height_;
    double radius_;
    QLinearGradient gradient_;
};

}  // namespace nelvo
