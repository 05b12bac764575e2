/*
 * Builds a card-like column and swaps or refills parts of it as the page's state changes. The
 * constructor lays out the pieces without texts; retranslate supplies the greeting and the chip
 * labels, so it has to run before the panel shows any words. Language, layout mode and banner each
 * have their own setter, and the first two return early when nothing changed.
 */
#include "features/auth/presentation/login_hero_panel.h"

#include "design_system/display/brand_images.h"
#include "design_system/display/gradient_accent_line.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_gradients.h"
#include "features/auth/presentation/login_error_banner.h"
#include "features/auth/presentation/login_gradient_title.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The language is also stored as a property on the widget, readable without asking the panel.
BrandWordmark* makeWordmark(const QString& languageCode, int width, QWidget* parent) {
    auto* wordmark = BrandWordmark::withWidth(languageCode, width, parent);
    wordmark->setObjectName(QStringLiteral("loginWordmark"));
    wordmark->setProperty("languageCode", languageCode);
    return wordmark;
}

}  // namespace

LoginHeroPanel::LoginHeroPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("loginHeroPanel"));
    setProperty("nelvoRole", QStringLiteral("card"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(32, 28, 32, 32);
    column_->setSpacing(0);

    auto* accent = new GradientAccentLine(3, 1.5, this);
    accent->setGradient(NelvoGradients::brand());
    accent->setFixedHeight(3);
    column_->addWidget(accent);
    column_->addSpacing(28);
    wordmark_ = makeWordmark(QStringLiteral("en"), kWordmarkWidth, this);
    // Has to match the wordmark just built: setLanguageCode compares against it and would skip a
    // needed swap, or make a needless one, if the two disagreed.
    languageCode_ = QStringLiteral("en");
    column_->addWidget(wordmark_, 0, Qt::AlignLeading);
    column_->addSpacing(28);
    welcome_ = new LoginGradientTitle({}, NelvoTextStyle::displaySmall, this);
    welcome_->setObjectName(QStringLiteral("loginHeroWelcome"));
    column_->addWidget(welcome_);
    column_->addSpacing(8);
    workspace_ = NelvoText::label({}, NelvoTextStyle::titleMedium, this);
    NelvoText::setTone(workspace_, NelvoTextTone::secondary);
    workspace_->setWordWrap(true);
    column_->addWidget(workspace_);
    column_->addSpacing(24);
    // The chips live in a host widget of their own, so rebuildChips can empty and refill them
    // without touching the rest of the column.
    chipHost_ = new QWidget(this);
    chipHost_->setObjectName(QStringLiteral("loginFeatureChips"));
    chips_ = new WrapLayout(chipHost_, 8, 8);
    column_->addWidget(chipHost_);
    column_->addSpacing(20);
    banner_ = new LoginErrorBanner(this);
    banner_->setVisible(false);
    column_->addWidget(banner_);
    column_->addStretch(1);
}

void LoginHeroPanel::setLanguageCode(const QString& languageCode) {
    if (languageCode == languageCode_) {
        return;
    }
    languageCode_ = languageCode;
    BrandWordmark* replacement = makeWordmark(languageCode, kWordmarkWidth, this);
    // The swap comes before the delete because replaceWidget finds the position through the old
    // widget; once that is deleted, its place in the column is gone.
    column_->replaceWidget(wordmark_, replacement);
    delete wordmark_;
    wordmark_ = replacement;
}

void LoginHeroPanel::setLayoutMode(const LoginLayout& layout) {
    if (layout == layout_) {
        return;
    }
    layout_ = layout;
    rebuildChips();
}

// Without a value the banner is only hidden and keeps its last content; with one, the content is
// set before the banner is shown, so old text never appears.
void LoginHeroPanel::setBanner(const std::optional<AuthErrorBannerContent>& banner) {
    if (banner) {
        banner_->setContent(*banner);
    }
    banner_->setVisible(banner.has_value());
}

void LoginHeroPanel::retranslate(const AppLocalizations& texts) {
    // Labels for both modes are made here, so setLayoutMode can switch later without needing the
    // texts.
    compactChips_ = loginFeatureChips(texts, LoginLayout{true});
    wideChips_ = loginFeatureChips(texts, LoginLayout{false});
    welcome_->setText(texts.loginHeroWelcome());
    workspace_->setText(texts.loginHeroWorkspaceAccess());
    rebuildChips();
}

// Chips are replaced as a whole, so pointers to earlier ones must not be kept across a retranslate
// or a mode change.
void LoginHeroPanel::rebuildChips() {
    chips_->clear();
    for (const QString& label : layout_.compact ? compactChips_ : wideChips_) {
        chips_->addWidget(new InsightChip(label, InsightChipVariant::subtle, {}, chipHost_));
    }
    chipHost_->updateGeometry();
}

QStringList LoginHeroPanel::chipLabels() const {
    QStringList labels;
    for (int i = 0; i < chips_->count(); ++i) {
        // Reads the labels back from the widgets in the layout, not from the string lists; an item
        // that is no InsightChip is skipped.
        if (const auto* chip = qobject_cast<const InsightChip*>(chips_->itemAt(i)->widget())) {
            labels << chip->label();
        }
    }
    return labels;
}

}  // namespace nelvo
