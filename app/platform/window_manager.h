#pragma once

#include "platform/platform_service.h"

#include <QCoroTask>
#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace nelvo {

// Size, minimum size, centring, title, show and focus of the main window, and the widget it shows.
class WindowManager : public PlatformService {
public:
    PlatformServiceKind kind() const override { return PlatformServiceKind::WindowManager; }
    virtual void setSize(QSize size) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    // Grows or shrinks the window to `size` over a short animation; completes once it is there.
    // Without an animation of its own a window manager simply resizes.
    virtual QCoro::Task<void> setSizeAnimated(QSize size);
    virtual void center() = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    // Shown in the normal state: a maximised, minimised or full-screen window is restored first.
    virtual void show() = 0;
    virtual void focus() = 0;
    // The window takes ownership of `content` and shows it over its whole client area.
    virtual void setContent(QWidget* content) = 0;
    virtual QWidget* window() const = 0;
};

// Implementation over a Qt top-level widget that offers `setContent(QWidget*)` through the
// callback given at construction (the host's window).
class QtWindowManager final : public WindowManager {
public:
    using ContentSetter = std::function<void(QWidget*)>;
    QtWindowManager(QWidget* window, ContentSetter setContent);

    void setSize(QSize size) override;
    void setMinimumSize(QSize size) override;
    QCoro::Task<void> setSizeAnimated(QSize size) override;
    void center() override;
    void setTitle(const QString& title) override;
    void setIcon(const QIcon& icon) override;
    void show() override;
    void focus() override;
    void setContent(QWidget* content) override;
    QWidget* window() const override { return window_; }

private:
    QPointer<QWidget> window_;
    ContentSetter setContent_;
};

}  // namespace nelvo
