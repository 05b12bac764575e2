/*
 * Builds a modal dialog in which a checkbox unlocks the confirm button. It carries out no reset
 * itself: the caller reads the answer from the dialog's result code, accepted or rejected.
 */
#include "shell/database_gate/reset_confirmation_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

ResetConfirmationDialog::ResetConfirmationDialog(const LockedDatabaseTexts& texts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(texts.resetTitle);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(texts.resetTitle);
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto* body = new QLabel(texts.resetBody);
    body->setWordWrap(true);
    understood_ = new QCheckBox(texts.resetConfirm);
    understood_->setObjectName(QStringLiteral("local-database-reset-understood"));
    auto* buttons = new QDialogButtonBox;
    auto* cancel = buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    confirm_ = buttons->addButton(texts.resetAction, QDialogButtonBox::AcceptRole);
    confirm_->setObjectName(QStringLiteral("local-database-reset-confirm"));
    confirm_->setProperty("variant", QStringLiteral("danger"));
    // Has to be set by hand, because toggled fires only on a change and the box starts unticked.
    // Without it the button would be usable at once.
    confirm_->setEnabled(false);
    // Follows the box both ways, so unticking it disables the button again.
    connect(understood_, &QCheckBox::toggled, confirm_, &QPushButton::setEnabled);
    // Both buttons are connected directly to the dialog; the button box's own accepted and
    // rejected signals are not used.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addWidget(understood_);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

}  // namespace nelvo
