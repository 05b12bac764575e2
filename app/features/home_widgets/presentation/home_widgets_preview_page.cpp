/*
 * Draws the home widget payload as a page of cards, each shown in a small, a medium and a large
 * form. The page listens to the preview controller's provider and rebuilds its whole body in
 * render() on each notification, so the refresh button only starts the controller and never
 * touches the view. The helpers create widgets without a parent, and the layouts they are put into
 * hand them to their owner. The grid places its tiles itself and reports a height that follows
 * from its width, which the scroll area around it depends on.
 */
#include "features/home_widgets/presentation/home_widgets_preview_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "core/time/date_time.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/home_widgets/presentation/home_widget_preview_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// Space between tiles, both across and down. heightForWidth() and place() both count with it.
constexpr int kGap = 16;

// Width divided by height of a tile, so a larger value gives a flatter tile. A single column uses
// 1.05 and gets a slightly taller tile for its width.
double tileRatio(int columns) {
    return columns == 1 ? 1.05 : 1.18;
}

// Looks up the icon for a card kind by a linear search. A kind that is not in the list gets the
// general "dashboard" icon, so a new kind still draws without an entry here.
QString iconNameOf(const std::string& kind) {
    static const std::vector<std::pair<std::string, QString>> icons{
        {"today_sales", QStringLiteral("bar_chart")},
        {"low_stock_alert", QStringLiteral("inventory")},
        {"cash_register_summary", QStringLiteral("point_of_sale")},
        {"top_selling_product", QStringLiteral("storefront")},
        {"daily_profit", QStringLiteral("payments")},
        {"pending_sync", QStringLiteral("sync")},
        {"quick_actions", QStringLiteral("bolt")},
        {"customer_credit", QStringLiteral("account_balance_wallet")},
        {"expense_snapshot", QStringLiteral("receipt_long")},
        {"business_health", QStringLiteral("shield")},
    };
    for (const auto& [k, name] : icons) {
        if (k == kind) {
            return name;
        }
    }
    return QStringLiteral("dashboard");
}

// The tint is baked into the pixmap when the label is made. Another colour therefore needs a new
// label, unlike the surfaces, which read the theme on each paint.
QLabel* iconLabel(const QString& name, const QColor& colour, int size) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("homeWidgetIcon"));
    label->setPixmap(tintedIcon(shellIcon(name), colour, QSize(size, size)).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

// Forces plain text, as QLabel would otherwise detect markup by itself and render a card text or
// message holding tags as rich text.
QLabel* plain(const QString& text, NelvoTextStyle style, NelvoTextTone tone = NelvoTextTone::primary) {
    auto* label = NelvoText::label(text, style);
    label->setTextFormat(Qt::PlainText);
    NelvoText::setTone(label, tone);
    return label;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// A rounded surface; `tone` fills it with a faint wash of that colour.
class PreviewSurface : public QWidget {
public:
    explicit PreviewSurface(std::optional<QColor> tone = std::nullopt, QWidget* parent = nullptr)
        : QWidget(parent), tone_(tone) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // The tokens are fetched at paint time, so a repaint is enough to pick up another theme.
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = toQColor(tone_ ? tokens.surfaceAlt : tokens.surface);
        // A toned surface is painted in two passes: first the base fill with its border, then the
        // tone on top at 12% opacity in a dark theme or 6% in a light one. The second pass has a
        // transparent border so that it does not tint the first one's.
        if (tone_) {
            QColor wash = *tone_;
            wash.setAlphaF(tokens.isDark ? 0.12 : 0.06);
            paintCard(p, QRectF(rect()), {fill, toQColor(tokens.border), 14});
            paintCard(p, QRectF(rect()), {wash, Qt::transparent, 14});
            return;
        }
        paintCard(p, QRectF(rect()), {fill, toQColor(tokens.border), 16});
    }

private:
    std::optional<QColor> tone_;
};

// Bar chart of a card's values, oldest index at the left regardless of layout direction. It keeps
// its own copy of the values, so it does not depend on the payload staying alive.
class Sparkline final : public QWidget {
public:
    Sparkline(std::vector<std::int64_t> values, QColor colour) : values_(std::move(values)), colour_(colour) {
        setObjectName(QStringLiteral("homeWidgetSparkline"));
        // Matches the tallest bar homeWidgetSparklineHeights() returns, 20 + 4. Changing the scale
        // there without this height would cut off bars or leave a gap above them.
        setFixedHeight(24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const std::vector<double> heights = homeWidgetSparklineHeights(values_);
        if (heights.empty()) {
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The width is shared out evenly and each bar leaves one pixel free on both sides. With 10
        // values in 100 pixels a slot is 10 wide, the bars are 8 wide, and they start at 1, 11, 21
        // and so on. Very narrow slots still get a bar one pixel wide.
        const double slot = static_cast<double>(width()) / static_cast<double>(heights.size());
        const double bar = std::max(1.0, slot - 2.0);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            const QRectF r(static_cast<double>(i) * slot + 1.0, height() - heights[i], bar, heights[i]);
            p.setPen(Qt::NoPen);
            p.setBrush(colour_);
            p.drawRoundedRect(r, 1.5, 1.5);
        }
    }

private:
    std::vector<std::int64_t> values_;
    QColor colour_;
};

// Shows the status string itself in its colour, over a background of the same colour at alpha 40
// of 255. The colour is split into red, green and blue because the style sheet's rgba() takes them
// separately.
QWidget* statusPill(const std::string& status) {
    const QColor colour = homeWidgetStatusColor(status);
    auto* pill = new QLabel(qs(status));
    pill->setObjectName(QStringLiteral("homeWidgetStatus"));
    pill->setTextFormat(Qt::PlainText);
    pill->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: rgba(%2, %3, %4, 40); border-radius: 9px;"
                       " padding: 1px 8px; font-size: 11px; font-weight: 600; }")
            .arg(colour.name())
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue()));
    return pill;
}

// Builds one size of a card. `compact` wraps the primary text and drops the subtitle, and `large`
// lists metrics where the other sizes show the first item. The caller passes at most one of them
// as true, and neither means medium. `size` is just the caption in the corner.
QWidget* miniCard(const NelvoWidgetCardSnapshot& card, const QString& size, bool compact, bool large) {
    const QColor accent = homeWidgetAccentColor(card.accent);
    auto* box = new PreviewSurface(accent);
    box->setObjectName(large     ? QStringLiteral("homeWidgetLarge")
                       : compact ? QStringLiteral("homeWidgetSmall")
                                 : QStringLiteral("homeWidgetMedium"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel(iconNameOf(card.kind), accent, 16));
    top->addStretch(1);
    top->addWidget(plain(size, NelvoTextStyle::labelSmall, NelvoTextTone::muted));
    column->addLayout(top);
    if (compact) {
        auto* primary = plain(qs(card.primary), NelvoTextStyle::titleSmall);
        primary->setObjectName(QStringLiteral("homeWidgetPrimary"));
        primary->setWordWrap(true);
        // Caps the wrapped text at two lines plus two pixels, so a long value cannot push the rest
        // of the small card down.
        primary->setMaximumHeight(primary->fontMetrics().lineSpacing() * 2 + 2);
        QFont bold = primary->font();
        bold.setBold(true);
        primary->setFont(bold);
        column->addWidget(primary);
    } else {
        auto* primary = new ElidedLabel(qs(card.primary), NelvoTextStyle::titleSmall);
        primary->setObjectName(QStringLiteral("homeWidgetPrimary"));
        QFont bold = primary->font();
        bold.setBold(true);
        primary->setFont(bold);
        column->addWidget(primary);
        auto* subtitle = new ElidedLabel(qs(card.subtitle), NelvoTextStyle::bodySmall);
        subtitle->setObjectName(QStringLiteral("homeWidgetSubtitle"));
        column->addWidget(subtitle);
    }
    // Only one of the two graphics is shown: progress wins over a sparkline when a card has both.
    // With neither, a stretch takes the place.
    if (card.progress) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("homeWidgetProgress"));
        bar->setRange(0, 1000);
        // The bar works in whole thousandths, so 0.456 becomes 456. Clamping comes first because
        // QProgressBar ignores a value outside its range, which would leave a card at 1.2 without
        // a full bar.
        bar->setValue(static_cast<int>(std::round(std::clamp(*card.progress, 0.0, 1.0) * 1000)));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        bar->setStyleSheet(
            QStringLiteral(
                "QProgressBar { border: none; border-radius: 3px; background: rgba(%1, %2, %3, 40); }"
                " QProgressBar::chunk { border-radius: 3px; background: %4; }")
                .arg(accent.red())
                .arg(accent.green())
                .arg(accent.blue())
                .arg(accent.name()));
        column->addWidget(bar);
    } else if (!card.sparkline.empty()) {
        column->addWidget(new Sparkline(card.sparkline, accent));
    } else {
        column->addStretch(1);
    }
    if (large) {
        // At most two metrics are listed, and a card with fewer shows what it has.
        for (std::size_t i = 0; i < card.metrics.size() && i < 2; ++i) {
            auto* line =
                new ElidedLabel(qs(card.metrics[i].label) + QStringLiteral(": ") + qs(card.metrics[i].value),
                                NelvoTextStyle::bodySmall);
            line->setObjectName(QStringLiteral("homeWidgetMetric"));
            column->addWidget(line);
        }
    } else if (!card.items.empty()) {
        auto* item = new ElidedLabel(qs(card.items.front().title), NelvoTextStyle::bodySmall);
        item->setObjectName(QStringLiteral("homeWidgetItem"));
        column->addWidget(item);
    }
    column->addStretch(1);
    return box;
}

// Lays out the three sizes of one card below a header with icon, title and status. The small form
// takes one third of the width, and the medium and large ones are stacked in the other two thirds,
// with the large one given twice the stretch of the medium.
QWidget* previewBundle(const NelvoWidgetCardSnapshot& card, const AppLocalizations& texts) {
    auto* bundle = new PreviewSurface;
    bundle->setObjectName(QStringLiteral("homeWidgetBundle"));
    // Keeps the card's kind readable on the widget, since the object name is the same for all
    // bundles.
    bundle->setProperty("kind", qs(card.kind));
    auto* column = new QVBoxLayout(bundle);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(iconLabel(iconNameOf(card.kind), homeWidgetAccentColor(card.accent), 20));
    auto* title = new ElidedLabel(qs(card.title), NelvoTextStyle::titleSmall);
    title->setObjectName(QStringLiteral("homeWidgetTitle"));
    header->addWidget(title, 1);
    header->addWidget(statusPill(card.status));
    column->addLayout(header);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(10);
    sizes->addWidget(miniCard(card, texts.homeWidgetsSizeSmall(), true, false), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addWidget(miniCard(card, texts.customersDebtmanagementMedium(), false, false), 1);
    right->addWidget(miniCard(card, texts.homeWidgetsSizeLarge(), false, true), 2);
    sizes->addLayout(right, 2);
    column->addLayout(sizes, 1);
    return bundle;
}

// Centred icon, heading and wrapped message, used by render() for both the error and the empty
// state.
QWidget* statePanel(const QString& icon, const QString& title, const QString& message) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("homeWidgetStatePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(10);
    auto* glyph = iconLabel(icon, toQColor(NelvoTheme::current().tokens.brand), 40);
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto* heading = plain(title, NelvoTextStyle::titleMedium);
    heading->setObjectName(QStringLiteral("homeWidgetStateTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* body = plain(message, NelvoTextStyle::bodyMedium, NelvoTextTone::secondary);
    body->setObjectName(QStringLiteral("homeWidgetStateMessage"));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    return panel;
}

// Turns an ISO timestamp into hours and minutes in the machine's local time zone. Text that does
// not parse gives an empty string, so the header then shows no time rather than a wrong one.
QString clockOf(const std::string& iso) {
    const std::optional<DateTime> at = DateTime::tryParse(iso);
    if (!at) {
        return QString();
    }
    return QDateTime::fromMSecsSinceEpoch(at->millisecondsSinceEpoch())
        .toLocalTime()
        .toString(QStringLiteral("HH:mm"));
}

}  // namespace

int homeWidgetPreviewColumns(int availableWidth) {
    return availableWidth >= 1180 ? 3 : availableWidth >= 760 ? 2 : 1;
}

QColor homeWidgetAccentColor(const std::string& accent) {
    if (accent == "green") {
        return QColor(0x22, 0xC5, 0x5E);
    }
    if (accent == "amber") {
        return QColor(0xF5, 0x9E, 0x0B);
    }
    if (accent == "red") {
        return QColor(0xEF, 0x44, 0x44);
    }
    if (accent == "purple") {
        return QColor(0xA2, 0x4B, 0xFF);
    }
    return QColor(0x2F, 0x5B, 0xFF);
}

QColor homeWidgetStatusColor(const std::string& status) {
    return homeWidgetAccentColor(status == "ready" ? "green" : status == "error" ? "red" : "amber");
}

std::vector<double> homeWidgetSparklineHeights(const std::vector<std::int64_t>& values) {
    // Starting at 1 rather than 0 keeps the division below defined when all values are zero; each
    // bar is then 4 high.
    std::int64_t largest = 1;
    for (const std::int64_t v : values) {
        largest = std::max(largest, v);
    }
    std::vector<double> heights;
    for (const std::int64_t v : values) {
        // The largest value reaches 24 and a zero still shows as a stub of 4. For 0, 5 and 10 the
        // heights are 4, 14 and 24.
        heights.push_back(static_cast<double>(v) / static_cast<double>(largest) * 20.0 + 4.0);
    }
    return heights;
}

HomeWidgetPreviewGrid::HomeWidgetPreviewGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homeWidgetGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the layouts holding the grid that its height depends on its width, in line with
    // hasHeightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes ownership of the tile by making the grid its parent. Tiles fill the grid row by row in the
// order they are added.
void HomeWidgetPreviewGrid::addTile(QWidget* tile) {
    tile->setParent(this);
    tiles_.push_back(tile);
    // setParent() hides a widget, so it has to be shown again explicitly.
    tile->show();
    place();
    // The new tile may start a new row, so the surrounding layout has to ask for the height again.
    updateGeometry();
}

// Must use the same column, width and rounding steps as place(), or the last row is cut off or
// followed by empty space. For a width of 800 there are 2 columns, a tile is (800 - 16) / 2 = 392
// wide and 392 / 1.18 = 332 high, so three tiles need two rows and 2 x 332 + 16 = 680.
int HomeWidgetPreviewGrid::heightForWidth(int width) const {
    const int columns = homeWidgetPreviewColumns(width);
    // Rounds up, so a partly filled last row counts as a full one.
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    const double tileWidth = static_cast<double>(width - kGap * (columns - 1)) / columns;
    const int tileHeight = static_cast<int>(std::round(tileWidth / tileRatio(columns)));
    // Without tiles the gap term would make the height -16, hence the separate zero.
    return rows == 0 ? 0 : rows * tileHeight + (rows - 1) * kGap;
}

// A nominal width of 800, paired with the height that the tiles need at that width.
QSize HomeWidgetPreviewGrid::sizeHint() const {
    return QSize(800, heightForWidth(800));
}

void HomeWidgetPreviewGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Sets the geometry of each tile from the current width. It runs after a resize and after a tile
// is added, and there is no QLayout inside the grid that would do it.
void HomeWidgetPreviewGrid::place() {
    const int columns = homeWidgetPreviewColumns(width());
    const double tileWidth = static_cast<double>(width() - kGap * (columns - 1)) / columns;
    const int tileHeight = static_cast<int>(std::round(tileWidth / tileRatio(columns)));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        int col = static_cast<int>(i) % columns;
        if (rtl) {
            // Mirrors the column for right-to-left layouts, so in three columns the first tile
            // goes to column 2, at the right edge.
            col = columns - 1 - col;
        }
        // The exact tile width is multiplied before rounding, so rounding errors do not add up
        // across columns. At a width of 1180 a tile is 382.67 wide; the third starts at 797 and,
        // drawn 383 wide, ends exactly at 1180.
        const int x = static_cast<int>(std::round(col * (tileWidth + kGap)));
        tiles_[i]->setGeometry(x, row * (tileHeight + kGap), static_cast<int>(std::round(tileWidth)),
                               tileHeight);
    }
}

HomeWidgetsPreviewPage::HomeWidgetsPreviewPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("HomeWidgetsPreviewPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(12);
    auto* bar = new QHBoxLayout;
    auto* title = plain(localizationsOf(this).homeWidgetsTitle(), NelvoTextStyle::headlineSmall);
    title->setObjectName(QStringLiteral("homeWidgetsTitle"));
    bar->addWidget(title, 1);
    refresh_ = new QToolButton;
    refresh_->setObjectName(QStringLiteral("homeWidgetsRefresh"));
    refresh_->setIcon(shellIcon(QStringLiteral("sync")));
    refresh_->setIconSize(QSize(20, 20));
    refresh_->setAutoRaise(true);
    refresh_->setToolTip(localizationsOf(this).homeWidgetsRefreshTooltip());
    connect(refresh_, &QToolButton::clicked, this, [this] { refresh(); });
    bar->addWidget(refresh_);
    column->addLayout(bar);
    // Only this part is emptied and refilled by render(). The title and the refresh button sit
    // outside it and survive, so a click never deletes the button that sent it.
    body_ = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body_, 1);
    // The container may be null; the page then has nothing to listen to and stays in its empty
    // state.
    if (container_) {
        container_->listen(homeWidgetPreviewControllerProvider, this, [this](const auto&) { render(); });
    }
    // Draws the first view. It must come after body_ has its layout, which render() uses straight
    // away.
    render();
}

// Starts the controller's refresh and returns without waiting for it. Loading, result and failure
// reach the page as provider states through the listener.
void HomeWidgetsPreviewPage::refresh() {
    if (!container_) {
        return;
    }
    startGuarded(this, container_->notifier(homeWidgetPreviewControllerProvider)->refresh(), {}, {},
                 "home_widgets.refresh");
}

void HomeWidgetsPreviewPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The texts are copied into labels when these are built, so the body has to be built again
        // to show the new language.
        render();
    }
}

// Replaces the body with a view of the current provider state. The order of the checks matters:
// loading first, then error, then a missing payload, and only then the cards. Each branch also
// sets viewState_.
void HomeWidgetsPreviewPage::render() {
    const AppLocalizations& texts = localizationsOf(this);
    QLayout* layout = body_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A layout item does not own its widget, so the widget and the item are deleted
        // separately.
        delete item->widget();
        delete item;
    }
    // Both pointed into the widgets just deleted. They are cleared before the early returns below,
    // so grid() gives null in each state without cards.
    grid_ = nullptr;
    scroll_ = nullptr;
    const auto state = container_ ? container_->read(homeWidgetPreviewControllerProvider)
                                  : AsyncValue<std::optional<NelvoHomeWidgetsPayload>>::data(std::nullopt);
    if (state.isLoading()) {
        viewState_ = QStringLiteral("loading");
        auto* spinner = new QProgressBar;
        spinner->setObjectName(QStringLiteral("homeWidgetsLoading"));
        // An empty range from 0 to 0 switches QProgressBar to its busy animation.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(160, 4);
        auto* holder = new QWidget;
        auto* centre = new QVBoxLayout(holder);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
        layout->addWidget(holder);
        return;
    }
    if (state.hasError()) {
        viewState_ = QStringLiteral("error");
        layout->addWidget(statePanel(iconNameOf("low_stock_alert"), texts.homeWidgetsErrorTitle(),
                                     NelvoErrorText::of(this, state.error())));
        return;
    }
    const std::optional<NelvoHomeWidgetsPayload>* payload = state.valueOrNull();
    // Two levels can be missing: the state may hold no value at all, or hold an empty optional, as
    // when nobody is signed in and no payload is cached.
    if (!payload || !*payload) {
        viewState_ = QStringLiteral("empty");
        layout->addWidget(statePanel(QStringLiteral("dashboard"), texts.homeWidgetsEmptyTitle(),
                                     texts.homeWidgetsEmptyMessage()));
        return;
    }
    viewState_ = QStringLiteral("payload");
    // A reference is enough, because the widgets built below keep converted texts and copied
    // values, not parts of the payload.
    const NelvoHomeWidgetsPayload& p = **payload;
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("homeWidgetsScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, from which the grid derives its columns.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always present, the content's height has no say in the viewport's width. A bar
    // that came and went could push the grid across a column limit, change its height and so
    // toggle the bar again.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    auto* header = new PreviewSurface;
    header->setObjectName(QStringLiteral("homeWidgetsHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 14);
    headerRow->addWidget(
        iconLabel(QStringLiteral("dashboard"), toQColor(NelvoTheme::current().tokens.brand), 28));
    auto* headerText = new QVBoxLayout;
    headerText->addWidget(plain(texts.homeWidgetsPreviewTitle(), NelvoTextStyle::titleMedium));
    auto* count =
        plain(QString::number(p.widgets.size()) + QStringLiteral(" widgets cached for ") + qs(p.currencyCode),
              NelvoTextStyle::bodySmall, NelvoTextTone::secondary);
    count->setObjectName(QStringLiteral("homeWidgetsCount"));
    headerText->addWidget(count);
    headerRow->addLayout(headerText, 1);
    auto* generated = plain(clockOf(p.generatedAt), NelvoTextStyle::titleSmall, NelvoTextTone::secondary);
    generated->setObjectName(QStringLiteral("homeWidgetsGeneratedAt"));
    headerRow->addWidget(generated);
    column->addWidget(header);
    grid_ = new HomeWidgetPreviewGrid;
    for (const NelvoWidgetCardSnapshot& card : p.widgets) {
        grid_->addTile(previewBundle(card, texts));
    }
    column->addWidget(grid_);
    column->addStretch(1);
    // The content's layout is complete by now, as QScrollArea expects, and the scroll area takes
    // ownership of the content.
    scroll_->setWidget(content);
    layout->addWidget(scroll_);
}

namespace {

// Ties the page's name to a factory. The page is created without a parent, so whoever calls the
// factory has to place or delete it.
const PageRegistration kHomeWidgetsPreviewPage{
    "HomeWidgetsPreviewPage",
    [](const PageContext& context) -> QWidget* { return new HomeWidgetsPreviewPage(context.container); }};

}  // namespace

}  // namespace nelvo
