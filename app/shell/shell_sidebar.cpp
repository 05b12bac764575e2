/*
 * Builds the shell's side navigation and switches it between a wide and a narrow form. The header
 * buttons and the pointer only tell state_ what happened; its hook calls stateChanged(), which
 * updates the header and animates the width. The resulting resize events run chooseContent(),
 * which picks the form from the actual width. Both headers and both footers exist all the time and
 * are shown or hidden, so the setters can update them in either form.
 */
#include "shell/shell_sidebar.h"

#include "design_system/display/brand_images.h"
#include "design_system/display/gradient_accent_line.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shell/domain/route_words.h"
#include "features/shell/domain/shell_metrics.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/nav_item.h"
#include "shell/shell_icons.h"
#include "shell/sidebar_parts.h"
#include "shell/transparent_scroll.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace nelvo {

ShellSidebar::ShellSidebar(std::optional<bool> pinnedSetting, std::function<void(bool)> savePinned,
                           const OneShotTimerFactory& timers, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shellSidebar"));
    // The hook reaches the header buttons and widthAnimation_, which are created further down, so
    // it must not fire before they exist.
    state_ = std::make_unique<SidebarHoverState>(
        pinnedSetting, SidebarHoverState::Hooks{[this] { stateChanged(); }, std::move(savePinned)}, timers);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GradientAccentLine(3, 1.5, this));

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 12, 12, 12);
    bodyLayout->setSpacing(12);
    column->addWidget(body, 1);

    wideHeader_ = new QWidget(body);
    auto* wideRow = new QHBoxLayout(wideHeader_);
    wideRow->setContentsMargins(0, 0, 0, 0);
    wideRow->setSpacing(4);
    wordmark_ = BrandWordmark::withWidth(QStringLiteral("en"), 128, wideHeader_);
    wideRow->addWidget(wordmark_, 0, Qt::AlignVCenter);
    wideRow->addStretch(1);
    pin_ = new SidebarControlButton(QStringLiteral("sidebarPin"), wideHeader_);
    collapse_ = new SidebarControlButton(QStringLiteral("sidebarCollapse"), wideHeader_);
    wideRow->addWidget(pin_);
    wideRow->addWidget(collapse_);
    bodyLayout->addWidget(wideHeader_);

    narrowHeader_ = new QWidget(body);
    auto* narrowColumn = new QVBoxLayout(narrowHeader_);
    narrowColumn->setContentsMargins(0, 0, 0, 0);
    narrowColumn->setSpacing(8);
    mark_ = new BrandMarkIcon(34, narrowHeader_);
    narrowColumn->addWidget(mark_, 0, Qt::AlignHCenter);
    expand_ = new SidebarControlButton(QStringLiteral("sidebarExpand"), narrowHeader_);
    narrowColumn->addWidget(expand_, 0, Qt::AlignHCenter);
    bodyLayout->addWidget(narrowHeader_);

    // The buttons change only state_, never the width directly, so pinning, hovering and animating
    // keep a single source. The expand button pins the sidebar open rather than opening it for the
    // moment.
    connect(pin_, &SidebarControlButton::clicked, this, [this] { state_->togglePin(); });
    connect(collapse_, &SidebarControlButton::clicked, this, [this] { state_->collapse(); });
    connect(expand_, &SidebarControlButton::clicked, this, [this] { state_->pinOpen(); });

    userCard_ = new UserCard(body);
    bodyLayout->addWidget(userCard_);

    scroll_ = new QScrollArea(body);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    itemsLayout_ = new QVBoxLayout(list);
    itemsLayout_->setContentsMargins(0, 0, 0, 0);
    itemsLayout_->setSpacing(2);
    // This stretch keeps the items at the top and must stay the last entry, because setEntries()
    // inserts in front of it.
    itemsLayout_->addStretch(1);
    scroll_->setWidget(list);
    // setWidget() switches on the background fill of the list, so transparency is set up after it;
    // otherwise the list would cover the card drawn in paintEvent().
    makeScrollTransparent(scroll_, list);
    scroll_->viewport()->setAutoFillBackground(false);
    bodyLayout->addWidget(scroll_, 1);

    footer_ = new SyncFooter(body);
    compactFooter_ = new CompactSyncFooter(body);
    bodyLayout->addWidget(footer_);
    bodyLayout->addWidget(compactFooter_, 0, Qt::AlignHCenter);
    footer_->setStatus({});
    compactFooter_->setStatus({});

    widthAnimation_ = new QVariantAnimation(this);
    widthAnimation_->setDuration(kWidthAnimationMs);
    widthAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(widthAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(value.toInt()); });
    // The first width is set without animation and comes before chooseContent(), which reads it.
    setFixedWidth(targetWidth());
    refreshHeader();
    chooseContent();
}

ShellSidebar::~ShellSidebar() = default;

// From a window width of 1180 the sidebar is 256 wide open and 84 closed; at 1179 it is 236 and
// 76.
int ShellSidebar::targetWidth() const {
    const bool roomy = windowWidth_ >= 1180;
    if (state_->isExpanded()) {
        return roomy ? 256 : 236;
    }
    return roomy ? 84 : 76;
}

// Replaces the whole list and destroys the old items at once, so earlier pointers to them end
// here. New items take over the current scale, form and location, which lets the setters be called
// in any order.
void ShellSidebar::setEntries(const std::vector<NavEntry>& entries) {
    for (NavItem* item : items_) {
        delete item;
    }
    items_.clear();
    for (const NavEntry& entry : entries) {
        auto* item = new NavItem(entry.id, shellIcon(entry.icon), entry.label);
        item->setScale(scale_);
        item->setExpanded(wideContent_);
        item->setActive(isFeatureRouteActive(entry.id, location_));
        // The id is copied into the handler because entry refers to the caller's vector, which may
        // be gone by the time of the click. An id "sales" navigates to "/sales".
        connect(item, &NavItem::clicked, this,
                [this, id = entry.id] { emit navigate(QLatin1Char('/') + id); });
        connect(item, &NavItem::entered, item, [item] { item->setHovered(true); });
        connect(item, &NavItem::left, item, [item] { item->setHovered(false); });
        // The last index belongs to the stretch: with two items present count() is 3, and the new
        // item goes in at 2.
        itemsLayout_->insertWidget(itemsLayout_->count() - 1, item);
        items_.push_back(item);
    }
}

void ShellSidebar::setLocation(const QString& location) {
    location_ = location;
    for (NavItem* item : items_) {
        item->setActive(isFeatureRouteActive(item->featureId(), location_));
    }
}

// Whether there is a session is remembered because the user card's visibility also depends on the
// width, which can change later without a new session.
void ShellSidebar::setSession(const std::optional<AppSession>& session) {
    hasSession_ = session.has_value();
    userCard_->setSession(session);
    chooseContent();
}

void ShellSidebar::setSyncStatus(const SyncStatusSnapshot& status) {
    footer_->setStatus(status);
    compactFooter_->setStatus(status);
}

void ShellSidebar::setLanguageCode(const QString& languageCode) {
    wordmark_->setLanguageCode(languageCode);
}

void ShellSidebar::setWindowWidth(int width) {
    windowWidth_ = width;
    scale_ = shellScale(width);
    for (NavItem* item : items_) {
        item->setScale(scale_);
    }
    for (SidebarControlButton* button : {pin_, collapse_, expand_}) {
        button->setScale(scale_);
    }
    // A running animation owns the width and would overwrite a value set here at its next step.
    if (widthAnimation_->state() != QAbstractAnimation::Running) {
        setFixedWidth(targetWidth());
    }
}

void ShellSidebar::settingChanged(std::optional<bool> previous, std::optional<bool> next) {
    state_->settingChanged(previous, next);
}

void ShellSidebar::stateChanged() {
    refreshHeader();
    animateWidth();
}

// Starts from the width reached so far, so a reversal does not jump: closing while the sidebar has
// grown from 84 to 180 runs from 180 back to 84. Stopping first keeps the old run from changing
// the width in between.
void ShellSidebar::animateWidth() {
    widthAnimation_->stop();
    const int target = targetWidth();
    if (width() == target) {
        return;
    }
    widthAnimation_->setStartValue(width());
    widthAnimation_->setEndValue(target);
    widthAnimation_->start();
}

// Reads the pin state, the texts and the layout direction anew, so it has to run after a change to
// any of them; stateChanged() and changeEvent() see to that.
void ShellSidebar::refreshHeader() {
    const AppLocalizations& texts = localizationsOf(this);
    const bool pinned = state_->isPinnedOpen();
    pin_->setLook(shellIcon(pinned ? QStringLiteral("push_pin_filled") : QStringLiteral("push_pin")),
                  pinned ? texts.shellAppshellUnpinSidebar() : texts.shellAppshellPinSidebarOpen(), pinned);
    // Toward the start edge, which is the right one in right-to-left text.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    collapse_->setLook(
        shellIcon(rtl ? QStringLiteral("double_arrow_end") : QStringLiteral("double_arrow_start")),
        texts.shellAppshellCollapseSidebar(), false);
    expand_->setLook(
        shellIcon(rtl ? QStringLiteral("double_arrow_start") : QStringLiteral("double_arrow_end")),
        texts.shellAppshellPinSidebarOpen(), false);
}

// At a scale of 1 the wide form needs 208 + 24 = 232 pixels, so on the way from 84 to 256 it
// appears near the end. Showing or hiding children cannot alter the sidebar's own width, which is
// fixed, so the call from resizeEvent() does not feed itself.
void ShellSidebar::chooseContent() {
    // By the width the sidebar has during its animation, so labels appear only once they fit.
    wideContent_ = width() - 2 * 12 * scale_ >= 208;
    wideHeader_->setVisible(wideContent_);
    narrowHeader_->setVisible(!wideContent_);
    userCard_->setVisible(wideContent_ && hasSession_);
    footer_->setVisible(wideContent_);
    compactFooter_->setVisible(!wideContent_);
    for (NavItem* item : items_) {
        item->setExpanded(wideContent_);
    }
}

void ShellSidebar::enterEvent(QEnterEvent* /*event*/) {
    state_->pointerEntered();
}

// Qt does not send this when the pointer moves onto a child widget, so passing over the items does
// not count as leaving.
void ShellSidebar::leaveEvent(QEvent* /*event*/) {
    state_->pointerLeft();
}

void ShellSidebar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseContent();
}

// The arrows depend on the direction and the button texts on the language, and neither change goes
// through stateChanged().
void ShellSidebar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange) {
        refreshHeader();
    }
}

void ShellSidebar::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& t = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(t.surface), toQColor(t.border), 16});
}

}  // namespace nelvo
