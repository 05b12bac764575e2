/*
 * Builds the sheet that creates, edits or clones a staff role, and the dialog that lists what an
 * edit adds to and takes from a role already in use. The form's state lives in basics_,
 * selection_, search_ and expanded_; the permission section is thrown away and rebuilt from them
 * by renderPermissions after each change. Pressing save runs submit, which validates, may ask for
 * confirmation, and then hands over to save for the requests. The saving_ and asking_ flags keep a
 * second save or a second discard question from starting while one is under way.
 */
#include "features/staff/presentation/staff_role_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "design_system/display/bold_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_catalogue_parts.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Green marks added permissions in the impact dialog; red marks removed ones and is also the
// colour of the field errors.
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kRed = 0xFFEF4444;
// The steps offered in the priority box. A role may hold another value, so code that looks one up
// here has to cope with not finding it.
constexpr std::int64_t kPriorities[] = {10, 20, 30, 40, 50, 60, 70};

// Gives the form style sheets take, "#rrggbb". The alpha byte is dropped: 0xFF22C55E becomes
// "#22c55e", and a translucent colour would come out opaque.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// A missing value and an empty one look the same in the form: both become an empty text.
QString orEmpty(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// A bordered panel as wide as the sheet with a bold small title.
QVBoxLayout* formSection(const QString& title, const char* name, QVBoxLayout* into, QWidget* parent) {
    // The caller gets the inner column, not the panel. Whoever needs the panel as a widget parent
    // takes it from the column's parentWidget, as buildBasics does.
    QFrame* panel = staffCard(parent, name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);
    column->addWidget(boldLabel(title, NelvoTextStyle::titleSmall, panel));
    into->addWidget(panel);
    return column;
}

}  // namespace

// The dialog only shows the impact it is given and reports the answer as its result code; nothing
// is saved here. submit awaits that result and goes on only when it is Accepted.
StaffRoleImpactDialog::StaffRoleImpactDialog(const staff::StaffRole& role,
                                             const staff::StaffRoleImpact& impact, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("staffRoleImpactDialog"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->addWidget(boldLabel(t.staffStaffrolesAccessChanges(), NelvoTextStyle::titleMedium, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* lines = new QVBoxLayout(inner);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* text = NelvoText::label(t.staffStaffrolesThisRoleIsAssignedToNStaffMembers(int(role.usersCount)),
                                  NelvoTextStyle::bodyMedium, inner);
    text->setWordWrap(true);
    lines->addWidget(text);
    lines->addSpacing(16);
    // Adds one row and keeps the same text in lines_, so the stored lines follow the order on
    // screen: additions first, then removals.
    const auto line = [&](const std::string& code, const QString& sign, QRgb colour) {
        const QString shown = sign + staff::staffImpactLabel(code);
        lines_.push_back(shown);
        auto* label = NelvoText::label(shown, NelvoTextStyle::bodyMedium, inner);
        label->setObjectName(QStringLiteral("staffImpactLine"));
        // Plain text keeps a label that happens to contain markup characters from being read as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(hex(colour)));
        keepStartAligned(label);
        lines->addWidget(label);
    };
    for (const std::string& code : impact.added) {
        line(code, QStringLiteral("+ "), kGreen);
    }
    for (const std::string& code : impact.removed) {
        line(code, QStringLiteral("- "), kRed);
    }
    lines->addStretch();
    scroll->setWidget(inner);
    // Measured after all rows are in, so a short list gets a small dialog and a long one scrolls.
    // A content height of 200 gives a minimum of 208; a height of 600 is capped at 360.
    scroll->setMinimumHeight(std::min(360, inner->sizeHint().height() + 8));
    column->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    QPushButton* apply =
        buttons->addButton(t.staffStaffrolesReviewChangesApply(), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("staffImpactApply"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// Create and clone start dirty, so closing them asks about discarding even before anything is
// typed; edit starts clean. Edit and clone need a role, because save reads role_ in both modes. A
// null container is allowed: the form is still drawn, but without presets, and submit does
// nothing.
StaffRoleEditorSheet::StaffRoleEditorSheet(ProviderContainer* container, StaffRoleEditorMode mode,
                                           std::optional<staff::StaffRole> role,
                                           std::vector<staff::StaffPermissionGroup> catalogue,
                                           QWidget* parent)
    : NelvoSheet(QString(), Look{false, true, true, {0, 8, 0, 0}, 0}, parent),
      container_(container),
      mode_(mode),
      role_(std::move(role)),
      catalogue_(std::move(catalogue)),
      dirty_(mode != StaffRoleEditorMode::edit) {
    setObjectName(QStringLiteral("staffRoleEditorSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    if (role_) {
        const bool cloning = mode_ == StaffRoleEditorMode::clone;
        // A clone must not start with the code and name of its source. Cloning "cashier" named
        // "Cashier" starts as "cashier_copy" and "Cashier Copy"; the display name is taken over
        // unchanged.
        basics_.code = QString::fromStdString(role_->code) + (cloning ? QStringLiteral("_copy") : QString());
        basics_.name = QString::fromStdString(role_->name) + (cloning ? QStringLiteral(" Copy") : QString());
        basics_.displayName = QString::fromStdString(role_->displayName);
        basics_.description = orEmpty(role_->description);
        basics_.colour = orEmpty(role_->color);
        basics_.priority = role_->priority;
        basics_.isActive = role_->isActive;
        // The selection is a working copy. role_ keeps the original permissions, which the impact
        // dialog and the clone's sync later compare against.
        selection_ = staff::StaffCodeSelection(role_->permissions);
    }
    setMinimumWidth(640);
    // Asks for nine tenths of the window's height but at least 480: a window 1000 high gives 900,
    // one 500 high gives 480. Without a parent the value set here is skipped and sizeHint falls
    // back on the natural height.
    if (parent != nullptr && parent->window() != nullptr) {
        preferredHeight_ = std::max(480, int(parent->window()->height() * 0.9));
    }
    QVBoxLayout* column = this->column();
    QWidget* inner = column->parentWidget();
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    auto* title = NelvoText::label(mode_ == StaffRoleEditorMode::create ? t.staffStaffrolesCreateRole()
                                   : mode_ == StaffRoleEditorMode::edit ? t.staffStaffrolesEditRole()
                                                                        : t.staffStaffrolesCloneRole(),
                                   NelvoTextStyle::headlineSmall, inner);
    title->setObjectName(QStringLiteral("staffRoleEditorTitle"));
    QFont heavy = title->font();
    heavy.setWeight(QFont::ExtraBold);
    title->setFont(heavy);
    titles->addWidget(title);
    auto* subtitle =
        NelvoText::label(t.staffStaffrolesCombineNamingPriorityAndPermissionBundlesIntoAReusable(),
                         NelvoTextStyle::bodyMedium, inner);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    column->addLayout(titles);

    buildBasics(column);

    QVBoxLayout* permissions =
        formSection(t.staffStaffpermissionsPermissions(), "staffRolePermissionsSection", column, inner);
    // A layout of its own for the rebuilt part, so renderPermissions can swap its one widget
    // without touching the section title or the buttons below.
    permissionsHolder_ = new QVBoxLayout;
    permissionsHolder_->setContentsMargins(0, 0, 0, 0);
    permissions->addLayout(permissionsHolder_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancel_ = staffOutlinedButton(t.commonCancel(), "staffRoleEditorCancel", inner);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(cancel_, 1);
    save_ = staffFilledButton(mode_ == StaffRoleEditorMode::create ? t.staffStaffrolesCreateRole()
                              : mode_ == StaffRoleEditorMode::edit ? t.commonSave()
                                                                   : t.staffStaffrolesCloneRole(),
                              "staffRoleEditorSave", inner);
    // submit is a coroutine and a click handler cannot await it, so it is started through
    // startGuarded with the sheet as its context.
    connect(save_, &QPushButton::clicked, this,
            [this] { startGuarded(this, submit(), {}, {}, "staff.role.save"); });
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);

    // The roles may arrive or change while the sheet is open. The value passed in is ignored
    // because renderPresets reads the provider itself; ticks, search and unfolded categories
    // survive since they are kept outside the widgets.
    if (container_) {
        container_->listen(staffRolesProvider, this, [this](const auto&) { renderPermissions(); });
    }
    // Has to come after the holder and both buttons exist, because the rebuild ends by updating
    // save_ and cancel_.
    renderPermissions();
}

// Never narrower than 720 nor lower than the height worked out in the constructor, yet free to
// grow when the content asks for more.
QSize StaffRoleEditorSheet::sizeHint() const {
    const QSize natural = QDialog::sizeHint();
    return {std::max(natural.width(), 720), std::max(natural.height(), preferredHeight_)};
}

void StaffRoleEditorSheet::buildBasics(QVBoxLayout* into) {
    QWidget* parent = into->parentWidget();
    const AppLocalizations& t = localizationsOf(this);
    QVBoxLayout* column = formSection(t.staffStaffrolesRoleBasics(), "staffRoleBasicsSection", into, parent);
    QWidget* panel = column->parentWidget();
    // Builds a captioned line edit bound to one text of basics_. The pointer to member lets the
    // same lambda serve code, name, display name and colour, each writing straight back to its own
    // text.
    const auto textField = [&](const char* name, const QString& label,
                               QString staff::StaffRoleBasics::*member, const QString& hint = {}) {
        auto* box = new QWidget(panel);
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(NelvoText::label(label, NelvoTextStyle::labelLarge, box));
        // The starting text goes in through the constructor, before the signal is connected, so
        // filling the form does not mark an edited role as changed.
        auto* edit = new QLineEdit(basics_.*member, box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(hint);
        edit->setMinimumHeight(36);
        lines->addWidget(edit);
        auto* error = NelvoText::label(QString(), NelvoTextStyle::bodySmall, box);
        error->setStyleSheet(QStringLiteral("color:%1;").arg(hex(kRed)));
        error->hide();
        lines->addWidget(error);
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& text) {
            basics_.*member = text;
            markDirty();
        });
        // Registered under the object name. validate and save find the field and its error label
        // by the same name, so renaming one here means renaming it there too.
        fields_[name] = edit;
        errors_[name] = error;
        return box;
    };
    // An existing role's code cannot be edited, so in edit mode neither the field nor its error
    // label exists. Lookups of "staffRoleCode" must allow for that.
    if (mode_ != StaffRoleEditorMode::edit) {
        column->addWidget(textField("staffRoleCode", t.productCode(), &staff::StaffRoleBasics::code));
    }
    column->addWidget(textField("staffRoleName", t.staffStaffrolesName(), &staff::StaffRoleBasics::name));
    column->addWidget(textField("staffRoleDisplayName", t.staffStaffrolesDisplayName(),
                                &staff::StaffRoleBasics::displayName));
    column->addWidget(NelvoText::label(t.staffStaffrolesDescription(), NelvoTextStyle::labelLarge, panel));
    description_ = new QPlainTextEdit(basics_.description, panel);
    description_->setObjectName(QStringLiteral("staffRoleDescription"));
    const int line = description_->fontMetrics().lineSpacing();
    // Room for three lines of text plus 16 pixels for frame and margins: with a line spacing of 17
    // the box is 67 high.
    description_->setFixedHeight(line * 3 + 16);
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        basics_.description = description_->toPlainText();
        markDirty();
    });
    column->addWidget(description_);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    // The sample colour is only a placeholder. basics_.colour stays empty until something is
    // typed.
    pair->addWidget(textField("staffRoleColour", t.staffRolesColor(), &staff::StaffRoleBasics::colour,
                              QStringLiteral("#2F5BFF")),
                    1);
    auto* priorityBox = new QWidget(panel);
    auto* priorityLines = new QVBoxLayout(priorityBox);
    priorityLines->setContentsMargins(0, 0, 0, 0);
    priorityLines->setSpacing(4);
    priorityLines->addWidget(
        NelvoText::label(t.staffStaffrolesPriority(), NelvoTextStyle::labelLarge, priorityBox));
    priority_ = new QComboBox(priorityBox);
    priority_->setObjectName(QStringLiteral("staffRolePriority"));
    priority_->setMinimumHeight(36);
    for (std::int64_t value : kPriorities) {
        priority_->addItem(QString::number(value), QVariant::fromValue<qlonglong>(value));
    }
    // A priority outside the offered steps shows no choice and is saved as it was.
    priority_->setCurrentIndex(priority_->findData(QVariant::fromValue<qlonglong>(basics_.priority)));
    // activated fires only when the user picks an entry, not on setCurrentIndex, so setPriority
    // can move the box without calling itself again.
    connect(priority_, &QComboBox::activated, this,
            [this](int index) { setPriority(priority_->itemData(index).toLongLong()); });
    priorityLines->addWidget(priority_);
    priorityLines->addStretch();
    pair->addWidget(priorityBox, 1);
    column->addLayout(pair);
    active_ = staffSwitch(t.commonActive(), basics_.isActive, "staffRoleActive", panel, [this](bool on) {
        basics_.isActive = on;
        markDirty();
    });
    column->addWidget(active_);
}

// Nothing here turns the flag off again: typing a letter and deleting it still counts as a change,
// and closing will ask.
void StaffRoleEditorSheet::markDirty() {
    dirty_ = true;
}

// Works for the user's pick and for a call from code alike. A value that is not among the steps,
// such as 25, is stored all the same; findData then returns -1 and the box shows no choice.
void StaffRoleEditorSheet::setPriority(std::int64_t priority) {
    basics_.priority = priority;
    const int index = priority_->findData(QVariant::fromValue<qlonglong>(priority));
    if (priority_->currentIndex() != index) {
        priority_->setCurrentIndex(index);
    }
    markDirty();
}

// Null for a name that has no field in this mode, such as the code while editing.
QLineEdit* StaffRoleEditorSheet::field(const char* name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second;
}

// The message stays in the label after the error is cleared, so the text alone does not tell.
// isHidden is asked rather than isVisible because it reflects the label's own state even before
// the sheet is on screen.
QString StaffRoleEditorSheet::fieldError(const char* name) const {
    const auto found = errors_.find(name);
    return found == errors_.end() || found->second->isHidden() ? QString() : found->second->text();
}

// Rebuilds presets, search field and category tiles from the current state, then the buttons. It
// destroys the widgets it replaces, so a signal from one of them that is still being worked on
// should reach it through a queued call, as the search field and the check boxes do.
void StaffRoleEditorSheet::renderPermissions() {
    bool searchHadFocus = false;
    if (permissions_) {
        // Focus would be lost with the old field on each typed letter, so it is noted here and
        // given to the new field.
        if (auto* edit = permissions_->findChild<QLineEdit*>(QStringLiteral("staffRolePermissionSearch"))) {
            searchHadFocus = edit->hasFocus();
        }
        permissionsHolder_->removeWidget(permissions_);
        permissions_->hide();
        // Taken out of the tree at once, so lookups by object name under the sheet find only the
        // new widgets. The deletion itself waits for the event loop, because the category arrow
        // and buttons call this from inside their own click.
        permissions_->setParent(nullptr);
        permissions_->deleteLater();
    }
    auto* box = new QWidget(permissionsHolder_->parentWidget());
    permissions_ = box;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    permissionsHolder_->addWidget(box);

    renderPresets(box);
    renderPermissionSearch(box, searchHadFocus);
    for (const staff::StaffPermissionGroup& group : staff::staffVisibleGroups(catalogue_, search_)) {
        column->addWidget(categoryTile(group, box));
    }
    // Part of each rebuild, so save only has to flip saving_ and render once to update the whole
    // sheet.
    renderButtons();
}

// The system roles' permission sets, each a chip that replaces the selection with it.
void StaffRoleEditorSheet::renderPresets(QWidget* box) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    // These pointers lead into the roles value read below and are good only within this call. What
    // outlives it, the click handler, copies the id.
    std::vector<const staff::StaffRole*> presets;
    const AsyncValue<std::vector<staff::StaffRole>> roles =
        container_ ? container_->read(staffRolesProvider)
                   : AsyncValue<std::vector<staff::StaffRole>>::loading();
    // While no roles are loaded the presets block is left out altogether; the listener set in the
    // constructor draws it once they arrive.
    if (const std::vector<staff::StaffRole>* loaded = roles.valueOrNull()) {
        for (const staff::StaffRole& role : *loaded) {
            // A system role without permissions is no use as a preset: its chip would just empty
            // the selection.
            if (role.isSystem && !role.permissions.empty()) {
                presets.push_back(&role);
            }
        }
    }
    if (!presets.empty()) {
        column->addWidget(boldLabel(t.staffStaffrolesQuickAccessPresets(), NelvoTextStyle::labelLarge, box));
        auto* chipsBox = new QWidget(box);
        auto* chips = new WrapLayout(chipsBox, 8, 8);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const staff::StaffRole* preset : presets) {
            // The number is the size of the role's permission set, so a role shown as "Cashier"
            // with 12 permissions reads "Cashier (12)".
            auto* chip =
                new QPushButton(QString::fromStdString(preset->displayName) + QStringLiteral(" (") +
                                    QString::number(preset->permissions.size()) + QStringLiteral(")"),
                                chipsBox);
            chip->setObjectName(QStringLiteral("staffRolePreset"));
            chip->setIcon(
                tintedIcon(nelvoIcon(NelvoIconName::sparkle), QColor::fromRgba(tokens.brand), QSize(14, 14)));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(
                QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;"
                               "border-radius:14px;padding:4px 12px;min-height:0px;}")
                    .arg(hex(tokens.surfaceAlt), hex(tokens.border), hex(tokens.textPrimary)));
            const std::string id = preset->id;
            connect(chip, &QPushButton::clicked, this, [this, id] { applyPreset(id); });
            chips->addWidget(chip);
        }
        column->addWidget(chipsBox);
        auto* caption = NelvoText::label(t.staffStaffrolesPresetsReplaceCurrentSelection(),
                                         NelvoTextStyle::bodySmall, box);
        NelvoText::setTone(caption, NelvoTextTone::secondary);
        caption->setWordWrap(true);
        column->addWidget(caption);
    }
}

void StaffRoleEditorSheet::renderPermissionSearch(QWidget* box, bool focused) {
    const AppLocalizations& t = localizationsOf(this);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    StaffSearchField search =
        staffSearchField(t.staffStaffpermissionsSearchPermissions(), "staffRolePermissionSearch", box, {});
    // Set before the signal is connected. The other way round, filling a non-empty search into the
    // new field would ask for another rebuild, which would fill it again, without end.
    search.edit->setText(search_);
    connect(search.edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        search_ = text;
        // Rebuilt on the next turn: the field that sent the change is part of what is rebuilt.
        QMetaObject::invokeMethod(
            this, [this] { renderPermissions(); }, Qt::QueuedConnection);
    });
    column->addWidget(search.edit);
    // setText leaves the cursor at the end, so typing carries on there after the rebuild.
    if (focused) {
        search.edit->setFocus();
    }
}

// One category: its toggle, title with how many of its permissions are chosen, select or clear
// all, and (unfolded) a check per permission.
QWidget* StaffRoleEditorSheet::categoryTile(const staff::StaffPermissionGroup& group, QWidget* box) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Counts only the permissions of the group passed in, which comes from staffVisibleGroups for
    // the current search, not the whole catalogue entry.
    int chosen = 0;
    for (const staff::StaffPermission& p : group.permissions) {
        chosen += selection_.contains(p.code) ? 1 : 0;
    }
    // With 3 of 5 ticked the title ends in "(3/5)" and the button selects all; with 5 of 5 it
    // clears. A group without permissions counts as complete, since 0 equals 0.
    const bool all = chosen == int(group.permissions.size());
    auto* tile = staffCard(box, "staffRoleCategory");
    tile->setProperty("category", QString::fromStdString(group.category));
    auto* tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(12, 8, 12, 8);
    auto* header = new QHBoxLayout;
    // A category not seen before is entered as false by the lookup, so tiles start folded.
    const bool open = expanded_[group.category];
    auto* arrow = new QToolButton(tile);
    arrow->setObjectName(QStringLiteral("staffRoleCategoryToggle"));
    arrow->setAutoRaise(true);
    arrow->setIcon(tintedIcon(nelvoIcon(open ? NelvoIconName::chevronDown : NelvoIconName::chevronRight),
                              QColor::fromRgba(tokens.textSecondary), QSize(16, 16)));
    const std::string category = group.category;
    connect(arrow, &QToolButton::clicked, this, [this, category] {
        expanded_[category] = !expanded_[category];
        renderPermissions();
    });
    header->addWidget(arrow);
    auto* heading = boldLabel(staff::humanizeStaffCode(QString::fromStdString(group.category)) +
                                  QStringLiteral(" (%1/%2)").arg(chosen).arg(group.permissions.size()),
                              NelvoTextStyle::titleSmall, tile);
    heading->setObjectName(QStringLiteral("staffRoleCategoryTitle"));
    header->addWidget(heading, 1);
    auto* toggle = staffTextButton(all ? t.staffStaffrolesClearAll() : t.staffStaffrolesSelectAll(),
                                   "staffRoleCategoryAll", tile);
    // Captures the name, not the group: the group belongs to the list being drawn and is gone by
    // the time of the click.
    connect(toggle, &QPushButton::clicked, this, [this, category] { toggleCategory(category); });
    header->addWidget(toggle);
    tileColumn->addLayout(header);
    if (open) {
        for (const staff::StaffPermission& permission : group.permissions) {
            tileColumn->addLayout(permissionRow(permission, tile));
        }
    }
    return tile;
}

QLayout* StaffRoleEditorSheet::permissionRow(const staff::StaffPermission& permission, QWidget* tile) {
    auto* row = new QHBoxLayout;
    auto* check = new QCheckBox(tile);
    check->setObjectName(QStringLiteral("staffRolePermissionCheck"));
    check->setProperty("code", QString::fromStdString(permission.code));
    check->setChecked(selection_.contains(permission.code));
    const std::string code = permission.code;
    // clicked is used because setChecked above does not emit it. The change is queued since
    // setPermission rebuilds the section that contains this very check box.
    connect(check, &QCheckBox::clicked, this, [this, code](bool on) {
        QMetaObject::invokeMethod(
            this, [this, code, on] { setPermission(code, on); }, Qt::QueuedConnection);
    });
    row->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(8);
    auto* label =
        NelvoText::label(QString::fromStdString(permission.label), NelvoTextStyle::bodyMedium, tile);
    label->setTextFormat(Qt::PlainText);
    labelRow->addWidget(label);
    if (permission.risk != staff::StaffPermissionRisk::standard) {
        labelRow->addWidget(staffRiskBadge(permission.risk, tile));
    }
    labelRow->addStretch();
    texts->addLayout(labelRow);
    auto* codeLabel =
        NelvoText::label(QString::fromStdString(permission.code), NelvoTextStyle::bodySmall, tile);
    codeLabel->setTextFormat(Qt::PlainText);
    NelvoText::setTone(codeLabel, NelvoTextTone::secondary);
    keepStartAligned(codeLabel);
    texts->addWidget(codeLabel);
    row->addLayout(texts, 1);
    return row;
}

// While saving, both buttons are off and the save button tells of it; afterwards the caption for
// the mode comes back.
void StaffRoleEditorSheet::renderButtons() {
    const AppLocalizations& t = localizationsOf(this);
    save_->setEnabled(!saving_);
    cancel_->setEnabled(!saving_);
    save_->setText(saving_                                ? localizationsOf(this).commonSaving()
                   : mode_ == StaffRoleEditorMode::create ? t.staffStaffrolesCreateRole()
                   : mode_ == StaffRoleEditorMode::edit   ? t.commonSave()
                                                          : t.staffStaffrolesCloneRole());
}

// Goes through the whole catalogue rather than the visible groups, so categories hidden by the
// search are unfolded too once it is cleared.
void StaffRoleEditorSheet::expandAll() {
    for (const staff::StaffPermissionGroup& group : catalogue_) {
        expanded_[group.category] = true;
    }
    renderPermissions();
}

// Renders at once, unlike typing in the field, so the tiles are up to date when the call returns.
void StaffRoleEditorSheet::setSearch(const QString& text) {
    search_ = text;
    renderPermissions();
}

// Ticking looks the permission up first, because tick takes the whole catalogue entry while add
// takes just a code. Unticking needs only the code.
void StaffRoleEditorSheet::setPermission(const std::string& code, bool ticked) {
    if (ticked) {
        const staff::StaffPermission* found = nullptr;
        for (const staff::StaffPermissionGroup& group : catalogue_) {
            for (const staff::StaffPermission& permission : group.permissions) {
                if (permission.code == code) {
                    found = &permission;
                }
            }
        }
        if (found) {
            selection_.tick(*found);
        } else {
            // A code that is not in the catalogue can still be selected, simply as itself.
            selection_.add(code);
        }
    } else {
        selection_.remove(code);
    }
    markDirty();
    renderPermissions();
}

// Works on the same visible groups as the tiles, so with a search active it changes just the
// permissions that the group holds for that search.
void StaffRoleEditorSheet::toggleCategory(const std::string& category) {
    for (const staff::StaffPermissionGroup& group : staff::staffVisibleGroups(catalogue_, search_)) {
        if (group.category != category) {
            continue;
        }
        // Decided once before the loop changes anything. With 3 of 5 chosen the other 2 are added
        // and the 3 stay; with 5 of 5 all are removed.
        const bool all =
            std::all_of(group.permissions.begin(), group.permissions.end(),
                        [&](const staff::StaffPermission& p) { return selection_.contains(p.code); });
        for (const staff::StaffPermission& permission : group.permissions) {
            if (all) {
                selection_.remove(permission.code);
            } else {
                selection_.add(permission.code);
            }
        }
    }
    markDirty();
    renderPermissions();
}

// Reads the roles again instead of keeping the preset, so the set applied is the current one. If
// the role is gone or nothing is loaded, the selection stays as it is.
void StaffRoleEditorSheet::applyPreset(const std::string& roleId) {
    const AsyncValue<std::vector<staff::StaffRole>> roles =
        container_ ? container_->read(staffRolesProvider)
                   : AsyncValue<std::vector<staff::StaffRole>>::loading();
    if (const std::vector<staff::StaffRole>* loaded = roles.valueOrNull()) {
        for (const staff::StaffRole& role : *loaded) {
            if (role.id == roleId) {
                // Replaces rather than merges: earlier ticks that the preset lacks are lost, as
                // the caption under the chips says.
                selection_.replace(role.permissions);
                markDirty();
                renderPermissions();
                return;
            }
        }
    }
}

// Reads title and button text from the widgets on show, not from the state, so it tells what the
// user sees. Empty before the first render.
std::vector<std::pair<QString, QString>> StaffRoleEditorSheet::categoryHeaders() const {
    std::vector<std::pair<QString, QString>> headers;
    if (!permissions_) {
        return headers;
    }
    for (QFrame* tile : permissions_->findChildren<QFrame*>(QStringLiteral("staffRoleCategory"))) {
        auto* title = tile->findChild<QLabel*>(QStringLiteral("staffRoleCategoryTitle"));
        auto* button = tile->findChild<QPushButton*>(QStringLiteral("staffRoleCategoryAll"));
        headers.emplace_back(title ? title->text() : QString(), button ? button->text() : QString());
    }
    return headers;
}

std::vector<QString> StaffRoleEditorSheet::presetTexts() const {
    std::vector<QString> texts;
    if (permissions_) {
        for (QPushButton* chip :
             permissions_->findChildren<QPushButton*>(QStringLiteral("staffRolePreset"))) {
            texts.push_back(chip->text());
        }
    }
    return texts;
}

// Shows or hides the error of each required field and returns whether all are filled. Errors are
// refreshed only here, so one stays on screen until the next attempt to save.
bool StaffRoleEditorSheet::validate() {
    const AppLocalizations& t = localizationsOf(this);
    const auto check = [&](const char* name, const QString& value, const QString& message) {
        QLabel* error = errors_[name];
        // Blanks alone count as missing: a name of three spaces is refused.
        const bool missing = value.trimmed().isEmpty();
        error->setText(message);
        error->setVisible(missing);
        return !missing;
    };
    bool valid = true;
    if (mode_ != StaffRoleEditorMode::edit) {
        valid = check("staffRoleCode", basics_.code, t.staffStaffrolesCodeIsRequired()) && valid;
    }
    // check stands before the && so that it runs even when the code has already failed, and both
    // errors appear in one go.
    valid = check("staffRoleName", basics_.name, t.staffStaffrolesNameIsRequired()) && valid;
    return valid;
}

// The order matters: nothing is asked or sent until the fields are valid, and saving_ is raised
// only in save, after the question has been answered.
QCoro::Task<void> StaffRoleEditorSheet::submit() {
    if (saving_ || !validate() || !container_) {
        co_return;
    }
    // The sheet can be destroyed while a dialog or a request is awaited. After each wait the
    // pointer is checked before any member is touched.
    QPointer<StaffRoleEditorSheet> self(this);
    // Only an edit changes what people already hold. A new role or a clone has nobody assigned
    // yet, and an edited role with no users or no difference in permissions is saved without
    // asking.
    if (mode_ == StaffRoleEditorMode::edit && role_ && role_->usersCount != 0) {
        const staff::StaffRoleImpact impact = staff::staffRoleImpact(role_->permissions, selection_);
        if (!impact.empty()) {
            QPointer<StaffRoleImpactDialog> dialog = new StaffRoleImpactDialog(*role_, impact, this);
            QCoro::Task<int> shown = showInWindowUntilFinished(this, dialog.data());
            const int answer = co_await std::move(shown);
            if (!self || answer != QDialog::Accepted) {
                co_return;
            }
        }
    }
    // Another submit may have begun saving while the dialog was open, so the flag is checked a
    // second time.
    if (!self || saving_) {
        co_return;
    }
    QCoro::Task<void> saving = save();
    co_await std::move(saving);
}

// Sends the requests for the mode and closes the sheet when they have all gone through. A failure
// goes to the exception handler instead of the caller, and the sheet stays open with the user's
// input for another try.
QCoro::Task<void> StaffRoleEditorSheet::save() {
    QPointer<StaffRoleEditorSheet> self(this);
    ProviderContainer* container = container_;
    // Raised before the first wait, so a second submit is turned away and the buttons are drawn
    // disabled.
    saving_ = true;
    renderPermissions();
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    const AppLocalizations& t = localizationsOf(this);
    QString message;
    try {
        switch (mode_) {
            case StaffRoleEditorMode::edit: {
                // The payload is put together before the wait, so it holds the form as it was when
                // the request was made.
                QCoro::Task<staff::StaffRole> updating =
                    actions->updateRole(role_->id, staff::staffRolePayload(basics_, selection_, false));
                co_await std::move(updating);
                message = t.staffStaffrolesRoleUpdated();
                break;
            }
            case StaffRoleEditorMode::create: {
                QCoro::Task<staff::StaffRole> creating =
                    actions->createRole(staff::staffRolePayload(basics_, selection_, true));
                co_await std::move(creating);
                message = t.staffStaffrolesRoleCreated();
                break;
            }
            case StaffRoleEditorMode::clone: {
                // The clone is sent once; a save after a later step failed carries on with it.
                if (!cloned_) {
                    // Fixed before the wait, since the field can change while the request runs. It
                    // is needed again afterwards to tell which name the clone was sent with.
                    const std::string clonedName = basics_.name.trimmed().toStdString();
                    QCoro::Task<staff::StaffRole> cloning =
                        actions->cloneRole(role_->id, basics_.code.trimmed().toStdString(), clonedName);
                    staff::StaffRole created = co_await std::move(cloning);
                    if (!self) {
                        co_return;
                    }
                    // Keeps the name that was sent, whatever the reply holds, so the comparison
                    // further down reacts only to a later change of the field.
                    created.name = clonedName;
                    cloned_ = std::move(created);
                    // The clone now exists under this code, and a further try no longer sends one,
                    // so an edit of the code would have no part in it.
                    if (QLineEdit* code = field("staffRoleCode")) {
                        code->setReadOnly(true);
                    }
                }
                // Compared with the source role, so a clone whose ticks were left alone needs no
                // second request.
                if (!selection_.sameSetAs(role_->permissions)) {
                    QCoro::Task<staff::StaffRole> syncing =
                        actions->syncRolePermissions(cloned_->id, selection_.codes());
                    co_await std::move(syncing);
                    if (!self) {
                        co_return;
                    }
                }
                // What the clone request cannot carry follows as an update of the new role.
                if (staff::staffRoleBasicsDiffer(basics_, *role_) ||
                    basics_.name.trimmed().toStdString() != cloned_->name) {
                    // Example: the clone goes out as "Cashier Copy", the sync fails, and the user
                    // renames it "Evening Cashier" before saving again. cloned_ still holds the
                    // first name, so the new one is sent here.
                    QCoro::Task<staff::StaffRole> updating =
                        actions->updateRole(cloned_->id, staff::staffRolePayload(basics_, selection_, false));
                    co_await std::move(updating);
                }
                message = t.staffStaffrolesRoleCloned();
                break;
            }
        }
        if (!self) {
            co_return;
        }
        NelvoToast::success(this, message);
        // Closes through done, not reject, so the discard question does not come up. saving_ stays
        // true on this path, which keeps a finished sheet from being submitted again.
        done(QDialog::Accepted);
        co_return;
    } catch (...) {
        // The handler is read only while the sheet still exists and the container is not disposed;
        // otherwise the error is dropped, as there is no one left to show it to.
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
    // Reached only after a failure, because success has already returned. The buttons come back so
    // the user can try again.
    if (self) {
        saving_ = false;
        renderPermissions();
    }
}

// Cancel and other ways of closing end up here. An unchanged sheet, or one that is saving, closes
// at once; otherwise the question is asked first and the sheet stays open until it is answered.
void StaffRoleEditorSheet::reject() {
    if (!dirty_ || saving_) {
        QDialog::reject();
        return;
    }
    // A second attempt to close while the question is open does nothing, so questions do not pile
    // up.
    if (!asking_) {
        startGuarded(this, askToDiscard(), {}, {}, "staff.role.discard");
    }
}

QCoro::Task<void> StaffRoleEditorSheet::askToDiscard() {
    QPointer<StaffRoleEditorSheet> self(this);
    asking_ = true;
    QCoro::Task<bool> asking = confirmDiscardUnsavedChanges(this);
    const bool discard = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // Cleared on a no as well, so the next attempt to close asks again.
    asking_ = false;
    if (discard) {
        // Calls the base version on purpose: dirty_ is still set, so the sheet's own reject would
        // ask once more.
        QDialog::reject();
    }
}

// Shows the editor over the page and finishes when it closes. True means the role was saved;
// cancelling or discarding gives false, so a caller can tell whether anything changed.
QCoro::Task<bool> runStaffRoleEditor(QWidget* page, ProviderContainer* container, StaffRoleEditorMode mode,
                                     std::optional<staff::StaffRole> role,
                                     std::vector<staff::StaffPermissionGroup> catalogue) {
    QPointer<StaffRoleEditorSheet> sheet =
        new StaffRoleEditorSheet(container, mode, std::move(role), std::move(catalogue), page);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, sheet.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
