/*
 * Builds the styled frames and rows that the debt tabs are made of. Each frame's constructor lays
 * out all its labels once, and the setters later change only text, colour, icon and visibility.
 * Both frame types take their look from one shared style helper and colour their texts through
 * another, so an invalid colour means the same thing in both. The dot row is a plain widget built
 * in one call and has no setters.
 */
#include "features/customers/presentation/widgets/debt_tab_parts.h"

#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// The rule selects by object name, since a bare declaration or a QFrame rule would also put the
// border and background on the child labels (QLabel is a QFrame). The widget must therefore carry
// exactly this name: "debtMetricTile3" yields "#debtMetricTile3 { ... }".
QString cardStyle(const QString& name) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
        .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name());
}

// An invalid colour clears the sheet instead of being skipped, so a colour from an earlier call
// does not linger on a reused label.
void colour(QLabel* label, const QColor& color) {
    label->setStyleSheet(color.isValid() ? QStringLiteral("color: %1;").arg(color.name()) : QString());
}

}  // namespace

DebtSectionCard::DebtSectionCard(const QIcon& icon, const QString& title, QWidget* parent) : QFrame(parent) {
    // Counts up across all cards, giving "debtSectionCard1", "debtSectionCard2" and so on, so that
    // each card's style selector matches that card alone. The number depends on creation order and
    // is no stable key for lookups.
    static int serial = 0;
    const QString name = QStringLiteral("debtSectionCard%1").arg(++serial);
    setObjectName(name);
    setStyleSheet(cardStyle(name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(18, 18));
    head->addWidget(iconLabel);
    QLabel* titleLabel = NelvoText::label(title, NelvoTextStyle::titleSmall, this);
    titleLabel->setObjectName(QStringLiteral("debtSectionTitle"));
    head->addWidget(titleLabel, 1);
    trailing_ = NelvoText::label(QString(), NelvoTextStyle::titleSmall, this);
    trailing_->setObjectName(QStringLiteral("debtSectionTrailing"));
    // Starts hidden because the text is empty; setTrailing() shows it once there is something to
    // show.
    trailing_->hide();
    head->addWidget(trailing_);
    column->addLayout(head);
    content_ = new QVBoxLayout;
    content_->setSpacing(8);
    column->addLayout(content_);
}

void DebtSectionCard::setTrailing(const QString& text, const QColor& color) {
    trailing_->setText(text);
    colour(trailing_, color);
    trailing_->setVisible(!text.isEmpty());
}

// Only the content layout is emptied. The icon, title and trailing text live in the header row and
// stay as they are.
void DebtSectionCard::clearContent() {
    clearLayout(content_);
}

DebtMetricTile::DebtMetricTile(const QIcon& icon, const QColor& tone, const QString& label, QWidget* parent)
    : QFrame(parent), tone_(tone) {
    static int serial = 0;
    const QString name = QStringLiteral("debtMetricTile%1").arg(++serial);
    setObjectName(name);
    setStyleSheet(cardStyle(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    icon_ = new QLabel(this);
    icon_->setFixedSize(40, 40);
    icon_->setAlignment(Qt::AlignCenter);
    // The square uses the tile's tone at 14% opacity. HexArgb keeps that alpha in the style
    // string; the plain name() would drop it and paint a solid square.
    QColor wash = tone;
    wash.setAlphaF(0.14);
    icon_->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px;").arg(wash.name(QColor::HexArgb)));
    setIcon(icon);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* labelText = NelvoText::label(label, NelvoTextStyle::labelMedium, this);
    NelvoText::setTone(labelText, NelvoTextTone::secondary);
    column->addWidget(labelText);
    value_ = NelvoText::label(QString(), NelvoTextStyle::titleLarge, this);
    value_->setObjectName(QStringLiteral("debtMetricValue"));
    column->addWidget(value_);
    subtitle_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    subtitle_->setObjectName(QStringLiteral("debtMetricSubtitle"));
    subtitle_->hide();
    column->addWidget(subtitle_);
    row->addLayout(column, 1);
}

// Swaps the picture only; the tinted square behind it keeps the tone given at construction.
void DebtMetricTile::setIcon(const QIcon& icon) {
    icon_->setPixmap(icon.pixmap(20, 20));
}

void DebtMetricTile::setValue(const QString& value, const QColor& valueColor) {
    value_->setText(value);
    colour(value_, valueColor);
}

// Without a valid colour the subtitle takes the secondary text colour, looked up in the current
// theme at each call. An empty subtitle hides the label, so it takes up no room under the value.
void DebtMetricTile::setSubtitle(const QString& subtitle, const QColor& color) {
    subtitle_->setText(subtitle);
    colour(subtitle_, color.isValid() ? color : QColor::fromRgba(NelvoTheme::current().tokens.textSecondary));
    subtitle_->setVisible(!subtitle.isEmpty());
}

QString DebtMetricTile::valueText() const {
    return value_->text();
}

QString DebtMetricTile::subtitleText() const {
    return subtitle_->text();
}

// Returns a new row owned by `parent`; with a null parent the caller must place it in a layout or
// delete it.
QWidget* debtDotRow(const QColor& color, const QString& label, const QString& trailing, const QString& amount,
                    const QColor& amountColor, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    auto* dot = new QLabel(row);
    // Half of the 10 pixel side as corner radius turns the square label into a circle.
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(color.name()));
    line->addWidget(dot);
    QLabel* text = NelvoText::label(label, NelvoTextStyle::bodyMedium, row);
    line->addWidget(text, 1);
    // An empty text creates no label at all, so a search by object name finds nothing in such a
    // row. The same holds for the amount below.
    if (!trailing.isEmpty()) {
        QLabel* count = NelvoText::label(trailing, NelvoTextStyle::bodyMedium, row);
        count->setObjectName(QStringLiteral("debtDotRowCount"));
        NelvoText::setTone(count, NelvoTextTone::secondary);
        line->addWidget(count);
    }
    if (!amount.isEmpty()) {
        QLabel* money = NelvoText::label(amount, NelvoTextStyle::titleSmall, row);
        money->setObjectName(QStringLiteral("debtDotRowAmount"));
        colour(money, amountColor);
        line->addWidget(money);
    }
    return row;
}

}  // namespace nelvo
