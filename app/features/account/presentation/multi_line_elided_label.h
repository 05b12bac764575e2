#pragma once

#include "design_system/theme/nelvo_text_style.h"

#include <QString>
#include <QWidget>

namespace nelvo {

// Plain text wrapped over at most `maxLines` lines, the last one cut with an ellipsis when the
// text needs more. Its colour follows the theme when it paints.
class MultiLineElidedLabel final : public QWidget {
    Q_OBJECT

public:
    MultiLineElidedLabel(const QString& text, NelvoTextStyle style, int maxLines, bool muted = false,
                         QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // The lines as drawn at the current width.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList linesFor(int width) const;
    QFont font_() const;

    QString text_;
    NelvoTextStyle style_;
    int maxLines_;
    bool muted_;
};

}  // namespace nelvo
