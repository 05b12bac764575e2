#include "shell/sidebar_parts.h"

#include "core/format/date_time_format.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace nelvo {

// ---- SidebarControlButton

SidebarControlButton::SidebarControlButton(const QString& objectName, QWidget* parent)
    : PressableWidget(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void SidebarControlButton::setLook(const QIcon& icon, const QString& tooltip, bool active) {
    icon_ = icon;
    active_ = active;
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    update();
}

void SidebarControlButton::setScale(double scale) {
    scale_ = scale;
    updateGeometry();
}

QSize SidebarControlButton::sizeHint() const {
    const int side = int(std::round(32 * scale_));
    return {side, side};
}

void SidebarControlButton::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    QRgb fill = 0;
    if (active_) {
        fill = withOpacity(t.brand, 0.12);
    } else if (isHovered()) {
        fill = withOpacity(t.border, 0.7);
    }
    if (fill != 0) {
        paintCard(p, QRectF(rect()), {toQColor(fill), Qt::transparent, 12});
    }
    const QRgb iconColor = active_ ? t.brand : (isHovered() ? t.textPrimary : t.textSecondary);
    const double side = 16 * scale_;
    paintIcon(p, icon_, QRectF((width() - side) / 2, (height() - side) / 2, side, side), toQColor(iconColor));
}

// ---- UserCard

QString userInitial(const QString& name) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

UserCard::UserCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellUserCard"));
}

void UserCard::setSession(const std::optional<AppSession>& session) {
    name_ = session ? QString::fromStdString(session->user.name) : QString();
    store_ = session && session->store ? QString::fromStdString(session->store->name).trimmed() : QString();
    initial_ = userInitial(name_);
    updateGeometry();
    update();
}

QSize UserCard::sizeHint() const {
    return {200, 12 + 36 + 12};
}

void UserCard::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCard(p, QRectF(rect()),
              {toQColor(withOpacity(t.brand, t.isDark ? 0.10 : 0.06)),
               toQColor(withOpacity(t.brand, t.isDark ? 0.20 : 0.12)), 12});
    const QRect avatarLtr(12, (height() - 32) / 2, 32, 32);
    const QRect avatar = QStyle::visualRect(layoutDirection(), rect(), avatarLtr);
    QPainterPath avatarShape;
    avatarShape.addRoundedRect(QRectF(avatar), 8, 8);
    p.fillPath(avatarShape, NelvoGradients::brand());
    p.setPen(Qt::white);
    p.setFont(nelvoFont(14, 700));
    p.drawText(avatar, Qt::AlignCenter, initial_);
    const int textStart = 12 + 32 + 12;
    const QRect textLtr(textStart, 0, std::max(0, width() - textStart - 12), height());
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), textLtr);
    const int align = Qt::AlignLeft;
    QFont nameFont = nelvoFont(14, 700);
    p.setFont(nameFont);
    p.setPen(toQColor(t.textPrimary));
    const QFontMetrics nameMetrics(nameFont);
    const QFont storeFont = nelvoFont(12);
    const QFontMetrics storeMetrics(storeFont);
    const int block = nameMetrics.height() + (store_.isEmpty() ? 0 : storeMetrics.height());
    int y = (height() - block) / 2;
    p.drawText(QRect(textRect.left(), y, textRect.width(), nameMetrics.height()), align | Qt::AlignVCenter,
               nameMetrics.elidedText(name_, Qt::ElideRight, textRect.width()));
    if (!store_.isEmpty()) {
        y += nameMetrics.height();
        p.setFont(storeFont);
        p.setPen(toQColor(t.textSecondary));
        p.drawText(QRect(textRect.left(), y, textRect.width(), storeMetrics.height()),
                   align | Qt::AlignVCenter,
                   storeMetrics.elidedText(store_, Qt::ElideRight, textRect.width()));
    }
}

// ---- Sync footers

QString lastSyncText(const QObject* context, const SyncStatusSnapshot& status) {
    const AppLocalizations& texts = localizationsOf(context);
    if (!status.lastSuccessfulSyncAt) {
        return texts.commonNotSyncedYet();
    }
    FormatContext format;
    format.locale = NelvoLocale::parse(texts.localeName.toStdString());
    return formatDateTime(format, status.lastSuccessfulSyncAt->toLocal(), true);
}

namespace {

QString pendingLine(const QObject* context, std::int64_t pending) {
    return pending > 0 ? QString::number(pending) + QLatin1Char(' ') + localizationsOf(context).shellPending()
                       : QString();
}

}  // namespace

SyncFooter::SyncFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellSyncFooter"));
}

void SyncFooter::setStatus(const SyncStatusSnapshot& status) {
    status_ = status;
    time_ = lastSyncText(this, status_);
    pending_ = pendingLine(this, status_.pendingJobs);
    updateGeometry();
    update();
}

void SyncFooter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        setStatus(status_);
    }
}

QSize SyncFooter::sizeHint() const {
    return {200, pending_.isEmpty() ? 12 + 18 + 4 + 20 + 12 : 12 + 18 + 4 + 20 + 6 + 24 + 12};
}

void SyncFooter::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCard(p, QRectF(rect()), {toQColor(t.surfaceMuted), toQColor(t.border), 12});
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    const QRect inner = rect().adjusted(12, 12, -12, -12);
    const QRect iconLtr(12, 12 + 2, 13, 13);
    paintIcon(p, shellIcon(QStringLiteral("sync")),
              QRectF(QStyle::visualRect(layoutDirection(), rect(), iconLtr)), toQColor(t.textMuted));
    const QFont labelFont = nelvoFont(11, 500);
    p.setFont(labelFont);
    p.setPen(toQColor(t.textSecondary));
    const QRect labelLtr(12 + 13 + 4, 12, inner.width() - 17, 18);
    const QRect labelRect = QStyle::visualRect(layoutDirection(), rect(), labelLtr);
    p.drawText(labelRect, align,
               QFontMetrics(labelFont).elidedText(localizationsOf(this).lastSyncLabel(), Qt::ElideRight,
                                                  labelRect.width()));
    const QFont timeFont = nelvoFont(12, 600);
    p.setFont(timeFont);
    p.setPen(toQColor(t.textPrimary));
    const QRect timeRect(inner.left(), 12 + 18 + 4, inner.width(), 20);
    p.drawText(timeRect, align, QFontMetrics(timeFont).elidedText(time_, Qt::ElideRight, timeRect.width()));
    if (!pending_.isEmpty()) {
        const QFont chipFont = nelvoFont(11, 600);
        const int chipWidth =
            std::min(inner.width(), QFontMetrics(chipFont).horizontalAdvance(pending_) + 20);
        const QRect chipLtr(12, timeRect.bottom() + 1 + 6, chipWidth, 22);
        const QRect chip = QStyle::visualRect(layoutDirection(), rect(), chipLtr);
        paintCard(p, QRectF(chip), {toQColor(t.brandSoft), toQColor(withOpacity(t.brand, 0.25)), 11});
        p.setFont(chipFont);
        p.setPen(toQColor(t.brand));
        p.drawText(chip, Qt::AlignCenter, pending_);
    }
}

CompactSyncFooter::CompactSyncFooter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellCompactSyncFooter"));
}

void CompactSyncFooter::setStatus(const SyncStatusSnapshot& status) {
    status_ = status;
    QString tip = localizationsOf(this).lastSyncLabel() + QStringLiteral(": ") + lastSyncText(this, status_);
    if (status_.pendingJobs > 0) {
        tip += QStringLiteral(" • ") + pendingLine(this, status_.pendingJobs);
    }
    setToolTip(tip);
    update();
}

void CompactSyncFooter::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCard(p, QRectF(rect()), {toQColor(t.surfaceMuted), toQColor(t.border), 12});
    paintIcon(p, shellIcon(QStringLiteral("sync")),
              QRectF((width() - 16) / 2.0, (height() - 16) / 2.0, 16, 16), toQColor(t.textSecondary));
    if (status_.pendingJobs > 0) {
        const QRect dotLtr(width() - 16 - 8, 8, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(t.brand));
        p.drawEllipse(QRectF(QStyle::visualRect(layoutDirection(), rect(), dotLtr)));
    }
}

// ---- OfflineBanner

OfflineBanner::OfflineBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("shellOfflineBanner"));
    setAccessibleName(text());
}

QString OfflineBanner::text() const {
    return localizationsOf(this).shellOfflineMode();
}

QSize OfflineBanner::sizeHint() const {
    return {320, 6 + 20 + 6};
}

void OfflineBanner::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), toQColor(nelvo_colors::kAmber));
    const QFont font = nelvoFont(12, 600);
    const QString shown =
        QFontMetrics(font).elidedText(text(), Qt::ElideRight, std::max(0, width() - 32 - 24));
    const int textWidth = QFontMetrics(font).horizontalAdvance(shown);
    const int rowWidth = 16 + 8 + textWidth;
    const int left = (width() - rowWidth) / 2;
    const QRect iconLtr(left, (height() - 16) / 2, 16, 16);
    const QRect textLtr(left + 24, 0, textWidth + 1, height());
    paintIcon(p, shellIcon(QStringLiteral("wifi_off")),
              QRectF(QStyle::visualRect(layoutDirection(), rect(), iconLtr)), toQColor(t.background));
    p.setFont(font);
    p.setPen(toQColor(t.background));
    p.drawText(QStyle::visualRect(layoutDirection(), rect(), textLtr), Qt::AlignCenter, shown);
}

}  // namespace nelvo
