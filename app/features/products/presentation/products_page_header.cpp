/*
 * Lays out a title and a row of action buttons, and replaces that row when the actions change or
 * the width moves into another mode. setActions() and resizeEvent() both lead to rebuild(), which
 * makes a new row from actions_ and the current width. mode_ and built_ remember what the last
 * rebuild did, so a resize can tell whether there is work to do. Buttons handed out by button() or
 * overflowButton() belong to the current row and must not be kept across a rebuild.
 */
#include "features/products/presentation/products_page_header.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shortcuts/shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace nelvo {

ProductsPageHeader::ProductsPageHeader(ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      title_(new QLabel(this)),
      row_(new QHBoxLayout(this)),
      buttons_(nullptr) {
    setObjectName(QStringLiteral("productsHeader"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    title_->setObjectName(QStringLiteral("productsTitle"));
    title_->setTextFormat(Qt::PlainText);
    NelvoText::apply(title_, NelvoTextStyle::headlineSmall);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    // With the Ignored policy the title's text does not count towards the header's minimum width.
    // A long title is cut off instead of keeping the header too wide to reach the narrower modes.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row_->addWidget(title_, 1);
}

void ProductsPageHeader::setTitle(const QString& title) {
    title_->setText(title);
}

// Replaces the whole set and rebuilds even if the mode is unchanged, because labels, enabled
// states and callbacks are fixed when the row is built.
void ProductsPageHeader::setActions(std::vector<ProductsPageAction> actions) {
    actions_ = std::move(actions);
    rebuild();
}

void ProductsPageHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing within one mode keeps the existing buttons. The built_ test forces a first build,
    // since mode_ already holds a valid value before anything has been laid out.
    if (productsHeaderMode(width()) != mode_ || !built_) {
        rebuild();
    }
}

// Gives null before the first build and for an action that sits in the overflow menu, because such
// an entry is a QAction and not a button.
QAbstractButton* ProductsPageHeader::button(const QString& objectName) const {
    return buttons_ ? buttons_->findChild<QAbstractButton*>(objectName) : nullptr;
}

// The list is empty when the current row has no overflow button.
QStringList ProductsPageHeader::overflowLabels() const {
    QStringList labels;
    if (overflow_ && overflow_->menu()) {
        for (QAction* action : overflow_->menu()->actions()) {
            labels.append(action->text());
        }
    }
    return labels;
}

void ProductsPageHeader::rebuild() {
    built_ = true;
    mode_ = productsHeaderMode(width());
    // The old row leaves the layout at once but is deleted later, because a rebuild can be started
    // by the click handler of one of its own buttons. Deleting it directly would destroy the
    // sender while its signal is still running.
    if (buttons_) {
        row_->removeWidget(buttons_);
        buttons_->deleteLater();
    }
    // The overflow button was a child of the old row, so the pointer is cleared here and set again
    // only if the new row needs one.
    overflow_ = nullptr;
    buttons_ = new QWidget(this);
    auto* line = new QHBoxLayout(buttons_);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    const NelvoTheme& theme = NelvoTheme::current();
    const QString filled =
        QStringLiteral(
            "QAbstractButton{background:%1;color:%2;border:none;border-radius:10px;"
            "padding:8px 14px;font-weight:600;}QAbstractButton:disabled{background:%3;}")
            .arg(cssColor(theme.colorScheme.primary), cssColor(theme.colorScheme.onPrimary),
                 cssColor(theme.colorScheme.outlineVariant));
    const QString outlined = QStringLiteral(
                                 "QAbstractButton{background:transparent;color:%1;border:1px solid %2;"
                                 "border-radius:10px;padding:8px 14px;}QAbstractButton:disabled{color:%3;}")
                                 .arg(cssColor(theme.tokens.textPrimary), cssColor(theme.tokens.border),
                                      cssColor(theme.tokens.textMuted));
    const QString tonal =
        QStringLiteral(
            "QAbstractButton{background:%1;color:%2;border:none;border-radius:10px;"
            "padding:8px;}QAbstractButton:disabled{color:%3;}")
            .arg(cssColor(theme.colorScheme.secondaryContainer),
                 cssColor(theme.colorScheme.onSecondaryContainer), cssColor(theme.tokens.textMuted));
    // Two passes put the secondary actions before the primary ones and keep the given order within
    // each group: New (primary), Refresh, Import becomes Refresh, Import, New. The pointers refer
    // into actions_, which must not change during the rebuild.
    std::vector<const ProductsPageAction*> ordered;
    for (const ProductsPageAction& action : actions_) {
        if (!action.primary) {
            ordered.push_back(&action);
        }
    }
    for (const ProductsPageAction& action : actions_) {
        if (action.primary) {
            ordered.push_back(&action);
        }
    }
    // The icon is chosen by object name, so renaming an action also changes its icon; an unknown
    // name gets the box.
    auto iconOf = [](const ProductsPageAction& action) {
        if (action.objectName == QLatin1String("productsNew")) {
            return nelvoIcon(NelvoIconName::add);
        }
        if (action.objectName == QLatin1String("productsRefresh")) {
            return nelvoIcon(NelvoIconName::refresh);
        }
        if (action.objectName == QLatin1String("productsImport")) {
            return nelvoIcon(NelvoIconName::inbox);
        }
        if (action.objectName == QLatin1String("productsTaxProfiles")) {
            return nelvoIcon(NelvoIconName::receipt);
        }
        return nelvoIcon(NelvoIconName::box);
    };
    QMenu* menu = nullptr;
    for (const ProductsPageAction* action : ordered) {
        if (mode_ == ProductsHeaderMode::overflow && !action->primary) {
            // The menu is made at the first secondary action, so a header with only primary
            // actions gets no empty overflow button. As secondary actions come first, the button
            // lands ahead of the primary ones.
            if (!menu) {
                overflow_ = new QToolButton(buttons_);
                overflow_->setObjectName(QStringLiteral("productsOverflow"));
                overflow_->setText(QStringLiteral("\u22EE"));
                overflow_->setPopupMode(QToolButton::InstantPopup);
                overflow_->setAutoRaise(true);
                // The three dots already say "more"; the style's drop-down arrow would hang below them.
                overflow_->setStyleSheet(
                    QStringLiteral("QToolButton::menu-indicator{image:none;width:0px;}"));
                menu = new QMenu(overflow_);
                overflow_->setMenu(menu);
                line->addWidget(overflow_);
            }
            QAction* entry = menu->addAction(iconOf(*action), action->label);
            entry->setObjectName(action->objectName);
            entry->setEnabled(bool(action->action));
            // The callback is copied into the connection, so it does not depend on actions_, which
            // a later setActions() replaces.
            const auto run = action->action;
            connect(entry, &QAction::triggered, this, [run] {
                if (run) {
                    run();
                }
            });
            continue;
        }
        QAbstractButton* button = nullptr;
        if (mode_ == ProductsHeaderMode::labelled) {
            auto* pushButton = new QPushButton(iconOf(*action), action->label, buttons_);
            pushButton->setStyleSheet(action->primary ? filled : outlined);
            button = pushButton;
        } else {
            auto* tool = new QToolButton(buttons_);
            tool->setIcon(iconOf(*action));
            tool->setToolTip(action->label);
            tool->setStyleSheet(action->primary ? filled : tonal);
            button = tool;
        }
        button->setObjectName(action->objectName);
        // In the icon modes the button has no visible text, so the accessible name is what tells a
        // screen reader the label.
        button->setAccessibleName(action->label);
        button->setEnabled(bool(action->action));
        const auto run = action->action;
        connect(button, &QAbstractButton::clicked, this, [run] {
            if (run) {
                run();
            }
        });
        // An action without a shortcut id, or a header without a container, goes without the
        // shortcut tooltip.
        if (!action->shortcutActionId.empty() && container_) {
            attachShortcutTooltip(container_, button, action->shortcutActionId, action->label);
        }
        line->addWidget(button);
    }
    // The row is added without stretch, so the title, with stretch 1, takes the width that is left
    // over.
    row_->addWidget(buttons_);
}

}  // namespace nelvo
