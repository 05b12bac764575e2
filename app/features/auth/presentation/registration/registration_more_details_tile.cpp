/*
 * Draws a card with a clickable header above a content widget that it shows or hides. The header
 * is a plain widget, so the tile watches its events through an event filter and turns clicks and
 * keys into setExpanded. That method changes the state, the content's visibility and the arrow
 * together, and code outside can call it just as well.
 */
#include "features/auth/presentation/registration/registration_more_details_tile.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/registration/registration_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <QVBoxLayout>

namespace nelvo {

RegistrationMoreDetailsTile::RegistrationMoreDetailsTile(QWidget* content, QWidget* parent)
    : QWidget(parent),
      header_(new QWidget),
      title_(NelvoText::label({}, NelvoTextStyle::titleSmall)),
      subtitle_(NelvoText::label({}, NelvoTextStyle::bodySmall)),
      mark_(new QLabel),
      content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(0);
    header_->setObjectName(QStringLiteral("registrationMoreDetailsHeader"));
    header_->setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab reach the header, without which the keys handled in eventFilter would
    // never arrive.
    header_->setFocusPolicy(Qt::StrongFocus);
    header_->installEventFilter(this);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 12, 0, 12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    subtitle_->setWordWrap(true);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    texts->addWidget(subtitle_);
    headerRow->addLayout(texts, 1);
    mark_->setFixedSize(22, 22);
    headerRow->addWidget(mark_, 0, Qt::AlignVCenter);
    layout->addWidget(header_);
    content_->setParent(this);
    layout->addWidget(content_);
    // The closed state is set up by hand, because setExpanded(false) would return early while
    // expanded_ is already false.
    content_->setVisible(false);
    updateMark();
}

void RegistrationMoreDetailsTile::setTexts(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
}

// Closing only hides the content, so the widgets inside keep their state and come back as they
// were. The flag changes before updateMark, which reads it.
void RegistrationMoreDetailsTile::setExpanded(bool expanded) {
    if (expanded_ == expanded) {
        return;
    }
    expanded_ = expanded;
    content_->setVisible(expanded);
    updateMark();
}

// The arrow is a picture with the theme colour painted in, so it has to be made again whenever the
// state or the theme changes. A half turn of the 22 by 22 picture keeps its size, so it still fits
// the fixed label.
void RegistrationMoreDetailsTile::updateMark() {
    QPixmap mark = tintedIcon(registrationIcon(RegistrationIcon::chevronDown),
                              toQColor(NelvoTheme::current().tokens.textSecondary), QSize(22, 22))
                       .pixmap(QSize(22, 22));
    if (expanded_) {
        mark = mark.transformed(QTransform().rotate(180));
    }
    mark_->setPixmap(mark);
}

bool RegistrationMoreDetailsTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == header_) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A release over the arrow counts too, since its label passes mouse events on to the
            // header.
            setExpanded(!expanded_);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                setExpanded(!expanded_);
                // Handled keys stop here; others, such as Tab, go on to normal handling so that
                // focus can still move.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegistrationMoreDetailsTile::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    paintCard(p, QRectF(rect()), {toQColor(tokens.surfaceAlt), toQColor(tokens.border), 14});
}

// Redraws the arrow in the current theme's colour, which the stored picture would not pick up by
// itself.
void RegistrationMoreDetailsTile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        updateMark();
    }
    QWidget::changeEvent(event);
}

}  // namespace nelvo
