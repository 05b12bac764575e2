#include "shell/app_top_bar.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/display/brand_images.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "settings/presentation/app_settings_controller.h"
#include "shell/theme_toggle.h"

#include <QHBoxLayout>
#include <QPainter>

namespace nelvo {

AppTopBar::AppTopBar(ProviderContainer* container, QWidget* parent) : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("appTopBar"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    auto* mark = new BrandMarkIcon(28, this);
    row->addWidget(mark);
    row->addStretch(1);
    actions_ = new QHBoxLayout;
    actions_->setSpacing(8);
    row->addLayout(actions_);
}

void AppTopBar::setAccountButton(QWidget* button) {
    if (account_ == button) {
        return;
    }
    delete account_;
    account_ = button;
    if (button) {
        button->setParent(this);
        actions_->addWidget(button);
        button->show();
    }
}

void AppTopBar::toggleTheme() {
    if (!container_) {
        return;
    }
    auto settings = container_->notifier(appSettingsControllerProvider);
    const std::string next =
        toggledThemeMode(settings->current().themeMode, NelvoTheme::current().brightness());
    startGuarded(this, settings->setThemeMode(next), {}, {}, "top_bar.toggle_theme");
}

void AppTopBar::openShortcutsManager() const {
    if (openShortcuts_) {
        openShortcuts_();
    }
}

void AppTopBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool compact = width() < kCompactBelow;
    if (compact != compact_) {
        compact_ = compact;
        emit compactChanged(compact_);
    }
}

void AppTopBar::paintEvent(QPaintEvent* /*event*/) {
    const NelvoTheme& theme = NelvoTheme::current();
    QPainter p(this);
    p.fillRect(rect(), toQColor(theme.tokens.surface));
    p.fillRect(QRect(0, height() - 1, width(), 1), toQColor(theme.divider));
}

}  // namespace nelvo
