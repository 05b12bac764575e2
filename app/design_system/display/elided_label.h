#pragma once

#include "design_system/theme/nelvo_text_style.h"

#include <QRgb>
#include <QWidget>

#include <functional>
#include <optional>

namespace nelvo {

// One line of plain text in a theme text style, cut with an ellipsis when it does not fit, or
// (in the scale-down mode) shrunk to fit its width. The colour is read from the current theme when
// it paints, so it follows theme changes.
class ElidedLabel final : public QWidget {
    Q_OBJECT

public:
    using ColorRole = std::function<QRgb()>;

    ElidedLabel(const QString& text, NelvoTextStyle style, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // Replaces the style's size and weight.
    void setStyleOverride(std::optional<double> size, std::optional<int> weight);
    // Replaces the style's colour.
    void setColorRole(ColorRole role);
    void setScaleDownToFit(bool scaleDown);
    // The scale the text is drawn at now (below 1 when shrunk to fit).
    double fitScale() const;
    // The text as drawn now (elided when it does not fit).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyleSpec spec() const;

    QString text_;
    NelvoTextStyle style_;
    std::optional<double> size_;
    std::optional<int> weight_;
    ColorRole color_;
    bool scaleDown_ = false;
};

}  // namespace nelvo
