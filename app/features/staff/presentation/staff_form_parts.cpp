#include "features/staff/presentation/staff_form_parts.h"

#include "design_system/controls/date_picker_field.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/staff/domain/staff_display_rules.h"
#include "l10n/app_localizations.h"

#include <QComboBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

}  // namespace

DatePickerRequest staffJoinDateRequest(const std::optional<DateTime>& joinDate, const QDateTime& now) {
    DatePickerRequest request;
    request.firstDate = QDate(2000, 1, 1);
    request.lastDate = now.addDays(365).date();
    if (joinDate) {
        const DateTime local = joinDate->toLocal();
        request.initialDate = QDate(local.year(), local.month(), local.day());
    } else {
        request.initialDate = now.date();
    }
    return request;
}

StaffDatePicker defaultStaffDatePicker() {
    return [](QWidget* parent, const DatePickerRequest& request) {
        return DatePickerField::showCalendarDialog(parent, request);
    };
}

void StaffTextField::setError(const QString& text) {
    error->setText(text);
    error->setVisible(!text.isEmpty());
}

StaffTextField staffTextField(const QString& label, const QString& value, const char* name, QWidget* parent,
                              std::function<void(const QString&)> onEdited) {
    StaffTextField field;
    field.box = new QWidget(parent);
    auto* column = new QVBoxLayout(field.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* caption = NelvoText::label(label, NelvoTextStyle::labelLarge, field.box);
    column->addWidget(caption);
    field.edit = new QLineEdit(value, field.box);
    field.edit->setObjectName(QString::fromLatin1(name));
    field.edit->setAccessibleName(label);
    field.edit->setMinimumHeight(36);
    column->addWidget(field.edit);
    field.error = NelvoText::label(QString(), NelvoTextStyle::bodySmall, field.box);
    field.error->setObjectName(QString::fromLatin1(name) + QStringLiteral("Error"));
    NelvoText::setTone(field.error, NelvoTextTone::danger);
    field.error->hide();
    column->addWidget(field.error);
    QLabel* error = field.error;
    QObject::connect(field.edit, &QLineEdit::textEdited, field.box, [error, onEdited](const QString& text) {
        (void)error;
        if (onEdited) {
            onEdited(text);
        }
    });
    return field;
}

QString staffProblemText(const AppLocalizations& t, staff::StaffFieldProblem problem) {
    switch (problem) {
        case staff::StaffFieldProblem::required:
            return t.productRequired();
        case staff::StaffFieldProblem::invalidEmail:
            return t.staffStaffeditorInvalidEmail();
        case staff::StaffFieldProblem::passwordTooShort:
            return t.staffStaffeditorAtLeast8Characters();
        case staff::StaffFieldProblem::none:
            break;
    }
    return QString();
}

QComboBox* staffEmploymentTypeBox(const AppLocalizations& t, const std::optional<std::string>& value,
                                  QWidget* parent, std::function<void(std::optional<std::string>)> onChosen) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("staffEmploymentType"));
    box->setMinimumHeight(36);
    box->addItem(t.staffStaffeditorNotSpecified(), QString());
    for (const std::string& code : staff::staffEmploymentTypes()) {
        box->addItem(staff::staffEmploymentTypeLabel(code), QString::fromStdString(code));
    }
    int index = 0;
    if (value) {
        index = box->findData(QString::fromStdString(*value));
    }
    box->setCurrentIndex(index);
    QObject::connect(box, &QComboBox::activated, box, [box, onChosen](int chosen) {
        const QString code = box->itemData(chosen).toString();
        if (onChosen) {
            onChosen(code.isEmpty() ? std::nullopt : std::optional<std::string>(code.toStdString()));
        }
    });
    return box;
}

QCheckBox* staffSwitch(const QString& label, bool on, const char* name, QWidget* parent,
                       std::function<void(bool)> onToggled) {
    auto* box = new QCheckBox(label, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    QObject::connect(box, &QCheckBox::toggled, box, [onToggled](bool value) {
        if (onToggled) {
            onToggled(value);
        }
    });
    return box;
}

QFrame* staffCard(QWidget* parent, const char* name) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* card = new QFrame(parent);
    card->setObjectName(QString::fromLatin1(name));
    card->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}"
                                       "QFrame#%1 QLabel{border:none;background:transparent;}")
                            .arg(QString::fromLatin1(name), hex(tokens.surface), hex(tokens.border)));
    return card;
}

QPushButton* staffOutlinedButton(const QString& text, const char* name, QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:7px 14px;"
                                         "color:%2;background:transparent;}QPushButton:disabled{color:%3;}")
                              .arg(hex(tokens.border), hex(tokens.textPrimary), hex(tokens.textMuted)));
    return button;
}

QPushButton* staffFilledButton(const QString& text, const char* name, QWidget* parent, QRgb colour) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:7px 16px;font-weight:600;}"
                       "QPushButton:disabled{background:%2;color:%3;}")
            .arg(hex(colour != 0 ? colour : staff::kStaffBrandColor), hex(tokens.border),
                 hex(tokens.textMuted)));
    return button;
}

QWidget* staffProgress(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("staffProgress"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 6);
    return bar;
}

}  // namespace nelvo
