#pragma once

#include <QString>
#include <QWidget>

namespace nelvo {

// One rounded, outlined card of the checkout column, styled by its object name.
inline QWidget* checkoutCard(const QString& objectName, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1{border:1px solid palette(mid);border-radius:12px;}").arg(objectName));
    return card;
}

}  // namespace nelvo
