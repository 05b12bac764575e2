/*
 * Builds a confirmation dialog for one product, shows it over the page and turns the way it closes
 * into a bool. The coroutine suspends while the dialog is open, so the caller's event loop keeps
 * running. The product is read before that suspension and not after it.
 */
#include "features/products/presentation/products_page_delete_question.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

QCoro::Task<bool> askProductDelete(QWidget* page, const PosProduct& product) {
    const AppLocalizations& t = localizationsOf(page);
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("productsDeleteDialog"));
    dialog->setWindowTitle(QString::fromStdString(product.name));
    // The dialog deletes itself when it closes, so nothing here deletes it, and the QPointer turns
    // null instead of dangling.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* title = NelvoText::label(QString::fromStdString(product.name), NelvoTextStyle::titleMedium, dialog);
    column->addWidget(title);
    auto* message = NelvoText::label(t.productsDeleteConfirm(), NelvoTextStyle::bodyMedium, dialog);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("productsDeleteCancel"));
    QPushButton* remove = buttons->addButton(t.commonDelete(), QDialogButtonBox::AcceptRole);
    remove->setObjectName(QStringLiteral("productsDeleteConfirm"));
    remove->setStyleSheet(QStringLiteral("color:%1;").arg(cssColor(NelvoTheme::current().colorScheme.error)));
    // The button box only reports which role was pressed; these two connections close the dialog
    // with the matching result code.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    const int result = co_await showInWindowUntilFinished(page, dialog.data());
    // Any result other than Accepted, such as the reject that Escape causes, counts as no.
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
