#include "shell/sign_out_overlay.h"

#include "design_system/display/brand_images.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_controller.h"
#include "l10n/localizations_of.h"
#include "shell/gaussian_blur.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace nelvo {

namespace {

BrandWordmark* makeWordmark(const QString& languageCode, int width, QWidget* parent) {
    auto* wordmark = BrandWordmark::withWidth(languageCode, width, parent);
    wordmark->setObjectName(QStringLiteral("signOutWordmark"));
    wordmark->setProperty("languageCode", languageCode);
    return wordmark;
}

QString whiteText(double opacity) {
    return QStringLiteral("color: %1; background: transparent;")
        .arg(cssColor(withOpacity(nelvo_colors::kWhite, opacity)));
}

}  // namespace

SignOutOverlay::SignOutOverlay(const QImage& beneath, QWidget* parent)
    : QWidget(parent), backdrop_(gaussianBlurred(beneath, kBlurSigma * beneath.devicePixelRatio())) {
    setObjectName(QStringLiteral("signOutOverlayContent"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 24, 24, 24);
    column_->setSpacing(0);
    column_->addStretch(1);
    ring_ = new ProgressRing(32, 3, toQColor(nelvo_colors::kWhite), this);
    title_ = NelvoText::label({}, NelvoTextStyle::titleLarge, this);
    subtitle_ = NelvoText::label({}, NelvoTextStyle::bodyMedium, this);
    QFont bold = title_->font();
    bold.setWeight(QFont::Bold);
    title_->setFont(bold);
    title_->setObjectName(QStringLiteral("signOutTitle"));
    subtitle_->setObjectName(QStringLiteral("signOutSubtitle"));
    title_->setStyleSheet(whiteText(1.0));
    subtitle_->setStyleSheet(whiteText(0.78));
    for (QLabel* label : {title_, subtitle_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    // The wordmark goes in first, at index 1, once the language is known.
    column_->addSpacing(28);
    column_->addWidget(ring_, 0, Qt::AlignHCenter);
    column_->addSpacing(20);
    column_->addWidget(title_);
    column_->addSpacing(6);
    column_->addWidget(subtitle_);
    column_->addStretch(1);
    updateWordmark();
    retranslate();
}

QString SignOutOverlay::title() const {
    return title_->text();
}

QString SignOutOverlay::subtitle() const {
    return subtitle_->text();
}

void SignOutOverlay::updateWordmark() {
    const LocaleController* locale = LocaleController::nearest(this);
    const QString language = locale ? locale->languageCode() : QStringLiteral("en");
    if (wordmark_ && language == wordmarkLanguage_) {
        return;
    }
    wordmarkLanguage_ = language;
    BrandWordmark* replacement = makeWordmark(language, kWordmarkWidth, this);
    if (wordmark_) {
        column_->replaceWidget(wordmark_, replacement);
        delete wordmark_;
    } else {
        column_->insertWidget(1, replacement, 0, Qt::AlignHCenter);
    }
    wordmark_ = replacement;
}

void SignOutOverlay::retranslate() {
    const AppLocalizations& texts = localizationsOf(this);
    title_->setText(texts.shellSigningOut());
    subtitle_->setText(texts.shellSigningOutSubtitle());
    setAccessibleDescription(texts.shellSigningOut());
}

void SignOutOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    if (!backdrop_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(rect()), backdrop_);
    }
    p.fillRect(rect(), toQColor(withOpacity(nelvo_colors::kBlack, kScrimOpacity)));
}

void SignOutOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed in its window only now: its localisation scope may differ from the one at creation.
    updateWordmark();
    retranslate();
}

void SignOutOverlay::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateWordmark();
        retranslate();
    }
}

}  // namespace nelvo
