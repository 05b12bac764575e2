/*
 * Shows operational alerts as grouped cards, rebuilt from the provider's current value when it
 * changes. The constructor lays down the fixed header and an empty content column, subscribes, and
 * then renders once itself. Each render clears that column and settles on one state: error,
 * loading, empty or list. A refresh touches no widgets; it only invalidates the provider, and the
 * outcome comes back through the subscription. A static registration at the end ties the page to
 * its name.
 */
#include "features/analytics/presentation/pages/alerts_page.h"

#include "core/format/month_day_time_format.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/controllers/analytics_controller.h"
#include "features/analytics/presentation/widgets/analytics_page_header.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// These are 0xAARRGGBB values with full alpha. They stay the same in every theme, while the soft
// tints behind the icons come from the theme's tokens.
constexpr QRgb kCritical = 0xFFEF4444;
constexpr QRgb kHigh = 0xFFF59E0B;
constexpr QRgb kInformational = 0xFF3B82F6;
constexpr QRgb kAllClear = 0xFF22C55E;

QString hex(QRgb colour) {
    // Keeps the alpha, giving the #AARRGGBB form that Qt style sheets accept: 0xFFEF4444 becomes
    // "#ffef4444".
    return QColor::fromRgba(colour).name(QColor::HexArgb);
}

// There is no default case, so a compiler can warn when a new group is left out; the return after
// the switch catches values outside the enum.
QRgb severityColour(AlertGroup group) {
    switch (group) {
        case AlertGroup::critical:
            return kCritical;
        case AlertGroup::high:
            return kHigh;
        case AlertGroup::informational:
            return kInformational;
    }
    return kInformational;
}

// Must pair up with severityColour, since alertCard draws the icon in one and its square in the
// other.
QRgb severityTint(AlertGroup group, const NelvoThemeTokens& tokens) {
    switch (group) {
        case AlertGroup::critical:
            return tokens.dangerSoft;
        case AlertGroup::high:
            return tokens.warningSoft;
        case AlertGroup::informational:
            return tokens.infoSoft;
    }
    return tokens.infoSoft;
}

// The match is exact and case-sensitive, so "Sync", an empty string or a new category gets the
// warning icon.
NelvoIconName categoryIcon(const std::string& category) {
    if (category == "inventory") {
        return NelvoIconName::box;
    }
    if (category == "sync") {
        return NelvoIconName::sync;
    }
    if (category == "security") {
        return NelvoIconName::lock;
    }
    if (category == "marketplace") {
        return NelvoIconName::cart;
    }
    return NelvoIconName::warning;
}

QString groupLabel(AlertGroup group, const AppLocalizations& t) {
    switch (group) {
        case AlertGroup::critical:
            return t.alertsCritical();
        case AlertGroup::high:
            return t.alertsHigh();
        case AlertGroup::informational:
            return t.alertsInfo();
    }
    return t.alertsInfo();
}

QFrame* card(const QString& name, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The selector names this one frame because QLabel is itself a QFrame: a bare QFrame rule
    // would put the border and background on the labels inside the card as well. The name must
    // therefore be usable as a style sheet identifier.
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                             .arg(name, hex(tokens.surface), hex(tokens.border)));
    return frame;
}

QLabel* iconSquare(NelvoIconName icon, QRgb colour, QRgb tint, QWidget* parent) {
    auto* square = new QLabel(parent);
    square->setFixedSize(40, 40);
    square->setAlignment(Qt::AlignCenter);
    square->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;border:none;").arg(hex(tint)));
    // The icon is drawn at half the square's side, which leaves 10 pixels around it.
    square->setPixmap(tintedIcon(nelvoIcon(icon), QColor::fromRgba(colour), QSize(20, 20)).pixmap(20, 20));
    return square;
}

QWidget* groupHeading(AlertGroup group, const AppLocalizations& t, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("alertGroupLabel"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto* bar = new QFrame(row);
    bar->setFixedSize(4, 16);
    bar->setStyleSheet(QStringLiteral("background:%1;border-radius:2px;").arg(hex(severityColour(group))));
    layout->addWidget(bar);
    auto* label = NelvoText::label(groupLabel(group, t), NelvoTextStyle::titleSmall, row);
    label->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(hex(severityColour(group))));
    layout->addWidget(label);
    layout->addStretch(1);
    return row;
}

// Formats with the locale of the translations in use, so the date matches the language of the
// sentence around it. A time not marked as UTC is shown as it stands.
QString lastSeenText(const DateTime& detected, const AppLocalizations& t) {
    FormatContext format;
    format.locale = NelvoLocale::parse(t.localeName.toStdString());
    // The service gives UTC; the till's user reads the time of their own clock.
    const DateTime shown = detected.isUtc() ? detected.toLocal() : detected;
    return t.alertsLastSeen(formatMonthDayTime(format, shown));
}

QWidget* alertCard(const OperationalAlert& alert, const AppLocalizations& t, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const AlertGroup group = alertGroupOf(alert.severity);
    QFrame* frame = card(QStringLiteral("alertCard"), parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    // Top alignment keeps the icon beside the title when a long message wraps and makes the card
    // taller.
    row->addWidget(
        iconSquare(categoryIcon(alert.category), severityColour(group), severityTint(group, tokens), frame),
        0, Qt::AlignTop);
    // Created without a parent; addLayout at the end of the function hands it to the row.
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title = NelvoText::label(QString::fromStdString(alert.title), NelvoTextStyle::titleSmall, frame);
    title->setObjectName(QStringLiteral("alertTitle"));
    title->setWordWrap(true);
    // The font is changed on a copy, so it takes effect only when set back on the label.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The stretch gives the title the free width to wrap in and leaves the dot at the right edge.
    titleRow->addWidget(title, 1);
    // A read alert gets no dot at all, rather than a hidden one.
    if (!alert.isRead) {
        auto* dot = new QFrame(frame);
        dot->setObjectName(QStringLiteral("alertUnreadDot"));
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(
            QStringLiteral("background:%1;border-radius:4px;").arg(hex(severityColour(group))));
        titleRow->addWidget(dot, 0, Qt::AlignVCenter);
    }
    column->addLayout(titleRow);
    auto* message =
        NelvoText::label(QString::fromStdString(alert.message), NelvoTextStyle::bodyMedium, frame);
    message->setObjectName(QStringLiteral("alertMessage"));
    message->setWordWrap(true);
    NelvoText::setTone(message, NelvoTextTone::secondary);
    column->addWidget(message);
    if (alert.lastDetectedAt) {
        auto* seen =
            NelvoText::label(lastSeenText(*alert.lastDetectedAt, t), NelvoTextStyle::bodySmall, frame);
        seen->setObjectName(QStringLiteral("alertLastSeen"));
        NelvoText::setTone(seen, NelvoTextTone::muted);
        column->addWidget(seen);
    }
    row->addLayout(column, 1);
    return frame;
}

// Serves both the error card, which has no title, and the all-clear card, which has one. With an
// empty title the text is the card's only line and takes the primary tone; under a heading it
// steps back to the secondary tone.
QWidget* messageCard(const QString& name, NelvoIconName icon, QRgb colour, QRgb tint, const QString& title,
                     const QString& text, QWidget* parent) {
    QFrame* frame = card(name, parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(14);
    row->addWidget(iconSquare(icon, colour, tint, frame), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    if (!title.isEmpty()) {
        auto* heading = NelvoText::label(title, NelvoTextStyle::titleMedium, frame);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        column->addWidget(heading);
    }
    auto* body = NelvoText::label(text, NelvoTextStyle::bodyMedium, frame);
    body->setObjectName(QStringLiteral("alertsMessageText"));
    body->setWordWrap(true);
    NelvoText::setTone(body, title.isEmpty() ? NelvoTextTone::primary : NelvoTextTone::secondary);
    column->addWidget(body);
    row->addLayout(column, 1);
    return frame;
}

}  // namespace

AlertsPage::AlertsPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("alertsPage"));
    const AppLocalizations& t = localizationsOf(this);
    // body_ is null until this call sets it, so the local copy has to be taken afterwards; it
    // becomes the parent of the header and the cards.
    QVBoxLayout* column = analyticsScrollingColumn(this, QStringLiteral("alertsPageBody"), 12, body_);
    QWidget* body = body_;

    const AnalyticsPageHeader header = analyticsPageHeader(
        {QStringLiteral("alertsHeader"), t.navAlerts(), t.alertsSubtitle(), AnalyticsHeaderLook::plain,
         QStringLiteral("alertsRefreshButton"), t.commonRefresh()},
        body);
    header.title->setObjectName(QStringLiteral("alertsPageTitle"));
    connect(header.refresh, &QToolButton::clicked, this, &AlertsPage::refresh);
    column->addWidget(header.frame);

    // The changing part has a layout of its own, which lets render clear it without touching the
    // header.
    content_ = new QVBoxLayout;
    content_->setSpacing(10);
    column->addLayout(content_);
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch(1);

    if (container_) {
        subscription_ = container_->listen(
            operationalAlertsProvider, this, [this](const auto&) { render(); }, false);
    }
    // Shows the state the provider is in now, since the listener only covers later changes.
    render();
}

// Without a container this does nothing. Otherwise the present content stays until the
// subscription calls render.
void AlertsPage::refresh() {
    if (container_) {
        container_->invalidate(operationalAlertsProvider);
    }
}

void AlertsPage::render() {
    // Every path below starts from an empty column; without this, each update would add its cards
    // under the previous ones.
    clearLayout(content_);
    QWidget* body = body_;
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    if (!container_) {
        // With no container there is nothing to wait for, so the state reads "loading" but no
        // progress bar is added.
        contentState_ = QStringLiteral("loading");
        return;
    }
    // alerts points into this local value, so the value has to live until the list has been
    // walked.
    const AsyncValue<std::vector<OperationalAlert>> value = container_->read(operationalAlertsProvider);
    const std::vector<OperationalAlert>* alerts = value.valueOrNull();
    // A failure stays on screen while the provider tries again.
    if (value.hasError()) {
        // Tested before the list is looked at, so an error card also replaces alerts that the
        // value may still hold from an earlier answer.
        contentState_ = QStringLiteral("error");
        content_->addWidget(messageCard(QStringLiteral("alertsLoadError"), NelvoIconName::error, kCritical,
                                        tokens.dangerSoft, QString(), t.alertsLoadError(), body));
        return;
    }
    // A null pointer means no answer yet, while an empty list is an answer. Merging the two would
    // announce "all clear" before anything had been read.
    if (!alerts) {
        contentState_ = QStringLiteral("loading");
        auto* progress = new QProgressBar(body);
        progress->setObjectName(QStringLiteral("alertsProgress"));
        // An equal minimum and maximum of 0 makes Qt show a moving busy bar instead of a
        // percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(160, 4);
        content_->addSpacing(40);
        content_->addWidget(progress, 0, Qt::AlignHCenter);
        return;
    }
    if (alerts->empty()) {
        contentState_ = QStringLiteral("empty");
        content_->addWidget(messageCard(QStringLiteral("alertsAllClear"), NelvoIconName::checkCircle,
                                        kAllClear, tokens.successSoft, t.alertsAllClear(), t.alertsNone(),
                                        body));
        return;
    }
    contentState_ = QStringLiteral("list");
    // Grouping decides the order: each slice adds its heading, then its cards, straight into the
    // same column.
    for (const AlertGroupSlice& slice : groupAlerts(*alerts)) {
        content_->addWidget(groupHeading(slice.group, t, body));
        for (const OperationalAlert& alert : slice.alerts) {
            content_->addWidget(alertCard(alert, t, body));
        }
    }
}

namespace {

// Registered during static initialisation, so the lambda must not need anything at that point; it
// runs only when a page is asked for. The page is created without a parent, leaving its ownership
// to the caller.
const PageRegistration kAlertsPage{
    "AlertsPage", [](const PageContext& context) -> QWidget* { return new AlertsPage(context.container); }};

}  // namespace

}  // namespace nelvo
