/*
 * Draws the account pill in the top bar and runs the menu it opens. A click reaches toggleMenu();
 * openMenu() builds an overlay over the window that holds a frame, a scroll area and the menu
 * content, and closeMenu() hides it and deletes it later. overlay_ is the one record of whether a
 * menu is open: the painting, the toggle and the accessors go by it. A chosen entry travels from
 * the content's actionChosen signal to run(), which closes the menu before it navigates or calls
 * one of the given actions. refresh() rereads the session for the initials.
 */
#include "features/account/presentation/account_menu_button.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/window_overlay.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/painting/soft_shadow.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/account/domain/account_identity.h"
#include "features/account/presentation/account_avatar.h"
#include "features/account/presentation/account_menu_content.h"
#include "features/account/presentation/account_texts.h"
#include "features/auth/auth.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

namespace {

// Used at full strength for the letters and at reduced opacity for the disc behind them; it is not
// a theme token, so it stays the same in light and dark.
constexpr QRgb kInitialsColour = 0xFF2F5BFF;
// Width of the content alone: with kMenuPadding on both sides the drop-down card is 352 + 2 * 14 =
// 380 wide, plus a scroll bar when there is one.
constexpr int kMenuContentWidth = 352;
constexpr int kMenuPadding = 14;
constexpr int kMenuGap = 12;
// Shared by the card and the shadow the overlay paints around it, so the two outlines match.
constexpr double kMenuRadius = 28;
constexpr int kSheetPadding = 18;
constexpr int kWindowMargin = 8;

// The content inside a scroll area that only scrolls vertically, sized to the content.
QScrollArea* scrollingContent(AccountMenuContent* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    return scroll;
}

int scrollBarExtent(const QScrollArea* scroll) {
    return std::max(scroll->verticalScrollBar()->sizeHint().width(),
                    scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll));
}

int contentHeight(const QWidget* content, int width) {
    // heightForWidth() gives -1 for a widget without a height-for-width layout; the size hint is
    // used then.
    const int height = content->heightForWidth(width);
    return height >= 0 ? height : content->sizeHint().height();
}

// The rounded, bordered and raised card that holds the menu.
class MenuFrame final : public QWidget {
public:
    MenuFrame(int padding, bool dragHandle, QWidget* parent) : QWidget(parent), dragHandle_(dragHandle) {
        setObjectName(QStringLiteral("accountMenuFrame"));
        auto* column = new QVBoxLayout(this);
        // The sheet gets 10 more at the top: 18 + 10 = 28 leaves a strip free of content for the
        // drag handle, the same 28 that SheetHandleDrag tests.
        column->setContentsMargins(padding, dragHandle ? padding + 10 : padding, padding, padding);
        column->setSpacing(0);
    }
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }
    bool hasDragHandle() const { return dragHandle_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintCard(p, QRectF(rect()), {toQColor(tokens.surface), toQColor(tokens.border), kMenuRadius});
        if (dragHandle_) {
            const NelvoSheetTheme& sheet = NelvoTheme::current().bottomSheet;
            const QRectF handle((width() - sheet.dragHandleWidth) / 2.0, 10, sheet.dragHandleWidth,
                                sheet.dragHandleHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(toQColor(sheet.dragHandle));
            p.drawRoundedRect(handle, handle.height() / 2, handle.height() / 2);
        }
    }

private:
    bool dragHandle_;
};

// A layer over the whole window while the menu is open: it holds the frame, paints the frame's
// shadow (and, for the sheet, the scrim), and closes on a press outside the frame or on Escape.
// A press on the trigger is outside the frame too, so pressing the trigger again closes the menu.
class MenuOverlay final : public WindowOverlay {
public:
    MenuOverlay(QWidget* window, bool sheet, std::function<void()> close)
        : WindowOverlay(window), sheet_(sheet), close_(std::move(close)) {
        setObjectName(sheet ? QStringLiteral("accountMenuSheet") : QStringLiteral("accountMenuDropdown"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setFrame(MenuFrame* frame) { frame_ = frame; }
    MenuFrame* frame() const { return frame_; }
    void setPlacement(std::function<void()> place) {
        place_ = std::move(place);
        // Runs at once, so the frame must already hold its content, whose height the placement
        // measures.
        place_();
    }

protected:
    void windowResized() override {
        if (place_) {
            place_();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (sheet_) {
            p.fillRect(rect(), QColor(0, 0, 0, NelvoTheme::current().tokens.isDark ? 140 : 90));
        }
        // Painted here because a widget cannot draw outside its own rectangle, and the shadow
        // reaches beyond the frame.
        if (frame_) {
            const BoxShadow shadow{QColor(0, 0, 0, NelvoTheme::current().tokens.isDark ? 110 : 46), 28,
                                   QPointF(0, 10), -2};
            paintBoxShadow(p, QRectF(frame_->geometry()), kMenuRadius, shadow);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press the frame's children leave unhandled is passed up to this layer, so the position
        // decides and not the mere arrival of the event.
        if (!frame_ || !frame_->geometry().contains(event->position().toPoint())) {
            close_();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close_();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    bool sheet_;
    std::function<void()> close_;
    MenuFrame* frame_ = nullptr;
    std::function<void()> place_;
};

// Drags on the sheet's handle strip: far enough down closes the sheet.
class SheetHandleDrag final : public QObject {
public:
    // Being a child of the frame, the filter is deleted together with it.
    SheetHandleDrag(QWidget* frame, std::function<void()> close) : QObject(frame), close_(std::move(close)) {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* frame = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->position().y() <= 28) {
                    // Kept in global coordinates, so the distance does not depend on the frame's
                    // own position.
                    start_ = mouse->globalPosition().y();
                    return true;
                }
                break;
            }
            case QEvent::MouseButtonRelease:
                // A release counts only after a press on the strip; other releases go on as usual.
                if (start_) {
                    const double moved = static_cast<QMouseEvent*>(event)->globalPosition().y() - *start_;
                    start_.reset();
                    // A third of the frame's height, but at most 96: a sheet 600 high needs more
                    // than 96, one 240 high more than 80. Upward drags give a negative distance
                    // and never close it.
                    if (moved > std::min(96.0, frame->height() / 3.0)) {
                        close_();
                    }
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> close_;
    std::optional<double> start_;
};

}  // namespace

AccountMenuButton::AccountMenuButton(ProviderContainer* container, Actions actions, bool compact,
                                     QWidget* parent)
    : QAbstractButton(parent), container_(container), actions_(std::move(actions)), compact_(compact) {
    setObjectName(QStringLiteral("accountMenuButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &AccountMenuButton::toggleMenu);
    if (container_) {
        container_->listen(
            authControllerProvider, this, [this](const auto&) { refresh(); }, false);
    }
    refresh();
}

AccountMenuButton::~AccountMenuButton() {
    // The overlay is built on the window, not on this button, and its callbacks use this button,
    // so an open one must not outlive it. If the window has already deleted it, the QPointer is
    // null.
    if (overlay_) {
        delete overlay_.data();
    }
}

void AccountMenuButton::setCompact(bool compact) {
    if (compact == compact_) {
        return;
    }
    // An open menu was built as a sheet or a drop-down for the old mode and cannot change form, so
    // it closes before the flag changes.
    closeMenu();
    compact_ = compact;
    refresh();
    // The size hint differs between the modes, so the surrounding layout has to ask again.
    updateGeometry();
    update();
}

AccountMenuContent* AccountMenuButton::menuContent() const {
    return overlay_ ? overlay_->findChild<AccountMenuContent*>() : nullptr;
}

QWidget* AccountMenuButton::menuFrame() const {
    // Only openMenu() sets overlay_, and to a MenuOverlay, which makes the cast valid.
    return overlay_ ? static_cast<MenuOverlay*>(overlay_.data())->frame() : nullptr;
}

void AccountMenuButton::closeMenu() {
    if (!overlay_) {
        return;
    }
    QWidget* overlay = overlay_.data();
    // Cleared first, so isMenuOpen() is already false for whatever hiding the overlay sets off,
    // and a second call returns above.
    overlay_.clear();
    // A chosen entry closes the menu from inside its own click: let that click finish first.
    overlay->hide();
    overlay->deleteLater();
    // The focus was given to the overlay on opening; handing it back keeps keyboard users at the
    // trigger.
    setFocus(Qt::OtherFocusReason);
    update();
}

void AccountMenuButton::toggleMenu() {
    if (isMenuOpen()) {
        closeMenu();
    } else {
        openMenu();
    }
}

void AccountMenuButton::openMenu() {
    QWidget* host = window();
    // The menu needs a window around the button; a button that is itself the top-level window has
    // none to cover.
    if (!host || host == this) {
        return;
    }
    auto* overlay = new MenuOverlay(host, compact_, [this] { closeMenu(); });
    // Created without a parent; the scroll area takes it over in scrollingContent().
    auto* content = new AccountMenuContent(container_);
    connect(content, &AccountMenuContent::actionChosen, this, &AccountMenuButton::run);
    const int padding = compact_ ? kSheetPadding : kMenuPadding;
    auto* frame = new MenuFrame(padding, compact_, overlay);
    auto* scroll = scrollingContent(content, frame);
    frame->column()->addWidget(scroll);
    overlay->setFrame(frame);

    // A closed overlay lives on until its deferred deletion, when overlay_ no longer leads the
    // destructor to it. Callbacks that use this guarded pointer may therefore run after the button
    // is gone and check it first.
    const QPointer<AccountMenuButton> self(this);
    if (compact_) {
        new SheetHandleDrag(frame, [self] {
            if (self) {
                self->closeMenu();
            }
        });
        overlay->setPlacement([overlay, frame, content, scroll, padding] {
            const QRect area = overlay->rect();
            // In an area 500 wide and 800 high the sheet is 500 - 16 = 484 wide, and its content
            // 484 - 36 = 448. The height is what the content wants, up to 90 percent of the area,
            // here 720; beyond that the content scrolls and narrows by the bar's width.
            const int width = std::min(area.width() - 2 * kWindowMargin, 640);
            const int wanted = contentHeight(content, width - 2 * padding) + 2 * padding + 10;
            const int height = std::min(wanted, static_cast<int>(area.height() * 0.9));
            content->setFixedWidth(width - 2 * padding - (wanted > height ? scrollBarExtent(scroll) : 0));
            frame->setGeometry((area.width() - width) / 2, area.bottom() + 1 - kWindowMargin - height, width,
                               height);
        });
    } else {
        content->setFixedWidth(kMenuContentWidth);
        overlay->setPlacement([self, overlay, frame, content, scroll] {
            if (!self) {
                return;
            }
            const QRect area = overlay->rect();
            const QRect trigger(self->mapTo(overlay->parentWidget(), QPoint(0, 0)), self->size());
            const int top = trigger.bottom() + 1 + kMenuGap;
            const int wanted = contentHeight(content, kMenuContentWidth) + 2 * kMenuPadding;
            // Never below 120, even when the trigger sits so low that the window has less room
            // left.
            const int height = std::max(120, std::min(wanted, area.bottom() - kWindowMargin - top));
            // A menu taller than the window below the trigger scrolls; its bar gets room of its own.
            const int bar = wanted > height ? scrollBarExtent(scroll) : 0;
            const int width = kMenuContentWidth + 2 * kMenuPadding + bar;
            // Hangs from the trigger's end edge: the trigger sits at the end of the top bar.
            int left =
                self->layoutDirection() == Qt::RightToLeft ? trigger.left() : trigger.right() + 1 - width;
            // With the trigger's right edge at 1200 and no bar, the left edge is 1200 - 380 = 820.
            // The inner max() keeps the upper bound from falling under kWindowMargin in a narrow
            // window, since std::clamp() requires its bounds in order.
            left = std::clamp(left, kWindowMargin,
                              std::max(kWindowMargin, area.width() - kWindowMargin - width));
            frame->setGeometry(left, top, width, height);
        });
    }
    overlay_ = overlay;
    overlay->show();
    overlay->raise();
    overlay->setFocus(Qt::PopupFocusReason);
    update();
}

void AccountMenuButton::run(AccountMenuAction action) {
    closeMenu();
    if (const auto route = accountMenuRoute(action)) {
        if (actions_.navigate) {
            actions_.navigate(*route);
        }
        return;
    }
    switch (action) {
        case AccountMenuAction::appearance:
            if (actions_.toggleTheme) {
                actions_.toggleTheme();
            }
            break;
        case AccountMenuAction::help:
            if (actions_.openShortcuts) {
                actions_.openShortcuts();
            }
            break;
        case AccountMenuAction::signOut:
            // The shell shows the sign-out overlay meanwhile; nothing here waits for it.
            if (container_) {
                auto controller = container_->notifier(authControllerProvider);
                startGuarded(this, controller->logout(), {}, {}, "account menu sign-out");
            }
            break;
        default:
            break;
    }
}

void AccountMenuButton::refresh() {
    std::optional<AppSession> session;
    if (container_) {
        const auto auth = container_->read(authControllerProvider);
        if (auth.valueOrNull()) {
            session = *auth.valueOrNull();
        }
    }
    initials_ = resolveInitials(session ? session->user.name : std::string());
    setAccessibleName(account_texts::kAccount);
    setToolTip(compact_ ? account_texts::kAccount : QString());
    update();
}

QSize AccountMenuButton::sizeHint() const {
    const int radius = compact_ ? 16 : 18;
    // Compact: 2 * 16 + 8 = 40, a circle of 40 x 40. Wide: 2 * 18 + 8 = 44 high and 44 + 22 = 66
    // wide, the extra width holding the arrow.
    const int height = 2 * radius + 8;
    return QSize(compact_ ? height : height + 22, height);
}

void AccountMenuButton::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Half a pixel inwards, so the one-pixel outline falls on whole pixels and is not cut off at
    // the edge.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const bool active = underMouse() || hasFocus() || isMenuOpen();
    p.fillPath(shape, toQColor(active ? tokens.surfaceAlt : tokens.surface));
    p.setPen(QPen(toQColor(isMenuOpen() ? withOpacity(tokens.brand, 0.5) : tokens.border), 1));
    p.drawPath(shape);

    const double radius = compact_ ? 16 : 18;
    const double avatarX = rtl ? width() - 4 - 2 * radius : 4;
    const QRectF avatar(avatarX, (height() - 2 * radius) / 2.0, 2 * radius, 2 * radius);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(withOpacity(kInitialsColour, tokens.isDark ? 0.22 : 0.12)));
    p.drawEllipse(avatar);
    p.setPen(toQColor(kInitialsColour));
    p.setFont(nelvoFont(compact_ ? 12 : 13, 800));
    p.drawText(avatar, Qt::AlignCenter, initials_);

    if (!compact_) {
        // In the 66 wide pill the avatar covers 4 to 40 and the arrow 46 to 60; a right-to-left
        // layout mirrors both.
        const QRectF arrow(rtl ? 6 : width() - 6 - 14, (height() - 14) / 2.0, 14, 14);
        paintIcon(p, nelvoIcon(NelvoIconName::chevronDown), arrow, toQColor(tokens.textMuted));
    }
    // The presence mark on the pill's bottom end corner.
    paintPresenceDot(p, QPointF(rtl ? 7 : width() - 7, height() - 7));
}

void AccountMenuButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        refresh();
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace nelvo
