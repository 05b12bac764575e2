/*
 * Builds a focusable row out of plain labels and turns a left click or a confirming key into one
 * callback. The child labels let mouse events through, so the row itself receives the press and
 * the release and decides whether they make a click. The mouse and keyboard paths both end in
 * press(), which calls the handler the owner has set. Title and subtitle are held in the labels
 * alone, so the getters read them back from there.
 */
#include "features/settings/presentation/widgets/settings_link_row.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace nelvo {

SettingsLinkRow::SettingsLinkRow(const QIcon& icon, const QString& title, const QString& subtitle,
                                 QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("settingsLinkRow"));
    // Styled by a property, so callers may name the row.
    setProperty("settingsLinkRow", true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Has Qt repaint the row when the pointer enters or leaves, so that the :hover background can
    // appear and go.
    setAttribute(Qt::WA_Hover);
    setStyleSheet(QStringLiteral(
        "QFrame[settingsLinkRow=\"true\"]{background:transparent;border:none;border-radius:10px;}"
        "QFrame[settingsLinkRow=\"true\"]:hover,QFrame[settingsLinkRow=\"true\"]:focus"
        "{background:palette(alternate-base);}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(12);
    // The icons are drawn black: tinted, they read on the dark theme too.
    const QColor tint = QColor::fromRgba(NelvoTheme::current().tokens.textSecondary);
    auto* leading = new QLabel(this);
    leading->setPixmap(tintedIcon(icon, tint, QSize(22, 22)).pixmap(22, 22));
    leading->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(leading, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = NelvoText::label(title, NelvoTextStyle::titleSmall, this);
    subtitle_ = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    subtitle_->setWordWrap(true);
    for (QLabel* label : {title_, subtitle_}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        keepStartAligned(label);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(this);
    // It points the way the text reads.
    const bool rightToLeft = (parent ? parent->layoutDirection() : layoutDirection()) == Qt::RightToLeft;
    chevron->setPixmap(
        tintedIcon(nelvoIcon(rightToLeft ? NelvoIconName::chevronLeft : NelvoIconName::chevronRight), tint,
                   QSize(20, 20))
            .pixmap(20, 20));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
}

// Does nothing until a handler is set. Code can call it directly to open the page just as a click
// would.
void SettingsLinkRow::press() {
    if (onPressed_) {
        onPressed_();
    }
}

void SettingsLinkRow::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes the release come here too.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void SettingsLinkRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only inside the row: pressing, dragging off and letting go cancels the
    // click. The accepted press grabbed the mouse, so that release still arrives here, with a
    // position outside rect().
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        press();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void SettingsLinkRow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            press();
            return;
        // Other keys go on to QFrame, which ignores them so that a parent can still handle them,
        // Escape for instance.
        default:
            QFrame::keyPressEvent(event);
    }
}

void SettingsLinkRow::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
}

QString SettingsLinkRow::title() const {
    return title_->text();
}

QString SettingsLinkRow::subtitle() const {
    return subtitle_->text();
}

}  // namespace nelvo
