#pragma once

#include <QFrame>

#include <vector>

class QLabel;
class QLayout;

namespace nelvo {

// The sale screen's centred status card (an icon, a title, a message and a row of actions), shown
// in place of the product grid or the cart pane.
class PaneStatusCard final : public QFrame {
    Q_OBJECT
public:
    explicit PaneStatusCard(QWidget* parent = nullptr);

    // Replaces the content; the card takes ownership of `actions`. An action already shown and
    // named again is kept, not rebuilt.
    void show(const QString& glyph, const QString& title, const QString& message,
              std::vector<QWidget*> actions);

    QString title() const;
    QString message() const;
    const std::vector<QWidget*>& actions() const { return actions_; }

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* message_;
    QWidget* actionRow_;
    std::vector<QWidget*> actions_;
};

}  // namespace nelvo
