#pragma once

#include "shell/pressable_widget.h"

#include <QIcon>

namespace nelvo {

// One entry of the sidebar and the drawer. Expanded it shows the icon, the label and, when
// active, a dot after it; collapsed only the icon (the label as tooltip) with the dot below.
// The sidebar keeps which entry is hovered and tells the entry.
class NavItem final : public PressableWidget {
    Q_OBJECT

public:
    NavItem(const QString& featureId, const QIcon& icon, const QString& label, QWidget* parent = nullptr);

    const QString& featureId() const { return featureId_; }
    const QString& label() const { return label_; }
    bool isActive() const { return active_; }
    bool isExpanded() const { return expanded_; }

    void setActive(bool active);
    void setExpanded(bool expanded);
    void setHovered(bool hovered);
    void setScale(double scale);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshTooltip();

    QString featureId_;
    QIcon icon_;
    QString label_;
    bool active_ = false;
    bool expanded_ = true;
    bool hovered_ = false;
    double scale_ = 1;
};

}  // namespace nelvo
