#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace nelvo {

class ProviderContainer;

// The bar along the top of every signed-in page. Its action row ends with the account menu
// button, which gets three things from the bar: the action that opens the keyboard-shortcuts
// manager, the bar's theme toggle, and whether the bar is compact (narrower than 640).
class AppTopBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCompactBelow = 640;
    static constexpr int kHeight = 60;

    explicit AppTopBar(ProviderContainer* container, QWidget* parent = nullptr);

    // The last widget of the action row (the account menu button); the bar takes ownership and
    // drops the one before. Null removes it.
    void setAccountButton(QWidget* button);
    QWidget* accountButton() const { return account_; }

    // Flips the device theme mode: dark and light swap, "system" becomes the opposite of what
    // shows now.
    void toggleTheme();
    // The keyboard-shortcuts manager; does nothing until one is set.
    void setShortcutsManagerOpener(std::function<void()> open) { openShortcuts_ = std::move(open); }
    void openShortcutsManager() const;

    bool isCompact() const { return compact_; }

signals:
    void compactChanged(bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ProviderContainer* container_;
    QHBoxLayout* actions_;
    QPointer<QWidget> account_;
    std::function<void()> openShortcuts_;
    bool compact_ = false;
};

}  // namespace nelvo
