#include "features/staff/presentation/staff_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/staff/data/staff_providers.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_admin_components.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

QString orEmpty(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

QWidget* sectionHeader(const QIcon& icon, const QString& title, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("staffEditorSection"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 10, 0, 2);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(staffIconPixmap(icon, tokens.brand, 16));
    line->addWidget(glyph);
    auto* label = NelvoText::label(title.toUpper(), NelvoTextStyle::labelLarge, row);
    label->setObjectName(QStringLiteral("staffEditorSectionTitle"));
    label->setStyleSheet(QStringLiteral("color:%1;font-weight:700;").arg(hex(tokens.brand)));
    line->addWidget(label);
    auto* rule = new QFrame(row);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(hex(tokens.border)));
    line->addWidget(rule, 1);
    return row;
}

}  // namespace

staff::StaffFormValues staffEditorValues(const staff::StaffMember& member) {
    staff::StaffFormValues v;
    const staff::StaffProfile profile = member.profile.value_or(staff::StaffProfile{});
    v.username = QString::fromStdString(member.username);
    v.email = QString::fromStdString(member.email);
    v.phone = orEmpty(member.phone);
    v.firstName = QString::fromStdString(profile.firstName);
    v.lastName = QString::fromStdString(profile.lastName);
    v.displayName = orEmpty(profile.displayName);
    v.jobTitle = orEmpty(profile.jobTitle);
    v.department = orEmpty(profile.department);
    v.workEmail = orEmpty(profile.workEmail);
    v.workPhone = orEmpty(profile.workPhone);
    v.notes = orEmpty(profile.notes);
    v.isActive = member.isActive;
    v.employmentType = profile.employmentType;
    v.joinDate = profile.joinDate ? DateTime::tryParse(*profile.joinDate) : std::nullopt;
    v.canLoginPos = member.profile ? profile.canLoginPos : true;
    v.canLoginAdmin = member.profile ? profile.canLoginAdmin : false;
    v.canLoginBackoffice = member.profile ? profile.canLoginBackoffice : false;
    for (const staff::StaffRoleBadge& role : member.roles) {
        if (std::find(v.roleCodes.begin(), v.roleCodes.end(), role.code) == v.roleCodes.end()) {
            v.roleCodes.push_back(role.code);
        }
    }
    return v;
}

StaffEditorSheet::StaffEditorSheet(ProviderContainer* container, staff::StaffMember member, QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle({11, 8, 11, 11}, 6), parent),
      container_(container),
      member_(std::move(member)),
      values_(staffEditorValues(member_)),
      picker_(defaultStaffDatePicker()) {
    setObjectName(QStringLiteral("staffEditorSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setMinimumWidth(640);
    if (parent != nullptr && parent->window() != nullptr) {
        // Asked for, not fixed: the layer that shows the sheet keeps it inside the window.
        preferredHeight_ = std::max(440, int(parent->window()->height() * 0.85));
    }
    QVBoxLayout* column = this->column();
    auto* titleRow = new QHBoxLayout;
    auto* title = NelvoText::label(t.staffStaffeditorEditStaffMember(), NelvoTextStyle::titleLarge, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title, 1);
    save_ = staffFilledButton(t.commonSave(), "staffEditorSave", this);
    connect(save_, &QPushButton::clicked, this,
            [this] { startGuarded(this, save(), {}, {}, "staff.editor.save"); });
    titleRow->addWidget(save_);
    column->addLayout(titleRow);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    holder_ = new QVBoxLayout(holder);
    holder_->setContentsMargins(4, 4, 4, 4);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    if (container_) {
        container_->listen(staffRolesProvider, this, [this](const auto&) { render(); });
    }
    render();
}

QSize StaffEditorSheet::sizeHint() const {
    const QSize natural = QDialog::sizeHint();
    return {natural.width(), std::max(natural.height(), preferredHeight_)};
}

QLineEdit* StaffEditorSheet::field(const char* name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second.edit;
}

QString StaffEditorSheet::fieldError(const char* name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() || found->second.error->isHidden() ? QString()
                                                                     : found->second.error->text();
}

void StaffEditorSheet::render() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    std::map<std::string, QString> errors;
    for (const auto& [name, f] : fields_) {
        if (!f.error->isHidden()) {
            errors[name] = f.error->text();
        }
    }
    fields_.clear();
    if (form_) {
        holder_->removeWidget(form_);
        form_->hide();
        form_->deleteLater();
    }
    auto* form = new QWidget(holder_->parentWidget());
    form_ = form;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const auto text = [&](const char* name, const QString& label, QString staff::StaffFormValues::*member) {
        StaffTextField f = staffTextField(label, values_.*member, name, form,
                                          [this, member](const QString& value) { values_.*member = value; });
        if (errors.count(name)) {
            f.setError(errors[name]);
        }
        fields_[name] = f;
        return f.box;
    };
    column->addWidget(
        sectionHeader(shellIcon(QStringLiteral("person")), t.staffStaffeditorSectionAccount(), form));
    auto* names = new QHBoxLayout;
    names->addWidget(
        text("staffFirstName", t.staffStaffeditorFirstName(), &staff::StaffFormValues::firstName));
    names->addWidget(text("staffLastName", t.staffStaffeditorLastName(), &staff::StaffFormValues::lastName));
    column->addLayout(names);
    column->addWidget(text("staffDisplayName", t.staffStaffeditorDisplayNameOptional(),
                           &staff::StaffFormValues::displayName));
    column->addWidget(text("staffUsername", t.staffStaffeditorUsername(), &staff::StaffFormValues::username));
    column->addWidget(text("staffEmail", t.staffStaffeditorEmail(), &staff::StaffFormValues::email));
    fields_["staffEmail"].edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    column->addWidget(text("staffPhone", t.staffStaffeditorPhoneOptional(), &staff::StaffFormValues::phone));
    fields_["staffPhone"].edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(staffSwitch(t.staffStaffeditorActiveAccount(), values_.isActive, "staffActiveSwitch",
                                  form, [this](bool on) { values_.isActive = on; }));

    column->addWidget(sectionHeader(shellIcon(QStringLiteral("badge")), t.staffSectionEmployment(), form));
    auto* pair = new QHBoxLayout;
    pair->addWidget(text("staffJobTitle", t.staffStaffeditorJobTitle(), &staff::StaffFormValues::jobTitle));
    pair->addWidget(
        text("staffDepartment", t.staffStaffeditorDepartment(), &staff::StaffFormValues::department));
    column->addLayout(pair);
    column->addWidget(NelvoText::label(t.staffStaffeditorEmploymentType(), NelvoTextStyle::labelLarge, form));
    column->addWidget(staffEmploymentTypeBox(
        t, values_.employmentType, form,
        [this](std::optional<std::string> code) { values_.employmentType = std::move(code); }));
    auto* date = staffOutlinedButton(values_.joinDate ? staff::staffJoinDateShown(*values_.joinDate)
                                                      : t.staffStaffeditorJoinDateOptional(),
                                     "staffJoinDate", form);
    connect(date, &QPushButton::clicked, this,
            [this] { startGuarded(this, pickJoinDate(), {}, {}, "staff.date"); });
    column->addWidget(date);
    if (values_.joinDate) {
        auto* clear = new QPushButton(t.staffStaffeditorClearDate(), form);
        clear->setObjectName(QStringLiteral("staffClearJoinDate"));
        clear->setFlat(true);
        connect(clear, &QPushButton::clicked, this, [this] { clearJoinDate(); });
        column->addWidget(clear, 0, Qt::AlignLeading);
    }
    auto* work = new QHBoxLayout;
    work->addWidget(
        text("staffWorkEmail", t.staffStaffeditorWorkEmail(), &staff::StaffFormValues::workEmail));
    work->addWidget(
        text("staffWorkPhone", t.staffStaffeditorWorkPhone(), &staff::StaffFormValues::workPhone));
    column->addLayout(work);

    column->addWidget(sectionHeader(nelvoIcon(NelvoIconName::lock), t.staffStaffeditorSystemAccess(), form));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToPos(), values_.canLoginPos, "staffPosSwitch",
                                  form, [this](bool on) { values_.canLoginPos = on; }));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToAdmin(), values_.canLoginAdmin,
                                  "staffAdminSwitch", form, [this](bool on) { values_.canLoginAdmin = on; }));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToBackOffice(), values_.canLoginBackoffice,
                                  "staffBackofficeSwitch", form,
                                  [this](bool on) { values_.canLoginBackoffice = on; }));

    column->addWidget(sectionHeader(shellIcon(QStringLiteral("shield")), t.staffSectionRoles(), form));
    const AsyncValue<std::vector<staff::StaffRole>> roles =
        container_ ? container_->read(staffRolesProvider)
                   : AsyncValue<std::vector<staff::StaffRole>>::loading();
    if (roles.isLoading() && !roles.valueOrNull()) {
        auto* bar = new QProgressBar(form);
        bar->setObjectName(QStringLiteral("staffEditorRolesLoading"));
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setFixedHeight(3);
        column->addWidget(bar);
    } else if (roles.valueOrNull() && !roles.hasError()) {
        auto* chipsBox = new QWidget(form);
        auto* chips = new WrapLayout(chipsBox, 8, 8);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const staff::StaffRole& role : *roles.valueOrNull()) {
            if (!role.isActive) {
                continue;
            }
            const bool selected = std::find(values_.roleCodes.begin(), values_.roleCodes.end(), role.code) !=
                                  values_.roleCodes.end();
            const QRgb colour = staff::parseStaffHexColor(role.color);
            auto* chip =
                new QPushButton(selected ? QStringLiteral("✓ ") + QString::fromStdString(role.displayName)
                                         : QString::fromStdString(role.displayName),
                                chipsBox);
            chip->setObjectName(QStringLiteral("staffEditorRoleChip"));
            chip->setProperty("roleCode", QString::fromStdString(role.code));
            chip->setProperty("selected", selected);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(
                selected
                    ? QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;font-weight:600;"
                                     "border-radius:14px;padding:5px 12px;}")
                          .arg(staffRgba(colour, 0.18), staffRgba(colour, 0.6), hex(colour))
                    : QStringLiteral("QPushButton{background:transparent;border:1px solid %1;color:%2;"
                                     "border-radius:14px;padding:5px 12px;}")
                          .arg(hex(tokens.borderStrong), hex(tokens.textPrimary)));
            const std::string code = role.code;
            connect(chip, &QPushButton::clicked, this, [this, code] { toggleRole(code); });
            chips->addWidget(chip);
        }
        column->addWidget(chipsBox);
    }

    column->addWidget(sectionHeader(nelvoIcon(NelvoIconName::info), t.staffStaffeditorSectionNotes(), form));
    auto* notes = new QPlainTextEdit(values_.notes, form);
    notes->setObjectName(QStringLiteral("staffNotes"));
    notes->setPlaceholderText(t.staffStaffeditorInternalNotesOptional());
    const int line = notes->fontMetrics().lineSpacing();
    notes->setMinimumHeight(line * 2 + 16);
    notes->setMaximumHeight(line * 4 + 16);
    connect(notes, &QPlainTextEdit::textChanged, this,
            [this, notes] { values_.notes = notes->toPlainText(); });
    column->addWidget(notes);
    column->addStretch();
    holder_->addWidget(form);
    save_->setEnabled(!saving_);
    save_->setText(saving_ ? t.commonSaving() : t.commonSave());
}

bool StaffEditorSheet::validate() {
    const AppLocalizations& t = localizationsOf(this);
    bool valid = true;
    const auto check = [&](const char* name, staff::StaffFieldProblem problem) {
        fields_[name].setError(staffProblemText(t, problem));
        valid = valid && problem == staff::StaffFieldProblem::none;
    };
    check("staffFirstName", staff::staffRequiredProblem(values_.firstName));
    check("staffLastName", staff::staffRequiredProblem(values_.lastName));
    check("staffUsername", staff::staffRequiredProblem(values_.username));
    check("staffEmail", staff::staffEmailProblem(values_.email));
    return valid;
}

void StaffEditorSheet::toggleRole(const std::string& code) {
    const auto found = std::find(values_.roleCodes.begin(), values_.roleCodes.end(), code);
    if (found == values_.roleCodes.end()) {
        values_.roleCodes.push_back(code);
    } else {
        values_.roleCodes.erase(found);
    }
    render();
}

QCoro::Task<void> StaffEditorSheet::pickJoinDate() {
    const DatePickerRequest request = staffJoinDateRequest(values_.joinDate, QDateTime::currentDateTime());
    const std::optional<QDate> picked = picker_ ? picker_(this, request) : std::nullopt;
    if (picked) {
        values_.joinDate = staff::staffJoinDateOfDay(picked->year(), picked->month(), picked->day());
        render();
    }
    co_return;
}

void StaffEditorSheet::clearJoinDate() {
    values_.joinDate.reset();
    render();
}

QCoro::Task<void> StaffEditorSheet::save() {
    if (saving_ || !validate() || !container_) {
        co_return;
    }
    QPointer<StaffEditorSheet> self(this);
    ProviderContainer* container = container_;
    saving_ = true;
    render();
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    try {
        QCoro::Task<staff::StaffMember> updating =
            actions->updateEmployee(member_.id, staff::staffUpdatePayload(values_));
        co_await std::move(updating);
        if (!self) {
            co_return;
        }
        NelvoToast::success(this, localizationsOf(this).staffStaffeditorStaffMemberUpdated());
        saving_ = false;
        done(QDialog::Accepted);
        co_return;
    } catch (...) {
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
    if (self) {
        saving_ = false;
        render();
    }
}

QCoro::Task<bool> runStaffEditor(QWidget* page, ProviderContainer* container, staff::StaffMember member) {
    QPointer<StaffEditorSheet> sheet = new StaffEditorSheet(container, std::move(member), page);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, sheet.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
