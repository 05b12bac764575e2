/*
 * Presents operations sheets, their error messages and a draft deletion question inside the window
 * of a context widget. Sheets and the question both go through showInWindow, and their outcome
 * comes back through callbacks: a sheet reports any closing, the question reports only a
 * confirmation. Errors appear in a snack bar, and those already in the window are removed first.
 */
#include "features/operations/presentation/components/operations_sheet.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/select_localized_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

OperationsSheet::OperationsSheet(const QString& title, QWidget* parent)
    : NelvoSheet(title, Look{true, false, true, {20, 16, 20, 16}, 12}, parent) {
    setObjectName(QStringLiteral("operationsSheet"));
}

QSize OperationsSheet::sizeHint() const {
    // As tall as the window lets it be.
    return QSize(680, 4000);
}

void openOperationsSheet(QWidget* context, OperationsSheet* sheet, std::function<void()> onClosed) {
    // An empty std::function throws when called, so it is not connected at all.
    if (onClosed) {
        // Connected before the sheet is shown, so that no closing can be missed. finished follows
        // accept, reject and done alike, and the result code is dropped because the callback does
        // not distinguish them. The sheet is also the context object, which ends the connection
        // with it.
        QObject::connect(sheet, &QDialog::finished, sheet,
                         [onClosed = std::move(onClosed)](int) { onClosed(); });
    }
    showInWindow(context, sheet, InWindowPlacement::sheet(760).dismissedByPressBeside());
}

void showOperationSheetError(QWidget* context, const QString& sentence) {
    // A null context skips the clearing but still reaches showError below.
    if (QWidget* window = context ? context->window() : nullptr) {
        for (SnackBar* shown : window->findChildren<SnackBar*>()) {
            // deleteLater acts only once control returns to the event loop, so the old bar is
            // hidden at once to keep it from showing together with the new one.
            shown->hide();
            shown->deleteLater();
        }
    }
    SnackBar::showError(context, sentence);
}

}  // namespace nelvo

namespace nelvo {

QDialog* confirmDraftDeletion(QWidget* context, std::function<void()> onConfirmed) {
    const AppLocalizations& t = localizationsOf(context);
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("operationsDraftDeleteConfirm"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);
    // The translations are matched by position: Arabic, English, French, Chichewa, Portuguese. A
    // changed sentence must stay in its place, or users read another language.
    QLabel* question = NelvoText::label(
        selectLocalizedText(t, QStringLiteral("حذف هذه المسودة من هذا الجهاز؟ لا يمكن التراجع عن ذلك."),
                            QStringLiteral("Delete this draft from this device? This cannot be undone."),
                            QStringLiteral("Supprimer ce brouillon de cet appareil ? Action irréversible."),
                            QStringLiteral("Chotsani dongosolo ili pa chipangizochi? Simungathe kubweza."),
                            QStringLiteral("Excluir este rascunho deste dispositivo? Não pode ser desfeito."),
                            false),
        NelvoTextStyle::bodyLarge, dialog);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, dialog);
    cancel->setObjectName(QStringLiteral("operationsDraftDeleteCancel"));
    // Rejecting closes the question without touching onConfirmed, so the draft stays as it is.
    cancel->setOnPressed([dialog] { dialog->reject(); });
    buttons->addWidget(cancel);
    auto* confirm =
        new NelvoButton(t.commonDelete(), NelvoButtonVariant::danger, NelvoButtonSize::md, dialog);
    confirm->setObjectName(QStringLiteral("operationsDraftDeleteConfirmButton"));
    confirm->setOnPressed([dialog, onConfirmed = std::move(onConfirmed)] {
        // The dialog is accepted before the callback runs, so slots connected directly to its
        // accepted or finished signals come first, and whatever onConfirmed opens does not compete
        // with a question still showing.
        dialog->accept();
        if (onConfirmed) {
            onConfirmed();
        }
    });
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    return showInWindow(context, dialog);
}

}  // namespace nelvo
