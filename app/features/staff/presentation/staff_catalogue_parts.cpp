/*
 * Builds small themed Qt widgets: factory functions that return objects parented to the caller's
 * widget, and a card grid that changes its column count with its width. Colours come from the
 * current theme when a widget is built and are fixed into its icons and style sheet, so a new
 * theme shows only after a rebuild. The names passed in become Qt object names, by which a widget
 * can be looked up later. Callbacks are copied into the signal connections, last as long as the
 * widget does, and may be empty.
 */
#include "features/staff/presentation/staff_catalogue_parts.h"

#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/presentation/staff_form_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace nelvo {
namespace {

// QColor::name() gives #rrggbb and drops the alpha byte, so 0x80336699 becomes "#336699".
// Translucent colours need another route into a style sheet.
QString hex(QRgb colour) {
    return QColor::fromRgba(colour).name();
}

}  // namespace

StaffSearchField staffSearchField(const QString& hint, const char* name, QWidget* parent,
                                  std::function<void(const QString&)> onChanged) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    StaffSearchField field;
    field.edit = new QLineEdit(parent);
    field.edit->setObjectName(QString::fromLatin1(name));
    field.edit->setPlaceholderText(hint);
    field.edit->setMinimumHeight(36);
    field.edit->addAction(
        tintedIcon(nelvoIcon(NelvoIconName::search), QColor::fromRgba(tokens.textMuted), QSize(16, 16)),
        QLineEdit::LeadingPosition);
    // The button's object name is the field's name plus "Clear", so a field named "roles" has a
    // button named "rolesClear".
    field.clear = new QToolButton(field.edit);
    field.clear->setObjectName(QString::fromLatin1(name) + QStringLiteral("Clear"));
    field.clear->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::close), QColor::fromRgba(tokens.textSecondary), QSize(14, 14)));
    field.clear->setAutoRaise(true);
    field.clear->setCursor(Qt::PointingHandCursor);
    field.clear->setToolTip(localizationsOf(parent).commonClear());
    // A line edit takes actions, not widgets, so the button is wrapped in one. setDefaultWidget()
    // gives the button to the action, which is itself a child of the edit, so all three are
    // destroyed together.
    auto* clearAction = new QWidgetAction(field.edit);
    clearAction->setDefaultWidget(field.clear);
    field.edit->addAction(clearAction, QLineEdit::TrailingPosition);
    // The field starts empty and textChanged has not fired yet, so the hidden state has to be set
    // by hand.
    clearAction->setVisible(false);
    field.clear->setVisible(false);
    QLineEdit* edit = field.edit;
    QToolButton* clear = field.clear;
    // The edit is the connection's context, so `onChanged` is released with it. The button is
    // updated before the callback runs, so the field is already consistent if the callback reads
    // it.
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [clearAction, clear, onChanged](const QString& text) {
                         clearAction->setVisible(!text.isEmpty());
                         clear->setVisible(!text.isEmpty());
                         if (onChanged) {
                             onChanged(text);
                         }
                     });
    // Clearing emits textChanged, so the handler above hides the button and reports the empty
    // text; calling `onChanged` here too would report it twice.
    QObject::connect(field.clear, &QToolButton::clicked, edit, [edit] { edit->clear(); });
    return field;
}

QPushButton* staffFilterChip(const QString& label, bool selected, const char* name, QWidget* parent,
                             std::function<void()> onTap) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* chip = new QPushButton(label, parent);
    chip->setObjectName(QString::fromLatin1(name));
    // Selection is a snapshot: the button is not checkable and a tap does not restyle it. To show
    // a new state the caller builds a new chip.
    chip->setProperty("selected", selected);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(
        selected ? QStringLiteral("QPushButton{background:%1;border:1px solid %1;color:white;font-weight:700;"
                                  "border-radius:16px;padding:5px 14px;min-height:0px;}")
                       .arg(hex(staff::kStaffBrandColor))
                 : QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;"
                                  "border-radius:16px;padding:5px 14px;min-height:0px;}")
                       .arg(hex(tokens.surfaceAlt), hex(tokens.border), hex(tokens.textPrimary)));
    QObject::connect(chip, &QPushButton::clicked, chip, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    return chip;
}

StaffMetricsGrid::StaffMetricsGrid(std::vector<Metric> metrics, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("staffMetricsGrid"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(12);
    for (const Metric& metric : metrics) {
        auto* card = new MetricCard(metric.label, metric.value, metric.icon, metric.colour, this);
        if (metric.highlighted) {
            card->setVariant(MetricCardVariant::highlighted);
        }
        cards_.push_back(card);
        values_.push_back(metric.value);
    }
    // Gives the cards a layout before the first resize event arrives, and moves `columns_` from 0
    // to a real count.
    place(1);
}

std::vector<QString> StaffMetricsGrid::values() const {
    return values_;
}

// Rebuilds the grid row by row. With two columns, card 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
// `columns` must be 1 to 4: zero would divide by zero, and the stretch loop covers four columns.
void StaffMetricsGrid::place(int columns) {
    columns_ = columns;
    for (QWidget* card : cards_) {
        grid_->removeWidget(card);
    }
    for (int i = 0; i < int(cards_.size()); ++i) {
        grid_->addWidget(cards_[std::size_t(i)], i / columns, i % columns);
    }
    // A grid layout remembers the stretch of columns that no longer hold a card. Going from four
    // columns to two without the reset would leave the last two claiming half the width.
    for (int c = 0; c < 4; ++c) {
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void StaffMetricsGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    const int columns = width >= 1200 ? 4 : width >= 860 ? 2 : 1;
    // The cards are laid out again only when a threshold is crossed; a resize from 900 to 1,000
    // stays at two columns and leaves the grid alone.
    if (columns != columns_) {
        place(columns);
    }
}

QPushButton* staffTextButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    // Explicit: the application's button rule would otherwise fill it.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;color:%1;font-weight:600;"
                       "padding:4px 8px;min-height:0px;}")
            .arg(hex(staff::kStaffBrandColor)));
    return button;
}

QFrame* staffTitledPanel(const QString& title, const char* name, QWidget* parent) {
    // The column becomes the panel's layout, so content added through panel->layout() lands under
    // the heading.
    QFrame* panel = staffCard(parent, name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, panel);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    return panel;
}

}  // namespace nelvo
