#pragma once

#include <QMargins>
#include <QWidget>

namespace nelvo {

// A fully rounded box with a 1-pixel brand-gradient outline around a child, on the theme's surface
// colour. The box takes ownership of the child.
class GradientBorderBox final : public QWidget {
    Q_OBJECT

public:
    explicit GradientBorderBox(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    void setBorderWidth(double width);
    void setCornerRadius(double radius);
    // The space between the outline and the child (12 horizontal, 4 vertical by default).
    void setInnerInset(const QMargins& inset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyMargins();

    QWidget* child_;
    double borderWidth_ = 1;
    double radius_ = 999;
    QMargins inset_{12, 4, 12, 4};
};

}  // namespace nelvo
