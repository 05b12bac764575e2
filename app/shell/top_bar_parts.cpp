#include "shell/top_bar_parts.h"

#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shell/domain/shell_metrics.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace nelvo {

// ---- ShellChromeButton

ShellChromeButton::ShellChromeButton(const QString& objectName, const QIcon& icon, QWidget* parent)
    : PressableWidget(parent), icon_(icon) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void ShellChromeButton::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void ShellChromeButton::setMirroredInRightToLeft(bool mirrored) {
    mirrored_ = mirrored;
    update();
}

void ShellChromeButton::setSide(int side) {
    side_ = side;
    updateGeometry();
}

void ShellChromeButton::setCorners(double radius, bool startRounded, bool endRounded) {
    radius_ = radius;
    startRounded_ = startRounded;
    endRounded_ = endRounded;
    update();
}

void ShellChromeButton::setFilled(bool filled) {
    filled_ = filled;
    update();
}

void ShellChromeButton::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    if (filled_) {
        paintCard(p, QRectF(rect()),
                  {toQColor(isHovered() && enabled ? t.surfaceMuted : withOpacity(t.surfaceMuted, 0.8)),
                   toQColor(t.border), radius_});
    } else if (isHovered() && enabled) {
        // Only the rounded side of a grouped button keeps its radius.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const bool leftRounded = rtl ? endRounded_ : startRounded_;
        const bool rightRounded = rtl ? startRounded_ : endRounded_;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius_, radius_);
        QPainterPath squares;
        if (!leftRounded) {
            squares.addRect(QRectF(0, 0, width() / 2.0, height()));
        }
        if (!rightRounded) {
            squares.addRect(QRectF(width() / 2.0, 0, width() / 2.0, height()));
        }
        p.fillPath(shape.united(squares), toQColor(withOpacity(t.border, 0.7)));
    }
    const QRgb color =
        !enabled ? withOpacity(t.textMuted, 0.35) : (isHovered() ? t.textPrimary : t.textSecondary);
    const double side = std::round(side_ * 15.0 / 34.0);
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    if (mirrored_) {
        paintReadingDirectionIcon(p, icon_, box, toQColor(color), layoutDirection());
    } else {
        paintIcon(p, icon_, box, toQColor(color));
    }
}

void ShellChromeButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

// ---- NavButtonGroup

NavButtonGroup::NavButtonGroup(QWidget* parent)
    : QWidget(parent),
      back_(
          new ShellChromeButton(QStringLiteral("shellBack"), shellIcon(QStringLiteral("arrow_back")), this)),
      forward_(new ShellChromeButton(QStringLiteral("shellForward"),
                                     shellIcon(QStringLiteral("arrow_forward")), this)) {
    setObjectName(QStringLiteral("shellNavButtons"));
    const AppLocalizations& texts = localizationsOf(this);
    back_->setToolTip(texts.shellBack());
    forward_->setToolTip(texts.shellAppshellForward());
    back_->setCorners(11, true, false);
    forward_->setCorners(11, false, true);
    // Back always points to where the text starts.
    back_->setMirroredInRightToLeft(true);
    forward_->setMirroredInRightToLeft(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(back_);
    row->addWidget(forward_);
    connect(back_, &ShellChromeButton::clicked, this, &NavButtonGroup::back);
    connect(forward_, &ShellChromeButton::clicked, this, &NavButtonGroup::forward);
    setState(false, false);
}

void NavButtonGroup::setState(bool canGoBack, bool canGoForward) {
    back_->setEnabled(canGoBack);
    forward_->setEnabled(canGoForward);
}

void NavButtonGroup::setScale(double scale) {
    const int side = int(std::round(34 * scale));
    back_->setSide(side);
    forward_->setSide(side);
}

void NavButtonGroup::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(t.surfaceMuted), toQColor(t.border), 12});
    const double dividerHeight = height() * 18.0 / 34.0;
    p.fillRect(QRectF(back_->geometry().right() + 1, (height() - dividerHeight) / 2, 1, dividerHeight),
               toQColor(t.border));
}

// ---- SearchTrigger

SearchTrigger::SearchTrigger(QWidget* parent) : PressableWidget(parent) {
    setObjectName(QStringLiteral("shellSearchTrigger"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localizationsOf(this).shellSearchmodalSearchAnything());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SearchTrigger::setScale(double scale) {
    scale_ = scale;
    updateGeometry();
}

QSize SearchTrigger::sizeHint() const {
    return {int(480 * scale_), int(std::round(38 * scale_))};
}

QSize SearchTrigger::minimumSizeHint() const {
    return {int(120 * scale_), int(std::round(38 * scale_))};
}

void SearchTrigger::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (isHovered()) {
        paintCard(p, box, {toQColor(t.surfaceMuted), toQColor(withOpacity(t.brand, 0.32)), 12, 1.2});
    } else {
        paintCard(p, box, {toQColor(withOpacity(t.surfaceMuted, 0.8)), toQColor(t.border), 12});
    }
    const double inset = 12 * scale_;
    const double iconSide = 20 * scale_;
    const QRect iconLtr(int(inset), int((height() - iconSide) / 2), int(iconSide), int(iconSide));
    paintIcon(p, shellIcon(QStringLiteral("search")),
              QRectF(QStyle::visualRect(layoutDirection(), rect(), iconLtr)), NelvoGradients::brand());
    const QString hint = QStringLiteral("Ctrl K");
    const QFont hintFont = nelvoFont(10 * scale_, 600, 0.5);
    const QFontMetrics hintMetrics(hintFont);
    const int hintWidth = hintMetrics.horizontalAdvance(hint) + int(12 * scale_);
    const int hintHeight = hintMetrics.height() + int(4 * scale_);
    const QRect hintLtr(width() - int(inset) - hintWidth, (height() - hintHeight) / 2, hintWidth, hintHeight);
    const bool showHint = width() > hintWidth + iconSide + 3 * inset + 60;
    if (showHint) {
        const QRect hintRect = QStyle::visualRect(layoutDirection(), rect(), hintLtr);
        paintCard(p, QRectF(hintRect),
                  {toQColor(withOpacity(t.border, 0.6)), toQColor(withOpacity(t.borderStrong, 0.25)), 4});
        p.setFont(hintFont);
        p.setPen(toQColor(t.textMuted));
        p.drawText(hintRect, Qt::AlignCenter, hint);
    }
    const int textStart = int(inset + iconSide + 8 * scale_);
    const int textEnd = showHint ? hintLtr.left() - int(8 * scale_) : width() - int(inset);
    const QRect textLtr(textStart, 0, std::max(0, textEnd - textStart), height());
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLtr);
    const QFont font = nelvoFont(14 * scale_);
    p.setFont(font);
    p.setPen(toQColor(t.textMuted));
    p.drawText(textRect, int(Qt::AlignVCenter) | int(Qt::AlignLeft),
               QFontMetrics(font).elidedText(accessibleName(), Qt::ElideRight, textRect.width()));
}

// ---- BreadcrumbBar

namespace {

class BreadcrumbItem final : public QWidget {
public:
    BreadcrumbItem(const RouteCrumb& crumb, bool current, bool withIcon, QWidget* parent)
        : QWidget(parent), crumb_(crumb), current_(current), withIcon_(withIcon) {
        setObjectName(current ? QStringLiteral("crumbCurrent") : QStringLiteral("crumb"));
        setAccessibleName(crumb.label);
        if (!current) {
            setCursor(Qt::PointingHandCursor);
        }
    }
    std::function<void()> onTap;

    QSize sizeHint() const override {
        const QFontMetrics metrics(font_());
        const int icon = withIcon_ ? 11 + 4 : 0;
        return {8 + icon + metrics.horizontalAdvance(crumb_.label) + 8 + 1, metrics.height() + 6};
    }

protected:
    QFont font_() const { return nelvoFont(12, current_ ? 700 : 500, current_ ? 0.1 : 0); }
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& t = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (current_) {
            paintCard(p, QRectF(rect()),
                      {toQColor(withOpacity(t.brand, t.isDark ? 0.14 : 0.08)), Qt::transparent, 8});
        } else if (hovered_) {
            paintCard(p, QRectF(rect()), {toQColor(withOpacity(t.border, 0.6)), Qt::transparent, 8});
        }
        const QBrush brush = current_ ? QBrush(NelvoGradients::brand())
                                      : QBrush(toQColor(hovered_ ? t.textSecondary : t.textMuted));
        int x = 8;
        if (withIcon_) {
            const QRect iconLtr(x, (height() - 11) / 2, 11, 11);
            paintIcon(p, shellIcon(QStringLiteral("dashboard")),
                      QRectF(QStyle::visualRect(layoutDirection(), rect(), iconLtr)), brush);
            x += 15;
        }
        QFont font = font_();
        font.setUnderline(hovered_ && !current_);
        p.setFont(font);
        p.setPen(QPen(brush, 1));
        const QRect textLtr(x, 0, width() - x - 8, height());
        p.drawText(QStyle::visualRect(layoutDirection(), rect(), textLtr), Qt::AlignCenter, crumb_.label);
    }
    void enterEvent(QEnterEvent*) override {
        hovered_ = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        hovered_ = false;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!current_ && onTap && rect().contains(event->position().toPoint())) {
            onTap();
        }
    }

private:
    RouteCrumb crumb_;
    bool current_;
    bool withIcon_;
    bool hovered_ = false;
};

class CrumbChevron final : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {14 + 4, 14}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintReadingDirectionIcon(p, shellIcon(QStringLiteral("chevron_right")),
                                  QRectF(2, (height() - 14) / 2.0, 14, 14),
                                  toQColor(NelvoTheme::current().tokens.textMuted), layoutDirection());
    }
};

}  // namespace

BreadcrumbBar::BreadcrumbBar(QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("shellBreadcrumbs"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
}

void BreadcrumbBar::setCrumbs(const std::vector<RouteCrumb>& crumbs) {
    if (crumbs == crumbs_) {
        return;
    }
    crumbs_ = crumbs;
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (std::size_t i = 0; i < crumbs_.size(); ++i) {
        if (i > 0) {
            row_->addWidget(new CrumbChevron(this));
        }
        auto* item = new BreadcrumbItem(crumbs_[i], i + 1 == crumbs_.size(), i == 0, this);
        item->onTap = [this, path = crumbs_[i].path] { emit navigate(path); };
        row_->addWidget(item);
    }
    row_->addStretch(1);
}

}  // namespace nelvo
