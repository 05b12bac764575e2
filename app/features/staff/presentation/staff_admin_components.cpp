/*
 * Builds the small widgets and lookups that the staff pages share: page header, section chips,
 * empty and waiting panels, status, risk and role pills, and the question asked before edits are
 * dropped. The lookup functions turn a domain value into a label, icon or colour, and the widgets
 * format those colours into style sheets. Theme colours and translated texts are read while a
 * widget is being built and none of the widgets here refreshes them, so a change of theme or
 * language shows once the widget is built again. Child widgets belong to their Qt parent, and
 * action widgets handed in by a caller are reparented to the widget that shows them.
 */
#include "features/staff/presentation/staff_admin_components.h"

#include "core/access/access_control.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/staff/presentation/staff_catalogue_parts.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace nelvo {
namespace {

// Fixed colours in 0xAARRGGBB form, fully opaque and independent of the theme. They are shared:
// amber marks suspended members and elevated risk, red marks locked members, high risk and the
// discard button.
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kGreen = 0xFF22C55E;

// QColor::name() writes #rrggbb, so 0xFFF59E0B becomes "#f59e0b" and any alpha in the colour is
// dropped. Use staffRgba where the style sheet needs transparency.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

}  // namespace

// The alpha inside `colour` is ignored and replaced by the argument. With kGreen and 0.12 the
// result is "rgba(34,197,94,0.12)".
QString staffRgba(QRgb colour, double alpha) {
    const QColor c = QColor::fromRgba(colour);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a section is added. The empty icon after it serves a value outside the enum.
QIcon staffSectionIcon(StaffAdminSection section) {
    switch (section) {
        case StaffAdminSection::staff:
            return shellIcon(QStringLiteral("people"));
        case StaffAdminSection::roles:
            return shellIcon(QStringLiteral("badge"));
        case StaffAdminSection::permissions:
            return shellIcon(QStringLiteral("shield"));
        case StaffAdminSection::activity:
            return shellIcon(QStringLiteral("history"));
    }
    return QIcon();
}

QIcon staffAccessDeniedIcon() {
    return shellIcon(QStringLiteral("block"));
}

// Tints first and then rasterises at the same square size, so the pixmap is taken at the size the
// tint was made for.
QPixmap staffIconPixmap(const QIcon& icon, QRgb colour, int size) {
    return tintedIcon(icon, QColor::fromRgba(colour), QSize(size, size)).pixmap(size, size);
}

// The domain's staffStatusKind decides which state wins; this only translates it. staffStatusColor
// switches on the same function, which keeps a member's text and colour in step, so a new kind
// needs a case in both.
QString staffStatusLabel(const AppLocalizations& t, const staff::StaffMember& member) {
    switch (staff::staffStatusKind(member)) {
        case staff::StaffStatusKind::archived:
            return t.commonArchived();
        case staff::StaffStatusKind::suspended:
            return t.staffStatusSuspended();
        case staff::StaffStatusKind::locked:
            return t.staffStatusLocked();
        case staff::StaffStatusKind::active:
            return t.commonActive();
        // Leaves the switch to share the final return, so a kind without a case of its own also
        // reads as inactive.
        case staff::StaffStatusKind::inactive:
            break;
    }
    return t.commonInactive();
}

// Archived and inactive take muted or secondary text colours from the theme, while the other three
// kinds use the fixed constants above.
QRgb staffStatusColor(const staff::StaffMember& member, const NelvoThemeTokens& tokens) {
    switch (staff::staffStatusKind(member)) {
        case staff::StaffStatusKind::archived:
            return tokens.textMuted;
        case staff::StaffStatusKind::suspended:
            return kAmber;
        case staff::StaffStatusKind::locked:
            return kRed;
        case staff::StaffStatusKind::active:
            return kGreen;
        case staff::StaffStatusKind::inactive:
            break;
    }
    return tokens.textSecondary;
}

// Looks the code up by exact, case-sensitive match. A code missing from the table still gets a
// readable label through humanizeStaffCode, so new event codes from the service do not leave a
// blank row.
QString staffActivityEventLabel(const AppLocalizations& t, const std::string& event) {
    using Label = QString (AppLocalizations::*)() const;
    // The table holds pointers to member functions rather than texts. It is therefore built once
    // and stays valid across languages, because each lookup calls the getter on the `t` passed in.
    static const std::pair<const char*, Label> labels[] = {
        {"employee.created", &AppLocalizations::staffStaffactivityEventEmployeeCreated},
        {"employee.updated", &AppLocalizations::staffStaffactivityEventEmployeeUpdated},
        {"employee.suspended", &AppLocalizations::staffStaffactivityEventEmployeeSuspended},
        {"employee.reactivated", &AppLocalizations::staffStaffactivityEventEmployeeReactivated},
        {"employee.archived", &AppLocalizations::staffStaffactivityEventEmployeeArchived},
        {"employee.password_reset", &AppLocalizations::staffStaffactivityEventPasswordReset},
        {"employee.roles_assigned", &AppLocalizations::staffStaffactivityEventRolesAssigned},
        {"employee.permissions_overridden", &AppLocalizations::staffStaffactivityEventPermissionsOverridden},
        {"employee.branch_assigned", &AppLocalizations::staffStaffactivityEventBranchAssigned},
        {"employee.branch_removed", &AppLocalizations::staffStaffactivityEventBranchRemoved},
        {"role.created", &AppLocalizations::staffStaffactivityEventRoleCreated},
        {"role.updated", &AppLocalizations::staffStaffactivityEventRoleUpdated},
        {"role.cloned", &AppLocalizations::staffStaffactivityEventRoleCloned},
        {"role.deleted", &AppLocalizations::staffStaffactivityEventRoleDeleted},
        {"role.permissions_updated", &AppLocalizations::staffStaffactivityEventRolePermissionsUpdated},
    };
    for (const auto& [code, label] : labels) {
        if (event == code) {
            return (t.*label)();
        }
    }
    return staff::humanizeStaffCode(QString::fromStdString(event));
}

// The domain sorts events into kinds and this maps each kind to a glyph. Events of kind `other`
// fall through to the person glyph.
QIcon staffActivityEventIcon(const std::string& event) {
    switch (staff::staffActivityEventIconKind(event)) {
        case staff::StaffEventIcon::role:
            return shellIcon(QStringLiteral("badge"));
        case staff::StaffEventIcon::permission:
            return shellIcon(QStringLiteral("shield"));
        case staff::StaffEventIcon::branch:
            return shellIcon(QStringLiteral("store"));
        case staff::StaffEventIcon::suspension:
            return shellIcon(QStringLiteral("block"));
        case staff::StaffEventIcon::password:
            return nelvoIcon(NelvoIconName::key);
        case staff::StaffEventIcon::other:
            break;
    }
    return shellIcon(QStringLiteral("person"));
}

// The tone is chosen separately from the icon kind, so two events with the same glyph may differ
// in colour. Brand is both its own case and the fallback.
QRgb staffActivityEventColor(const std::string& event, const NelvoThemeTokens& tokens) {
    switch (staff::staffActivityEventTone(event)) {
        case staff::StaffEventTone::warning:
            return tokens.warning;
        case staff::StaffEventTone::info:
            return tokens.info;
        case staff::StaffEventTone::brand:
            break;
    }
    return tokens.brand;
}

// Takes over the given action widgets: each is reparented into one wrapping container, so the
// group moves as a whole when the layout turns. Without actions no container is made. The pointers
// must not be null, since each is dereferenced.
StaffAdminPageHeader::StaffAdminPageHeader(const QString& title, const QString& subtitle,
                                           std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    setObjectName(QStringLiteral("staffAdminPageHeader"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(16);
    auto* text = new QWidget(this);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* heading = NelvoText::label(title, NelvoTextStyle::headlineSmall, text);
    QFont heavy = heading->font();
    heavy.setWeight(QFont::ExtraBold);
    heading->setFont(heavy);
    column->addWidget(heading);
    auto* sub = NelvoText::label(subtitle, NelvoTextStyle::bodyMedium, text);
    NelvoText::setTone(sub, NelvoTextTone::secondary);
    sub->setWordWrap(true);
    // Together with word wrap this keeps a long subtitle to lines of at most 760 wide, even when
    // the header is much wider.
    sub->setMaximumWidth(760);
    column->addWidget(sub);
    // Stretch 1 here against 0 for the actions gives the spare width to the text when both stand
    // side by side.
    layout_->addWidget(text, 1);
    if (!actions.empty()) {
        actions_ = new QWidget(this);
        actions_->setObjectName(QStringLiteral("staffHeaderActions"));
        auto* wrap = new WrapLayout(actions_, 8, 8);
        for (QWidget* action : actions) {
            action->setParent(actions_);
            wrap->addWidget(action);
        }
        layout_->addWidget(actions_, 0);
    }
    // Starts stacked because the final width is not known yet; the first resizeEvent switches to
    // the row if there is room.
    place(false);
}

// Turns the one box layout around instead of rebuilding it, so the widgets and their order stay
// the same. beside_ is updated here alone and must match the direction, as resizeEvent relies on
// it to detect a change.
void StaffAdminPageHeader::place(bool beside) {
    beside_ = beside;
    layout_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    layout_->setAlignment(Qt::AlignTop);
}

void StaffAdminPageHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit is inclusive: 899 stacks the actions and 900 puts them beside the text. Comparing
    // with beside_ avoids turning the layout again on each step of a drag that stays on one side
    // of the limit.
    const bool beside = event->size().width() >= 900;
    if (beside != beside_) {
        place(beside);
    }
}

// Access is checked once, during construction, so a changed session needs a new instance. If the
// session may not see the `current` section, its chip is left out and no chip is highlighted.
StaffAdminSectionTabs::StaffAdminSectionTabs(StaffAdminSection current,
                                             const std::optional<AppSession>& session,
                                             std::function<void(const QString&)> go, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("staffAdminSectionTabs"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    struct Tab {
        StaffAdminSection section;
        bool shown;
        const char* route;
        QString label;
    };
    // The order here is the order of the chips and of routes(). Roles and permissions share one
    // check, so a session that passes only canViewRoles gets "/staff/roles" and
    // "/staff/permissions".
    const Tab tabs[] = {
        {StaffAdminSection::staff, canViewStaff(session), "/staff", t.staffTitle()},
        {StaffAdminSection::roles, canViewRoles(session), "/staff/roles", t.staffStaffrolesRoles()},
        {StaffAdminSection::permissions, canViewRoles(session), "/staff/permissions",
         t.staffStaffpermissionsPermissions()},
        {StaffAdminSection::activity, canViewStaffActivity(session), "/staff/activity",
         t.staffStaffactivityAccessActivity()},
    };
    auto* wrap = new WrapLayout(this, 8, 8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const Tab& tab : tabs) {
        if (!tab.shown) {
            continue;
        }
        const bool isCurrent = tab.section == current;
        const QString route = QString::fromLatin1(tab.route);
        // Recorded for the current section too, so routes() lists what is visible rather than what
        // can be clicked.
        routes_.push_back(route);
        auto* chip = new QPushButton(tab.label, this);
        chip->setObjectName(QStringLiteral("staffSectionTab"));
        chip->setProperty("route", route);
        chip->setProperty("current", isCurrent);
        chip->setCursor(isCurrent ? Qt::ArrowCursor : Qt::PointingHandCursor);
        chip->setIcon(tintedIcon(staffSectionIcon(tab.section),
                                 QColor::fromRgba(isCurrent ? 0xFFFFFFFF : tokens.textSecondary),
                                 QSize(16, 16)));
        chip->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:16px;"
                           "padding:6px 14px;font-weight:600;}")
                .arg(isCurrent ? hex(staff::kStaffBrandColor) : hex(tokens.surface),
                     isCurrent ? QStringLiteral("#ffffff") : hex(tokens.textPrimary),
                     isCurrent ? hex(staff::kStaffBrandColor) : hex(tokens.border)));
        // The current chip gets no handler, so clicking it does not navigate to the page already
        // open. An empty `go` leaves all chips inert. The lambda copies `go` and `route` because
        // both locals are gone by the time of a click.
        if (!isCurrent && go) {
            connect(chip, &QPushButton::clicked, this, [go, route] { go(route); });
        }
        wrap->addWidget(chip);
    }
}

// Lays out a centred column of icon tile, title, message and, if given, the action, which becomes
// a child of the panel. The title and message labels are kept because title() and message() read
// their text back from them.
StaffEmptyState::StaffEmptyState(const QIcon& icon, const QString& title, const QString& message,
                                 QWidget* action, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("staffEmptyState"));
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The id selector keeps the border and background on the panel itself. QLabel derives from
    // QFrame, so a plain QFrame rule would also frame the labels inside.
    setStyleSheet(
        QStringLiteral("QFrame#staffEmptyState{background:%1;border:1px solid %2;border-radius:16px;}")
            .arg(hex(tokens.surface), hex(tokens.border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 32, 28, 32);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignHCenter);
    auto* tile = new QLabel(this);
    tile->setFixedSize(56, 56);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(staffIconPixmap(icon, staff::kStaffBrandColor, 26));
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:14px;border:none;")
                            .arg(staffRgba(staff::kStaffBrandColor, 0.12)));
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    title_ = NelvoText::label(title, NelvoTextStyle::titleMedium, this);
    title_->setObjectName(QStringLiteral("staffEmptyTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setAlignment(Qt::AlignCenter);
    title_->setStyleSheet(QStringLiteral("border:none;"));
    column->addWidget(title_, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    message_ = NelvoText::label(message, NelvoTextStyle::bodyMedium, this);
    message_->setObjectName(QStringLiteral("staffEmptyMessage"));
    NelvoText::setTone(message_, NelvoTextTone::secondary);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMaximumWidth(520);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    if (action != nullptr) {
        column->addSpacing(16);
        action->setParent(this);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
}

// Loading wins over failed, so a retry that is under way shows progress instead of the old error.
// The returned word names the state drawn; on nullopt `body` is untouched and the caller fills it.
std::optional<QString> showStaffListsWaiting(QWidget* body, bool loading, bool failed,
                                             const QString& failedTitle, std::function<void()> retry) {
    // The cast is unchecked: `body` must already have a layout, and it must be a QBoxLayout or a
    // subclass such as QVBoxLayout.
    auto* column = static_cast<QBoxLayout*>(body->layout());
    if (loading) {
        column->addSpacing(40);
        column->addWidget(staffProgress(body), 0, Qt::AlignHCenter);
        return QStringLiteral("loading");
    }
    if (failed) {
        const AppLocalizations& t = localizationsOf(body);
        // Created without a parent because StaffEmptyState adopts it as its action a few lines
        // below.
        QPushButton* again = staffTextButton(t.staffStaffactivityRetry(), "staffRetry", nullptr);
        // With `body` as the context object the connection ends when `body` is destroyed, so the
        // callback cannot run for a body that is gone.
        QObject::connect(again, &QPushButton::clicked, body, std::move(retry));
        column->addWidget(new StaffEmptyState(nelvoIcon(NelvoIconName::warning), failedTitle,
                                              t.staffStaffpermissionsRefreshThePageAndTryAgain(), again,
                                              body));
        return QStringLiteral("error");
    }
    return std::nullopt;
}

StaffEmptyState* staffAccessDenied(const QString& title, const QString& message, QWidget* parent) {
    auto* panel = new StaffEmptyState(staffAccessDeniedIcon(), title, message, nullptr, parent);
    panel->setObjectName(QStringLiteral("staffAccessDenied"));
    return panel;
}

// Text and colour both come from the member passed in, which is not kept, so a changed member
// needs a new pill.
StaffStatusPill::StaffStatusPill(const staff::StaffMember& member, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("staffStatusPill"));
    setTextFormat(Qt::PlainText);
    setText(staffStatusLabel(localizationsOf(parent ? static_cast<QObject*>(parent) : this), member));
    const QRgb colour = staffStatusColor(member, NelvoTheme::current().tokens);
    setProperty("colour", QColor::fromRgba(colour).name());
    // One colour gives the whole pill: full strength for the text, 12% for the fill and 24% for
    // the border. A locked member gets #ef4444 on rgba(239,68,68,0.12).
    setStyleSheet(
        QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:9px;padding:1px 8px;"
                       "font-weight:700;font-size:8pt;")
            .arg(hex(colour), staffRgba(colour, 0.12), staffRgba(colour, 0.24)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Standard risk yields an empty widget of zero size instead of null, so callers can add the result
// to a layout without a check. Of the other values, high is red and anything else is shown as
// elevated in amber.
QWidget* staffRiskBadge(staff::StaffPermissionRisk risk, QWidget* parent) {
    if (risk == staff::StaffPermissionRisk::standard) {
        auto* none = new QWidget(parent);
        none->setFixedSize(0, 0);
        return none;
    }
    const AppLocalizations& t = localizationsOf(parent);
    const bool high = risk == staff::StaffPermissionRisk::high;
    const QRgb colour = high ? kRed : kAmber;
    auto* label =
        new QLabel(high ? t.staffStaffpermissionsRiskHigh() : t.staffStaffpermissionsRiskElevated(), parent);
    label->setObjectName(QStringLiteral("staffRiskBadge"));
    label->setStyleSheet(QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:9px;"
                                        "padding:1px 8px;font-weight:700;font-size:8pt;")
                             .arg(hex(colour), staffRgba(colour, 0.12), staffRgba(colour, 0.24)));
    return label;
}

// Suspends until the dialog finishes and yields true for the Accepted result alone. `t`, `context`
// and the dialog are used before the wait; code added after it cannot assume that they still
// exist.
QCoro::Task<bool> confirmDiscardUnsavedChanges(QWidget* context) {
    const AppLocalizations& t = localizationsOf(context);
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("staffDiscardDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(
        NelvoText::label(t.staffStaffformUnsavedChangesTitle(), NelvoTextStyle::titleMedium, dialog));
    auto* text =
        NelvoText::label(t.staffStaffformYouHaveUnsavedAccessChanges(), NelvoTextStyle::bodyMedium, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    // The roles decide the outcome: RejectRole makes the button box emit rejected and AcceptRole
    // accepted, which the connections below pass to the dialog. Swapping them would turn "continue
    // editing" into a discard.
    QPushButton* keep = buttons->addButton(t.staffStaffformContinueEditing(), QDialogButtonBox::RejectRole);
    keep->setObjectName(QStringLiteral("staffDiscardContinue"));
    keep->setFlat(true);
    QPushButton* discard = buttons->addButton(t.staffStaffformDiscard(), QDialogButtonBox::AcceptRole);
    discard->setObjectName(QStringLiteral("staffDiscardConfirm"));
    discard->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;").arg(hex(kRed)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(context, dialog.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

// The colour comes from the role's own hex text through parseStaffHexColor, not from the theme.
QLabel* staffRoleChip(const staff::StaffRoleBadge& role, QWidget* parent) {
    const QRgb colour = staff::parseStaffHexColor(role.color);
    auto* chip = new QLabel(QString::fromStdString(role.displayName), parent);
    chip->setObjectName(QStringLiteral("staffRoleChip"));
    // The display name is data, so it is shown literally; QLabel's automatic format could
    // otherwise render a name containing markup as rich text.
    chip->setTextFormat(Qt::PlainText);
    chip->setProperty("colour", QColor::fromRgba(colour).name(QColor::HexArgb));
    const QColor c = QColor::fromRgba(colour);
    // Markers %2 to %4 occur twice, and each arg() call fills both places, so fill and border
    // share the same red, green and blue. The opacities are 20/255 and 60/255, written with three
    // decimals as 0.078 and 0.235. Any alpha in the role's colour is left out here, though the
    // "colour" property keeps it.
    chip->setStyleSheet(
        QStringLiteral("color:%1;background:rgba(%2,%3,%4,%5);border:1px solid rgba(%2,%3,%4,%6);"
                       "border-radius:8px;padding:1px 7px;font-size:8pt;")
            .arg(c.name())
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(20.0 / 255.0, 0, 'f', 3)
            .arg(60.0 / 255.0, 0, 'f', 3));
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

}  // namespace nelvo
