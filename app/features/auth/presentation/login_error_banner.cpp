/*
 * Shows a sign-in error as a card with an icon, a title and a text. The content given to the
 * banner is stored, and its look decides the colours, the icon and the card's fill. Label and icon
 * colours are set ahead of time by applyColors, while the card reads the theme as it paints. So
 * both new content and a theme change have to go through applyColors.
 */
#include "features/auth/presentation/login_error_banner.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace nelvo {

namespace {
constexpr int kIconSize = 20;
}

LoginErrorBanner::LoginErrorBanner(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), title_(new QLabel(this)), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("loginErrorBanner"));
    // The card is drawn in paintEvent, so no style sheet background is wanted beneath it.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    icon_->setFixedSize(kIconSize, kIconSize);
    row->addWidget(icon_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    title_->setObjectName(QStringLiteral("loginErrorBannerTitle"));
    text_->setObjectName(QStringLiteral("loginErrorBannerText"));
    NelvoText::apply(title_, NelvoTextStyle::titleSmall);
    NelvoText::apply(text_, NelvoTextStyle::bodySmall);
    QFont bold = title_->font();
    bold.setWeight(QFont::Bold);
    title_->setFont(bold);
    for (QLabel* label : {title_, text_}) {
        label->setWordWrap(true);
        // The text can be a message carried by the error itself. QLabel would otherwise guess the
        // format and could treat tags in it as rich text.
        label->setTextFormat(Qt::PlainText);
        // Lets the user select and copy the message, for instance to pass it on to support.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    column->addWidget(title_);
    column->addWidget(text_);
    row->addLayout(column, 1);
    // content_ still has its default look here, so the banner begins in the information colours.
    applyColors();
}

void LoginErrorBanner::setContent(const AuthErrorBannerContent& content) {
    content_ = content;
    title_->setText(content.title);
    // A hidden label takes no room in the column, so without a title the text moves up to the top.
    title_->setVisible(!content.title.isEmpty());
    text_->setText(content.text);
    // The accessible name and description follow the content, so a screen reader does not read out
    // an earlier error.
    setAccessibleName(content.title);
    setAccessibleDescription(content.text);
    setProperty("severe", content.look == AuthErrorBannerLook::severe);
    applyColors();
}

// The one source of the colour for title, text, icon and card, which keeps the four in step.
QRgb LoginErrorBanner::foreground() const {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    return content_.look == AuthErrorBannerLook::severe ? tokens.danger : tokens.info;
}

void LoginErrorBanner::applyColors() {
    const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(cssColor(foreground()));
    title_->setStyleSheet(sheet);
    text_->setStyleSheet(sheet);
    const QIcon icon =
        nelvoIcon(content_.look == AuthErrorBannerLook::severe ? NelvoIconName::lock : NelvoIconName::info);
    // The tint is fixed in the pixmap, so a change of look or theme needs a new one.
    icon_->setPixmap(
        tintedIcon(icon, toQColor(foreground()), QSize(kIconSize, kIconSize), devicePixelRatioF())
            .pixmap(kIconSize, kIconSize));
    // The labels repaint by themselves, but the card behind them is drawn by this widget and needs
    // its own request.
    update();
}

void LoginErrorBanner::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool severe = content_.look == AuthErrorBannerLook::severe;
    QPainter p(this);
    paintCard(p, QRectF(rect()),
              {toQColor(severe ? tokens.dangerSoft : tokens.infoSoft), toQColor(foreground()), 12});
}

void LoginErrorBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

}  // namespace nelvo
