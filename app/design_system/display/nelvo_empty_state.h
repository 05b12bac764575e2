#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace nelvo {

// An action of an empty state: shown only when it has both a label and a callback.
struct NelvoEmptyStateAction {
    QString label;
    std::function<void()> onPressed;
    QIcon icon;  // none: the add icon (primary) or the refresh icon (secondary)
    bool shows() const { return !label.isEmpty() && static_cast<bool>(onPressed); }
};

// The block a list shows when it has nothing: an icon on the soft brand wash, a title, an optional
// message, and up to two actions.
class NelvoEmptyState final : public QWidget {
    Q_OBJECT

public:
    NelvoEmptyState(const QIcon& icon, const QString& title, const QString& message = {},
                    NelvoEmptyStateAction primary = {}, NelvoEmptyStateAction secondary = {},
                    QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }                  // null without a message
    QPushButton* primaryButton() const { return primaryButton_; }      // null when not shown
    QPushButton* secondaryButton() const { return secondaryButton_; }  // null when not shown

protected:
    void changeEvent(QEvent* event) override;

private:
    void tintIcons();

    QIcon primaryIcon_;
    QIcon secondaryIcon_;
    QLabel* title_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* primaryButton_ = nullptr;
    QPushButton* secondaryButton_ = nullptr;
};

}  // namespace nelvo
