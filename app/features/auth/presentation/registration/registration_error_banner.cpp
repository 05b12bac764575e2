/*
 * Shows an error text on a painted card: the label is a real child widget, so its text can be
 * selected, while the card and the alert icon are drawn by paintEvent. Both halves rely on the
 * same padding and icon size to keep clear of each other.
 */
#include "features/auth/presentation/registration/registration_error_banner.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/registration/registration_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace nelvo {

namespace {
constexpr int kIconSize = 20;
constexpr int kPadding = 14;
}  // namespace

RegistrationErrorBanner::RegistrationErrorBanner(QWidget* parent)
    : QWidget(parent), text_(NelvoText::label({}, NelvoTextStyle::bodyMedium)) {
    setObjectName(QStringLiteral("registrationErrorBanner"));
    auto* layout = new QHBoxLayout(this);
    // The left margin reserves room for the painted icon: 14 + 20 + 10 = 44, so in a left-to-right
    // layout the icon covers 14 to 34 and 10 pixels stay free before the text.
    layout->setContentsMargins(kPadding + kIconSize + 10, kPadding - 2, kPadding, kPadding - 2);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NelvoText::setTone(text_, NelvoTextTone::danger);
    layout->addWidget(text_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RegistrationErrorBanner::setText(const QString& text) {
    text_->setText(text);
}

QString RegistrationErrorBanner::text() const {
    return text_->text();
}

void RegistrationErrorBanner::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCard(p, QRectF(rect()),
              {toQColor(tokens.dangerSoft), toQColor(withOpacity(tokens.danger, 0.35)), 12});
    const QRect ltr(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
    // Mirrors the icon in right-to-left layouts: in a banner 300 wide, its x goes from 14 to 266.
    const QRect iconRect = QStyle::visualRect(layoutDirection(), rect(), ltr);
    paintIcon(p, registrationIcon(RegistrationIcon::alert), QRectF(iconRect), toQColor(tokens.danger));
}

}  // namespace nelvo
