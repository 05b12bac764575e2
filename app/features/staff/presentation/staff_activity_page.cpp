/*
 * Shows the staff activity log as a timeline grouped by day, with event filters above it. The
 * constructor lays out a lasting skeleton and hands StaffPageFrame the callbacks for access,
 * listening and drawing. renderBody then reads the providers and builds a new head and body inside
 * that skeleton. Filter pills and refresh buttons only change provider state; the redraw comes
 * back through the changes listenToData registers for. bodyState_ names what is on show, and
 * groups_ holds the rows behind the timeline.
 */
#include "features/staff/presentation/staff_activity_page.h"

#include "core/access/access_control.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/sale.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_role_rules.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_catalogue_parts.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "features/staff/presentation/staff_page_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// renderBody groups entries by this text, so two kinds of day must never share a wording or their
// entries would merge.
QString dayText(const AppLocalizations& t, const staff::StaffActivityDay& day) {
    switch (day.kind) {
        case staff::StaffActivityDayKind::unknown:
            return t.commonUnknown();
        case staff::StaffActivityDayKind::today:
            return t.staffStaffactivityToday();
        case staff::StaffActivityDayKind::yesterday:
            return t.staffStaffactivityYesterday();
        case staff::StaffActivityDayKind::date:
            break;
    }
    return day.date;
}

}  // namespace

// The order here is the order of the pills. The list is built on the first call and lives until
// the program ends, so the returned reference stays valid.
const std::vector<std::string>& staffActivityFilterEvents() {
    static const std::vector<std::string> events{
        "employee.created",
        "employee.updated",
        "employee.suspended",
        "employee.reactivated",
        "employee.archived",
        "employee.password_reset",
        "employee.roles_assigned",
        "employee.permissions_overridden",
        "employee.branch_assigned",
        "employee.branch_removed",
        "role.created",
        "role.updated",
        "role.cloned",
        "role.deleted",
        "role.permissions_updated",
    };
    return events;
}

StaffActivityPage::StaffActivityPage(ProviderContainer* container, StaffActivityPageHooks hooks,
                                     QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("staffActivityPage"));
    // A caller may supply its own clock, which fixes what counts as today; without one renderBody
    // would call an empty function.
    if (!hooks_.now) {
        hooks_.now = [] { return QDateTime::currentDateTime(); };
    }
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    denied_ = staffAccessDenied(t.staffStaffactivityAccessActivity(),
                                t.staffStaffactivityYouDoNotHaveAccessToTheAccessActivityLog(), this);
    outer->addWidget(denied_, 0, Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = scroll;
    auto* inner = new QWidget(scroll);
    column_ = new QVBoxLayout(inner);
    column_->setContentsMargins(24, 24, 24, 24);
    column_->setSpacing(16);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);
    // Head and body each get a holder layout, so either can be replaced without losing its place
    // in the column. The stretch after them keeps short content at the top.
    headHolder_ = new QVBoxLayout;
    headHolder_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(headHolder_);
    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(bodyHolder_);
    column_->addStretch();
    frame_ = new StaffPageFrame(this, container_,
                                {.mayView = canViewStaffActivity,
                                 .denied = denied_,
                                 .content = content_,
                                 .shownDenied = [this] { bodyState_ = QStringLiteral("denied"); },
                                 .listen = [this] { listenToData(); },
                                 .show = [this](const auto&) { renderBody(); }});
    // Rendering comes last because the callbacks work with denied_, content_ and the two holders,
    // which must be set by then.
    frame_->render();
}

void StaffActivityPage::listenToData() {
    frame_->renderSoonOnChangeOf(staffActivityProvider);
    frame_->renderSoonOnChangeOf(staffActivityFilterProvider);
}

void StaffActivityPage::renderBody() {
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::optional<std::string> filter = container_->read(staffActivityFilterProvider);

    // The old head is hidden and detached at once, so it neither shows nor turns up among the
    // page's children. deleteLater keeps it alive until control is back in the event loop, which
    // lets a click handler of one of its own buttons finish. The body below is replaced the same
    // way.
    if (head_) {
        headHolder_->removeWidget(head_);
        head_->hide();
        head_->setParent(nullptr);
        head_->deleteLater();
    }
    auto* head = new QWidget(column_->parentWidget());
    head_ = head;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(16);
    QPushButton* refreshButton = staffOutlinedButton(t.commonRefresh(), "staffActivityRefresh", head);
    refreshButton->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::refresh), QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    headColumn->addWidget(new StaffAdminPageHeader(
        t.staffStaffactivityAccessActivity(),
        t.staffStaffactivitySeeWhoChangedStaffRolesAndPermissionsAndWhen(), {refreshButton}, head));
    headColumn->addWidget(new StaffAdminSectionTabs(StaffAdminSection::activity, session, hooks_.go, head));
    auto* pillsBox = new QWidget(head);
    pillsBox->setObjectName(QStringLiteral("staffActivityPills"));
    auto* pills = new WrapLayout(pillsBox, 8, 8);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->addWidget(staffFilterChip(t.commonAll(), !filter, "staffActivityPill", pillsBox,
                                     [this] { setFilter(std::nullopt); }));
    for (const std::string& event : staffActivityFilterEvents()) {
        // Comparing the optional filter with a string is false when no filter is set, so then only
        // the "all" pill is selected. The event is captured by value because the click comes long
        // after this loop.
        pills->addWidget(staffFilterChip(staffActivityEventLabel(t, event), filter == event,
                                         "staffActivityPill", pillsBox, [this, event] { setFilter(event); }));
    }
    headColumn->addWidget(pillsBox);
    headHolder_->addWidget(head);

    if (body_) {
        bodyHolder_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    // Cleared before the early returns below, so the loading, error and empty states don't keep
    // the rows of an earlier timeline.
    groups_.clear();
    auto* body = new QWidget(column_->parentWidget());
    body_ = body;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyHolder_->addWidget(body);
    const AsyncValue<staff::StaffActivityPage> value = container_->read(staffActivityProvider);
    const std::vector<staff::StaffActivityEntry> entries =
        value.valueOrNull() ? value.valueOrNull()->data : std::vector<staff::StaffActivityEntry>{};
    // Loading is shown only while there is nothing to list. When a reload still carries the
    // earlier entries, the code goes on to the timeline and the page doesn't go blank.
    if (value.isLoading() && entries.empty()) {
        bodyState_ = QStringLiteral("loading");
        bodyColumn->addSpacing(40);
        bodyColumn->addWidget(staffProgress(body), 0, Qt::AlignHCenter);
        return;
    }
    // An error left over from the last attempt is passed over while a new one is running; it shows
    // only once loading has ended.
    if (value.hasError() && !value.isLoading()) {
        bodyState_ = QStringLiteral("error");
        QPushButton* retry = staffTextButton(t.staffStaffactivityRetry(), "staffRetry", nullptr);
        connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
        bodyColumn->addWidget(
            new StaffEmptyState(nelvoIcon(NelvoIconName::warning), t.staffStaffactivityUnableToLoadActivity(),
                                t.staffStaffpermissionsRefreshThePageAndTryAgain(), retry, body));
        return;
    }
    if (entries.empty()) {
        bodyState_ = QStringLiteral("empty");
        bodyColumn->addWidget(new StaffEmptyState(
            staffSectionIcon(StaffAdminSection::activity), t.staffStaffactivityNoActivityYet(),
            t.staffStaffactivityChangesToStaffRolesAndPermissionsWillAppearHere(), nullptr, body));
        return;
    }
    bodyState_ = QStringLiteral("timeline");
    // The clock is read once per drawing, so entries handled on either side of midnight are still
    // measured against the same day.
    const QDateTime now = hooks_.now();
    for (const staff::StaffActivityEntry& entry : entries) {
        const QString day = dayText(t, staff::staffActivityDay(entry.createdAt, now));
        // Groups stand in the order their day first appears, and a later entry joins its group
        // even when other days lie between. Entries from today, yesterday and today again make two
        // groups, the first with two rows. Entries without a time share the "unknown" group.
        auto group =
            std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.day == day; });
        if (group == groups_.end()) {
            groups_.push_back(Group{day, {}});
            // push_back can move the groups in memory, so the iterator is taken again instead of
            // reusing the one from the search.
            group = groups_.end() - 1;
        }
        const QString description =
            entry.description ? QString::fromStdString(*entry.description) : QString();
        QStringList meta;
        // Empty parts are left out before joining, so the bullet appears only between two real
        // parts: "Ana • 14:05", but just "14:05" without an actor.
        if (entry.actor && entry.actor->label && !entry.actor->label->empty()) {
            meta.push_back(QString::fromStdString(*entry.actor->label));
        }
        const QString time = staff::staffActivityTime(entry.createdAt);
        if (!time.isEmpty()) {
            meta.push_back(time);
        }
        group->rows.push_back(
            Row{description.trimmed().isEmpty() ? staffActivityEventLabel(t, entry.event) : description,
                meta.join(QStringLiteral(" • ")), entry.event});
    }
    QFrame* card = staffCard(body, "staffActivityTimeline");
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 14);
    cardColumn->setSpacing(10);
    for (const Group& group : groups_) {
        auto* label = NelvoText::label(group.day, NelvoTextStyle::labelLarge, card);
        label->setObjectName(QStringLiteral("staffActivityDay"));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        NelvoText::setTone(label, NelvoTextTone::muted);
        keepStartAligned(label);
        cardColumn->addWidget(label);
        for (const Row& entry : group.rows) {
            auto* row = new QHBoxLayout;
            row->setSpacing(12);
            cardColumn->addLayout(row);
            const QRgb colour = staffActivityEventColor(entry.event, tokens);
            auto* badge = new QLabel(card);
            badge->setObjectName(QStringLiteral("staffActivityBadge"));
            badge->setFixedSize(36, 36);
            badge->setAlignment(Qt::AlignCenter);
            badge->setPixmap(staffIconPixmap(staffActivityEventIcon(entry.event), colour, 18));
            // The badge background is the icon's own colour at 0.12 opacity, so both follow the
            // event together.
            badge->setStyleSheet(
                QStringLiteral("background:%1;border-radius:10px;").arg(staffRgba(colour, 0.12)));
            row->addWidget(badge, 0, Qt::AlignTop);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* heading = NelvoText::label(entry.title, NelvoTextStyle::bodyMedium, card);
            heading->setObjectName(QStringLiteral("staffActivityTitle"));
            // QLabel guesses the format by default and would render a description containing tags
            // as rich text. Plain text shows it literally, and the line below needs the same for
            // the actor's label.
            heading->setTextFormat(Qt::PlainText);
            QFont semi = heading->font();
            semi.setWeight(QFont::DemiBold);
            heading->setFont(semi);
            keepStartAligned(heading);
            texts->addWidget(heading);
            auto* metaLabel = NelvoText::label(entry.meta, NelvoTextStyle::bodySmall, card);
            metaLabel->setTextFormat(Qt::PlainText);
            NelvoText::setTone(metaLabel, NelvoTextTone::muted);
            keepStartAligned(metaLabel);
            texts->addWidget(metaLabel);
            // The stretch gives the texts all the width the fixed 36-pixel badge leaves.
            row->addLayout(texts, 1);
        }
        cardColumn->addSpacing(6);
    }
    bodyColumn->addWidget(card);
}

// Nothing is redrawn here. Setting the provider triggers the listener from listenToData, and
// renderBody then marks the new pill.
void StaffActivityPage::setFilter(std::optional<std::string> event) {
    if (container_) {
        container_->notifier(staffActivityFilterProvider)->set(std::move(event));
    }
}

void StaffActivityPage::refresh() {
    if (container_) {
        // Drops the provider's current result so that it is read again; the header button and the
        // retry button both end here.
        container_->invalidate(staffActivityProvider);
    }
}

// Reads the labels and selected flags back from the widgets of the current head, so it reports
// what is drawn, not what the filter provider holds. Before the first drawing the list is empty.
std::vector<std::pair<QString, bool>> StaffActivityPage::pills() const {
    std::vector<std::pair<QString, bool>> found;
    if (head_) {
        for (QPushButton* pill : head_->findChildren<QPushButton*>(QStringLiteral("staffActivityPill"))) {
            found.emplace_back(pill->text(), pill->property("selected").toBool());
        }
    }
    return found;
}

namespace {

const PageRegistration kStaffActivityPage{
    "StaffActivityPage", [](const PageContext& context) -> QWidget* {
        // The page keeps a pointer to the router itself, not the context reference, which may end
        // with this call. The router must outlive the page. `now` is left unset, so the
        // constructor falls back to the system clock.
        Router* router = &context.router;
        StaffActivityPageHooks hooks;
        hooks.go = [router](const QString& location) { router->go(location); };
        return new StaffActivityPage(context.container, std::move(hooks));
    }};

}  // namespace

}  // namespace nelvo
