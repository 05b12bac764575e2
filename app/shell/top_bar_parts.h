#pragma once

#include "features/shell/domain/route_crumbs.h"

#include "shell/pressable_widget.h"

#include <QIcon>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace nelvo {

// A painted button of the shell's chrome: an icon (and optionally a text), a tooltip, hover
// feedback, and dimmed without reacting while disabled.
class ShellChromeButton final : public PressableWidget {
    Q_OBJECT

public:
    ShellChromeButton(const QString& objectName, const QIcon& icon, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    // Arrows that point along the reading direction are mirrored in right-to-left text.
    void setMirroredInRightToLeft(bool mirrored);
    void setSide(int side);
    void setCorners(double radius, bool startRounded, bool endRounded);
    void setFilled(bool filled);
    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QIcon icon_;
    int side_ = 34;
    double radius_ = 11;
    bool startRounded_ = true;
    bool endRounded_ = true;
    bool filled_ = false;
    bool mirrored_ = false;
};

// Back and forward in the shell's own history, in one rounded box with a divider.
class NavButtonGroup final : public QWidget {
    Q_OBJECT

public:
    explicit NavButtonGroup(QWidget* parent = nullptr);
    void setState(bool canGoBack, bool canGoForward);
    void setScale(double scale);
    ShellChromeButton* backButton() const { return back_; }
    ShellChromeButton* forwardButton() const { return forward_; }

signals:
    void back();
    void forward();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShellChromeButton* back_;
    ShellChromeButton* forward_;
};

// The field-like button that opens the global search, with its "Ctrl K" hint.
class SearchTrigger final : public PressableWidget {
    Q_OBJECT

public:
    explicit SearchTrigger(QWidget* parent = nullptr);
    void setScale(double scale);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale_ = 1;
};

// The trail of the current location; every crumb but the last goes to its path.
class BreadcrumbBar final : public QWidget {
    Q_OBJECT

public:
    explicit BreadcrumbBar(QWidget* parent = nullptr);
    void setCrumbs(const std::vector<RouteCrumb>& crumbs);
    const std::vector<RouteCrumb>& crumbs() const { return crumbs_; }

signals:
    void navigate(const QString& path);

private:
    QHBoxLayout* row_;
    std::vector<RouteCrumb> crumbs_;
};

}  // namespace nelvo
