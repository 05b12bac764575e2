/*
 * Turns a list of password requirements into rows of an icon and a label inside a wrapping layout.
 * A list that differs from the stored one is kept and the rows are built anew; existing rows are
 * not updated in place. A theme change takes the same path with the stored list, since colours are
 * fixed into each row when it is built.
 */
#include "features/auth/presentation/change_password_requirements_hint.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace nelvo {

namespace {
constexpr int kMarkSize = 16;
}

ChangePasswordRequirementsHint::ChangePasswordRequirementsHint(QWidget* parent)
    : QWidget(parent), items_(new WrapLayout(this, 14, 6)) {
    setObjectName(QStringLiteral("changePasswordRequirements"));
}

void ChangePasswordRequirementsHint::setRequirements(const QList<PasswordRequirement>& requirements) {
    // Called with an equal list, for instance when a typed character changes no requirement, this
    // leaves the rows alone. Labels are part of the comparison, so a new language rebuilds them
    // even when the same items are met.
    if (requirements == requirements_) {
        return;
    }
    requirements_ = requirements;
    rebuild();
}

void ChangePasswordRequirementsHint::rebuild() {
    // The old rows must go first, or each rebuild would add another full set after them.
    items_->clear();
    const QRgb muted = NelvoTheme::current().tokens.textMuted;
    for (const PasswordRequirement& requirement : requirements_) {
        const QRgb color = requirement.met ? kRequirementMetColor : muted;
        auto* item = new QWidget(this);
        item->setProperty("met", requirement.met);
        item->setAccessibleName(requirement.label);
        auto* row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* mark = new QLabel(item);
        mark->setFixedSize(kMarkSize, kMarkSize);
        // The pixmap is rendered for one colour and one pixel ratio, so it cannot follow a theme
        // by itself.
        mark->setPixmap(
            tintedIcon(nelvoIcon(requirement.met ? NelvoIconName::checkCircle : NelvoIconName::circle),
                       toQColor(color), QSize(kMarkSize, kMarkSize), devicePixelRatioF())
                .pixmap(kMarkSize, kMarkSize));
        QLabel* text = NelvoText::label(requirement.label, NelvoTextStyle::bodySmall, item);
        text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(color)));
        row->addWidget(mark);
        row->addWidget(text);
        items_->addWidget(item);
    }
    updateGeometry();
}

void ChangePasswordRequirementsHint::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Calls rebuild directly: the list is unchanged here, so setRequirements would return early
    // and keep the old colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        rebuild();
    }
}

}  // namespace nelvo
