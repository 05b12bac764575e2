/*
 * Shows one staff member in four tabs and runs the edit, password, suspend, reactivate and archive
 * actions on that record. Provider changes lead to render(), which rebuilds the whole body as a
 * restricted, error, loading or member view, while renderTab() swaps just the content under the
 * tab chips. shownMember() decides whether the held record may be displayed. The security actions
 * go through run(), which owns the `busy_` flag, reports failures and reloads the member. Each
 * action is a coroutine that can outlive the page, so after a wait it checks a QPointer before it
 * touches the page again. Dialogs and navigation come in as hooks, which lets a caller replace
 * them.
 */
#include "features/staff/presentation/staff_details_page.h"

#include "design_system/display/left_to_right_isolate.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/sale/sale.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_action_dialogs.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_editor_sheet.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <unordered_set>

namespace nelvo {
namespace {

constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kAmber = 0xFFF59E0B;

QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// Turns an absent value into a null QString, which Qt also treats as empty, so callers can test
// isEmpty() without looking at the optional.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// A replaced part leaves the page at once (so lookups find only what shows) and is deleted later,
// as a button of it may be what is being pressed.
void retire(QLayout* layout, QWidget* widget) {
    layout->removeWidget(widget);
    widget->hide();
    // From here no parent owns the widget, so the deleteLater() that follows is what frees it,
    // once control is back in the event loop.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Builds a titled card with one icon and text line per row. An empty `rows` gives a single dash,
// so the card never appears as a bare title.
QFrame* detailCard(const QString& title, const std::vector<std::pair<QIcon, QString>>& rows,
                   QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QFrame* card = staffCard(parent, "staffDetailCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, card);
    heading->setObjectName(QStringLiteral("staffDetailCardTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    if (rows.empty()) {
        auto* dash = NelvoText::label(QStringLiteral("—"), NelvoTextStyle::bodyMedium, card);
        NelvoText::setTone(dash, NelvoTextTone::secondary);
        column->addWidget(dash);
    }
    for (const auto& [icon, value] : rows) {
        auto* row = new QHBoxLayout;
        auto* glyph = new QLabel(card);
        glyph->setPixmap(staffIconPixmap(icon, tokens.textSecondary, 16));
        row->addWidget(glyph);
        // The label starts empty so that its format and font are settled before any text goes in:
        // plain text keeps a stored value such as "<b>" from being read as markup, and the elision
        // below measures with the label's own font.
        auto* label = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, card);
        label->setObjectName(QStringLiteral("staffDetailRow"));
        label->setTextFormat(Qt::PlainText);
        // Cuts the value at 520 pixels of text width, not at a number of characters. The tooltip
        // carries the uncut value.
        label->setText(label->fontMetrics().elidedText(value, Qt::ElideRight, 520));
        label->setToolTip(value);
        keepStartAligned(label);
        row->addWidget(label, 1);
        column->addLayout(row);
    }
    return card;
}

}  // namespace

StaffDetailsPage::StaffDetailsPage(ProviderContainer* container, QString id, StaffDetailsHooks hooks,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      id_(id.toStdString()),
      hooks_(std::move(hooks)),
      activity_(
          this,
          [container, id = id_] {
              return container->read(staffRepositoryProvider)->listActivity(std::nullopt, id);
          },
          [this] {
              // A result that arrives after the user has moved to another tab stays in the
              // controller's state and leaves the visible tab undisturbed.
              if (tab_ == Tab::activity) {
                  renderTab();
              }
          }) {
    setObjectName(QStringLiteral("staffDetailsPage"));
    // Each empty dialog hook gets a default here, so the actions can call these four without
    // checking. `pop` gets none, which is why archive() tests it before the call.
    if (!hooks_.openEditor) {
        hooks_.openEditor = runStaffEditor;
    }
    if (!hooks_.askNewPassword) {
        hooks_.askNewPassword = [](QWidget* page) {
            const AppLocalizations& t = localizationsOf(page);
            return askStaffActionText(page, t.staffStaffdetailsResetPassword(), t.staffStaffeditorPassword(),
                                      t.staffStaffdetailsResetPassword(), true);
        };
    }
    if (!hooks_.askSuspendReason) {
        hooks_.askSuspendReason = [](QWidget* page) {
            const AppLocalizations& t = localizationsOf(page);
            return askStaffActionText(page, t.staffStaffdetailsSuspendAccess(), t.staffStaffdetailsReason(),
                                      t.staffStaffdetailsSuspendAccess(), false);
        };
    }
    if (!hooks_.confirmArchive) {
        hooks_.confirmArchive = askStaffArchive;
    }
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(24, 12, 24, 0);
    title_ = NelvoText::label(QString(), NelvoTextStyle::titleLarge, this);
    title_->setObjectName(QStringLiteral("staffDetailsTitle"));
    title_->setTextFormat(Qt::PlainText);
    keepStartAligned(title_);
    bar->addWidget(title_, 1);
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("staffDetailsRefresh"));
    refresh_->setToolTip(t.commonRefresh());
    refresh_->setAutoRaise(true);
    refresh_->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::refresh), QColor::fromRgba(tokens.textPrimary), QSize(18, 18)));
    connect(refresh_, &QToolButton::clicked, this, [this] { refresh(); });
    bar->addWidget(refresh_);
    outer->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    bodyColumn_ = new QVBoxLayout(holder);
    bodyColumn_->setContentsMargins(24, 12, 24, 24);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);

    // Without a container nothing is subscribed and render() works with an empty session. The
    // session is listened to first and without condition, so a sign-out or a change of rights
    // redraws the page; the member is not requested here for a session that may not view staff.
    if (container_) {
        container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); });
        const std::optional<AppSession> session = container_->read(signedInSessionProvider);
        if (canViewStaff(session)) {
            container_->listen(staffMemberProvider(id_), this, [this](const auto&) { render(); });
        }
    }
    // The first render is explicit, so the page has a body and a state as soon as it is
    // constructed, whether or not a listener has fired.
    render();
}

// Returns the record that may be on screen now, or nothing. The title, the body and the tabs all
// ask here, so they agree on when a record has to disappear.
std::optional<staff::StaffMember> StaffDetailsPage::shownMember() const {
    if (!container_) {
        return std::nullopt;
    }
    const AsyncValue<staff::StaffMember> value = container_->read(staffMemberProvider(id_));
    // A value kept from before a failed reload is withheld, so the error view replaces the old
    // record. While a retry is loading, the error no longer counts and the next test decides.
    if (!value.valueOrNull() || (value.hasError() && !value.isLoading())) {
        return std::nullopt;
    }
    // A reload for the same user keeps the record in view; one for another user does not.
    if (value.isLoading() &&
        !(seenMember_ && seenIdentity_ == container_->read(staffSessionIdentityProvider))) {
        return std::nullopt;
    }
    return *value.valueOrNull();
}

QString StaffDetailsPage::titleText() const {
    return title_->text();
}

// Looks the button up by object name among the page's current descendants and gives null when it
// is not there, for example when its tab is not open.
QPushButton* StaffDetailsPage::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

// Does nothing for a session without the view right. The activity list lives in its own
// controller, so invalidating the member does not reload it; it is fetched again only while its
// tab is open.
void StaffDetailsPage::refresh() {
    if (container_ && canViewStaff(container_->read(signedInSessionProvider))) {
        container_->invalidate(staffMemberProvider(id_));
        if (tab_ == Tab::activity) {
            loadActivity();
        }
    }
}

// Throws the old body away and builds a new one, choosing in this order: restricted, error,
// loading, member. The order matters because shownMember() is also empty after an error, so
// testing for a missing member first would show a spinner that never ends.
void StaffDetailsPage::render() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    if (body_) {
        retire(bodyColumn_, body_);
    }
    // The old tab content was a child of the body just retired and goes with it. Left set, the
    // pointer would make renderTab() retire a widget that the new tab holder never contained.
    tabContent_ = nullptr;
    auto* body = new QWidget(bodyColumn_->parentWidget());
    body_ = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    bodyColumn_->addWidget(body);
    const std::optional<AppSession> session =
        container_ ? container_->read(signedInSessionProvider) : std::nullopt;
    // Everything past this check uses `container_` directly, so the page depends on canViewStaff()
    // refusing the empty session that stands for a missing container.
    if (!canViewStaff(session)) {
        state_ = QStringLiteral("restricted");
        // The title and the refresh button sit outside the rebuilt body, so they are reset by
        // hand; otherwise the member's name would stay in view after the right to see it is gone.
        title_->clear();
        refresh_->hide();
        column->addWidget(staffAccessDenied(t.staffTitle(), t.errorStaffViewPermissionDenied(), body));
        column->addStretch();
        return;
    }
    refresh_->show();
    const AsyncValue<staff::StaffMember> value = container_->read(staffMemberProvider(id_));
    // Only a settled value without an error marks the record as seen and notes whose session saw
    // it. Recording during a reload would put the new user's identity beside the previous user's
    // record and defeat the comparison in shownMember().
    if (value.valueOrNull() && !value.isLoading() && !value.hasError()) {
        seenMember_ = true;
        seenIdentity_ = container_->read(staffSessionIdentityProvider);
    }
    const std::optional<staff::StaffMember> member = shownMember();
    // While no record may be shown, the bar falls back to the general staff title instead of
    // keeping a name from the last render.
    title_->setText(member ? QString::fromStdString(member->displayName()) : t.staffTitle());
    if (value.hasError() && !value.isLoading()) {
        state_ = QStringLiteral("error");
        column->addSpacing(40);
        auto* icon = new QLabel(body);
        icon->setPixmap(staffIconPixmap(nelvoIcon(NelvoIconName::error), kRed, 36));
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(
            NelvoText::label(t.staffStaffactivityUnableToLoadActivity(), NelvoTextStyle::bodyLarge, body), 0,
            Qt::AlignHCenter);
        auto* retry = new QPushButton(t.staffStaffactivityRetry(), body);
        retry->setObjectName(QStringLiteral("staffDetailsRetry"));
        retry->setFlat(true);
        connect(retry, &QPushButton::clicked, this,
                [this] { container_->invalidate(staffMemberProvider(id_)); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch();
        return;
    }
    if (!member) {
        state_ = QStringLiteral("loading");
        column->addSpacing(40);
        column->addWidget(staffProgress(body), 0, Qt::AlignHCenter);
        column->addStretch();
        return;
    }
    state_ = QStringLiteral("member");
    column->addWidget(buildHeader(*member, body));
    tabBar_ = new QWidget(body);
    tabBar_->setObjectName(QStringLiteral("staffDetailsTabs"));
    auto* chips = new QHBoxLayout(tabBar_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    const std::pair<Tab, QString> tabs[] = {
        {Tab::overview, t.staffStaffdetailsOverview()},
        {Tab::access, t.staffStaffdetailsAccess()},
        {Tab::activity, t.staffStaffdetailsActivity()},
        {Tab::security, t.staffStaffdetailsSecurity()},
    };
    // Indexed by the numeric value of the tab, not by its place in `tabs`, so the names must
    // follow the order in which Tab declares its values. Reordering that enum without this list
    // would give chips the wrong object names.
    const char* names[] = {"staffTabOverview", "staffTabAccess", "staffTabActivity", "staffTabSecurity"};
    for (const auto& [tab, label] : tabs) {
        const bool current = tab == tab_;
        auto* chip = new QPushButton(label, tabBar_);
        chip->setObjectName(QString::fromLatin1(names[int(tab)]));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:16px;"
                           "padding:6px 16px;font-weight:%4;}")
                .arg(current ? hex(staff::kStaffBrandColor) : hex(tokens.surfaceAlt),
                     current ? QStringLiteral("#ffffff") : hex(tokens.textPrimary),
                     current ? hex(staff::kStaffBrandColor) : hex(tokens.border),
                     current ? QStringLiteral("700") : QStringLiteral("400")));
        // The handler runs long after `tabs` has gone out of scope, so it holds the tab by value.
        // The plain variable also avoids capturing a structured binding, which C++17 does not
        // allow.
        const Tab target = tab;
        connect(chip, &QPushButton::clicked, this, [this, target] { showTab(target); });
        chips->addWidget(chip);
    }
    chips->addStretch();
    column->addWidget(tabBar_);
    // A layout of its own for the tab content lets renderTab() replace what is under the chips
    // without rebuilding the header and the chips.
    tabHolder_ = new QVBoxLayout;
    tabHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tabHolder_);
    column->addStretch();
    // Comes last because it needs `body_` and `tabHolder_` from this same pass.
    renderTab();
}

void StaffDetailsPage::showTab(Tab tab) {
    const bool opened = tab != tab_;
    // Set before anything is loaded, since the callbacks compare `tab_` with their own tab to
    // decide whether to draw.
    tab_ = tab;
    // Activity is fetched when the user arrives from another tab, or when no load has started yet.
    // Pressing the chip again while it is open just redraws what is held; the refresh button is
    // the way to fetch again.
    if (tab == Tab::activity && (opened || !activity_.started())) {
        loadActivity();
    }
    if (tab == Tab::access && container_) {
        // The roles and the catalogue come from the providers the other staff screens share.
        container_->listen(staffRolesProvider, this, [this](const auto&) {
            if (tab_ == Tab::access) {
                renderTab();
            }
        });
        container_->listen(staffPermissionsProvider, this, [this](const auto&) {
            if (tab_ == Tab::access) {
                renderTab();
            }
        });
    }
    // A full render, not renderTab(), because the highlight of the selected chip is fixed in its
    // style sheet when it is built.
    render();
}

// Rebuilds the content of the selected tab from the current member, session and `busy_` flag. With
// no record to show it returns and leaves the body as it is; the restricted, error and loading
// views are render()'s work.
void StaffDetailsPage::renderTab() {
    const std::optional<staff::StaffMember> member = shownMember();
    if (!member || !tabHolder_ || !body_) {
        return;
    }
    // Empty on the first call after render(), which has already dropped the old content; set when
    // only the tab is being redrawn.
    if (tabContent_) {
        retire(tabHolder_, tabContent_);
    }
    QWidget* content = nullptr;
    switch (tab_) {
        case Tab::overview:
            content = buildOverview(*member, body_);
            break;
        case Tab::access:
            content = buildAccess(*member, body_);
            break;
        case Tab::activity:
            content = buildActivity(body_);
            break;
        case Tab::security:
            content = buildSecurity(*member, body_);
            break;
    }
    tabContent_ = content;
    tabHolder_->addWidget(content);
}

QWidget* StaffDetailsPage::buildHeader(const staff::StaffMember& member, QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    QFrame* panel = staffCard(parent, "staffDetailsHeader");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(16);
    const QString name = QString::fromStdString(member.displayName());
    auto* avatar = new QLabel(staff::staffMemberInitials(name), panel);
    avatar->setObjectName(QStringLiteral("staffDetailsAvatar"));
    avatar->setFixedSize(64, 64);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:32px;font-weight:800;font-size:16pt;")
            .arg(staffRgba(staff::kStaffBrandColor, 0.12), hex(staff::kStaffBrandColor)));
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = NelvoText::label(QString(), NelvoTextStyle::headlineSmall, panel);
    nameLabel->setObjectName(QStringLiteral("staffDetailsName"));
    QFont heavy = nameLabel->font();
    heavy.setWeight(QFont::ExtraBold);
    nameLabel->setFont(heavy);
    // Measured after the heavier font is set, because extra bold glyphs are wider; measuring
    // earlier would let the name run past 460 pixels.
    nameLabel->setText(nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, 460));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(new StaffStatusPill(member, panel), 0, Qt::AlignVCenter);
    nameRow->addStretch();
    column->addLayout(nameRow);
    auto* line = NelvoText::label(QStringLiteral("@") + QString::fromStdString(member.username) +
                                      QStringLiteral(" · ") + QString::fromStdString(member.email),
                                  NelvoTextStyle::bodySmall, panel);
    line->setTextFormat(Qt::PlainText);
    keepStartAligned(line);
    NelvoText::setTone(line, NelvoTextTone::secondary);
    column->addWidget(line);
    // Without roles the box is left out, since an empty one would still add the column's spacing
    // under the user name line.
    if (!member.roles.empty()) {
        auto* chipsBox = new QWidget(panel);
        auto* chips = new WrapLayout(chipsBox, 6, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const staff::StaffRoleBadge& role : member.roles) {
            chips->addWidget(staffRoleChip(role, chipsBox));
        }
        column->addWidget(chipsBox);
    }
    row->addLayout(column, 1);
    // Viewing and managing are separate rights: a session that may only view gets the same header
    // without the edit button.
    if (canManageStaff(container_->read(signedInSessionProvider))) {
        QPushButton* edit = staffOutlinedButton(t.commonEdit(), "staffDetailsEdit", panel);
        edit->setIcon(staffIconPixmap(shellIcon(QStringLiteral("badge")),
                                      NelvoTheme::current().tokens.textPrimary, 14));
        connect(edit, &QPushButton::clicked, this,
                [this] { startGuarded(this, editMember(), {}, {}, "staff.edit"); });
        row->addWidget(edit, 0, Qt::AlignTop);
    }
    return panel;
}

// Builds the contact, employment and branch cards, adding a row just for values that are present.
// Without a profile there is no employment card at all; a profile with none of these fields set
// gives that card with a dash.
QWidget* StaffDetailsPage::buildOverview(const staff::StaffMember& member, QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("staffOverviewTab"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QIcon mail = nelvoIcon(NelvoIconName::inbox);
    const QIcon phone = shellIcon(QStringLiteral("point_of_sale"));
    std::vector<std::pair<QIcon, QString>> contact{{mail, QString::fromStdString(member.email)}};
    if (member.phone) {
        // The isolate keeps the number's own left-to-right order inside right-to-left text, where
        // a leading plus sign or groups of digits could otherwise be displayed in another order.
        contact.push_back({phone, leftToRightIsolate(text(member.phone))});
    }
    // The work email gets a row only when it differs from the main one. The comparison is exact,
    // so a difference in letter case alone counts as a second address.
    if (member.profile && member.profile->workEmail && *member.profile->workEmail != member.email) {
        contact.push_back({mail, text(member.profile->workEmail)});
    }
    if (member.profile && member.profile->workPhone) {
        contact.push_back({phone, leftToRightIsolate(text(member.profile->workPhone))});
    }
    column->addWidget(detailCard(t.staffSectionContact(), contact, box));
    if (member.profile) {
        const staff::StaffProfile& p = *member.profile;
        std::vector<std::pair<QIcon, QString>> employment;
        if (!p.staffCode.empty()) {
            employment.push_back({shellIcon(QStringLiteral("badge")),
                                  t.staffCodeValue(leftToRightIsolate(QString::fromStdString(p.staffCode)))});
        }
        if (p.department) {
            employment.push_back({shellIcon(QStringLiteral("people")), text(p.department)});
        }
        if (p.employmentType) {
            employment.push_back(
                {nelvoIcon(NelvoIconName::info), text(p.employmentType).replace(u'_', u' ')});
        }
        if (p.joinDate) {
            employment.push_back({nelvoIcon(NelvoIconName::calendar),
                                  t.staffJoinedValue(leftToRightIsolate(text(p.joinDate)))});
        }
        column->addWidget(detailCard(t.staffSectionEmployment(), employment, box));
    }
    // The branch card has one row in either case, so a member without a primary branch gets a
    // sentence here and not the dash of an empty card.
    column->addWidget(detailCard(t.staffSectionBranches(),
                                 {{shellIcon(QStringLiteral("store")),
                                   member.primaryBranchName ? text(member.primaryBranchName)
                                                            : t.staffStaffdetailsNoPrimaryBranchAssigned()}},
                                 box));
    return box;
}

// Works out what the member can do by combining three sources: the role codes on the member, the
// role list that says what those roles grant, and the permission catalogue that sorts the grants
// into groups.
QWidget* StaffDetailsPage::buildAccess(const staff::StaffMember& member, QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("staffAccessTab"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const AsyncValue<std::vector<staff::StaffRole>> roles = container_->read(staffRolesProvider);
    const AsyncValue<std::vector<staff::StaffPermissionGroup>> catalogue =
        container_->read(staffPermissionsProvider);
    // The spinner appears only while one of the two lists has nothing to show yet. During a later
    // reload the previous lists stay in use, so the tab does not flicker.
    if ((roles.isLoading() && !roles.valueOrNull()) || (catalogue.isLoading() && !catalogue.valueOrNull())) {
        column->addWidget(staffProgress(box), 0, Qt::AlignHCenter);
        return box;
    }
    std::vector<std::string> assigned;
    for (const staff::StaffRoleBadge& role : member.roles) {
        assigned.push_back(role.code);
    }
    // A list whose provider holds an error counts as empty, even if an older value is still there.
    // The same rule applies to the catalogue below.
    const std::vector<staff::StaffRole> roleList =
        roles.valueOrNull() && !roles.hasError() ? *roles.valueOrNull() : std::vector<staff::StaffRole>{};
    const std::vector<staff::StaffPermissionGroup> groups = catalogue.valueOrNull() && !catalogue.hasError()
                                                                ? *catalogue.valueOrNull()
                                                                : std::vector<staff::StaffPermissionGroup>{};
    const std::vector<std::string> effective = staff::staffGrantedCodes(roleList, assigned);
    if (effective.empty()) {
        column->addWidget(new StaffEmptyState(staffSectionIcon(StaffAdminSection::permissions),
                                              t.staffStaffdetailsNoEffectivePermissions(),
                                              t.staffStaffdetailsAssignARoleToGrantAccess(), nullptr, box));
        return box;
    }
    for (const staff::StaffGrantedGroup& group : staff::staffGrantedGroups(groups, effective)) {
        QFrame* panel = staffCard(box, "staffAccessGroup");
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(16, 12, 16, 12);
        auto* name = NelvoText::label(staff::humanizeStaffCode(QString::fromStdString(group.category)),
                                      NelvoTextStyle::titleSmall, panel);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        row->addWidget(name, 1);
        // A group granted in full is labelled in green; otherwise the label is amber and carries
        // both counts, so 3 grants out of 8 pass 3 and 8 to the translated text.
        auto* access = NelvoText::label(
            group.full() ? t.staffStaffwizardFullAccess()
                         : t.staffStaffwizardLimitedAccessValue(int(group.granted.size()), int(group.size)),
            NelvoTextStyle::labelLarge, panel);
        access->setObjectName(QStringLiteral("staffGroupAccess"));
        access->setStyleSheet(QStringLiteral("color:%1;").arg(hex(group.full() ? kGreen : kAmber)));
        row->addWidget(access);
        column->addWidget(panel);
    }
    return box;
}

void StaffDetailsPage::loadActivity() {
    if (container_) {
        activity_.load();
    }
}

// Draws the controller's current state: a spinner while loading, a placeholder when the load
// failed or returned no entries, otherwise one row per entry. It never starts a load itself, so it
// can be called for any redraw.
QWidget* StaffDetailsPage::buildActivity(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("staffActivityTab"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const StaffMemberActivityController::State& activity = activity_.state();
    if (activity.loading) {
        column->addWidget(staffProgress(box), 0, Qt::AlignHCenter);
        return box;
    }
    if (activity.failed || activity.entries.empty()) {
        column->addWidget(new StaffEmptyState(
            staffSectionIcon(StaffAdminSection::activity), t.staffStaffactivityNoActivityYet(),
            t.staffStaffactivityChangesToStaffRolesAndPermissionsWillAppearHere(), nullptr, box));
        return box;
    }
    QFrame* panel = staffCard(box, "staffActivityPanel");
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 12, 16, 12);
    rows->setSpacing(10);
    for (const staff::StaffActivityEntry& entry : activity.entries) {
        auto* row = new QHBoxLayout;
        // One colour per event type serves twice: at full strength for the icon and at 12 percent
        // opacity for the square behind it.
        const QRgb colour = staffActivityEventColor(entry.event, tokens);
        auto* badge = new QLabel(panel);
        badge->setFixedSize(32, 32);
        badge->setAlignment(Qt::AlignCenter);
        badge->setPixmap(staffIconPixmap(staffActivityEventIcon(entry.event), colour, 16));
        badge->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(staffRgba(colour, 0.12)));
        row->addWidget(badge, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        const QString description = text(entry.description);
        auto* title = NelvoText::label(
            description.trimmed().isEmpty() ? staffActivityEventLabel(t, entry.event) : description,
            NelvoTextStyle::bodyMedium, panel);
        title->setObjectName(QStringLiteral("staffActivityTitle"));
        title->setTextFormat(Qt::PlainText);
        keepStartAligned(title);
        texts->addWidget(title);
        if (entry.actor && entry.actor->label) {
            auto* actor = NelvoText::label(text(entry.actor->label), NelvoTextStyle::bodySmall, panel);
            actor->setTextFormat(Qt::PlainText);
            keepStartAligned(actor);
            NelvoText::setTone(actor, NelvoTextTone::secondary);
            texts->addWidget(actor);
        }
        row->addLayout(texts, 1);
        rows->addLayout(row);
    }
    column->addWidget(panel);
    return box;
}

// Needs the right to manage staff, which is stricter than the right to open the page. Since
// renderTab() builds it anew, the buttons reflect `busy_`, the session and the suspension state at
// that moment.
QWidget* StaffDetailsPage::buildSecurity(const staff::StaffMember& member, QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    if (!canManageStaff(session)) {
        return new StaffEmptyState(staffAccessDeniedIcon(), t.staffStaffdetailsSecurity(),
                                   t.errorStaffViewPermissionDenied(), nullptr, parent);
    }
    // On their own record a manager cannot suspend or archive, which would lock them out of their
    // own account; resetting the password stays available. The note at the end of the panel
    // explains the disabled buttons.
    const bool own = session && member.id == session->user.id;
    QFrame* panel = staffCard(parent, "staffSecurityTab");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(10);
    auto* heading = NelvoText::label(t.staffStaffdetailsSecurity(), NelvoTextStyle::titleSmall, panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    QPushButton* reset = staffOutlinedButton(t.staffStaffdetailsResetPassword(), "staffResetPassword", panel);
    reset->setEnabled(!busy_);
    connect(reset, &QPushButton::clicked, this,
            [this] { startGuarded(this, resetPassword(), {}, {}, "staff.reset"); });
    column->addWidget(reset);
    // Exactly one of the two buttons exists at a time, so a lookup for the other one finds
    // nothing.
    if (member.isSuspended()) {
        QPushButton* reactivateButton =
            staffOutlinedButton(t.staffStaffdetailsReactivateAccess(), "staffReactivate", panel);
        reactivateButton->setEnabled(!busy_);
        connect(reactivateButton, &QPushButton::clicked, this,
                [this] { startGuarded(this, reactivate(), {}, {}, "staff.reactivate"); });
        column->addWidget(reactivateButton);
    } else {
        QPushButton* suspendButton =
            staffOutlinedButton(t.staffStaffdetailsSuspendAccess(), "staffSuspend", panel);
        suspendButton->setEnabled(!busy_ && !own);
        connect(suspendButton, &QPushButton::clicked, this,
                [this] { startGuarded(this, suspend(), {}, {}, "staff.suspend"); });
        column->addWidget(suspendButton);
    }
    QPushButton* archiveButton =
        staffOutlinedButton(t.staffStaffdetailsArchiveStaffMember(), "staffArchive", panel);
    // The red rule is appended, not set alone, so the button keeps the rest of its outlined style.
    // Of two equally specific rules in a Qt style sheet, the later one wins.
    archiveButton->setStyleSheet(archiveButton->styleSheet() +
                                 QStringLiteral("QPushButton{color:%1;border-color:%1;}").arg(hex(kRed)));
    archiveButton->setEnabled(!busy_ && !own);
    connect(archiveButton, &QPushButton::clicked, this,
            [this] { startGuarded(this, archive(), {}, {}, "staff.archive"); });
    column->addWidget(archiveButton);
    if (own) {
        auto* note = NelvoText::label(t.staffStaffdetailsCannotActOnYourOwnAccount(),
                                      NelvoTextStyle::bodySmall, panel);
        note->setObjectName(QStringLiteral("staffOwnAccountNote"));
        NelvoText::setTone(note, NelvoTextTone::secondary);
        column->addWidget(note);
    }
    return panel;
}

// Runs one action at a time and tells whether it succeeded. False means that it failed or that
// another action was already running, so callers show a success message only on true. `action` is
// taken by value because a lambda coroutine reads its captures from the function object even after
// it suspends; this coroutine's frame keeps that object alive until the action ends.
QCoro::Task<bool> StaffDetailsPage::run(std::function<QCoro::Task<void>()> action) {
    if (busy_) {
        co_return false;
    }
    QPointer<StaffDetailsPage> self(this);
    ProviderContainer* container = container_;
    // Set before the redraw, as the security buttons read the flag while they are built and come
    // out disabled.
    busy_ = true;
    renderTab();
    bool succeeded = false;
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
        succeeded = true;
        // The action has invalidated the member already; a second reload would only repeat it.
        if (self && !container->isDisposed() && !container->read(staffMemberProvider(id_)).isLoading()) {
            container->invalidate(staffMemberProvider(id_));
        }
    } catch (...) {
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
    // Reached after success and failure alike, so the buttons cannot stay disabled because an
    // action threw.
    if (self) {
        busy_ = false;
        renderTab();
    }
    co_return succeeded;
}

QCoro::Task<void> StaffDetailsPage::editMember() {
    const std::optional<staff::StaffMember> member = shownMember();
    if (!member) {
        co_return;
    }
    QPointer<StaffDetailsPage> self(this);
    ProviderContainer* container = container_;
    const std::string id = id_;
    // The editor gets a copy of the record as it is now, so a reload behind the open editor does
    // not change what it started from.
    QCoro::Task<bool> editing = hooks_.openEditor(this, container_, *member);
    co_await std::move(editing);
    // The editor's result is not looked at: the member is reloaded after a cancel as well, which
    // also picks up changes made elsewhere in the meantime.
    if (self && !container->isDisposed()) {
        container->invalidate(staffMemberProvider(id));
    }
}

QCoro::Task<void> StaffDetailsPage::resetPassword() {
    // Avoids asking for a password that could not be used. run() tests the flag again, because
    // another action may have started while the dialog was open.
    if (busy_) {
        co_return;
    }
    QPointer<StaffDetailsPage> self(this);
    QCoro::Task<std::optional<QString>> asking = hooks_.askNewPassword(this);
    std::optional<QString> password = co_await std::move(asking);
    // No value means the dialog was dismissed, which ends the action without a message. The page
    // is tested first because everything below uses it.
    if (!self || !password) {
        co_return;
    }
    // Checked before the action starts, so a refused password never reaches run() and the page
    // does not turn busy. Every kind of problem gives the same message.
    if (staff::staffPasswordProblem(*password) != staff::StaffFieldProblem::none) {
        NelvoToast::error(this, localizationsOf(this).staffStaffeditorAtLeast8Characters());
        co_return;
    }
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    const std::string id = id_;
    std::string typed = password->toStdString();
    password->fill(u' ');
    password.reset();
    // The action captures copies and a shared pointer instead of `this`, so it reads nothing from
    // the page if that is closed while the request is under way.
    QCoro::Task<bool> running = run([actions, id, typed]() -> QCoro::Task<void> {
        QCoro::Task<void> resetting = actions->resetEmployeePassword(id, typed);
        co_await std::move(resetting);
    });
    const bool ok = co_await std::move(running);
    std::fill(typed.begin(), typed.end(), ' ');
    if (self && ok) {
        NelvoToast::success(this, localizationsOf(this).staffStaffeditorPasswordResetSuccess());
    }
}

QCoro::Task<void> StaffDetailsPage::suspend() {
    if (busy_) {
        co_return;
    }
    QPointer<StaffDetailsPage> self(this);
    QCoro::Task<std::optional<QString>> asking = hooks_.askSuspendReason(this);
    const std::optional<QString> reason = co_await std::move(asking);
    // A dismissed dialog and an empty reason are different: no value cancels the suspension, while
    // empty text confirms it without a reason.
    if (!self || !reason) {
        co_return;
    }
    const QString trimmed = reason->trimmed();
    // "  on leave " is sent as "on leave", while a blank reason is replaced by this fixed text, so
    // the request carries a reason in both cases. The fallback is sent as data and is not
    // translated.
    const std::string sent =
        trimmed.isEmpty() ? std::string("Suspended by administrator") : trimmed.toStdString();
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    const std::string id = id_;
    QCoro::Task<bool> running = run([actions, id, sent]() -> QCoro::Task<void> {
        QCoro::Task<void> suspending = actions->suspendEmployee(id, sent);
        co_await std::move(suspending);
    });
    const bool ok = co_await std::move(running);
    if (self && ok) {
        NelvoToast::success(this, localizationsOf(this).staffStaffdetailsAccessSuspended());
    }
}

// There is no dialog to wait for, so no early `busy_` test is needed; the one in run() turns away
// a second press.
QCoro::Task<void> StaffDetailsPage::reactivate() {
    QPointer<StaffDetailsPage> self(this);
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    const std::string id = id_;
    QCoro::Task<bool> running = run([actions, id]() -> QCoro::Task<void> {
        QCoro::Task<void> reactivating = actions->reactivateEmployee(id);
        co_await std::move(reactivating);
    });
    const bool ok = co_await std::move(running);
    if (self && ok) {
        NelvoToast::success(this, localizationsOf(this).staffStaffdetailsAccessReactivated());
    }
}

// Asks for confirmation, archives and then leaves the page. There is no success message, since the
// page that would carry it is about to close.
QCoro::Task<void> StaffDetailsPage::archive() {
    if (busy_) {
        co_return;
    }
    QPointer<StaffDetailsPage> self(this);
    QCoro::Task<bool> asking = hooks_.confirmArchive(this);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) {
        co_return;
    }
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    const std::string id = id_;
    QCoro::Task<bool> running = run([actions, id]() -> QCoro::Task<void> {
        QCoro::Task<void> archiving = actions->archiveEmployee(id);
        co_await std::move(archiving);
    });
    const bool ok = co_await std::move(running);
    // After a failure the page stays open with its buttons enabled again, so the user can retry.
    // The hook is optional, and without one the page simply remains.
    if (self && ok && hooks_.pop) {
        hooks_.pop();
    }
}

namespace {

// Ties the page name to the function that builds the page from a route, taking the member's id
// from the route's "id" parameter. The dialog hooks are left empty here, so the constructor fills
// in the standard ones.
const PageRegistration kStaffDetailsPage{
    "StaffDetailsPage", [](const PageContext& context) -> QWidget* {
        Router* router = &context.router;
        StaffDetailsHooks hooks;
        // Captures the router's address, not `context`, which is a parameter and gone by the time
        // an archive finishes. The router must therefore outlive the page.
        hooks.pop = [router] {
            // Goes back when there is a page to return to. If this page was opened directly, with
            // nothing beneath it, the staff list is opened instead so that the user is not left on
            // an archived record.
            if (router->canPop()) {
                router->pop();
            } else {
                router->go(QStringLiteral("/staff"));
            }
        };
        return new StaffDetailsPage(context.container, context.state.params.value(QStringLiteral("id")),
                                    std::move(hooks));
    }};

}  // namespace

}  // namespace nelvo
