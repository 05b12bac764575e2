/*
 * Shows the waiting work as one card per domain, each of which can be opened. The controller holds
 * the summary, the rows and which domains are open, since the widgets are thrown away on each
 * rebuild. A click on a toggle goes through setExpanded() to the controller, whose changed signal
 * queues the rebuild that draws the card anew. buildContent() creates the cards with groupCard(),
 * and an open card gets its rows from itemsOf() or, for the document queue, a note.
 */
#include "features/sync/presentation/pages/sync_pending_page.h"

#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sync/presentation/controllers/sync_pending_controller.h"
#include "features/sync/presentation/sync_labels.h"
#include "features/sync/presentation/widgets/sync_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Domains without an icon of their own fall back to the inbox, so a new kind of work still gets a
// card with a picture.
QIcon domainIcon(const std::string& domain) {
    if (domain == "sale") {
        return shellIcon(QStringLiteral("point_of_sale"));
    }
    if (domain == kDocumentQueueDomain) {
        return shellIcon(QStringLiteral("description"));
    }
    return nelvoIcon(NelvoIconName::inbox);
}

// The count in a small filled circle.
class CountBadge final : public QLabel {
public:
    CountBadge(std::int64_t count, QWidget* parent) : QLabel(QString::number(count), parent) {
        setObjectName(QStringLiteral("syncPendingCount"));
        setAlignment(Qt::AlignCenter);
        QFont small = font();
        small.setPixelSize(12);
        setFont(small);
        // A minimum and not a fixed size, so a count with many digits can widen the badge.
        setMinimumSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const NelvoColorScheme& scheme = NelvoTheme::current().colorScheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(scheme.primaryContainer));
        // The shorter side sets the height and the corner radius. At 40 by 28 the side is 28 and
        // the radius 14, which gives a pill over the full height; at 28 by 48 the shape loses 10
        // pixels at the top and at the bottom and stays round.
        const int side = std::min(width(), height());
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.5, (height() - side) / 2.0, -0.5, -(height() - side) / 2.0), side / 2.0,
            side / 2.0);
        // The label paints its number on the same widget with a painter of its own, so this one
        // has to end first. Painting the number last keeps it on top of the fill.
        painter.end();
        QLabel::paintEvent(event);
    }
};

}  // namespace

SyncPendingPage::SyncPendingPage(ProviderContainer* container, QWidget* parent)
    : SyncPageFrame(container, parent),
      controller_(
          new SyncPendingController(container ? syncPendingPorts(*container) : SyncPendingPorts{}, this)) {
    setObjectName(QStringLiteral("syncPendingPage"));
    // Connected before startWatching(), whose first sourcesChanged() already reloads, so a signal
    // sent during that reload is not missed.
    connect(controller_, &SyncPendingController::changed, this, [this] { scheduleRebuild(); });
    startWatching();
}

void SyncPendingPage::sourcesChanged() {
    controller_->reload();
    scheduleRebuild();
}

void SyncPendingPage::setExpanded(const std::string& domain, bool expanded) {
    controller_->setExpanded(domain, expanded);
}

QWidget* SyncPendingPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    const auto& summary = controller_->summary();
    if (QWidget* state = loadStateView(summary)) {
        return state;
    }
    // Data is present at this point, as loadStateView() returns a widget for both the error and
    // the loading case.
    if (summary.data->empty()) {
        auto* empty = new NelvoEmptyState(nelvoIcon(NelvoIconName::checkCircle),
                                          texts.syncPendingEmptyTitle(), texts.syncPendingEmptyMessage());
        empty->setObjectName(QStringLiteral("syncPendingEmpty"));
        return empty;
    }
    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 12);
    // Cards keep the order of the summary; nothing is sorted here.
    for (const SyncQueueDomainSummary& group : *summary.data) {
        list->addWidget(groupCard(group));
    }
    list->addStretch(1);
    return body;
}

// Draws the header in either state and the body only when the controller says the domain is open,
// so rows of closed cards are not asked for.
QWidget* SyncPendingPage::groupCard(const SyncQueueDomainSummary& group) {
    const AppLocalizations& texts = localizationsOf(this);
    const bool open = controller_->expanded(group.domain);
    auto* card = new SyncCard(12, 0);
    card->setObjectName(QStringLiteral("syncPendingGroup"));
    card->setProperty("domain", QString::fromStdString(group.domain));
    auto* header = new QWidget(card);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto* icon = new QLabel(header);
    icon->setPixmap(domainIcon(group.domain).pixmap(24, 24));
    row->addWidget(icon);
    auto* title = NelvoText::label(syncDomainLabel(texts, group.domain), NelvoTextStyle::titleSmall, header);
    row->addWidget(title, 1);
    row->addWidget(new CountBadge(group.count, header));
    auto* toggle = new QToolButton(header);
    toggle->setObjectName(QStringLiteral("syncPendingToggle"));
    toggle->setAutoRaise(true);
    toggle->setIcon(nelvoIcon(open ? NelvoIconName::chevronDown : NelvoIconName::chevronRight));
    row->addWidget(toggle);
    // A copy for the click handler: group refers to the controller's summary, which a reload can
    // replace while the button still exists.
    const std::string domain = group.domain;
    // The handler keeps the state the card was drawn with and asks for its opposite. Two clicks
    // before the rebuild therefore ask for the same state twice and do not cancel each other out.
    QObject::connect(toggle, &QToolButton::clicked, this,
                     [this, domain, open] { setExpanded(domain, !open); });
    card->column()->addWidget(header);
    if (open) {
        // Documents are handled elsewhere, so their card explains this and itemsOf() is not called
        // for them.
        if (domain == kDocumentQueueDomain) {
            auto* note = NelvoText::label(texts.syncPendingDocumentsManagedElsewhere(),
                                          NelvoTextStyle::bodyMedium, card);
            note->setObjectName(QStringLiteral("syncPendingDocumentsNote"));
            note->setWordWrap(true);
            note->setContentsMargins(16, 16, 16, 16);
            keepStartAligned(note);
            card->column()->addWidget(note);
        } else {
            card->column()->addWidget(itemsOf(domain));
        }
    }
    return card;
}

// Shows loading and failure inside the card, so that one domain's trouble leaves the other cards
// in place. An error wins over data, and an empty list gives an empty holder.
QWidget* SyncPendingPage::itemsOf(const std::string& domain) {
    const AppLocalizations& texts = localizationsOf(this);
    const auto& load = controller_->items(domain);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("syncPendingItems"));
    auto* lines = new QVBoxLayout(holder);
    lines->setContentsMargins(16, 0, 16, 12);
    lines->setSpacing(4);
    if (load.error) {
        auto* error = NelvoText::label(errorTextOf(load.error), NelvoTextStyle::bodyMedium, holder);
        error->setWordWrap(true);
        lines->addWidget(error);
        return holder;
    }
    if (!load.data) {
        lines->addWidget(centredProgress());
        return holder;
    }
    for (const SyncOutboxItem& item : *load.data) {
        auto* entry = new QWidget(holder);
        entry->setObjectName(QStringLiteral("syncPendingItem"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(12);
        auto* icon = new QLabel(entry);
        icon->setPixmap(shellIcon(QStringLiteral("history")).pixmap(18, 18));
        row->addWidget(icon);
        auto* words = new QVBoxLayout();
        words->setSpacing(0);
        // The operation is shown as stored, without a translated label.
        words->addWidget(
            NelvoText::label(QString::fromStdString(item.operation), NelvoTextStyle::bodyMedium, entry));
        auto* created =
            NelvoText::label(syncDateTimeText(texts, item.createdAt), NelvoTextStyle::bodySmall, entry);
        NelvoText::setTone(created, NelvoTextTone::secondary);
        words->addWidget(created);
        row->addLayout(words, 1);
        row->addWidget(
            NelvoText::label(texts.syncAttemptCount(item.attemptCount), NelvoTextStyle::bodySmall, entry));
        lines->addWidget(entry);
    }
    return holder;
}

namespace {

// The page is created only when the registry calls this function.
const PageRegistration kSyncPendingPage{"SyncPendingPage", [](const PageContext& context) -> QWidget* {
                                            return new SyncPendingPage(context.container);
                                        }};

}  // namespace

}  // namespace nelvo
