/*
 * Drives the guided form for adding an employee: one sheet whose body is torn down and rebuilt for
 * the current step, while the entered data lives apart from the widgets in values_. The step
 * builders fill their inputs from values_ and write edits back to it, so moving between steps
 * loses nothing. next() and back() change step_ and then call renderStep(), which redraws body,
 * stepper and footer; a new step_ or submitting_ stays invisible until that call. On the review
 * step the primary button starts submit(), which sends values_ with the session's store and branch
 * and closes the sheet as accepted. runStaffWizard() shows the sheet and turns that result into a
 * bool.
 */
#include "features/staff/presentation/staff_wizard_sheet.h"

#include "core/async/start_guarded.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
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
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QFrame>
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

// QColor::name() yields "#rrggbb", so the alpha byte is dropped: 0x80FF0000 becomes "#ff0000". Use
// it for opaque style sheet colours; the tinted role card takes its colour from staffRgba instead.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

// The switch has no default, so a compiler can warn when a new Step lacks a case. review leaves
// the switch and shares the final return, which also gives a value outside the enum a label.
QString stepLabel(const AppLocalizations& t, StaffWizardSheet::Step step) {
    switch (step) {
        case StaffWizardSheet::Step::personal:
            return t.staffStaffwizardStepPersonal();
        case StaffWizardSheet::Step::employment:
            return t.staffStaffwizardStepEmployment();
        case StaffWizardSheet::Step::role:
            return t.staffStaffwizardStepRole();
        case StaffWizardSheet::Step::permissions:
            return t.staffStaffwizardStepPermissions();
        case StaffWizardSheet::Step::security:
            return t.staffStaffwizardStepSecurity();
        case StaffWizardSheet::Step::review:
            break;
    }
    return t.staffStaffwizardStepReview();
}

// Takes a snapshot of a list provider for one render. A failed load gives an empty list even if an
// earlier value is still held, so callers can't tell "failed" from "nothing there". Nothing here
// subscribes to changes; the listeners set up in the constructor bring about the next render.
template <class T>
std::vector<T> loaded(ProviderContainer* container, const FutureProvider<std::vector<T>>& provider,
                      bool* loading) {
    const AsyncValue<std::vector<T>> value = container->read(provider);
    // loading may be null for callers that draw no progress. It turns true just for a first load:
    // a reload that still holds earlier data reports false, so the old list stays on screen
    // instead of a spinner.
    if (loading) {
        *loading = value.isLoading() && !value.valueOrNull();
    }
    return value.valueOrNull() && !value.hasError() ? *value.valueOrNull() : std::vector<T>{};
}

// The text comes from what the user typed, so the label is set to plain text; otherwise QLabel
// would detect markup such as "<b>x</b>" and render it.
QWidget* reviewRow(const QIcon& icon, const QString& text, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("staffReviewRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(staffIconPixmap(icon, tokens.textSecondary, 14));
    line->addWidget(glyph);
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, row);
    label->setTextFormat(Qt::PlainText);
    keepStartAligned(label);
    line->addWidget(label, 1);
    return row;
}

}  // namespace

// Builds the fixed frame once: title, stepper strip, scrolling body and footer. The body and the
// step items come from renderStep(), so the constructor must create stepper_, contentHolder_,
// back_ and primary_ before its closing renderStep() call, which uses all four. picker_ and now_
// are held as callables that pickJoinDate() calls.
StaffWizardSheet::StaffWizardSheet(ProviderContainer* container, QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle({11, 8, 11, 11}, 10), parent),
      container_(container),
      picker_(defaultStaffDatePicker()),
      now_([] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("staffWizardSheet"));
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setMinimumWidth(680);
    // Asks for 92 percent of the window height but at least 480: a window 1000 high gives 920,
    // while one 400 high gives 480, since 368 is below the floor.
    if (parent != nullptr && parent->window() != nullptr) {
        // Asked for, not fixed: the layer that shows the sheet keeps it inside the window.
        preferredHeight_ = std::max(480, int(parent->window()->height() * 0.92));
    }
    QVBoxLayout* column = this->column();
    auto* titleRow = new QHBoxLayout;
    auto* title = NelvoText::label(t.staffStaffwizardAddStaffMember(), NelvoTextStyle::titleLarge, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    titleRow->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("staffWizardClose"));
    close->setToolTip(t.commonClose());
    close->setAutoRaise(true);
    close->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::close), QColor::fromRgba(tokens.textSecondary), QSize(18, 18)));
    connect(close, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    stepper_ = new QWidget(this);
    stepper_->setObjectName(QStringLiteral("staffWizardStepper"));
    auto* stepperScroll = new QScrollArea(this);
    // Lets the step row fill the strip when there is room and scroll sideways when the sheet is
    // narrower than the row.
    stepperScroll->setWidgetResizable(true);
    stepperScroll->setFrameShape(QFrame::NoFrame);
    stepperScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stepperScroll->setFixedHeight(48);
    stepperScroll->setWidget(stepper_);
    // Installs the row layout on stepper_ itself. renderStepper() casts stepper_->layout() to
    // QHBoxLayout without a check, so the type must stay the same.
    new QHBoxLayout(stepper_);
    column->addWidget(stepperScroll);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll);
    contentHolder_ = new QVBoxLayout(holder);
    contentHolder_->setContentsMargins(4, 4, 4, 4);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    auto* divider2 = new QFrame(this);
    divider2->setFrameShape(QFrame::HLine);
    column->addWidget(divider2);
    auto* footer = new QHBoxLayout;
    back_ = staffOutlinedButton(t.staffStaffwizardBack(), "staffWizardBack", this);
    connect(back_, &QPushButton::clicked, this, [this] { back(); });
    footer->addWidget(back_, 1);
    primary_ = staffFilledButton(t.staffStaffwizardNext(), "staffWizardPrimary", this);
    // One connection serves every step: the handler looks at step_ when clicked, so renderStep()
    // needs to change the button's text but never its wiring.
    connect(primary_, &QPushButton::clicked, this, [this] {
        if (step_ == Step::review) {
            startGuarded(this, submit(), {}, {}, "staff.wizard.submit");
        } else {
            next();
        }
    });
    footer->addWidget(primary_, 2);
    column->addLayout(footer);

    if (container_) {
        // Roles feed three steps: the cards, the permission preview and the review. None of them
        // has a text field, so rebuilding on a reload can't take the cursor or a shown error away
        // from someone typing.
        container_->listen(staffRolesProvider, this, [this](const auto&) {
            if (step_ == Step::role || step_ == Step::permissions || step_ == Step::review) {
                renderStep();
            }
        });
        // Only the permission preview reads the catalogue; the review counts codes from the roles
        // alone and needs no redraw here.
        container_->listen(staffPermissionsProvider, this, [this](const auto&) {
            if (step_ == Step::permissions) {
                renderStep();
            }
        });
    }
    renderStep();
}

// Raises the natural height to the preferred one and leaves the width alone. With a natural height
// of 600 and 920 preferred the hint is 920; content taller than 920 would win.
QSize StaffWizardSheet::sizeHint() const {
    const QSize natural = QDialog::sizeHint();
    return {natural.width(), std::max(natural.height(), preferredHeight_)};
}

// Finds an input of the step now on screen and returns null for a field of another step, because
// renderStep() empties fields_. Don't keep the pointer across a render: the line edit is scheduled
// for deletion there.
QLineEdit* StaffWizardSheet::field(const char* name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() ? nullptr : found->second.edit;
}

// Empty both for a field that isn't on the current step and for one without a visible error.
// isHidden() asks whether the label itself was hidden, so the answer holds even while the sheet is
// not on screen, where isVisible() would be false.
QString StaffWizardSheet::fieldError(const char* name) const {
    const auto found = fields_.find(name);
    return found == fields_.end() || found->second.error->isHidden() ? QString()
                                                                     : found->second.error->text();
}

// Rebuilds the whole row from the current step index instead of updating items in place.
void StaffWizardSheet::renderStepper() {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = static_cast<QHBoxLayout*>(stepper_->layout());
    // takeAt() hands over the layout item but not the widget it manages, so both have to be
    // disposed of. The trailing stretch is an item without a widget, hence the null check.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget()) {
            item->widget()->deleteLater();
        }
        delete item;
    }
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(14);
    // Relies on Step counting up from 0 without gaps and ending in review; a new step has to go
    // before review to appear here. At index 2 the first two circles show a check mark, the third
    // shows "3" in the brand colour, and the later ones show muted numbers.
    for (int i = 0; i <= int(Step::review); ++i) {
        const bool done = i < stepIndex();
        const bool current = i == stepIndex();
        auto* item = new QWidget(stepper_);
        item->setObjectName(QStringLiteral("staffWizardStepItem"));
        auto* line = new QHBoxLayout(item);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto* circle = new QLabel(item);
        circle->setFixedSize(24, 24);
        circle->setAlignment(Qt::AlignCenter);
        if (done) {
            circle->setPixmap(staffIconPixmap(nelvoIcon(NelvoIconName::check), 0xFFFFFFFF, 14));
        } else {
            circle->setText(QString::number(i + 1));
        }
        // The radius of 12 is half of the fixed 24 by 24 size, which makes the square label a
        // circle. Change the two together.
        circle->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:12px;font-weight:700;")
                .arg(done || current ? hex(staff::kStaffBrandColor) : hex(tokens.surfaceAlt),
                     done || current ? QStringLiteral("#ffffff") : hex(tokens.textMuted)));
        line->addWidget(circle);
        auto* label = NelvoText::label(stepLabel(t, Step(i)), NelvoTextStyle::labelLarge, item);
        QFont font = label->font();
        font.setBold(current);
        label->setFont(font);
        line->addWidget(label);
        row->addWidget(item);
    }
    row->addStretch();
}

// Creates the box with its heading but leaves it out of the holder's layout; renderStep() adds it
// once the step's builder has filled it. renderStep() also casts the box's layout to QVBoxLayout,
// so that type is part of the contract.
QWidget* StaffWizardSheet::section(const QString& title, const QString& subtitle) {
    auto* box = new QWidget(contentHolder_->parentWidget());
    box->setObjectName(QStringLiteral("staffWizardStep"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleMedium, box);
    heading->setObjectName(QStringLiteral("staffWizardStepTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    auto* sub = NelvoText::label(subtitle, NelvoTextStyle::bodyMedium, box);
    NelvoText::setTone(sub, NelvoTextTone::secondary);
    sub->setWordWrap(true);
    column->addWidget(sub);
    return box;
}

// Replaces the body with fresh widgets for step_ and brings stepper and footer into line. Call it
// after every change to step_, submitting_ or to a value that decides which widgets exist, such as
// the join date or the chosen roles.
void StaffWizardSheet::renderStep() {
    const AppLocalizations& t = localizationsOf(this);
    // The entries point into the content about to go, so they are dropped first; the builder below
    // registers the new step's fields.
    fields_.clear();
    // The old content is often the sender of the click that led here, for example a role card by
    // way of toggleRole(). Deleting it at once would destroy a button inside its own signal, so it
    // leaves the layout, is hidden, and dies when control is back in the event loop.
    if (content_) {
        contentHolder_->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    QString subtitle;
    switch (step_) {
        case Step::personal:
            subtitle = t.staffStaffwizardPersonalSubtitle();
            break;
        case Step::employment:
            subtitle = t.staffStaffwizardEmploymentSubtitle();
            break;
        case Step::role:
            subtitle = t.staffStaffwizardRoleSubtitle();
            break;
        case Step::permissions:
            subtitle = t.staffStaffwizardPermissionsSubtitle();
            break;
        case Step::security:
            subtitle = t.staffStaffwizardSecuritySubtitle();
            break;
        case Step::review:
            subtitle = t.staffStaffwizardReviewSubtitle();
            break;
    }
    QWidget* box = section(stepLabel(t, step_), subtitle);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    switch (step_) {
        case Step::personal:
            buildPersonal(column);
            break;
        case Step::employment:
            buildEmployment(column);
            break;
        case Step::role:
            buildRoles(column);
            break;
        case Step::permissions:
            buildPermissions(column);
            break;
        case Step::security:
            buildSecurity(column);
            break;
        case Step::review:
            buildReview(column);
            break;
    }
    // Takes up the spare height so that a short step stays at the top of the scroll area.
    column->addStretch();
    content_ = box;
    contentHolder_->addWidget(box);
    renderStepper();
    back_->setVisible(step_ != Step::personal);
    // Both buttons follow submitting_, so submit() has to render after setting the flag and again
    // after clearing it.
    back_->setEnabled(!submitting_);
    primary_->setEnabled(!submitting_);
    // A running submit wins over the step: the button shows the ellipsis although step_ is still
    // review.
    primary_->setText(submitting_             ? QStringLiteral("…")
                      : step_ == Step::review ? t.staffStaffeditorAddStaffMember()
                                              : t.staffStaffwizardNext());
}

// Each input starts with the text in values_, so coming back to this step shows what was typed
// before.
void StaffWizardSheet::buildPersonal(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    // Makes an edit callback for one text member of values_. The inner lambda captures this and
    // the member pointer by value because it is called long after this function, and bind with it,
    // has ended.
    const auto bind = [this](QString staff::StaffFormValues::*member) {
        return [this, member](const QString& text) {
            values_.*member = text;
            changed();
        };
    };
    auto* names = new QHBoxLayout;
    fields_["staffFirstName"] =
        staffTextField(t.staffStaffeditorFirstName(), values_.firstName, "staffFirstName", parent,
                       bind(&staff::StaffFormValues::firstName));
    fields_["staffLastName"] = staffTextField(t.staffStaffeditorLastName(), values_.lastName, "staffLastName",
                                              parent, bind(&staff::StaffFormValues::lastName));
    names->addWidget(fields_["staffFirstName"].box);
    names->addWidget(fields_["staffLastName"].box);
    column->addLayout(names);
    fields_["staffDisplayName"] =
        staffTextField(t.staffStaffeditorDisplayNameOptional(), values_.displayName, "staffDisplayName",
                       parent, bind(&staff::StaffFormValues::displayName));
    column->addWidget(fields_["staffDisplayName"].box);
    fields_["staffEmail"] = staffTextField(t.staffStaffeditorEmail(), values_.email, "staffEmail", parent,
                                           bind(&staff::StaffFormValues::email));
    // Input method hints shape on-screen keyboards and don't validate pasted or typed text. The
    // email is checked by staffEmailProblem when the user leaves the step.
    fields_["staffEmail"].edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoPredictiveText);
    column->addWidget(fields_["staffEmail"].box);
    fields_["staffPhone"] = staffTextField(t.staffStaffeditorPhoneOptional(), values_.phone, "staffPhone",
                                           parent, bind(&staff::StaffFormValues::phone));
    // Just a keyboard hint as well; validateCurrentStep() has no check for the phone number.
    fields_["staffPhone"].edit->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(fields_["staffPhone"].box);
}

// Nothing on this step is checked by validateCurrentStep(), so the user can pass it with every
// input left blank.
void StaffWizardSheet::buildEmployment(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    auto* pair = new QHBoxLayout;
    fields_["staffJobTitle"] = staffTextField(t.staffStaffeditorJobTitle(), values_.jobTitle, "staffJobTitle",
                                              parent, [this](const QString& text) {
                                                  values_.jobTitle = text;
                                                  changed();
                                              });
    fields_["staffDepartment"] = staffTextField(t.staffStaffeditorDepartment(), values_.department,
                                                "staffDepartment", parent, [this](const QString& text) {
                                                    values_.department = text;
                                                    changed();
                                                });
    pair->addWidget(fields_["staffJobTitle"].box);
    pair->addWidget(fields_["staffDepartment"].box);
    column->addLayout(pair);
    column->addWidget(
        NelvoText::label(t.staffStaffeditorEmploymentType(), NelvoTextStyle::labelLarge, parent));
    column->addWidget(
        staffEmploymentTypeBox(t, values_.employmentType, parent, [this](std::optional<std::string> code) {
            values_.employmentType = std::move(code);
            changed();
        }));
    // The button doubles as the display of the value: it shows the chosen date, or the prompt
    // while there is none. Its text is fixed at build time, so a new date shows up through
    // renderStep().
    auto* date = staffOutlinedButton(values_.joinDate ? staff::staffJoinDateShown(*values_.joinDate)
                                                      : t.staffStaffeditorJoinDateOptional(),
                                     "staffJoinDate", parent);
    date->setIcon(
        staffIconPixmap(nelvoIcon(NelvoIconName::calendar), NelvoTheme::current().tokens.textSecondary, 16));
    connect(date, &QPushButton::clicked, this,
            [this] { startGuarded(this, pickJoinDate(), {}, {}, "staff.date"); });
    column->addWidget(date);
    // The clear button exists just while a date is set; pickJoinDate() and clearJoinDate() render
    // again to make it appear or vanish.
    if (values_.joinDate) {
        auto* clear = new QPushButton(t.staffStaffeditorClearDate(), parent);
        clear->setObjectName(QStringLiteral("staffClearJoinDate"));
        clear->setFlat(true);
        connect(clear, &QPushButton::clicked, this, [this] { clearJoinDate(); });
        column->addWidget(clear, 0, Qt::AlignLeading);
    }
}

// Draws one card per active role and marks those whose code is in values_.roleCodes. Selection
// goes by code and not by position, so a reload that reorders the roles keeps the right cards
// ticked.
void StaffWizardSheet::buildRoles(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    bool loading = false;
    // Without a container the list is empty and loading stays false, so the step shows the hint
    // and no endless spinner.
    const std::vector<staff::StaffRole> roles =
        container_ ? loaded(container_, staffRolesProvider, &loading) : std::vector<staff::StaffRole>{};
    // The early return leaves the "no role" hint out while nothing has arrived yet. The roles
    // listener renders the step again when the provider changes.
    if (loading) {
        column->addWidget(staffProgress(parent), 0, Qt::AlignHCenter);
        return;
    }
    for (const staff::StaffRole& role : roles) {
        if (!role.isActive) {
            continue;
        }
        const bool selected = std::find(values_.roleCodes.begin(), values_.roleCodes.end(), role.code) !=
                              values_.roleCodes.end();
        const QRgb colour = staff::parseStaffHexColor(role.color);
        auto* card = new QPushButton(parent);
        card->setObjectName(QStringLiteral("staffRoleCard"));
        card->setProperty("roleCode", QString::fromStdString(role.code));
        card->setProperty("selected", selected);
        // Read as a box that is ticked or not, one of several that can all be taken.
        card->setCheckable(true);
        // A checkable button also flips its own state on a click. That state is short-lived:
        // toggleRole() updates values_.roleCodes and the rebuilt card takes its tick from there.
        card->setChecked(selected);
        card->setCursor(Qt::PointingHandCursor);
        card->setStyleSheet(QStringLiteral("QPushButton{text-align:left;background:%1;border:%2px solid %3;"
                                           "border-radius:12px;padding:10px;}")
                                .arg(selected ? staffRgba(colour, 0.08) : hex(tokens.surface))
                                .arg(selected ? QStringLiteral("1.5") : QStringLiteral("1"))
                                .arg(selected ? hex(colour) : hex(tokens.border)));
        auto* line = new QHBoxLayout(card);
        auto* glyph = new QLabel(card);
        glyph->setPixmap(staffIconPixmap(
            // Boxes, not rounds: any number of roles can be taken.
            selected ? nelvoIcon(NelvoIconName::checkBox) : nelvoIcon(NelvoIconName::checkBoxEmpty),
            selected ? colour : tokens.textMuted, 20));
        line->addWidget(glyph, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        auto* name =
            NelvoText::label(QString::fromStdString(role.displayName), NelvoTextStyle::titleSmall, card);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        texts->addWidget(name);
        // A description made of blanks counts as missing, so it adds no empty line to the card.
        if (role.description && !QString::fromStdString(*role.description).trimmed().isEmpty()) {
            auto* description =
                NelvoText::label(QString::fromStdString(*role.description), NelvoTextStyle::bodySmall, card);
            NelvoText::setTone(description, NelvoTextTone::secondary);
            description->setWordWrap(true);
            texts->addWidget(description);
        }
        auto* count = NelvoText::label(t.staffStaffrolesValuePermissions(int(role.permissions.size())),
                                       NelvoTextStyle::labelSmall, card);
        NelvoText::setTone(count, NelvoTextTone::muted);
        texts->addWidget(count);
        // Without this a press on a label would go to the label first. With it the whole card acts
        // as one button. The loop has to run after the last label is created, since it reaches
        // just the children that exist by then.
        for (QLabel* label : card->findChildren<QLabel*>()) {
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        line->addLayout(texts, 1);
        // QPushButton works out its size hint from its own text and icon and not from a layout
        // placed inside it, so the card needs an explicit minimum height.
        card->setMinimumHeight(64);
        // The lambda needs its own copy: role refers to an element of the local vector, which is
        // gone by the time of a click.
        const std::string code = role.code;
        connect(card, &QPushButton::clicked, this, [this, code] { toggleRole(code); });
        column->addWidget(card);
    }
    if (values_.roleCodes.empty()) {
        auto* hint =
            NelvoText::label(t.staffStaffwizardNoRoleSelectedYet(), NelvoTextStyle::bodyMedium, parent);
        hint->setObjectName(QStringLiteral("staffNoRoleHint"));
        NelvoText::setTone(hint, NelvoTextTone::muted);
        column->addWidget(hint);
    }
}

// Previews what the chosen roles grant: role codes become permission codes, and these are matched
// with the catalogue to give one card per group.
void StaffWizardSheet::buildPermissions(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Returns before any provider is read; with no role chosen there is nothing to preview.
    if (values_.roleCodes.empty()) {
        column->addWidget(new StaffEmptyState(
            staffSectionIcon(StaffAdminSection::roles), t.staffStaffwizardNoRoleSelectedYet(),
            t.staffStaffwizardGoBackToSelectARoleToPreviewAccess(), nullptr, parent));
        return;
    }
    // No loading flag is asked for here. Until both lists are loaded the step has no complete
    // preview to draw, and the two listeners render it again as data arrives.
    const std::vector<staff::StaffRole> roles = loaded(container_, staffRolesProvider, nullptr);
    const std::vector<staff::StaffPermissionGroup> catalogue =
        loaded(container_, staffPermissionsProvider, nullptr);
    const std::vector<std::string> codes = staff::staffGrantedCodes(roles, values_.roleCodes);
    // The groups refer to permissions by pointer and hold no copies, so catalogue is kept in a
    // named local that outlives the loop.
    for (const staff::StaffGrantedGroup& group : staff::staffGrantedGroups(catalogue, codes)) {
        QFrame* card = staffCard(parent, "staffPermissionGroup");
        auto* inner = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        auto* name = NelvoText::label(staff::humanizeStaffCode(QString::fromStdString(group.category)),
                                      NelvoTextStyle::titleSmall, card);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        head->addWidget(name, 1);
        // The words and the colour both hang on group.full(). A group that isn't full, with 3 of 5
        // permissions granted, passes 3 and 5 to the "limited" text and uses the warning colour.
        auto* access = NelvoText::label(
            group.full() ? t.staffStaffwizardFullAccess()
                         : t.staffStaffwizardLimitedAccessValue(int(group.granted.size()), int(group.size)),
            NelvoTextStyle::labelLarge, card);
        access->setObjectName(QStringLiteral("staffGroupAccess"));
        access->setStyleSheet(
            QStringLiteral("color:%1;").arg(hex(group.full() ? tokens.success : tokens.warning)));
        head->addWidget(access);
        inner->addLayout(head);
        auto* chipsBox = new QWidget(card);
        auto* chips = new WrapLayout(chipsBox, 6, 6);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const staff::StaffPermission* permission : group.granted) {
            auto* chip = NelvoText::label(QString::fromStdString(permission->label),
                                          NelvoTextStyle::labelSmall, chipsBox);
            chip->setObjectName(QStringLiteral("staffPermissionChip"));
            chip->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;padding:2px 8px;")
                                    .arg(hex(tokens.surfaceAlt)));
            chips->addWidget(chip);
        }
        inner->addWidget(chipsBox);
        column->addWidget(card);
    }
}

// Collects the login data, the access switches and the notes. Username and password are the inputs
// that validateCurrentStep() checks here.
void StaffWizardSheet::buildSecurity(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    fields_["staffUsername"] = staffTextField(t.staffStaffeditorUsername(), values_.username, "staffUsername",
                                              parent, [this](const QString& text) {
                                                  values_.username = text;
                                                  changed();
                                              });
    fields_["staffUsername"].edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    column->addWidget(fields_["staffUsername"].box);
    fields_["staffPassword"] = staffTextField(t.staffStaffeditorPassword(), values_.password, "staffPassword",
                                              parent, [this](const QString& text) {
                                                  values_.password = text;
                                                  changed();
                                              });
    QLineEdit* password = fields_["staffPassword"].edit;
    // passwordHidden_ belongs to the sheet and not to the input, so the chosen visibility survives
    // leaving the step and coming back.
    password->setEchoMode(passwordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
    password->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhHiddenText);
    // The icon shows what a click will do: the open eye while the text is hidden, the crossed one
    // while it is readable.
    QAction* eye = password->addAction(
        staffIconPixmap(nelvoIcon(passwordHidden_ ? NelvoIconName::eye : NelvoIconName::eyeOff),
                        NelvoTheme::current().tokens.textSecondary, 16),
        QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("staffPasswordToggle"));
    // Switches the existing input in place, because a renderStep() would replace it and lose focus
    // and cursor position. The raw pointers are fine to capture: the action belongs to the line
    // edit, so the connection ends when the two are destroyed.
    connect(eye, &QAction::triggered, this, [this, password, eye] {
        passwordHidden_ = !passwordHidden_;
        password->setEchoMode(passwordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
        eye->setIcon(staffIconPixmap(nelvoIcon(passwordHidden_ ? NelvoIconName::eye : NelvoIconName::eyeOff),
                                     NelvoTheme::current().tokens.textSecondary, 16));
    });
    column->addWidget(fields_["staffPassword"].box);
    // The counterpart of bind in buildPersonal() for bool members; again both captures are by
    // value, since the switch calls back later.
    const auto flag = [this](bool staff::StaffFormValues::*member) {
        return [this, member](bool on) {
            values_.*member = on;
            changed();
        };
    };
    column->addWidget(staffSwitch(t.staffStaffeditorActiveAccount(), values_.isActive, "staffActiveSwitch",
                                  parent, flag(&staff::StaffFormValues::isActive)));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToPos(), values_.canLoginPos, "staffPosSwitch",
                                  parent, flag(&staff::StaffFormValues::canLoginPos)));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToAdmin(), values_.canLoginAdmin,
                                  "staffAdminSwitch", parent, flag(&staff::StaffFormValues::canLoginAdmin)));
    column->addWidget(staffSwitch(t.staffStaffeditorCanLoginToBackOffice(), values_.canLoginBackoffice,
                                  "staffBackofficeSwitch", parent,
                                  flag(&staff::StaffFormValues::canLoginBackoffice)));
    auto* notes = new QPlainTextEdit(values_.notes, parent);
    notes->setObjectName(QStringLiteral("staffNotes"));
    notes->setPlaceholderText(t.staffStaffeditorInternalNotesOptional());
    // Keeps the box between two and four lines of the current font plus 16 pixels. With a line
    // spacing of 18 that is 52 to 88; longer notes scroll.
    const int line = notes->fontMetrics().lineSpacing();
    notes->setMinimumHeight(line * 2 + 16);
    notes->setMaximumHeight(line * 4 + 16);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
        // textChanged carries no text and is also emitted for pure formatting changes, so the
        // comparison keeps such a signal from counting as an edit.
        if (values_.notes != notes->toPlainText()) {
            values_.notes = notes->toPlainText();
            changed();
        }
    });
    column->addWidget(notes);
}

// Read-only summary built from values_ and the loaded roles. Text is trimmed for display here
// while values_ keeps it as typed.
void StaffWizardSheet::buildReview(QVBoxLayout* column) {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* parent = column->parentWidget();
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto trimmed = [](const QString& text) { return text.trimmed(); };

    QFrame* identity = staffCard(parent, "staffReviewIdentity");
    auto* idColumn = new QVBoxLayout(identity);
    // A display name of blanks falls back to first and last name. The outer trim matters when one
    // part is blank: " Ana " with an empty last name gives "Ana " after joining and "Ana" at the
    // end.
    QString name = trimmed(values_.displayName);
    if (name.isEmpty()) {
        name = (trimmed(values_.firstName) + u' ' + trimmed(values_.lastName)).trimmed();
    }
    auto* nameLabel = NelvoText::label(name, NelvoTextStyle::titleMedium, identity);
    nameLabel->setObjectName(QStringLiteral("staffReviewName"));
    nameLabel->setTextFormat(Qt::PlainText);
    keepStartAligned(nameLabel);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    idColumn->addWidget(nameLabel);
    auto* handle = NelvoText::label(QStringLiteral("@") + trimmed(values_.username),
                                    NelvoTextStyle::bodySmall, identity);
    NelvoText::setTone(handle, NelvoTextTone::secondary);
    keepStartAligned(handle);
    idColumn->addWidget(handle);
    idColumn->addWidget(reviewRow(nelvoIcon(NelvoIconName::inbox), trimmed(values_.email), identity));
    // These values are optional, so blank ones get no row; the email row above is drawn in any
    // case.
    for (const QString& extra :
         {trimmed(values_.phone), trimmed(values_.jobTitle), trimmed(values_.department)}) {
        if (!extra.isEmpty()) {
            idColumn->addWidget(reviewRow(nelvoIcon(NelvoIconName::info), extra, identity));
        }
    }
    column->addWidget(identity);

    QFrame* rolesCard = staffCard(parent, "staffReviewRoles");
    auto* rolesColumn = new QVBoxLayout(rolesCard);
    auto* rolesTitle = NelvoText::label(t.staffSectionRoles(), NelvoTextStyle::titleSmall, rolesCard);
    rolesTitle->setFont(bold);
    rolesColumn->addWidget(rolesTitle);
    const std::vector<staff::StaffRole> roles = loaded(container_, staffRolesProvider, nullptr);
    auto* chipsBox = new QWidget(rolesCard);
    auto* chips = new WrapLayout(chipsBox, 6, 6);
    chips->setContentsMargins(0, 0, 0, 0);
    // Walks the loaded roles and not the chosen codes, so the chips follow the order of the list,
    // and a chosen code without a loaded role gets no chip.
    for (const staff::StaffRole& role : roles) {
        if (std::find(values_.roleCodes.begin(), values_.roleCodes.end(), role.code) !=
            values_.roleCodes.end()) {
            chips->addWidget(staffRoleChip({role.code, role.displayName, role.color}, chipsBox));
        }
    }
    // Counts chips and not chosen codes, so the note also appears while the roles aren't loaded.
    // The unused box would otherwise stay a stray child of the card outside its layout; deleting
    // it destroys chips too, so neither may be used afterwards.
    if (chips->count() == 0) {
        delete chipsBox;
        auto* none =
            NelvoText::label(t.staffStaffwizardNoRoleSelectedYet(), NelvoTextStyle::bodyMedium, rolesCard);
        none->setObjectName(QStringLiteral("staffReviewNoRole"));
        NelvoText::setTone(none, NelvoTextTone::muted);
        rolesColumn->addWidget(none);
    } else {
        rolesColumn->addWidget(chipsBox);
    }
    // Starts from the same staffGrantedCodes call as buildPermissions(), so preview and review
    // work from one set of codes. It gives the size of the combined result and does not add up the
    // roles' own counts.
    auto* count = NelvoText::label(
        t.staffStaffrolesValuePermissions(int(staff::staffGrantedCodes(roles, values_.roleCodes).size())),
        NelvoTextStyle::bodySmall, rolesCard);
    count->setObjectName(QStringLiteral("staffReviewPermissionCount"));
    NelvoText::setTone(count, NelvoTextTone::secondary);
    rolesColumn->addWidget(count);
    column->addWidget(rolesCard);

    QFrame* access = staffCard(parent, "staffReviewAccess");
    auto* accessColumn = new QVBoxLayout(access);
    auto* accessTitle =
        NelvoText::label(t.staffStaffeditorSystemAccess(), NelvoTextStyle::titleSmall, access);
    accessTitle->setFont(bold);
    accessColumn->addWidget(accessTitle);
    const std::pair<QString, bool> flags[] = {
        {t.commonActive(), values_.isActive},
        {t.staffStaffeditorCanLoginToPos(), values_.canLoginPos},
        {t.staffStaffeditorCanLoginToAdmin(), values_.canLoginAdmin},
        {t.staffStaffeditorCanLoginToBackOffice(), values_.canLoginBackoffice},
    };
    for (const auto& [label, on] : flags) {
        auto* row = new QWidget(access);
        row->setObjectName(QStringLiteral("staffReviewFlag"));
        // Exposes the state as a property on the row, so that it can be read without looking at
        // the pixmap.
        row->setProperty("on", on);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new QLabel(row);
        glyph->setPixmap(staffIconPixmap(nelvoIcon(on ? NelvoIconName::checkCircle : NelvoIconName::close),
                                         on ? tokens.success : tokens.textMuted, 16));
        line->addWidget(glyph);
        line->addWidget(NelvoText::label(label, NelvoTextStyle::bodyMedium, row), 1);
        accessColumn->addWidget(row);
    }
    column->addWidget(access);
}

// Checks values_ and uses fields_ merely to show the result. Steps other than personal and
// security have no checks and pass, review included; a final submit therefore relies on next()
// having checked both on the way.
bool StaffWizardSheet::validateCurrentStep() {
    const AppLocalizations& t = localizationsOf(this);
    bool valid = true;
    // Each check reports to its own field and "none" is passed on too, so an error from an earlier
    // try gets replaced. Since valid is combined after setError, one bad field doesn't stop the
    // others: with first name and email both wrong, both are marked at once.
    const auto check = [&](const char* name, staff::StaffFieldProblem problem) {
        const auto found = fields_.find(name);
        if (found != fields_.end()) {
            found->second.setError(staffProblemText(t, problem));
        }
        valid = valid && problem == staff::StaffFieldProblem::none;
    };
    if (step_ == Step::personal) {
        check("staffFirstName", staff::staffRequiredProblem(values_.firstName));
        check("staffLastName", staff::staffRequiredProblem(values_.lastName));
        check("staffEmail", staff::staffEmailProblem(values_.email));
    } else if (step_ == Step::security) {
        check("staffUsername", staff::staffRequiredProblem(values_.username));
        check("staffPassword", staff::staffPasswordProblem(values_.password));
    }
    return valid;
}

// The order of the conditions counts: validation writes errors into the fields, so it runs last,
// when a move is really possible. The review test also keeps the index from running past the last
// step.
void StaffWizardSheet::next() {
    if (submitting_ || step_ == Step::review || !validateCurrentStep()) {
        return;
    }
    step_ = Step(stepIndex() + 1);
    renderStep();
}

// Going back needs no validation, as values_ keeps even incomplete input and next() checks the
// step again on the way forward.
void StaffWizardSheet::back() {
    if (submitting_ || step_ == Step::personal) {
        return;
    }
    step_ = Step(stepIndex() - 1);
    renderStep();
}

// Adds the code if absent and removes it if present, so the list holds no duplicates and keeps the
// order of picking: from [a], toggling b gives [a, b], and toggling a then gives [b].
void StaffWizardSheet::toggleRole(const std::string& code) {
    const auto found = std::find(values_.roleCodes.begin(), values_.roleCodes.end(), code);
    if (found == values_.roleCodes.end()) {
        values_.roleCodes.push_back(code);
    } else {
        values_.roleCodes.erase(found);
    }
    changed();
    // Redraws the cards and the "no role" hint, both of which depend on the list.
    renderStep();
}

// The picker returns its answer directly, so nothing is awaited here; the closing co_return is
// what makes the function a coroutine that startGuarded can run.
QCoro::Task<void> StaffWizardSheet::pickJoinDate() {
    const DatePickerRequest request = staffJoinDateRequest(values_.joinDate, now_());
    // A missing picker is treated like a cancelled one: the earlier date stays, and neither
    // changed() nor a render follows.
    const std::optional<QDate> picked = picker_ ? picker_(this, request) : std::nullopt;
    if (picked) {
        // Just year, month and day go into the stored value; staffJoinDateOfDay decides its form.
        values_.joinDate = staff::staffJoinDateOfDay(picked->year(), picked->month(), picked->day());
        changed();
        renderStep();
    }
    co_return;
}

void StaffWizardSheet::clearJoinDate() {
    values_.joinDate.reset();
    changed();
    renderStep();
}

// Creates the employee and closes the sheet on success. On failure the error goes to the exception
// handler and the sheet stays open with values_ untouched, so the user can try again.
QCoro::Task<void> StaffWizardSheet::submit() {
    // The submitting_ test stops a second start from creating the employee twice, even if a click
    // was already queued when the button was disabled.
    if (!validateCurrentStep() || submitting_ || !container_) {
        co_return;
    }
    // The sheet can be destroyed while the request runs. After the await, self has to be tested
    // before any member is used, since this may be dangling by then.
    QPointer<StaffWizardSheet> self(this);
    submitting_ = true;
    renderStep();
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    // Store and branch are each passed as none when nobody is signed in or the session lacks them.
    const std::optional<std::string> storeId =
        session && session->store ? std::optional<std::string>(session->store->id) : std::nullopt;
    const std::optional<std::string> branchId =
        session && session->branch ? std::optional<std::string>(session->branch->id) : std::nullopt;
    // The shared pointer is a local of the coroutine, so the actions object lives until the
    // request is over, even if the provider lets go of it earlier.
    std::shared_ptr<StaffActions> actions = container_->read(staffActionsProvider);
    ProviderContainer* container = container_;
    try {
        QCoro::Task<staff::StaffMember> creating =
            actions->createEmployee(staff::staffCreatePayload(values_, storeId, branchId));
        co_await std::move(creating);
        // The employee has been created, but there is no sheet left to show a message or to close.
        if (!self) {
            co_return;
        }
        NelvoToast::success(this, localizationsOf(this).staffStaffeditorStaffMemberCreated());
        submitting_ = false;
        // Accepted is the result that runStaffWizard() reports as true, so it is passed on only
        // after the creation has succeeded.
        done(QDialog::Accepted);
        co_return;
    } catch (...) {
        // self is tested first because the container is a raw pointer; it is asked whether it is
        // disposed only while the sheet still exists.
        if (self && !container->isDisposed()) {
            container->read(nelvoExceptionHandlerProvider)->handle(std::current_exception());
        }
    }
    // Reached after a failure. next() and back() refuse to move during a submit, so this redraws
    // the review step with its buttons enabled again.
    if (self) {
        submitting_ = false;
        renderStep();
    }
}

// QDialog calls this for Escape, among others. With nothing unsaved, or during a submit, the sheet
// closes at once; otherwise the question comes first, and asking_ keeps a repeated Escape from
// opening a second one.
void StaffWizardSheet::reject() {
    if (!unsaved_ || submitting_) {
        QDialog::reject();
        return;
    }
    if (!asking_) {
        startGuarded(this, askToDiscard(), {}, {}, "staff.wizard.discard");
    }
}

// asking_ is set before the first suspension, so a reject() that arrives while the question is
// open already sees it.
QCoro::Task<void> StaffWizardSheet::askToDiscard() {
    QPointer<StaffWizardSheet> self(this);
    asking_ = true;
    QCoro::Task<bool> asking = confirmDiscardUnsavedChanges(this);
    const bool discard = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    asking_ = false;
    if (discard) {
        // Calls the base class on purpose: the sheet's own reject() would still find unsaved_ set
        // and ask again.
        QDialog::reject();
    }
}

// Yields true just for an accepted sheet, that is after submit() has created the employee, and
// false for any other way of closing. The answer comes from the awaited result and not from the
// sheet, which may be gone by then.
QCoro::Task<bool> runStaffWizard(QWidget* page, ProviderContainer* container) {
    QPointer<StaffWizardSheet> sheet = new StaffWizardSheet(container, page);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, sheet.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
