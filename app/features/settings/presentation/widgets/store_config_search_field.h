#pragma once

#include <QString>
#include <QWidget>

namespace nelvo {

class NelvoInputFrame;

// A field that opens a search dialog: it reads like a read-only input with its label, a drop-down
// mark and the chosen option's label, or the hint while nothing is chosen.
class StoreConfigSearchField final : public QWidget {
    Q_OBJECT

public:
    explicit StoreConfigSearchField(const QString& label, const QString& hint, QWidget* parent = nullptr);

    // Empty shows the hint.
    void setShownText(const QString& text);
    QString shownText() const;

signals:
    void pressed();

private:
    NelvoInputFrame* frame_;
};

}  // namespace nelvo
