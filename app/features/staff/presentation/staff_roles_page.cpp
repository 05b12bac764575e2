/*
 * Draws the staff roles page: a header with actions and figures, a search and scope filter and a
 * grid of role cards, along with the dialogs a deletion needs. Provider changes, a new search text
 * and a new scope lead to renderBody, which reads both lists afresh, rebuilds the head and chips
 * and then shows a waiting state, an empty state or the grid. A card hands its chosen action to
 * runAction, which opens the editor or starts deleteRole. Editor and dialogs are reached through
 * hooks that the constructor fills in when they come empty. A page can be destroyed while a dialog
 * or request is pending, so deleteRole looks at a weak pointer after its waits.
 */
#include "features/staff/presentation/staff_roles_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/sale/sale.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/data/staff_role_deletion.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_catalogue_parts.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "features/staff/presentation/staff_page_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Amber marks system roles and the catalogue figure, red the deleting buttons, green what is
// active and blue what is custom. The badges and the metrics share these values, so a colour
// changed here changes in both.
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kRed = 0xFFEF4444;
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kBlue = 0xFF3B82F6;

// QColor::name() gives "#rrggbb" and drops the alpha, so kAmber becomes "#f59e0b". Translucent
// tints therefore go through staffRgba instead.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// One colour makes the whole badge: full strength for the text, 12% for the background and 22% for
// the border. The fixed size policy keeps the badge at its text's size when the layout has room to
// spare.
QLabel* roleBadge(const QString& label, QRgb colour, QWidget* parent) {
    auto* badge = new QLabel(label, parent);
    badge->setObjectName(QStringLiteral("staffRoleBadge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setStyleSheet(QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:9px;"
                                        "padding:1px 8px;font-weight:700;font-size:8pt;")
                             .arg(hex(colour), staffRgba(colour, 0.12), staffRgba(colour, 0.22)));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// Takes the width left inside the page margins, not the page width. 1280 gives three columns, 1279
// and 860 give two, 859 gives one. The result is at least 1, which renderGrid relies on when it
// divides by it.
int gridColumnsFor(int width) {
    return width >= 1280 ? 3 : width >= 860 ? 2 : 1;
}

// Default for the confirmDelete hook, used for a role without members. Completes with true when
// the dialog ends as accepted; Cancel and other ways of closing it give false.
QCoro::Task<bool> askDeleteRole(QWidget* page, const staff::StaffRole& role) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("staffRoleDeleteDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(NelvoText::label(t.staffStaffrolesDeleteRole(), NelvoTextStyle::titleMedium, dialog));
    auto* text = NelvoText::label(
        t.staffStaffrolesDeleteValueThisCannotBeUndone(QString::fromStdString(role.displayName)),
        NelvoTextStyle::bodyMedium, dialog);
    // Role names are free text. Without the plain format Qt would guess, and a name holding tags
    // could be drawn as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("staffRoleDeleteConfirm"));
    remove->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:8px;padding:6px 14px;").arg(hex(kRed)));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    co_return co_await std::move(shown) == QDialog::Accepted;
}

// Default for the chooseReplacement hook, used when a role still has members. Gives the id of the
// role that takes them over, or nothing when the dialog was not accepted.
QCoro::Task<std::optional<std::string>> askReplacement(QWidget* page, const staff::StaffRole& role,
                                                       std::vector<staff::StaffRole> candidates) {
    QPointer<StaffRoleReassignDialog> dialog = new StaffRoleReassignDialog(role, std::move(candidates), page);
    std::optional<std::string> chosen;
    // The choice is read while finished is being emitted, when the dialog still exists, so the
    // code after the wait needs no dialog. The reference to chosen holds because the local lives
    // in the coroutine frame, which stays suspended until the dialog has ended.
    QObject::connect(dialog.data(), &QDialog::finished, page, [&chosen, dialog](int result) {
        if (result == QDialog::Accepted && dialog) {
            chosen = dialog->chosen();
        }
    });
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    co_await std::move(shown);
    co_return chosen;
}

}  // namespace

// Builds the card once from the given role and has no update path; a changed role gets a new card
// from renderGrid. The act callback is copied into the handlers because they run long after the
// constructor has returned.
StaffRoleCard::StaffRoleCard(const staff::StaffRole& role, bool mayManage,
                             std::function<void(StaffRoleAction)> act, QWidget* parent)
    : QFrame(parent), role_(role) {
    setObjectName(QStringLiteral("staffRoleCard"));
    const AppLocalizations& t = localizationsOf(parent);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // QLabel derives from QFrame, so a bare QFrame selector would put the card's border round its
    // labels too. The object name limits it to the card.
    setStyleSheet(QStringLiteral("QFrame#staffRoleCard{background:%1;border:1px solid %2;border-radius:14px;}"
                                 "QFrame#staffRoleCard QLabel{border:none;}")
                      .arg(hex(tokens.surface), hex(tokens.border)));
    // The same height for each card keeps the grid rows even, whatever the length of the
    // description or the number of chips. The stretch further down takes up what is left, which
    // puts the main buttons of a row on one line.
    setFixedHeight(270);
    const QRgb colour = staff::parseStaffHexColor(role.color);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* tile = new QLabel(this);
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(staffIconPixmap(staffSectionIcon(StaffAdminSection::roles), colour, 22));
    tile->setStyleSheet(
        QStringLiteral("background:%1;border-radius:12px;border:none;").arg(staffRgba(colour, 0.14)));
    top->addWidget(tile);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = NelvoText::label(QString(), NelvoTextStyle::titleMedium, this);
    name->setObjectName(QStringLiteral("staffRoleName"));
    // The bold font has to be set before the text is elided: the 260 pixel limit is measured with
    // the label's font metrics, and bold letters are wider. The tooltip keeps the full name for
    // names that were cut.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setTextFormat(Qt::PlainText);
    name->setText(
        name->fontMetrics().elidedText(QString::fromStdString(role.displayName), Qt::ElideRight, 260));
    name->setToolTip(QString::fromStdString(role.displayName));
    keepStartAligned(name);
    names->addWidget(name);
    auto* code = NelvoText::label(QString::fromStdString(role.code), NelvoTextStyle::bodySmall, this);
    code->setObjectName(QStringLiteral("staffRoleCode"));
    code->setTextFormat(Qt::PlainText);
    NelvoText::setTone(code, NelvoTextTone::secondary);
    keepStartAligned(code);
    names->addWidget(code);
    top->addLayout(names, 1);
    if (mayManage) {
        menu_ = new QToolButton(this);
        menu_->setObjectName(QStringLiteral("staffRoleMenu"));
        menu_->setAutoRaise(true);
        menu_->setPopupMode(QToolButton::InstantPopup);
        menu_->setCursor(Qt::PointingHandCursor);
        menu_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
        menu_->setIcon(tintedIcon(shellIcon(QStringLiteral("menu")), QColor::fromRgba(tokens.textSecondary),
                                  QSize(18, 18)));
        auto* menu = new QMenu(menu_);
        // Adds a menu item and records its action in menuActions_, so that list has the order of
        // the menu. A custom role gets edit, clone and remove; a system role gets clone alone. The
        // lambda captures by reference and must not be kept beyond the constructor, while the slot
        // inside it holds copies.
        const auto entry = [&](const QString& label, StaffRoleAction action) {
            menuActions_.push_back(action);
            QAction* item = menu->addAction(label);
            connect(item, &QAction::triggered, this, [act, action] {
                if (act) {
                    act(action);
                }
            });
        };
        if (!role.isSystem) {
            entry(t.commonEdit(), StaffRoleAction::edit);
        }
        entry(t.staffStaffrolesClone(), StaffRoleAction::clone);
        if (!role.isSystem) {
            entry(t.commonDelete(), StaffRoleAction::remove);
        }
        menu_->setMenu(menu);
        top->addWidget(menu_, 0, Qt::AlignTop);
    }
    column->addLayout(top);

    auto* badgesBox = new QWidget(this);
    auto* badges = new WrapLayout(badgesBox, 6, 6);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->addWidget(role.isSystem ? roleBadge(t.systemTheme(), kAmber, badgesBox)
                                    : roleBadge(t.staffStaffrolesCustom(), kBlue, badgesBox));
    badges->addWidget(role.isActive ? roleBadge(t.commonActive(), kGreen, badgesBox)
                                    : roleBadge(t.commonInactive(), tokens.textSecondary, badgesBox));
    badges->addWidget(
        roleBadge(t.staffStaffrolesValueUsers(int(role.usersCount)), staff::kStaffBrandColor, badgesBox));
    column->addWidget(badgesBox);

    // A missing description and one of nothing but spaces both end up empty here, and both show
    // the placeholder text.
    const QString description =
        role.description ? QString::fromStdString(*role.description).trimmed() : QString();
    auto* about =
        NelvoText::label(description.isEmpty() ? t.staffStaffrolesNoDescriptionAddedYet() : description,
                         NelvoTextStyle::bodySmall, this);
    about->setObjectName(QStringLiteral("staffRoleDescription"));
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    // Room for three lines of text plus two pixels: a line spacing of 16 gives 50. A longer
    // description is cut off there instead of pushing the chips and the button out of the fixed
    // height.
    about->setMaximumHeight(about->fontMetrics().lineSpacing() * 3 + 2);
    about->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    NelvoText::setTone(about, NelvoTextTone::secondary);
    keepStartAligned(about);
    column->addWidget(about);

    auto* count = NelvoText::label(t.staffStaffrolesValuePermissions(int(role.permissions.size())),
                                   NelvoTextStyle::labelLarge, this);
    count->setObjectName(QStringLiteral("staffRolePermissionCount"));
    QFont heavy = count->font();
    heavy.setBold(true);
    count->setFont(heavy);
    column->addWidget(count);
    if (role.permissions.empty()) {
        auto* none = NelvoText::label(t.staffStaffrolesNoDirectPermissionBundleAttached(),
                                      NelvoTextStyle::bodySmall, this);
        NelvoText::setTone(none, NelvoTextTone::secondary);
        column->addWidget(none);
    } else {
        auto* chipsBox = new QWidget(this);
        auto* chips = new WrapLayout(chipsBox, 6, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        // At most four chips are drawn, the first four in the role's own order, while the count
        // above covers the whole list. With seven permissions the card says 7 and shows 4.
        for (std::size_t i = 0; i < role.permissions.size() && i < 4; ++i) {
            auto* chip = new QLabel(staff::staffRoleChipLabel(role.permissions[i]), chipsBox);
            chip->setObjectName(QStringLiteral("staffRolePermissionChip"));
            chip->setTextFormat(Qt::PlainText);
            chip->setStyleSheet(
                QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:8px;"
                               "padding:1px 7px;font-size:8pt;")
                    .arg(hex(tokens.textPrimary), hex(tokens.surfaceAlt), hex(tokens.border)));
            chips->addWidget(chip);
        }
        column->addWidget(chipsBox);
    }
    column->addStretch();
    // A system role offers no edit or remove, so its main button clones. The flag is copied
    // because the handler below must not refer to the constructor's role parameter.
    const bool system = role.isSystem;
    // A design-system button keeps its icon beside the label in a right-to-left layout too.
    auto* main = new NelvoButton(system ? t.staffStaffrolesCloneRole() : t.commonEdit(),
                                 NelvoButtonVariant::secondary, NelvoButtonSize::sm, this);
    main->setObjectName(QStringLiteral("staffRoleMainButton"));
    main->setIcon(tintedIcon(shellIcon(system ? QStringLiteral("description") : QStringLiteral("settings")),
                             QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    // Without the right to manage roles it has no action, so it shows disabled.
    if (mayManage) {
        main->setOnPressed([act, system] {
            if (act) {
                act(system ? StaffRoleAction::clone : StaffRoleAction::edit);
            }
        });
    }
    main_ = main;
    column->addWidget(main_);
}

// Finds the chips by object name, so the name set in the constructor and the one here have to stay
// the same. Gives an empty list for a role without permissions.
std::vector<QString> StaffRoleCard::chipTexts() const {
    std::vector<QString> texts;
    for (QLabel* chip : findChildren<QLabel*>(QStringLiteral("staffRolePermissionChip"))) {
        texts.push_back(chip->text());
    }
    return texts;
}

// Offers the candidates as they are given; the caller has already left out the role being deleted
// and the inactive ones. With no candidates the box stays empty, the confirm button stays disabled
// and cancelling is the way out.
StaffRoleReassignDialog::StaffRoleReassignDialog(const staff::StaffRole& role,
                                                 std::vector<staff::StaffRole> candidates, QWidget* parent)
    : QDialog(parent), candidates_(std::move(candidates)) {
    setObjectName(QStringLiteral("staffRoleReassignDialog"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(NelvoText::label(t.staffStaffrolesDeleteRole(), NelvoTextStyle::titleMedium, this));
    auto* text = NelvoText::label(t.staffStaffrolesRoleAssignedToStaffChooseReplacement(int(role.usersCount)),
                                  NelvoTextStyle::bodyMedium, this);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(NelvoText::label(t.staffStaffrolesReassignTo(), NelvoTextStyle::labelLarge, this));
    box_ = new QComboBox(this);
    box_->setObjectName(QStringLiteral("staffRoleReplacement"));
    for (const staff::StaffRole& candidate : candidates_) {
        // The name is what is shown and the id travels as item data, so two roles with the same
        // display name can still be told apart by chosen().
        box_->addItem(QString::fromStdString(candidate.displayName), QString::fromStdString(candidate.id));
    }
    // QComboBox selects the first item by itself as soon as one is added. Clearing the selection
    // makes the user name a replacement, so members are not moved to whichever role happens to
    // come first.
    box_->setCurrentIndex(-1);
    column->addWidget(box_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    confirm_ = buttons->addButton(t.staffStaffrolesReassignAndDelete(), QDialogButtonBox::AcceptRole);
    confirm_->setObjectName(QStringLiteral("staffRoleReassignConfirm"));
    confirm_->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:6px 14px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(hex(kRed), staffRgba(kRed, 0.4)));
    // Set by hand because the signal is connected after the selection was cleared, so that change
    // does not reach the slot.
    confirm_->setEnabled(false);
    connect(box_, &QComboBox::currentIndexChanged, this,
            [this](int index) { confirm_->setEnabled(index >= 0); });
    // Checks the choice again before accepting, so an accepted dialog has an id to give even if
    // the item's data was empty. Otherwise the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (chosen()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    setMinimumWidth(420);
}

// Gives nothing both when no item is selected and when the selected item has an empty id, so
// callers have one case to test.
std::optional<std::string> StaffRoleReassignDialog::chosen() const {
    const QString id = box_->currentIndex() >= 0 ? box_->currentData().toString() : QString();
    return id.isEmpty() ? std::nullopt : std::optional<std::string>(id.toStdString());
}

// Builds the parts that last, namely the access notice, the scroll area, the filter panel and the
// empty holders for head and body. The render methods later fill the holders. The search field is
// among the lasting parts, so it keeps its text and focus while the results below it are rebuilt.
StaffRolesPage::StaffRolesPage(ProviderContainer* container, StaffRolesPageHooks hooks, QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("staffRolesPage"));
    // A hook that was passed in is kept; an empty one gets the real editor or dialog. The code
    // further down can then call the three hooks without testing them. The go hook gets no default
    // here.
    if (!hooks_.openEditor) {
        hooks_.openEditor = runStaffRoleEditor;
    }
    if (!hooks_.confirmDelete) {
        hooks_.confirmDelete = askDeleteRole;
    }
    if (!hooks_.chooseReplacement) {
        hooks_.chooseReplacement = askReplacement;
    }
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    denied_ = staffAccessDenied(t.staffStaffrolesRoles(),
                                t.staffStaffrolesYouDoNotHaveAccessToTenantRoleManagement(), this);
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
    // The viewport also changes width when the vertical scroll bar appears or goes, which sends
    // the page itself no resize event. Watching the viewport covers that case.
    scroll->viewport()->installEventFilter(this);
    outer->addWidget(scroll, 1);

    headHolder_ = new QVBoxLayout;
    headHolder_->setContentsMargins(0, 0, 0, 0);
    headHolder_->setSpacing(16);
    column_->addLayout(headHolder_);

    QFrame* filters = staffTitledPanel(t.staffStaffpermissionsFilterTheCatalog(), "staffRolesFilters", inner);
    auto* filterBox = new QWidget(filters);
    auto* filterWrap = new WrapLayout(filterBox, 12, 12);
    filterWrap->setContentsMargins(0, 0, 0, 0);
    // The text is compared first so that a callback with unchanged text does not rebuild the page.
    // searchText_ is what renderBody filters by, and this is where it is updated.
    StaffSearchField field = staffSearchField(t.staffStaffrolesSearchByRoleNameOrCode(), "staffRolesSearch",
                                              filterBox, [this](const QString& text) {
                                                  if (text != searchText_) {
                                                      searchText_ = text;
                                                      renderBody();
                                                  }
                                              });
    search_ = field.edit;
    filterWrap->addWidget(search_);
    chipsBox_ = new QWidget(filterBox);
    filterWrap->addWidget(chipsBox_);
    // Relies on the panel's layout being a QVBoxLayout; the cast is not checked at run time.
    static_cast<QVBoxLayout*>(filters->layout())->addWidget(filterBox);
    column_->addWidget(filters);

    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(bodyHolder_);
    column_->addStretch();

    // The callbacks reach renderBody, which uses the head and body holders, the chips box and the
    // search field. The frame is therefore set up and rendered after these exist. The denied case
    // writes bodyState_ itself because renderBody returns early without the right to view.
    frame_ = new StaffPageFrame(this, container_,
                                {.mayView = canViewRoles,
                                 .denied = denied_,
                                 .content = content_,
                                 .shownDenied = [this] { bodyState_ = QStringLiteral("denied"); },
                                 .listen = [this] { listenToData(); },
                                 .show = [this](const auto&) { renderBody(); }});
    frame_->render();
}

// Either list changing redraws the page from both, since the head shows figures of roles and
// catalogue together. The values passed in are ignored because renderBody reads the providers
// itself.
void StaffRolesPage::listenToData() {
    container_->listen(staffRolesProvider, this, [this](const auto&) { renderBody(); });
    container_->listen(staffPermissionsProvider, this, [this](const auto&) { renderBody(); });
}

// The single place where the page is redrawn. It reads session and lists each time and keeps no
// copy of them, so it can be called from any trigger without arguments. Head and chips come before
// the waiting check, so they remain on show, with zero figures if need be, while the lists load.
void StaffRolesPage::renderBody() {
    if (!container_) {
        return;
    }
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    // Leaves the page as it stands when the session may not view roles. This also covers a redraw
    // from a late list change or a resize after the right was lost.
    if (!canViewRoles(session)) {
        return;
    }
    const bool mayManage = canManageRoles(session);
    const AppLocalizations& t = localizationsOf(this);
    const AsyncValue<std::vector<staff::StaffRole>> rolesValue = container_->read(staffRolesProvider);
    const AsyncValue<std::vector<staff::StaffPermissionGroup>> catalogueValue =
        container_->read(staffPermissionsProvider);
    const std::vector<staff::StaffRole> roles =
        rolesValue.valueOrNull() ? *rolesValue.valueOrNull() : std::vector<staff::StaffRole>{};
    const std::vector<staff::StaffPermissionGroup> catalogue =
        catalogueValue.valueOrNull() ? *catalogueValue.valueOrNull()
                                     : std::vector<staff::StaffPermissionGroup>{};

    renderHead(session, roles, catalogue, mayManage, !catalogueValue.isLoading());
    renderScopeChips();
    QWidget* body = freshBody();
    // Loading counts here only while there is no earlier value. On a refresh with 12 roles already
    // loaded, isLoading is true but a value exists, so the grid with those 12 stays instead of
    // giving way to a waiting state.
    const bool loading = (rolesValue.isLoading() && !rolesValue.valueOrNull()) ||
                         (catalogueValue.isLoading() && !catalogueValue.valueOrNull());
    // An error is reported once its request has ended. During a retry the old error may still be
    // set, and isLoading keeps it from being shown as a new failure.
    const bool failed = (rolesValue.hasError() && !rolesValue.isLoading()) ||
                        (catalogueValue.hasError() && !catalogueValue.isLoading());
    // A returned text means the helper has filled the body itself, and it becomes the body state.
    // No value means both lists can be used and drawing goes on.
    if (const std::optional<QString> waiting = showStaffListsWaiting(
            body, loading, failed, t.staffStaffrolesUnableToLoadRoles(), [this] { refresh(); })) {
        bodyState_ = *waiting;
        return;
    }
    const std::vector<staff::StaffRole> shown = staff::staffFilteredRoles(roles, scope_, searchText_);
    if (shown.empty()) {
        renderNoRoles(body, mayManage);
        return;
    }
    renderGrid(body, shown, mayManage);
}

// The header, tabs and metrics: rebuilt with the figures.
void StaffRolesPage::renderHead(const std::optional<AppSession>& session,
                                const std::vector<staff::StaffRole>& roles,
                                const std::vector<staff::StaffPermissionGroup>& catalogue, bool mayManage,
                                bool catalogueReady) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Refresh and Create sit inside the old head, so a press on one of them may still be running
    // when the head is replaced. It is taken out and hidden now but destroyed later, from the
    // event loop.
    if (head_) {
        headHolder_->removeWidget(head_);
        head_->hide();
        head_->deleteLater();
    }
    auto* head = new QWidget(column_->parentWidget());
    head_ = head;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(16);
    // One row: a wrapping group of its own would stack the buttons in the narrow space beside
    // the title.
    auto* actionRow = new QWidget(head);
    auto* actionLine = new QHBoxLayout(actionRow);
    actionLine->setContentsMargins(0, 0, 0, 0);
    actionLine->setSpacing(8);
    // The button belonged to the old head. Without the reset the pointer would still lead to it
    // when the user may no longer manage roles.
    create_ = nullptr;
    if (mayManage) {
        create_ = staffFilledButton(t.staffStaffrolesCreateRole(), "staffCreateRoleButton", head);
        create_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::add), Qt::white, QSize(16, 16)));
        // Disabled while the catalogue loads, reloads included, because the editor is given the
        // catalogue as it stands at the moment of opening.
        create_->setEnabled(catalogueReady);
        connect(create_, &QPushButton::clicked, this, [this] {
            startGuarded(this, openEditor(StaffRoleEditorMode::create, std::nullopt), {}, {},
                         "staff.roles.create");
        });
        actionLine->addWidget(create_);
    }
    QPushButton* refreshButton = staffOutlinedButton(t.commonRefresh(), "staffRolesRefresh", head);
    refreshButton->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::refresh), QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    actionLine->addWidget(refreshButton);
    headColumn->addWidget(new StaffAdminPageHeader(
        t.staffStaffrolesRoles(),
        t.staffStaffrolesShapeResponsibilityApprovalFlowAndAccessPolicyWithReusable(), {actionRow}, head));
    headColumn->addWidget(new StaffAdminSectionTabs(StaffAdminSection::roles, session, hooks_.go, head));
    // Counted over the full role list, not the filtered one, so the figures stay the same while
    // the user searches or changes the scope.
    const auto active = std::count_if(roles.begin(), roles.end(), [](const auto& r) { return r.isActive; });
    const auto custom = std::count_if(roles.begin(), roles.end(), [](const auto& r) { return !r.isSystem; });
    headColumn->addWidget(new StaffMetricsGrid(
        {
            {t.staffStaffrolesRoles(), QString::number(roles.size()),
             staffSectionIcon(StaffAdminSection::roles), staff::kStaffBrandColor, true},
            {t.commonActive(), QString::number(active), nelvoIcon(NelvoIconName::checkCircle), kGreen, false},
            {t.staffStaffrolesCustomRoles(), QString::number(custom), nelvoIcon(NelvoIconName::sparkle),
             kBlue, false},
            {t.staffStaffrolesPermissionCatalog(), QString::number(staff::staffCatalogueSize(catalogue)),
             staffSectionIcon(StaffAdminSection::permissions), kAmber, false},
        },
        head));
    headHolder_->addWidget(head);
}

// Rebuilds the three chips so that the selected one follows scope_. The box itself stays in the
// filter panel; its content changes.
void StaffRolesPage::renderScopeChips() {
    const AppLocalizations& t = localizationsOf(this);
    // A widget accepts one layout, so the old one must go before a new one is set. Deleting it
    // leaves the chips themselves alive, which is why the loop below removes them. On the first
    // call there is no layout, and deleting null does nothing.
    delete chipsBox_->layout();
    // Out of the box at once, deleted later: a chip of it may be what was pressed.
    for (QWidget* old : chipsBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto* chips = new QHBoxLayout(chipsBox_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    const std::pair<staff::StaffRoleScope, QString> scopes[] = {
        {staff::StaffRoleScope::all, t.commonAll()},
        {staff::StaffRoleScope::custom, t.staffStaffrolesCustom()},
        {staff::StaffRoleScope::system, t.systemTheme()},
    };
    for (const auto& [scope, label] : scopes) {
        // The press comes long after the scopes array is gone, so the handler keeps its own copy
        // of the value.
        const staff::StaffRoleScope value = scope;
        chips->addWidget(staffFilterChip(label, scope_ == scope, "staffRoleScopeChip", chipsBox_,
                                         [this, value] { setScope(value); }));
    }
    fitSearchField();
}

// Replaces the body with an empty one that has a column layout, and makes it body_ before
// returning it. The old body is deleted later because a button or card inside it may have started
// this redraw. The callers cast the layout to QVBoxLayout, so its type has to match here.
QWidget* StaffRolesPage::freshBody() {
    if (body_) {
        bodyHolder_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    auto* body = new QWidget(column_->parentWidget());
    body_ = body;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyHolder_->addWidget(body);
    return body;
}

// Shown when the filter leaves nothing over, whether or not roles exist. An empty search text
// leads to the hint about creating a role, any other text to the hint about changing the search or
// scope.
void StaffRolesPage::renderNoRoles(QWidget* body, bool mayManage) {
    const AppLocalizations& t = localizationsOf(this);
    auto* bodyColumn = static_cast<QVBoxLayout*>(body->layout());
    bodyState_ = QStringLiteral("empty");
    // Stays null for a user who may only view, and the empty state is then built without a button.
    QPushButton* first = nullptr;
    if (mayManage) {
        first = staffFilledButton(t.staffStaffrolesCreateRole(), "staffEmptyCreateRole", nullptr);
        connect(first, &QPushButton::clicked, this, [this] {
            startGuarded(this, openEditor(StaffRoleEditorMode::create, std::nullopt), {}, {},
                         "staff.roles.create");
        });
    }
    bodyColumn->addWidget(
        new StaffEmptyState(staffSectionIcon(StaffAdminSection::roles), t.staffStaffrolesNoRolesFound(),
                            searchText_.isEmpty() ? t.staffStaffrolesCreateTheFirstCustomRoleForThisTenant()
                                                  : t.staffStaffrolesTryADifferentSearchTermOrScope(),
                            first, body));
}

void StaffRolesPage::renderGrid(QWidget* body, const std::vector<staff::StaffRole>& shown, bool mayManage) {
    auto* bodyColumn = static_cast<QVBoxLayout*>(body->layout());
    bodyState_ = QStringLiteral("grid");
    // The 48 are the column's left and right margins of 24. A page 1328 wide leaves 1280 and gets
    // three columns, one of 1327 gets two. The number is kept so that resizeEvent can tell whether
    // a new width needs a new grid; both have to subtract the same amount.
    gridColumns_ = gridColumnsFor(width() - 48);
    auto* gridBox = new QWidget(body);
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    for (int c = 0; c < gridColumns_; ++c) {
        // Equal stretch shares the width evenly. A single card in a three-column grid takes a
        // third of the row, not all of it.
        grid->setColumnStretch(c, 1);
    }
    int index = 0;
    for (const staff::StaffRole& role : shown) {
        auto* card = new StaffRoleCard(
            role, mayManage,
            [this, role](StaffRoleAction action) {
                startGuarded(this, runAction(role, action), {}, {}, "staff.roles.action");
            },
            gridBox);
        // Fills the rows from the start. With three columns the fifth card has index 4 and lands
        // in row 1, column 1, counted from zero.
        grid->addWidget(card, index / gridColumns_, index % gridColumns_);
        ++index;
    }
    bodyColumn->addWidget(gridBox);
}

void StaffRolesPage::fitSearchField() {
    // The panel is what the scroll area shows less the column's margins (a vertical scroll bar takes
    // its share); from 900 points the field keeps to 320, below it fills the panel's inside.
    if (search_ == nullptr) {
        return;
    }
    auto* scroll = static_cast<QScrollArea*>(content_);
    // A viewport of 948 leaves 900 and pins the field to 320. One of 900 leaves 852, so the field
    // gets a minimum of 818. One of 200 would leave 118, and the floor of 160 applies.
    const int panel = scroll->viewport()->width() - 48;
    if (panel >= 900) {
        search_->setFixedWidth(320);
    } else {
        // The panel's inside: its padding and its hairline border on either side.
        search_->setMinimumWidth(std::max(160, panel - 34));
        // setFixedWidth pins the maximum as well. Without lifting it the field would stay at 320
        // after the page had once been wide.
        search_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// Adjusts the field and then passes the event on, so the viewport still handles its own resize.
bool StaffRolesPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && content_ != nullptr &&
        watched == static_cast<QScrollArea*>(content_)->viewport()) {
        fitSearchField();
    }
    return QWidget::eventFilter(watched, event);
}

// Redraws only when the new width changes the outcome: a different number of columns while the
// grid is shown, or a crossing of the 900 mark, which is a page width of 948. Other resizes leave
// the widgets alone, so dragging the window edge does not rebuild the cards at each step.
void StaffRolesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() - 48 >= 900;
    // On the first resize the old size is invalid with a width of -1, which counts as narrow. A
    // page that starts out wide is therefore redrawn once.
    const bool wasWide = event->oldSize().width() - 48 >= 900;
    if ((bodyState_ == QStringLiteral("grid") &&
         gridColumnsFor(event->size().width() - 48) != gridColumns_) ||
        wide != wasWide) {
        renderBody();
    }
}

// Sets the field and not searchText_, so the change takes the same way as typing, through the
// callback given in the constructor.
void StaffRolesPage::setSearch(const QString& text) {
    search_->setText(text);
}

void StaffRolesPage::setScope(staff::StaffRoleScope scope) {
    if (scope_ != scope) {
        scope_ = scope;
        renderBody();
    }
}

// Marks both lists as outdated and draws nothing itself; the listeners from listenToData redraw
// the page. The batch spans both calls and ends with the block.
void StaffRolesPage::refresh() {
    if (container_) {
        ProviderContainer::BatchScope batch(*container_);
        container_->invalidate(staffRolesProvider);
        container_->invalidate(staffPermissionsProvider);
    }
}

// Looks inside the current body alone, so cards of a replaced body that still awaits deletion are
// not included. Empty while the page waits or has nothing to show.
std::vector<StaffRoleCard*> StaffRolesPage::cards() const {
    std::vector<StaffRoleCard*> found;
    if (body_) {
        for (StaffRoleCard* card : body_->findChildren<StaffRoleCard*>()) {
            found.push_back(card);
        }
    }
    return found;
}

std::vector<QString> StaffRolesPage::metricValues() const {
    StaffMetricsGrid* grid = head_ ? head_->findChild<StaffMetricsGrid*>() : nullptr;
    return grid ? grid->values() : std::vector<QString>{};
}

// Gives an empty string unless the body currently holds an empty state.
QString StaffRolesPage::messageText() const {
    StaffEmptyState* empty = body_ ? body_->findChild<StaffEmptyState*>() : nullptr;
    return empty ? empty->message() : QString();
}

// Opens the editor for creating, editing or cloning; role is empty when creating. The editor's
// result is dropped, because a changed list reaches the page through its listeners. A catalogue
// that has no value is passed as an empty list.
QCoro::Task<void> StaffRolesPage::openEditor(StaffRoleEditorMode mode, std::optional<staff::StaffRole> role) {
    if (!container_) {
        co_return;
    }
    const AsyncValue<std::vector<staff::StaffPermissionGroup>> catalogue =
        container_->read(staffPermissionsProvider);
    QCoro::Task<bool> shown = hooks_.openEditor(
        this, container_, mode, std::move(role),
        catalogue.valueOrNull() ? *catalogue.valueOrNull() : std::vector<staff::StaffPermissionGroup>{});
    co_await std::move(shown);
}

// Takes the role by value because a coroutine keeps its parameters in its frame. A reference to
// the card's copy could dangle once the card is replaced while the editor or dialog is open.
QCoro::Task<void> StaffRolesPage::runAction(staff::StaffRole role, StaffRoleAction action) {
    switch (action) {
        case StaffRoleAction::edit: {
            QCoro::Task<void> opening = openEditor(StaffRoleEditorMode::edit, std::move(role));
            co_await std::move(opening);
            break;
        }
        case StaffRoleAction::clone: {
            QCoro::Task<void> opening = openEditor(StaffRoleEditorMode::clone, std::move(role));
            co_await std::move(opening);
            break;
        }
        case StaffRoleAction::remove: {
            QCoro::Task<void> deleting = deleteRole(std::move(role));
            co_await std::move(deleting);
            break;
        }
    }
}

// Has two ways. A role without members is deleted after a plain confirmation; one with members
// needs a replacement to move them to first. Cancelling either dialog ends the method without a
// message, and so does the page going away during it.
QCoro::Task<void> StaffRolesPage::deleteRole(staff::StaffRole role) {
    if (!container_) {
        co_return;
    }
    // Members must not be touched after a wait until self has been tested. The container pointer
    // is copied to a local for the same reason: reading container_ would go through the page.
    QPointer<StaffRolesPage> self(this);
    ProviderContainer* container = container_;
    const AsyncValue<std::vector<staff::StaffRole>> loaded = container_->read(staffRolesProvider);
    const std::vector<staff::StaffRole> roles =
        loaded.valueOrNull() ? *loaded.valueOrNull() : std::vector<staff::StaffRole>{};
    try {
        if (role.usersCount <= 0) {
            QCoro::Task<bool> asking = hooks_.confirmDelete(this, role);
            const bool confirmed = co_await std::move(asking);
            if (!self || !confirmed) {
                co_return;
            }
            // The local shared pointer keeps the actions object alive until the request has ended.
            std::shared_ptr<StaffActions> actions = container->read(staffActionsProvider);
            QCoro::Task<void> deleting = actions->deleteRole(role.id);
            co_await std::move(deleting);
        } else {
            std::vector<staff::StaffRole> candidates;
            for (const staff::StaffRole& other : roles) {
                // The role itself cannot take over its own members, and inactive roles are not
                // offered. The list comes from the roles loaded when the deletion began.
                if (other.id != role.id && other.isActive) {
                    candidates.push_back(other);
                }
            }
            QCoro::Task<std::optional<std::string>> asking =
                hooks_.chooseReplacement(this, role, std::move(candidates));
            const std::optional<std::string> replacement = co_await std::move(asking);
            if (!self || !replacement) {
                co_return;
            }
            QCoro::Task<StaffRoleDeletion> moving =
                reassignMembersAndDeleteRole(*container, role, *replacement);
            const StaffRoleDeletion done = co_await std::move(moving);
            if (!self) {
                co_return;
            }
            if (done.outcome != StaffRoleDeletion::Outcome::deleted) {
                // Tells how many members still hold the role. With 5 members at the start and an
                // outcome of membersRemain with 2 left, the message says 2; for another outcome
                // that is not a deletion it says 5.
                const std::int64_t holders = done.outcome == StaffRoleDeletion::Outcome::membersRemain
                                                 ? done.remaining
                                                 : role.usersCount;
                NelvoToast::error(
                    this,
                    localizationsOf(this).staffStaffrolesRoleAssignedToStaffChooseReplacement(int(holders)));
                co_return;
            }
        }
        if (self) {
            NelvoToast::success(this, localizationsOf(this).staffStaffrolesValueHasBeenDeleted(
                                          QString::fromStdString(role.displayName)));
        }
    } catch (...) {
        // The order matters: self is tested first, so the container is not touched once the page
        // is gone. An error that arrives after that is dropped, as there is no page left to report
        // it for.
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
}

namespace {

// A namespace-scope object, so the page is registered under its name during static initialisation.
// The factory runs later and hands the page over as a plain pointer.
const PageRegistration kStaffRolesPage{"StaffRolesPage", [](const PageContext& context) -> QWidget* {
                                           Router* router = &context.router;
                                           StaffRolesPageHooks hooks;
                                           // Captures a pointer to the router and not the context
                                           // reference, which is a parameter of the factory call.
                                           // The router has to outlive the page, since the section
                                           // tabs use this hook for as long as they are shown.
                                           hooks.go = [router](const QString& location) {
                                               router->go(location);
                                           };
                                           return new StaffRolesPage(context.container, std::move(hooks));
                                       }};

}  // namespace

}  // namespace nelvo
