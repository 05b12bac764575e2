#pragma once

#include <QWidget>

namespace nelvo {

// A frame around a page's search field that lights up while the page-search shortcut has just
// moved the focus there.
class SearchFocusIndicator final : public QWidget {
    Q_OBJECT

public:
    explicit SearchFocusIndicator(QWidget* child, QWidget* parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_ = false;
};

}  // namespace nelvo
