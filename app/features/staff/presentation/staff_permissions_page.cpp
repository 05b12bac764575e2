/*
 * Builds the permission catalogue page and the sheet that sets an employee's direct overrides. The
 * permissions, roles and members providers feed renderBody, which rebuilds the head, the category
 * chips and the body from what they hold, while the search field is built once and stays. The
 * frame applies the access gate and starts the subscriptions. The sheet works on its own copies of
 * the catalogue and members, gathers one choice per permission code, and submit() sends the result
 * as an allow list and a deny list. Parts are replaced rather than updated, so old widgets are
 * deleted later, after their handlers have returned.
 */
#include "features/staff/presentation/staff_permissions_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/root/page_registry.h"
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
#include "features/sale/sale.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "features/staff/presentation/staff_catalogue_parts.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "features/staff/presentation/staff_page_frame.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The accent colours are written as 0xAARRGGBB with a full alpha byte, the layout QRgb uses.
constexpr QRgb kAmber = 0xFFF59E0B;
constexpr QRgb kGreen = 0xFF22C55E;
constexpr QRgb kBlue = 0xFF3B82F6;

// Gives the "#rrggbb" form for style sheets; the alpha byte is dropped, so 0xFFF59E0B becomes
// "#f59e0b". Translucent backgrounds go through staffRgba instead.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// Saving no override at all clears every direct override of the employee: asked before it goes.
QCoro::Task<bool> confirmEmptyOverrides(QWidget* context) {
    const AppLocalizations& t = localizationsOf(context);
    // Guarded because the dialog is a child of the sheet and goes with it if the sheet is
    // destroyed while the question is open.
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("staffOverridesEmptyDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(
        NelvoText::label(t.staffStaffpermissionsSaveOverrides(), NelvoTextStyle::titleMedium, dialog));
    auto* text =
        NelvoText::label(t.staffStaffpermissionsUseDirectAssignmentsForExceptionsTheSubmittedListReplaces(),
                         NelvoTextStyle::bodyMedium, dialog);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setFlat(true);
    buttons->addButton(t.staffStaffpermissionsSaveOverrides(), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(400);
    QCoro::Task<int> shown = showInWindowUntilFinished(context, dialog.data());
    // Whatever closes the dialog other than the accept button, such as Cancel or Escape, gives a
    // result different from Accepted and so counts as "no".
    co_return co_await std::move(shown) == QDialog::Accepted;
}

// One permission of a group's card: its icon, label (with the risk badge), code and description,
// and how many roles grant it.
QFrame* permissionRow(const staff::StaffPermission& permission, int uses, QWidget* card) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QFrame(card);
    row->setObjectName(QStringLiteral("staffPermissionRow"));
    // The selector names the object because QLabel is itself a QFrame: a plain QFrame rule would
    // put the background and rounded corners on the labels inside the row as well.
    row->setStyleSheet(QStringLiteral("QFrame#staffPermissionRow{background:%1;border-radius:10px;}")
                           .arg(hex(tokens.surfaceAlt)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    auto* tile = new QLabel(row);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(
        staffIconPixmap(staffSectionIcon(StaffAdminSection::permissions), staff::kStaffBrandColor, 16));
    tile->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;").arg(staffRgba(staff::kStaffBrandColor, 0.12)));
    line->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(8);
    auto* label = boldLabel(QString::fromStdString(permission.label), NelvoTextStyle::titleSmall, row);
    // Catalogue texts are shown as plain text here and below. With QLabel's default automatic
    // format, a label that happens to contain markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    labelRow->addWidget(label);
    // Standard risk gets no badge, so a badge marks the permissions that stand out from the rest.
    if (permission.risk != staff::StaffPermissionRisk::standard) {
        labelRow->addWidget(staffRiskBadge(permission.risk, row));
    }
    labelRow->addStretch();
    texts->addLayout(labelRow);
    texts->addSpacing(4);
    auto* code = NelvoText::label(QString::fromStdString(permission.code), NelvoTextStyle::bodySmall, row);
    code->setTextFormat(Qt::PlainText);
    NelvoText::setTone(code, NelvoTextTone::secondary);
    keepStartAligned(code);
    texts->addWidget(code);
    // Trimmed just to decide whether there is anything to show: a missing description and one of
    // spaces alone both leave the line out. The label itself gets the untrimmed text.
    const QString description =
        permission.description ? QString::fromStdString(*permission.description).trimmed() : QString();
    if (!description.isEmpty()) {
        texts->addSpacing(6);
        auto* about =
            NelvoText::label(QString::fromStdString(*permission.description), NelvoTextStyle::bodySmall, row);
        about->setTextFormat(Qt::PlainText);
        about->setWordWrap(true);
        NelvoText::setTone(about, NelvoTextTone::secondary);
        texts->addWidget(about);
    }
    // The stretch of 1 gives the text column all the spare width, which pushes the usage pill to
    // the right edge of the row.
    line->addLayout(texts, 1);
    auto* pill = new QLabel(QString::number(uses), row);
    pill->setObjectName(QStringLiteral("staffPermissionUsage"));
    pill->setStyleSheet(
        QStringLiteral("color:%1;background:%2;border-radius:10px;padding:2px 10px;font-weight:700;")
            .arg(hex(kBlue), staffRgba(kBlue, 0.12)));
    line->addWidget(pill, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// Takes over its own copies of the catalogue and the members, so a reload on the page while the
// sheet is open does not change what it offers. The widgets are built once here, apart from the
// category list, which renderCategories() rebuilds after each change.
StaffOverridesSheet::StaffOverridesSheet(ProviderContainer* container,
                                         std::vector<staff::StaffPermissionGroup> catalogue,
                                         std::vector<staff::StaffMember> employees, QWidget* parent)
    : NelvoSheet(QString(), Look{false, true, true, {0, 8, 0, 0}, 0}, parent),
      container_(container),
      catalogue_(std::move(catalogue)),
      members_(std::move(employees)) {
    setObjectName(QStringLiteral("staffOverridesSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setMinimumWidth(640);
    if (parent != nullptr && parent->window() != nullptr) {
        // Aims at 90% of the height of the window behind it, with a floor of 480: a window 1000
        // high gives 900, one 500 high gives 480 rather than 450. sizeHint() reads the value.
        preferredHeight_ = std::max(480, int(parent->window()->height() * 0.9));
    }
    QVBoxLayout* column = this->column();
    QWidget* inner = column->parentWidget();
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);
    auto* title = NelvoText::label(t.staffStaffpermissionsSetDirectPermissionOverrides(),
                                   NelvoTextStyle::headlineSmall, inner);
    QFont heavy = title->font();
    heavy.setWeight(QFont::ExtraBold);
    title->setFont(heavy);
    column->addWidget(title);
    auto* subtitle =
        NelvoText::label(t.staffStaffpermissionsUseDirectAssignmentsForExceptionsTheSubmittedListReplaces(),
                         NelvoTextStyle::bodyMedium, inner);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    QFrame* panel = staffCard(inner, "staffOverridesPanel");
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 14, 16, 16);
    panelColumn->setSpacing(0);
    panelColumn->addWidget(
        NelvoText::label(t.staffStaffpermissionsStaffMember(), NelvoTextStyle::labelLarge, panel));
    panelColumn->addSpacing(4);
    employees_ = new QComboBox(panel);
    employees_->setObjectName(QStringLiteral("staffOverridesEmployee"));
    employees_->setMinimumHeight(36);
    for (const staff::StaffMember& member : members_) {
        // The id travels as the item's data, so two employees with the same display name can still
        // be told apart when one is chosen.
        employees_->addItem(QString::fromStdString(member.displayName()), QString::fromStdString(member.id));
    }
    // A combo box selects its first item by itself once items are added. Clearing that keeps the
    // display in step with employeeId_, which is still unset, and makes the user choose before a
    // save is accepted.
    employees_->setCurrentIndex(-1);
    // activated is emitted for a choice made by the user and not for setCurrentIndex(), so
    // chooseEmployee() can move the index without being called again from here.
    connect(employees_, &QComboBox::activated, this,
            [this](int index) { chooseEmployee(employees_->itemData(index).toString().toStdString()); });
    panelColumn->addWidget(employees_);
    panelColumn->addSpacing(12);
    StaffSearchField search = staffSearchField(t.staffStaffpermissionsSearchPermissions(),
                                               "staffOverridesSearch", panel, [this](const QString& text) {
                                                   // The comparison saves a rebuild of the whole
                                                   // category list when the callback brings the text
                                                   // that is already applied.
                                                   if (text != search_) {
                                                       search_ = text;
                                                       renderCategories();
                                                   }
                                               });
    panelColumn->addWidget(search.edit);
    panelColumn->addSpacing(16);
    categoriesHolder_ = new QVBoxLayout;
    categoriesHolder_->setContentsMargins(0, 0, 0, 0);
    // The holder has to be inside the panel's layout before the first renderCategories(), which
    // asks it for its parent widget to create the list in.
    panelColumn->addLayout(categoriesHolder_);
    column->addWidget(panel);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    cancel_ = staffOutlinedButton(t.commonCancel(), "staffOverridesCancel", inner);
    // Goes through the sheet's own reject(), so Cancel asks about unsaved choices in the same way
    // as the Escape key does.
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(cancel_, 1);
    save_ = staffFilledButton(t.staffStaffpermissionsSaveOverrides(), "staffOverridesSave", inner);
    connect(save_, &QPushButton::clicked, this,
            [this] { startGuarded(this, submit(), {}, {}, "staff.overrides.save"); });
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);
    column->addStretch();
    // Comes last because it also sets the text and enabled state of save_ and cancel_, which must
    // exist by then.
    renderCategories();
}

// At least 720 wide and as high as the preferred height from the constructor; a larger natural
// size wins in either direction, so the content is not squeezed.
QSize StaffOverridesSheet::sizeHint() const {
    const QSize natural = QDialog::sizeHint();
    return {std::max(natural.width(), 720), std::max(natural.height(), preferredHeight_)};
}

// Serves both a choice in the combo box and a call from code. An empty id clears the choice, after
// which submit() asks for an employee. The index is set just when it differs, since after a user's
// choice the box already stands on the right item.
void StaffOverridesSheet::chooseEmployee(const std::string& id) {
    employeeId_ = id.empty() ? std::nullopt : std::optional<std::string>(id);
    const int index = employees_->findData(QString::fromStdString(id));
    if (employees_->currentIndex() != index) {
        employees_->setCurrentIndex(index);
    }
}

// Inherit is stored as the absence of an entry. Thus choices_ holds real overrides alone, and its
// being empty tells reject() that there is nothing to lose: setting a code to allow and then back
// to inherit leaves the sheet as it was at the start.
void StaffOverridesSheet::setChoice(const std::string& code, staff::StaffOverrideChoice choice) {
    if (choice == staff::StaffOverrideChoice::inherit) {
        choices_.erase(code);
    } else {
        choices_[code] = choice;
    }
    renderCategories();
}

void StaffOverridesSheet::setSearch(const QString& text) {
    search_ = text;
    renderCategories();
}

// Opens every group of the catalogue, including those the current search hides, so they are
// already open when the search is cleared. The list is rebuilt once, after the loop.
void StaffOverridesSheet::expandAll() {
    for (const staff::StaffPermissionGroup& group : catalogue_) {
        expanded_[group.category] = true;
    }
    renderCategories();
}

// Reads the titles from the widgets on screen. renderCategories() takes the previous list out of
// the widget tree and points categories_ at the new one, so titles of an earlier render cannot
// turn up here.
std::vector<QString> StaffOverridesSheet::categoryTitles() const {
    std::vector<QString> titles;
    if (categories_) {
        for (QLabel* title :
             categories_->findChildren<QLabel*>(QStringLiteral("staffOverridesCategoryTitle"))) {
            titles.push_back(title->text());
        }
    }
    return titles;
}

// Replaces the category list as a whole from catalogue_, search_, expanded_ and choices_, then
// brings the two buttons in line with saving_. Nothing is kept in the widgets themselves, so state
// that must survive a rebuild belongs in those members.
void StaffOverridesSheet::renderCategories() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    if (categories_) {
        // The old list is hidden and detached at once, so it neither shows beside the new one nor
        // answers a child lookup. Its deletion waits for the event loop, because a widget in it
        // may still be delivering an event.
        categoriesHolder_->removeWidget(categories_);
        categories_->hide();
        categories_->setParent(nullptr);
        categories_->deleteLater();
    }
    auto* box = new QWidget(categoriesHolder_->parentWidget());
    categories_ = box;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    categoriesHolder_->addWidget(box);
    const QString segmentStyle =
        QStringLiteral(
            "QPushButton{border:1px solid %1;padding:4px 10px;color:%2;background:transparent;"
            "min-height:0px;border-radius:0px;}"
            "QPushButton:checked{background:%3;color:white;font-weight:700;}")
            .arg(hex(tokens.border), hex(tokens.textPrimary), hex(staff::kStaffBrandColor));
    for (const staff::StaffPermissionGroup& group : staff::staffVisibleGroups(catalogue_, search_)) {
        QFrame* tile = staffCard(box, "staffOverridesCategory");
        auto* tileColumn = new QVBoxLayout(tile);
        tileColumn->setContentsMargins(12, 8, 12, 8);
        auto* header = new QHBoxLayout;
        // A category without an entry yet reads as false, so categories start closed, and a search
        // does not open them by itself.
        const bool open = expanded_[group.category];
        auto* arrow = new QToolButton(tile);
        arrow->setAutoRaise(true);
        arrow->setIcon(tintedIcon(nelvoIcon(open ? NelvoIconName::chevronDown : NelvoIconName::chevronRight),
                                  QColor::fromRgba(tokens.textSecondary), QSize(16, 16)));
        // Copied for the click handler, which runs long after the loop: group refers to an element
        // of the list returned for this render, and that list is gone when the function returns.
        const std::string category = group.category;
        connect(arrow, &QToolButton::clicked, this, [this, category] {
            expanded_[category] = !expanded_[category];
            // Queued because the rebuild replaces the tile this arrow sits in; it runs once the
            // click has been fully handled.
            QMetaObject::invokeMethod(
                this, [this] { renderCategories(); }, Qt::QueuedConnection);
        });
        header->addWidget(arrow);
        // The number is the size of the group as it was returned for the current search, so a
        // group that holds 4 permissions gets a title ending in "(4)".
        auto* title = boldLabel(staff::humanizeStaffCode(QString::fromStdString(group.category)) +
                                    QStringLiteral(" (%1)").arg(group.permissions.size()),
                                NelvoTextStyle::titleSmall, tile);
        title->setObjectName(QStringLiteral("staffOverridesCategoryTitle"));
        header->addWidget(title, 1);
        tileColumn->addLayout(header);
        if (open) {
            for (const staff::StaffPermission& permission : group.permissions) {
                auto* row = new QHBoxLayout;
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                auto* label = NelvoText::label(QString::fromStdString(permission.label),
                                               NelvoTextStyle::bodyMedium, tile);
                label->setTextFormat(Qt::PlainText);
                keepStartAligned(label);
                texts->addWidget(label);
                auto* code = NelvoText::label(QString::fromStdString(permission.code),
                                              NelvoTextStyle::bodySmall, tile);
                code->setTextFormat(Qt::PlainText);
                NelvoText::setTone(code, NelvoTextTone::secondary);
                keepStartAligned(code);
                texts->addWidget(code);
                row->addLayout(texts, 1);
                const auto found = choices_.find(permission.code);
                // No entry means inherit, the counterpart of how setChoice() stores it. A
                // permission nobody has touched therefore shows its inherit segment checked.
                const staff::StaffOverrideChoice current =
                    found == choices_.end() ? staff::StaffOverrideChoice::inherit : found->second;
                // One exclusive group per permission keeps a single one of its three segments
                // checked, independent of the other rows in the tile. It is owned by the tile and
                // goes away with it on the next render.
                auto* segments = new QButtonGroup(tile);
                segments->setExclusive(true);
                auto* segmentRow = new QHBoxLayout;
                segmentRow->setSpacing(0);
                const std::pair<staff::StaffOverrideChoice, QString> options[] = {
                    {staff::StaffOverrideChoice::inherit, t.staffStaffpermissionsOverrideInherit()},
                    {staff::StaffOverrideChoice::allow, t.staffStaffpermissionsOverrideAllow()},
                    {staff::StaffOverrideChoice::deny, t.staffStaffpermissionsOverrideDeny()},
                };
                for (const auto& [choice, text] : options) {
                    auto* segment = new QPushButton(text, tile);
                    segment->setObjectName(QStringLiteral("staffOverrideSegment"));
                    // The code and the numeric choice are attached as properties, which identify a
                    // segment although all segments share one object name and the same three
                    // texts.
                    segment->setProperty("code", QString::fromStdString(permission.code));
                    segment->setProperty("choice", int(choice));
                    segment->setCheckable(true);
                    segment->setChecked(choice == current);
                    segment->setStyleSheet(segmentStyle);
                    segments->addButton(segment);
                    // Copies again, since permission and choice refer to data that does not
                    // outlive this render, while the click comes later.
                    const std::string key = permission.code;
                    const staff::StaffOverrideChoice value = choice;
                    connect(segment, &QPushButton::clicked, this, [this, key, value] {
                        // setChoice() rebuilds the list that contains this very button, so it too
                        // waits until the click is over.
                        QMetaObject::invokeMethod(
                            this, [this, key, value] { setChoice(key, value); }, Qt::QueuedConnection);
                    });
                    segmentRow->addWidget(segment);
                }
                row->addLayout(segmentRow);
                tileColumn->addLayout(row);
            }
        }
        column->addWidget(tile);
    }
    // Both buttons are locked while a save runs and released by the render that follows a failure.
    // Code that changes saving_ has to call renderCategories() for the change to become visible.
    save_->setEnabled(!saving_);
    cancel_->setEnabled(!saving_);
    save_->setText(saving_ ? t.commonSaving() : t.staffStaffpermissionsSaveOverrides());
}

// Validates, asks when the result would be empty, then sends the lists and closes the sheet on
// success. After each wait the sheet may have been destroyed, so self is checked before a member
// is touched. On failure the sheet stays open with the choices intact, ready for another try.
QCoro::Task<void> StaffOverridesSheet::submit() {
    const AppLocalizations& t = localizationsOf(this);
    if (!employeeId_ || employeeId_->empty()) {
        NelvoToast::error(this, t.staffStaffpermissionsSelectAStaffMemberFirst());
        co_return;
    }
    // The button's disabled state alone does not cover the time the confirmation is open, as the
    // buttons are not re-rendered for it; this test stops a second run then.
    if (saving_ || !container_) {
        co_return;
    }
    QPointer<StaffOverridesSheet> self(this);
    ProviderContainer* container = container_;
    // Taken once, before any wait, so what was checked for emptiness is exactly what gets sent,
    // even if a choice changes in the meantime.
    const staff::StaffOverrideLists lists = staff::staffOverrideLists(choices_);
    if (lists.allow.empty() && lists.deny.empty()) {
        saving_ = true;  // no second save while the question is open
        QCoro::Task<bool> asking = confirmEmptyOverrides(this);
        const bool confirmed = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        // Released before the answer is looked at, so that after a "no" the user can change the
        // choices and save again.
        saving_ = false;
        if (!confirmed) {
            co_return;
        }
    }
    // A copy, because the employee can be changed in the combo box during the save; the request
    // keeps the one that was chosen when it began.
    const std::string employee = *employeeId_;
    saving_ = true;
    renderCategories();
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    try {
        QCoro::Task<void> saving = actions->setEmployeePermissionOverrides(employee, lists.allow, lists.deny);
        co_await std::move(saving);
        if (!self) {
            co_return;
        }
        // The texts are looked up afresh after the wait instead of through the reference taken at
        // the start of the function.
        NelvoToast::success(this,
                            localizationsOf(this).staffStaffpermissionsDirectPermissionOverridesSaved());
        // done() closes directly and does not pass through reject(), so a successful save does not
        // raise the question about discarding choices.
        done(QDialog::Accepted);
        co_return;
    } catch (...) {
        // An error that arrives after the sheet is gone, or after the container was disposed, is
        // dropped: there is no longer a screen or a handler to report it to.
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
    // The sheet did not close, so unlock the buttons and put the save text back.
    if (self) {
        saving_ = false;
        renderCategories();
    }
}

// QDialog calls this for the Escape key and for closing the window, so those routes get the same
// question as Cancel. With no override chosen the sheet closes at once; having picked just an
// employee does not count as a change. It also closes without asking while a save is running.
void StaffOverridesSheet::reject() {
    if (choices_.empty() || saving_) {
        QDialog::reject();
        return;
    }
    // A second Escape while the question is already open must not stack another one on top.
    if (!asking_) {
        startGuarded(this, askToDiscard(), {}, {}, "staff.overrides.discard");
    }
}

// Closes through QDialog::reject() on purpose: the sheet's own reject() would find choices_ still
// filled and ask again. Keeping the changes clears asking_, so a later attempt to close asks anew.
QCoro::Task<void> StaffOverridesSheet::askToDiscard() {
    QPointer<StaffOverridesSheet> self(this);
    asking_ = true;
    QCoro::Task<bool> asking = confirmDiscardUnsavedChanges(this);
    const bool discard = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    asking_ = false;
    if (discard) {
        QDialog::reject();
    }
}

// The default for the page's openOverrides hook. It finishes when the sheet closes and does not
// tell whether something was saved.
QCoro::Task<void> runStaffOverridesSheet(QWidget* page, ProviderContainer* container,
                                         std::vector<staff::StaffPermissionGroup> catalogue,
                                         std::vector<staff::StaffMember> employees) {
    QPointer<StaffOverridesSheet> sheet =
        new StaffOverridesSheet(container, std::move(catalogue), std::move(employees), page);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, sheet.data());
    co_await std::move(shown);
}

// Lays out the fixed skeleton (denied panel, scroll area, filter panel) with empty holders for the
// head and the body, then lets the frame fill them. The first render happens inside the
// constructor, so everything renderBody() touches has to be created before the frame.
StaffPermissionsPage::StaffPermissionsPage(ProviderContainer* container, StaffPermissionsPageHooks hooks,
                                           QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("staffPermissionsPage"));
    // A hook given by the caller is kept; otherwise the real sheet opens.
    if (!hooks_.openOverrides) {
        hooks_.openOverrides = runStaffOverridesSheet;
    }
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    denied_ = staffAccessDenied(t.staffStaffpermissionsPermissions(),
                                t.staffStaffpermissionsYouDoNotHaveAccessToThePermissionCatalog(), this);
    // The denied panel and the scroll area share this layout, and the frame shows one of them at a
    // time.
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
    headHolder_ = new QVBoxLayout;
    headHolder_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(headHolder_);

    QFrame* filters =
        staffTitledPanel(t.staffStaffpermissionsFilterTheCatalog(), "staffPermissionsFilters", inner);
    // The field sits in the filter panel, outside the parts that renderBody() replaces, so typing
    // does not cost it the focus or the cursor position.
    StaffSearchField field = staffSearchField(t.staffStaffpermissionsSearchByPermissionCodeOrName(),
                                              "staffPermissionsSearch", filters, [this](const QString& text) {
                                                  if (text != searchText_) {
                                                      searchText_ = text;
                                                      renderBody();
                                                  }
                                              });
    search_ = field.edit;
    // The cast is unchecked and relies on staffTitledPanel() giving its panel a QVBoxLayout;
    // another layout there would break this and the next insertion.
    static_cast<QVBoxLayout*>(filters->layout())->addWidget(search_);
    chipsBox_ = new QWidget(filters);
    static_cast<QVBoxLayout*>(filters->layout())->addWidget(chipsBox_);
    column_->addWidget(filters);
    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    column_->addLayout(bodyHolder_);
    column_->addStretch();
    // Without the right the frame leaves the content unrendered and shownDenied records the state.
    // With it, listenToData() runs first and once, then renderBody() on each render of the frame.
    frame_ = new StaffPageFrame(this, container_,
                                {.mayView = canViewPermissions,
                                 .denied = denied_,
                                 .content = content_,
                                 .shownDenied = [this] { bodyState_ = QStringLiteral("denied"); },
                                 .listen = [this] { listenToData(); },
                                 .show = [this](const auto&) { renderBody(); }});
    frame_->render();
}

// No check of container_ is needed, as the frame calls this just when there is one. Each of the
// three sources triggers a full renderBody(), which reads all of them again, so the order in which
// they arrive does not matter.
void StaffPermissionsPage::listenToData() {
    container_->listen(staffPermissionsProvider, this, [this](const auto&) { renderBody(); });
    container_->listen(staffRolesProvider, this, [this](const auto&) { renderBody(); });
    container_->listen(staffAllMembersProvider, this, [this](const auto&) { renderBody(); });
}

// Draws the page from the current provider values. The head and the chips come first and are drawn
// even while lists are loading, with zeros for what is not there yet; the body then shows either a
// waiting or error state or the catalogue.
void StaffPermissionsPage::renderBody() {
    if (!container_) {
        return;
    }
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    // Repeated here although the frame has its own gate: the data listeners and the queued
    // category change call this directly, and the subscriptions stay in place after the user's
    // right has gone.
    if (!canViewPermissions(session)) {
        return;
    }
    const bool mayManage = canManagePermissions(session);
    const AppLocalizations& t = localizationsOf(this);
    const auto catalogueValue = container_->read(staffPermissionsProvider);
    const auto rolesValue = container_->read(staffRolesProvider);
    const auto membersValue = container_->read(staffAllMembersProvider);
    // A list without a value is treated as empty, so the head and chips can be built before the
    // first load has finished.
    const std::vector<staff::StaffPermissionGroup> catalogue =
        catalogueValue.valueOrNull() ? *catalogueValue.valueOrNull()
                                     : std::vector<staff::StaffPermissionGroup>{};
    const std::vector<staff::StaffRole> roles =
        rolesValue.valueOrNull() ? *rolesValue.valueOrNull() : std::vector<staff::StaffRole>{};
    const std::vector<staff::StaffMember> members =
        membersValue.valueOrNull() ? *membersValue.valueOrNull() : std::vector<staff::StaffMember>{};

    renderHead(session, {.catalogue = catalogue,
                         .roles = roles,
                         .members = members,
                         .mayManage = mayManage,
                         .overridesReady = !catalogueValue.isLoading() && !membersValue.isLoading()});
    renderCategoryChips(catalogue);
    QWidget* body = freshBody();
    // Loading counts just while there is no value to show: during a reload the previous catalogue
    // stays on screen. The catalogue present but the roles still on their first load gives true,
    // since the usage numbers need both. The members play no part here; they matter to the head
    // alone.
    const bool loading = (catalogueValue.isLoading() && !catalogueValue.valueOrNull()) ||
                         (rolesValue.isLoading() && !rolesValue.valueOrNull());
    // An error left over from the last attempt is ignored while a new attempt runs, so after
    // pressing retry the error text does not linger as a failure.
    const bool failed = (catalogueValue.hasError() && !catalogueValue.isLoading()) ||
                        (rolesValue.hasError() && !rolesValue.isLoading());
    // A returned value names the state that now fills the body, and the catalogue is not drawn; an
    // empty result means that the lists are ready.
    if (const std::optional<QString> waiting = showStaffListsWaiting(
            body, loading, failed, t.staffStaffpermissionsUnableToLoadPermissions(), [this] { refresh(); })) {
        bodyState_ = *waiting;
        return;
    }
    renderCatalogue(body, catalogue, roles, mayManage);
}

// Rebuilds the title row, the section tabs and the figures. The figures come from the whole
// catalogue, not from the filtered view, so searching or choosing a category leaves them
// unchanged.
void StaffPermissionsPage::renderHead(const std::optional<AppSession>& session, const HeadFigures& figures) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const std::vector<staff::StaffPermissionGroup>& catalogue = figures.catalogue;
    if (head_) {
        headHolder_->removeWidget(head_);
        // Hidden at once so that two heads are not visible together; deleted later because a press
        // of one of its own buttons may have led here.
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
    // The old button goes away with the old head, so the pointer is reset first. It stays null for
    // a user who may view permissions but not manage them.
    overrides_ = nullptr;
    if (figures.mayManage) {
        overrides_ =
            staffFilledButton(t.staffStaffpermissionsSetDirectOverrides(), "staffSetOverridesButton", head);
        overrides_->setIcon(
            tintedIcon(staffSectionIcon(StaffAdminSection::permissions), Qt::white, QSize(16, 16)));
        // Locked while the catalogue or the members are loading, since the sheet is given copies
        // of both at the moment it opens and does not pick up later values.
        overrides_->setEnabled(figures.overridesReady);
        connect(overrides_, &QPushButton::clicked, this,
                [this] { startGuarded(this, openOverrides(), {}, {}, "staff.permissions.overrides"); });
        actionLine->addWidget(overrides_);
    }
    QPushButton* refreshButton = staffOutlinedButton(t.commonRefresh(), "staffPermissionsRefresh", head);
    refreshButton->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::refresh), QColor::fromRgba(tokens.textPrimary), QSize(16, 16)));
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    actionLine->addWidget(refreshButton);
    headColumn->addWidget(new StaffAdminPageHeader(
        t.staffStaffpermissionsPermissions(),
        t.staffStaffpermissionsAuditThePermissionCatalogAndApplyDirectOverridesWhen(), {actionRow}, head));
    headColumn->addWidget(
        new StaffAdminSectionTabs(StaffAdminSection::permissions, session, hooks_.go, head));
    headColumn->addWidget(new StaffMetricsGrid(
        {
            {t.staffStaffpermissionsPermissions(), QString::number(staff::staffCatalogueSize(catalogue)),
             staffSectionIcon(StaffAdminSection::permissions), staff::kStaffBrandColor, true},
            {t.staffStaffpermissionsGroups(), QString::number(catalogue.size()),
             nelvoIcon(NelvoIconName::box), kBlue, false},
            {t.staffStaffpermissionsRolesUsingCatalog(), QString::number(figures.roles.size()),
             staffSectionIcon(StaffAdminSection::roles), kGreen, false},
            {t.staffStaffpermissionsStaffInScope(), QString::number(figures.members.size()),
             staffSectionIcon(StaffAdminSection::staff), kAmber, false},
        },
        head));
    headHolder_->addWidget(head);
}

// Rebuilds the row of category chips from the catalogue, with the "all" chip in front and the box
// hidden when there are no categories.
void StaffPermissionsPage::renderCategoryChips(const std::vector<staff::StaffPermissionGroup>& catalogue) {
    const AppLocalizations& t = localizationsOf(this);
    // A widget holds one layout at a time, so the old one must go before the new WrapLayout is set
    // on the box. Deleting a layout does not delete the chips it arranged; the loop below takes
    // care of them.
    delete chipsBox_->layout();
    // Out of the box at once, deleted later: a chip of it may be what was pressed.
    for (QWidget* old : chipsBox_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    const std::vector<std::string> categories = staff::staffSortedCategories(catalogue);
    chipsBox_->setVisible(!categories.empty());
    auto* chips = new WrapLayout(chipsBox_, 8, 8);
    chips->setContentsMargins(0, 0, 0, 0);
    // An unset category_ means no filter, so this chip is marked then and the category chips are
    // not: an empty optional never equals a code.
    chips->addWidget(staffFilterChip(t.commonAll(), !category_, "staffPermissionCategoryChip", chipsBox_,
                                     [this] { setCategory(std::nullopt); }));
    for (const std::string& code : categories) {
        chips->addWidget(staffFilterChip(staff::humanizeStaffCode(QString::fromStdString(code)),
                                         category_ == code, "staffPermissionCategoryChip", chipsBox_,
                                         [this, code] { setCategory(code); }));
    }
}

// Swaps the body for an empty widget with a column layout, which renderCatalogue() casts back to
// QVBoxLayout. The recorded card views are emptied too, so while a waiting or empty state is shown
// cardViews() returns nothing from the previous catalogue.
QWidget* StaffPermissionsPage::freshBody() {
    if (body_) {
        bodyHolder_->removeWidget(body_);
        body_->hide();
        // Detached at once so that showsNotice() and other lookups cannot find the old contents
        // before the deferred deletion happens.
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    cardViews_.clear();
    auto* body = new QWidget(column_->parentWidget());
    body_ = body;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(16);
    bodyHolder_->addWidget(body);
    return body;
}

// Fills a fresh body with one card per visible group, or with the empty state when the search and
// the category leave none. The notice about replacing direct permissions is for those who can set
// overrides.
void StaffPermissionsPage::renderCatalogue(QWidget* body,
                                           const std::vector<staff::StaffPermissionGroup>& catalogue,
                                           const std::vector<staff::StaffRole>& roles, bool mayManage) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* bodyColumn = static_cast<QVBoxLayout*>(body->layout());
    const std::vector<staff::StaffPermissionGroup> visible =
        staff::staffVisibleGroups(catalogue, searchText_, category_);
    if (visible.empty()) {
        bodyState_ = QStringLiteral("empty");
        bodyColumn->addWidget(new StaffEmptyState(
            staffSectionIcon(StaffAdminSection::permissions), t.staffStaffpermissionsNoPermissionsFound(),
            t.staffStaffpermissionsTryADifferentSearchTermOrGroupFilter(), nullptr, body));
        return;
    }
    bodyState_ = QStringLiteral("catalogue");
    if (mayManage) {
        auto* notice = new QLabel(
            t.staffStaffpermissionsDirectOverridesReplaceTheEmployeeSCurrentDirectPermission(), body);
        notice->setObjectName(QStringLiteral("staffPermissionsNotice"));
        notice->setWordWrap(true);
        notice->setStyleSheet(
            QStringLiteral("background:%1;border:1px solid %2;border-radius:12px;padding:12px 14px;"
                           "color:%3;")
                .arg(hex(tokens.warningSoft), staffRgba(kAmber, 0.2), hex(tokens.textPrimary)));
        bodyColumn->addWidget(notice);
    }
    // Counted once for all roles before the loop and looked up by permission code afterwards, so
    // the roles are not gone through again for each row.
    const std::map<std::string, int> usage = staff::staffPermissionUsage(roles);
    for (const staff::StaffPermissionGroup& group : visible) {
        QFrame* card = staffCard(body, "staffPermissionGroupCard");
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(16, 14, 16, 16);
        cardColumn->setSpacing(0);
        CardView view;
        view.title = staff::humanizeStaffCode(QString::fromStdString(group.category));
        QLabel* title = boldLabel(view.title, NelvoTextStyle::titleMedium, card);
        title->setObjectName(QStringLiteral("staffPermissionGroupTitle"));
        cardColumn->addWidget(title);
        cardColumn->addSpacing(4);
        // The count's " items" reads the same in every language.
        auto* count = NelvoText::label(QString::number(group.permissions.size()) + QStringLiteral(" items"),
                                       NelvoTextStyle::bodySmall, card);
        count->setObjectName(QStringLiteral("staffPermissionGroupCount"));
        NelvoText::setTone(count, NelvoTextTone::secondary);
        keepStartAligned(count);
        cardColumn->addWidget(count);
        for (const staff::StaffPermission& permission : group.permissions) {
            cardColumn->addSpacing(12);
            const auto used = usage.find(permission.code);
            // A permission that no role grants has no entry in the map and shows 0; an entry of 3
            // shows 3.
            const int uses = used == usage.end() ? 0 : used->second;
            // The same code and number that the row displays are recorded, so cardViews() can
            // report the cards without reading them back from the widgets.
            view.rows.emplace_back(permission.code, uses);
            cardColumn->addWidget(permissionRow(permission, uses, card));
        }
        cardViews_.push_back(std::move(view));
        bodyColumn->addWidget(card);
    }
}

// Goes through the field, so that the visible text and the filter stay the same; searchText_ is
// set by the field's callback, not here.
void StaffPermissionsPage::setSearch(const QString& text) {
    search_->setText(text);
}

// Does nothing when the chosen category is pressed again. Otherwise the render is queued, because
// it replaces the chips and the call may come from one of them.
void StaffPermissionsPage::setCategory(std::optional<std::string> category) {
    if (category_ != category) {
        category_ = std::move(category);
        QMetaObject::invokeMethod(
            this, [this] { renderBody(); }, Qt::QueuedConnection);
    }
}

// Marks all three lists as outdated within one batch, which lasts until the end of the block. The
// new values reach the page through the listeners set up in listenToData(), so nothing is rendered
// here.
void StaffPermissionsPage::refresh() {
    if (container_) {
        ProviderContainer::BatchScope batch(*container_);
        container_->invalidate(staffPermissionsProvider);
        container_->invalidate(staffRolesProvider);
        container_->invalidate(staffAllMembersProvider);
    }
}

// Looks for the label in the current body, so it is false in the waiting, error and empty states
// as well as for a user who may not manage permissions.
bool StaffPermissionsPage::showsNotice() const {
    return body_ && body_->findChild<QLabel*>(QStringLiteral("staffPermissionsNotice")) != nullptr;
}

// Includes the "all" chip, which carries the same object name as the category chips. Chips of an
// earlier render were taken out of the box and do not appear.
std::vector<QString> StaffPermissionsPage::chipTexts() const {
    std::vector<QString> texts;
    for (QPushButton* chip :
         chipsBox_->findChildren<QPushButton*>(QStringLiteral("staffPermissionCategoryChip"))) {
        texts.push_back(chip->text());
    }
    return texts;
}

std::vector<StaffPermissionsPage::CardView> StaffPermissionsPage::cardViews() const {
    return cardViews_;
}

// Empty until a head has been drawn, for instance when the page was opened without the right to
// see it.
std::vector<QString> StaffPermissionsPage::metricValues() const {
    StaffMetricsGrid* grid = head_ ? head_->findChild<StaffMetricsGrid*>() : nullptr;
    return grid ? grid->values() : std::vector<QString>{};
}

// Reads the lists at the moment of the press and hands them over by value, with an empty list in
// place of a missing one. The task ends when the hook's task does, that is, when the sheet has
// closed in the default case.
QCoro::Task<void> StaffPermissionsPage::openOverrides() {
    if (!container_) {
        co_return;
    }
    const auto catalogue = container_->read(staffPermissionsProvider);
    const auto members = container_->read(staffAllMembersProvider);
    QCoro::Task<void> shown = hooks_.openOverrides(
        this, container_,
        catalogue.valueOrNull() ? *catalogue.valueOrNull() : std::vector<staff::StaffPermissionGroup>{},
        members.valueOrNull() ? *members.valueOrNull() : std::vector<staff::StaffMember>{});
    co_await std::move(shown);
}

namespace {

const PageRegistration kStaffPermissionsPage{
    "StaffPermissionsPage", [](const PageContext& context) -> QWidget* {
        // The handler keeps the router's address and not the context, which is just a parameter of
        // this call; the router therefore has to outlive the page. openOverrides is left unset, so
        // the constructor puts in the default sheet.
        Router* router = &context.router;
        StaffPermissionsPageHooks hooks;
        hooks.go = [router](const QString& location) { router->go(location); };
        return new StaffPermissionsPage(context.container, std::move(hooks));
    }};

}  // namespace

}  // namespace nelvo
