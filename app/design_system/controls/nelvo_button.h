#pragma once

#include "design_system/controls/nelvo_button_style.h"

#include <QAbstractButton>
#include <QIcon>

#include <functional>

class QVariantAnimation;

namespace nelvo {

// The design system's button: four variants, three sizes, an optional icon and a loading state.
// It is enabled only while it has an on-press action and is not loading; a disabled button shows
// the forbidden cursor. It fills the width it is given at its size's height.
class NelvoButton final : public QAbstractButton {
    Q_OBJECT

public:
    NelvoButton(const QString& label, NelvoButtonVariant variant, NelvoButtonSize size = NelvoButtonSize::md,
                QWidget* parent = nullptr);
    ~NelvoButton() override;

    // A medium primary button.
    static NelvoButton* primary(const QString& label, const QIcon& icon, std::function<void()> onPressed,
                                bool loading = false, QWidget* parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    bool hasOnPressed() const { return static_cast<bool>(onPressed_); }
    void setLoading(bool loading);
    // For icons that point along the reading direction (a forward arrow): drawn mirrored in a
    // right-to-left layout, so "forward" still points where the text goes.
    void setIconFollowsReadingDirection(bool follows) {
        iconFollowsReadingDirection_ = follows;
        update();
    }
    bool isLoading() const { return loading_; }
    void setVariant(NelvoButtonVariant variant);
    NelvoButtonVariant variant() const { return variant_; }
    void setButtonSize(NelvoButtonSize size);
    NelvoButtonSize buttonSize() const { return size_; }

    // What the content row shows now.
    NelvoButtonContent content() const;
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateState();
    void animateOpacity();
    QFont labelFont() const;

    NelvoButtonVariant variant_;
    NelvoButtonSize size_;
    std::function<void()> onPressed_;
    bool loading_ = false;
    bool iconFollowsReadingDirection_ = false;
    bool hovered_ = false;
    double opacity_ = 1.0;
    QVariantAnimation* opacityAnimation_;
    QVariantAnimation* spinnerAnimation_;
};

}  // namespace nelvo
