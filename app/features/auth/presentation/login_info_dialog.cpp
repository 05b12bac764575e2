/*
 * Builds a title, a wrapped message and a close button in a column, and hands the finished dialog
 * to the in-window layer through open.
 */
#include "features/auth/presentation/login_info_dialog.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

LoginInfoDialog::LoginInfoDialog(const QString& title, const QString& message, const QString& closeLabel,
                                 QWidget* parent)
    : QDialog(parent), message_(message) {
    setObjectName(QStringLiteral("loginInfoDialog"));
    setWindowTitle(title);
    // Closing through accept also deletes the dialog, so a pointer returned by open is valid only
    // until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    QLabel* titleLabel = NelvoText::label(title, NelvoTextStyle::titleLarge, this);
    titleLabel->setObjectName(QStringLiteral("loginInfoDialogTitle"));
    QLabel* text = NelvoText::label(message, NelvoTextStyle::bodyMedium, this);
    text->setObjectName(QStringLiteral("loginInfoDialogText"));
    NelvoText::setTone(text, NelvoTextTone::secondary);
    text->setWordWrap(true);
    // A wrapping label can shrink to a narrow, tall block; the minimum keeps its lines at a
    // readable length.
    text->setMinimumWidth(340);
    column->addWidget(titleLabel);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the trailing edge.
    buttons->addStretch(1);
    auto* close = new NelvoButton(closeLabel, NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    close->setObjectName(QStringLiteral("loginInfoDialogClose"));
    close->setOnPressed([this] { accept(); });
    buttons->addWidget(close);
    column->addLayout(buttons);
}

// Created on the heap with the caller's widget as parent, so the dialog also goes when that widget
// is destroyed first.
LoginInfoDialog* LoginInfoDialog::open(QWidget* parent, const QString& title, const QString& message,
                                       const QString& closeLabel) {
    return showInWindow(parent, new LoginInfoDialog(title, message, closeLabel, parent));
}

}  // namespace nelvo
