#pragma once

#include <QWidget>

class QBoxLayout;

namespace nelvo {

// Two panels side by side (equal widths, top-aligned) when there is room, else
// one above the other. The right one may be null: a wide layout then leaves its
// half empty.
class SecurityPanelPair final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideWidth = 1080;

    SecurityPanelPair(QWidget* left, QWidget* right, QWidget* parent = nullptr);

    bool isSideBySide() const { return sideBySide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    QBoxLayout* layout_;
    QWidget* spacer_;
    bool sideBySide_ = false;
};

}  // namespace nelvo
