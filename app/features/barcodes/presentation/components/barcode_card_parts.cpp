/*
 * Supplies the pieces barcode cards are built from: colour pairs for tones, a chip style sheet, a
 * plain-text label, a rounded badge and a card frame. The frame paints its own background and
 * stacks its content in a single column, so texts, chip rows, headers and actions appear in the
 * order the add methods are called. Colours come from the current theme or from fixed values, and
 * are looked up at the time of each call. Widgets created here belong to their Qt parents.
 */
#include "features/barcodes/presentation/components/barcode_card_parts.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores. In 0x1A2EAF6D
// the alpha is 0x1A, 26 of 255 or about 10 percent, so the fill is a light wash rather than solid
// green.
QColor rgba(QRgb value) {
    return QColor::fromRgba(value);
}

}  // namespace

// Good and warning have fixed colours in every theme; muted takes its pair from the theme tokens.
// Muted leaves the switch and reaches the final return, which also ensures that a value is
// returned on every path.
BarcodeToneColors statusPillColors(BarcodeTone tone) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    switch (tone) {
        case BarcodeTone::good:
            return {rgba(0x1A2EAF6D), rgba(0xFF207A4C)};
        case BarcodeTone::warning:
            return {rgba(0x1AF59E0B), rgba(0xFF9A5B00)};
        case BarcodeTone::muted:
            break;
    }
    return {rgba(tokens.surfaceMuted), rgba(tokens.textMuted)};
}

// Not the same palette as the status pills: good is blue here instead of green, and muted text
// uses the secondary tone.
BarcodeToneColors softChipColors(BarcodeTone tone) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    switch (tone) {
        case BarcodeTone::good:
            return {rgba(0x1A2F5BFF), rgba(0xFF2F5BFF)};
        case BarcodeTone::warning:
            return {rgba(0x1AF59E0B), rgba(0xFFB45309)};
        case BarcodeTone::muted:
            break;
    }
    return {rgba(tokens.surfaceMuted), rgba(tokens.textSecondary)};
}

// Styles only buttons whose dynamic property barcodeChip is true. The colours are written into the
// returned text, so a theme change calls for a new sheet. Height adds up to 20 content, 12 padding
// and 2 border, 34 pixels at least, which keeps the 16 pixel radius below half the height.
QString barcodeChipStyleSheet() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const auto name = [](QRgb value) { return QColor::fromRgba(value).name(QColor::HexArgb); };
    return QStringLiteral(
               "QPushButton[barcodeChip=\"true\"] { background: %1; color: %2; border: 1px solid %3; "
               "border-radius: 16px; padding: 6px 14px; font-weight: 500; min-height: 20px; }"
               "QPushButton[barcodeChip=\"true\"]:checked { background: %4; color: %5; border-color: %5; }"
               "QPushButton[barcodeChip=\"true\"]:disabled { color: %6; }")
        .arg(name(tokens.surface), name(tokens.textPrimary), name(tokens.border), name(tokens.brandSoft),
             name(tokens.brand), name(tokens.textMuted));
}

// A QLabel guesses the format by default and would render a name containing tags as rich text.
// Plain text shows such characters as they are.
QLabel* barcodePlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

BarcodeBadge::BarcodeBadge(const QString& text, BarcodeTone tone, Kind kind, QWidget* parent)
    : QLabel(parent), tone_(tone), kind_(kind) {
    setObjectName(kind == Kind::statusPill ? QStringLiteral("barcodeStatusPill")
                                           : QStringLiteral("barcodeSoftChip"));
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont f = font();
    f.setPixelSize(kind == Kind::statusPill ? 12 : 11);
    f.setWeight(kind == Kind::statusPill ? QFont::DemiBold : QFont::Medium);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    // The margins are part of the label's size hint, and the fixed size policy below holds the
    // badge to that hint, so a layout doesn't stretch the pill across the card.
    setContentsMargins(kind == Kind::statusPill ? 10 : 8, 3, kind == Kind::statusPill ? 10 : 8, 3);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette p = palette();
    p.setColor(QPalette::WindowText,
               (kind == Kind::statusPill ? statusPillColors(tone) : softChipColors(tone)).text);
    setPalette(p);
}

// Fills the pill first and lets QLabel draw the text over it. The inner block destroys the painter
// before the base class opens its own, since a widget can't have two active painters at once.
void BarcodeBadge::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath pill;
        // The half-pixel inset keeps the antialiased edge inside the widget. A badge 22 pixels
        // high gives a box of 21 and a corner radius of 10.5, which makes the ends full half
        // circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(
            pill, (kind_ == Kind::statusPill ? statusPillColors(tone_) : softChipColors(tone_)).background);
    }
    QLabel::paintEvent(event);
}

// Creating the layout with this as parent installs it on the widget. The QWidget base is
// constructed before column_, so the pointer is ready for that.
BarcodeCardFrame::BarcodeCardFrame(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(8);
}

void BarcodeCardFrame::paintEvent(QPaintEvent*) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintCard(painter, rect(), CardLook{rgba(tokens.surface), rgba(tokens.border), 16, 1});
}

// Bold is added to the font the label has after the text style was applied, so the style has to
// come first. The title and muted switches are independent and can be combined.
QLabel* BarcodeCardFrame::addText(const QString& text, bool title, bool muted) {
    QLabel* label = barcodePlainLabel(text, this);
    NelvoText::apply(label, title ? NelvoTextStyle::titleMedium : NelvoTextStyle::bodySmall);
    if (title) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    if (muted) {
        NelvoText::setTone(label, NelvoTextTone::secondary);
    }
    label->setWordWrap(true);
    keepStartAligned(label);
    column_->addWidget(label);
    return label;
}

// Returns an empty layout for the caller to fill. It sits on its own holder widget, which takes a
// place in the column even if no chip is added.
WrapLayout* BarcodeCardFrame::addChipRow() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("barcodeChipRow"));
    auto* chips = new WrapLayout(holder, 6, 6);
    chips->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(holder);
    return chips;
}

// Builds its labels directly instead of through addText, which would put each one into the card's
// column with 8 pixels between them; here they share an inner column with 2. The texts take the
// spare width, and trailing may be null.
void BarcodeCardFrame::addHeader(const QString& title, const QStringList& subtitles, QWidget* trailing) {
    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    QLabel* titleLabel = barcodePlainLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("barcodeCardTitle"));
    NelvoText::apply(titleLabel, NelvoTextStyle::titleMedium);
    QFont f = titleLabel->font();
    f.setBold(true);
    titleLabel->setFont(f);
    titleLabel->setWordWrap(true);
    keepStartAligned(titleLabel);
    texts->addWidget(titleLabel);
    for (const QString& subtitle : subtitles) {
        QLabel* sub = barcodePlainLabel(subtitle, this);
        sub->setObjectName(QStringLiteral("barcodeCardSubtitle"));
        NelvoText::apply(sub, NelvoTextStyle::bodySmall);
        NelvoText::setTone(sub, NelvoTextTone::secondary);
        sub->setWordWrap(true);
        keepStartAligned(sub);
        texts->addWidget(sub);
    }
    header->addLayout(texts, 1);
    if (trailing) {
        header->addWidget(trailing, 0, Qt::AlignTop);
    }
    // Until this call the nested layouts belong to no widget; adding them to the column makes the
    // card the parent of the trailing widget as well.
    column_->addLayout(header);
}

void BarcodeCardFrame::addActions(const QList<QWidget*>& actions) {
    // Without actions no holder is created, as an empty one would still add the column's 8 pixel
    // spacing below the card's content.
    if (actions.isEmpty()) {
        return;
    }
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("barcodeCardActions"));
    auto* row = new WrapLayout(holder, 8, 8);
    row->setContentsMargins(0, 4, 0, 0);
    for (QWidget* action : actions) {
        row->addWidget(action);
    }
    column_->addWidget(holder);
}

}  // namespace nelvo
