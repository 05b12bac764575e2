/*
 * Lays out a centred column of icon badge, title, optional message and up to two action buttons.
 * The constructor creates just the parts it was given, so the pointers to the others stay null and
 * later code has to check them. Button icons are kept untinted as members, and tintIcons() makes
 * coloured copies from them, once at construction and again whenever the style or palette changes.
 */
#include "design_system/display/nelvo_empty_state.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_gradients.h"
#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// The 72-pixel circle on the brand wash holding the icon in the brand colour.
class WashBadge final : public QWidget {
public:
    WashBadge(QIcon icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const NelvoThemeTokens& t = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(NelvoGradients::primaryWash(t.isDark));
        p.drawEllipse(QRectF(rect()));
        // A 32-pixel icon centred in the 72-pixel circle: 20 + 32 + 20.
        paintIcon(p, icon_, QRectF(20, 20, 32, 32), toQColor(t.brand));
    }

private:
    QIcon icon_;
};

// The callback is copied into the connection and called without a check, so pass just actions
// whose shows() is true. With the parent as context, the connection ends when the parent is
// destroyed.
QPushButton* actionButton(const NelvoEmptyStateAction& action, const char* role, QWidget* parent) {
    auto* button = new QPushButton(action.label, parent);
    button->setProperty("nelvoRole", QString::fromLatin1(role));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, parent, [cb = action.onPressed] { cb(); });
    return button;
}

}  // namespace

NelvoEmptyState::NelvoEmptyState(const QIcon& icon, const QString& title, const QString& message,
                                 NelvoEmptyStateAction primary, NelvoEmptyStateAction secondary,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 48, 24, 48);
    // Gaps are added by hand next to each part, so an absent message or button row leaves no space
    // behind.
    column->setSpacing(0);
    column->addStretch(1);
    // Wrapped texts sit in rows between stretches rather than by alignment flags, so the layout
    // gives them the height their wrapped lines need.
    auto centred = [this, column](QWidget* w) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addStretch(1);
        // At 100 against 1 and 1, the text gets about 98 % of the row. Once it reaches a maximum
        // width, such as the message's 380, the two stretches share the rest equally and keep it
        // centred.
        row->addWidget(w, 100);
        row->addStretch(1);
        column->addLayout(row);
    };
    column->addWidget(new WashBadge(icon, this), 0, Qt::AlignHCenter);
    column->addSpacing(16);

    title_ = NelvoText::label(title, NelvoTextStyle::titleMedium, this);
    // Edits a copy of the label's font, so the size and family from the text style stay and just
    // the weight changes.
    QFont titleFont = title_->font();
    titleFont.setWeight(QFont::Bold);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignHCenter);
    title_->setWordWrap(true);
    centred(title_);

    if (!message.isEmpty()) {
        column->addSpacing(4);
        message_ = NelvoText::label(message, NelvoTextStyle::bodyMedium, this);
        NelvoText::setTone(message_, NelvoTextTone::muted);
        message_->setAlignment(Qt::AlignHCenter);
        message_->setWordWrap(true);
        message_->setMaximumWidth(380);
        centred(message_);
    }

    // The gap and the row are added once for either button, so a secondary action alone is still
    // spaced and centred.
    if (primary.shows() || secondary.shows()) {
        column->addSpacing(24);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->setAlignment(Qt::AlignHCenter);
        if (primary.shows()) {
            // The untinted icon is kept because each later tint starts from it, not from an
            // already coloured copy.
            primaryIcon_ = primary.icon.isNull() ? nelvoIcon(NelvoIconName::add) : primary.icon;
            primaryButton_ = actionButton(primary, "filled", this);
            row->addWidget(primaryButton_);
        }
        if (secondary.shows()) {
            secondaryIcon_ = secondary.icon.isNull() ? nelvoIcon(NelvoIconName::refresh) : secondary.icon;
            secondaryButton_ = actionButton(secondary, "outlined", this);
            row->addWidget(secondaryButton_);
        }
        column->addLayout(row);
        // The buttons have no icon until this first call, which has to come after both have been
        // created.
        tintIcons();
    }
    column->addStretch(1);
}

void NelvoEmptyState::tintIcons() {
    const NelvoTheme& theme = NelvoTheme::current();
    // Either button may be missing, and an empty state without actions still receives style
    // changes.
    if (primaryButton_ != nullptr) {
        primaryButton_->setIcon(
            tintedIcon(primaryIcon_, toQColor(theme.filledButton.foreground), QSize(18, 18)));
    }
    if (secondaryButton_ != nullptr) {
        secondaryButton_->setIcon(
            tintedIcon(secondaryIcon_, toQColor(theme.outlinedButton.foreground), QSize(18, 18)));
    }
}

void NelvoEmptyState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icons are tinted with a fixed colour and cannot follow the theme by themselves, so they
    // are made again when the style or palette changes.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        tintIcons();
    }
}

}  // namespace nelvo
