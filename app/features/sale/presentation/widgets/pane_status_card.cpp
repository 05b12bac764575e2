#include "features/sale/presentation/widgets/pane_status_card.h"

#include "design_system/display/wrap_layout.h"
#include "design_system/theme/nelvo_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

PaneStatusCard::PaneStatusCard(QWidget* parent)
    : QFrame(parent), icon_(new QLabel), title_(new QLabel), message_(new QLabel), actionRow_(new QWidget) {
    setObjectName(QStringLiteral("paneStatusCard"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* content = new QWidget;
    content->setMaximumWidth(520);
    auto* lines = new QVBoxLayout(content);
    lines->setSpacing(12);
    icon_->setFixedSize(64, 64);
    icon_->setAlignment(Qt::AlignCenter);
    QFont glyph = icon_->font();
    glyph = scaledFont(glyph, 2);
    icon_->setFont(glyph);
    icon_->setStyleSheet(
        QStringLiteral("border-radius: 32px; background: rgba(46, 94, 170, 13); color: palette(highlight);"));
    lines->addWidget(icon_, 0, Qt::AlignHCenter);
    QFont big = title_->font();
    big.setBold(true);
    big = scaledFont(big, 1.3);
    title_->setFont(big);
    title_->setObjectName(QStringLiteral("paneStatusTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    message_->setObjectName(QStringLiteral("paneStatusMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    lines->addWidget(title_);
    lines->addWidget(message_);
    (new WrapLayout(actionRow_, 12, 12))->setCentred(true);
    lines->addWidget(actionRow_);
    // Centred but as wide as it may be, so a long message wraps over lines the card makes room for.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(content, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
}

void PaneStatusCard::show(const QString& glyph, const QString& title, const QString& message,
                          std::vector<QWidget*> actions) {
    icon_->setText(glyph);
    title_->setText(title);
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
    // An action shown again stays as it is: a card redrawn for the same state (a failure seen
    // again at each retry) keeps the very button the cashier is about to press.
    for (QWidget* old : actions_) {
        if (std::find(actions.begin(), actions.end(), old) == actions.end()) {
            old->deleteLater();
        }
    }
    actions_ = std::move(actions);
    for (QWidget* action : actions_) {
        actionRow_->layout()->addWidget(action);
    }
    actionRow_->setVisible(!actions_.empty());
}

QString PaneStatusCard::title() const {
    return title_->text();
}
QString PaneStatusCard::message() const {
    return message_->text();
}

}  // namespace nelvo
