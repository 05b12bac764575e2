#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace nelvo {

// The frosted card that frames every security section: a thin accent line, a header with the icon
// tile, the title, an optional subtitle and an optional trailing control, then the body. It holds
// no state and calls nothing.
class SecurityPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultPadding = 20;
    static constexpr double kRadius = 20;
    // Room around the card for its shadow.
    static constexpr int kShadowRoom = 4;

    // The panel takes ownership of `child` and `trailing` (either may be null).
    SecurityPanel(const QString& title, const QString& subtitle, const QIcon& icon, QWidget* child,
                  QWidget* trailing = nullptr, int padding = kDefaultPadding, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // An empty subtitle hides its line.
    void setSubtitle(const QString& subtitle);
    QString title() const;
    QString subtitle() const;
    QWidget* child() const { return child_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    QWidget* child_;
};

}  // namespace nelvo
