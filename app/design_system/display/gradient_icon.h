#pragma once

#include <QIcon>
#include <QLinearGradient>
#include <QWidget>

namespace nelvo {

// An icon painted with the brand gradient (or another one) laid over its own bounds.
class GradientIcon final : public QWidget {
    Q_OBJECT

public:
    GradientIcon(const QIcon& icon, int size, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    void setGradient(const QLinearGradient& gradient);
    QSize sizeHint() const override { return QSize(size_, size_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    int size_;
    QLinearGradient gradient_;
};

}  // namespace nelvo
