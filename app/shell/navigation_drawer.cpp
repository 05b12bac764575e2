/*
 * Builds the whole drawer in its constructor, from the accent line and header down to the sync
 * footer, then places and shows it. The entries, session and status are read once there, so the
 * drawer shows the state it was opened with. Clicking an entry closes the drawer and emits
 * navigate with a path made from the entry's id. The drawer covers the window and paints the
 * dimming, while the panel, a child at the start edge, paints its own surface on top.
 */
#include "shell/navigation_drawer.h"

#include "design_system/display/brand_images.h"
#include "design_system/display/gradient_accent_line.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shell/domain/route_words.h"
#include "shell/nav_item.h"
#include "shell/shell_icons.h"
#include "shell/sidebar_parts.h"
#include "shell/transparent_scroll.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Fills itself with the surface colour; a plain child widget would let the drawer's dimming show
// through behind the entries.
class DrawerPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), toQColor(NelvoTheme::current().tokens.surface));
    }
};

}  // namespace

// Create it with new: WA_DeleteOnClose makes close() delete the object, and the constructor
// already shows it.
NavigationDrawer::NavigationDrawer(QWidget* window, const QString& languageCode,
                                   const std::vector<NavEntry>& entries, const QString& location,
                                   const std::optional<AppSession>& session, const SyncStatusSnapshot& status)
    : WindowOverlay(window), panel_(new DrawerPanel(this)) {
    setObjectName(QStringLiteral("navigationDrawer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    panel_->setObjectName(QStringLiteral("navigationDrawerPanel"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    column->addWidget(new GradientAccentLine(3, 0, panel_));

    auto* header = new QWidget(panel_);
    header->setObjectName(QStringLiteral("navigationDrawerHeader"));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 16, 16, 12);
    headerColumn->setSpacing(12);
    headerColumn->addWidget(BrandWordmark::withWidth(languageCode, 120, header), 0,
                            Qt::AlignLeading | Qt::AlignVCenter);
    if (session) {
        auto* card = new UserCard(header);
        card->setSession(session);
        headerColumn->addWidget(card);
    }
    column->addWidget(header);
    auto* line = new QWidget(panel_);
    line->setFixedHeight(1);
    // A plain QWidget paints its palette's Window colour only with this switched on; without it
    // the line would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, toQColor(NelvoTheme::current().tokens.border));
    line->setPalette(palette);
    column->addWidget(line);

    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(12, 12, 12, 12);
    listColumn->setSpacing(2);
    for (const NavEntry& entry : entries) {
        auto* item = new NavItem(entry.id, shellIcon(entry.icon), entry.label, list);
        item->setExpanded(true);
        item->setActive(isFeatureRouteActive(entry.id, location));
        connect(item, &NavItem::entered, item, [item] { item->setHovered(true); });
        connect(item, &NavItem::left, item, [item] { item->setHovered(false); });
        // The id is copied because entry belongs to the caller's vector, which need not outlive
        // the constructor. Deletion after close() waits for the event loop, so emitting from this
        // object is still valid. An id of "pos" gives "/pos".
        connect(item, &NavItem::clicked, this, [this, id = entry.id] {
            close();
            emit navigate(QLatin1Char('/') + id);
        });
        listColumn->addWidget(item);
        items_.push_back(item);
    }
    listColumn->addStretch(1);
    scroll->setWidget(list);
    makeScrollTransparent(scroll, list);
    column->addWidget(scroll, 1);

    auto* footer = new SyncFooter(panel_);
    footer->setStatus(status);
    auto* footerRow = new QVBoxLayout;
    footerRow->setContentsMargins(12, 0, 12, 0);
    footerRow->addWidget(footer);
    column->addLayout(footerRow);

    placePanel();
    show();
    raise();
    // Without focus on the drawer, Escape would not reach keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}

void NavigationDrawer::placePanel() {
    // A strip of the dimmed window stays free to press: a window 320 wide gives a panel of 272,
    // one of 360 is capped at 304 instead of 306.
    const int panelWidth = std::min(304, int(width() * 0.85));
    const QRect ltr(0, 0, panelWidth, height());
    panel_->setGeometry(QStyle::visualRect(layoutDirection(), rect(), ltr));
}

void NavigationDrawer::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, NelvoTheme::current().tokens.isDark ? 140 : 90));
}

void NavigationDrawer::mousePressEvent(QMouseEvent* event) {
    // Presses that the panel's children leave unhandled travel up to here as well, so the position
    // decides whether the press was beside the panel.
    if (!panel_->geometry().contains(event->position().toPoint())) {
        close();
    }
}

void NavigationDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    WindowOverlay::keyPressEvent(event);
}

}  // namespace nelvo
