#pragma once

#include "design_system/theme/nelvo_theme_tokens.h"

#include <QIcon>
#include <QWidget>

namespace nelvo {

enum class InsightChipVariant { subtle, gradient, success, warning, error };

struct InsightChipColors {
    bool gradientBorder = false;  // the brand-gradient outline on the surface colour
    QRgb background = 0;
    QRgb text = 0;
    QRgb icon = 0;
    bool operator==(const InsightChipColors&) const = default;
};
InsightChipColors insightChipColors(InsightChipVariant variant, const NelvoThemeTokens& tokens);

// A small fully rounded status chip: an optional icon and a one-line label, in one of five variants.
class InsightChip final : public QWidget {
    Q_OBJECT

public:
    InsightChip(const QString& label, InsightChipVariant variant, const QIcon& icon = {},
                QWidget* parent = nullptr);

    void setLabel(const QString& label);
    const QString& label() const { return label_; }
    void setVariant(InsightChipVariant variant);
    InsightChipVariant variant() const { return variant_; }
    void setIcon(const QIcon& icon);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    InsightChipVariant variant_;
    QIcon icon_;
};

}  // namespace nelvo
