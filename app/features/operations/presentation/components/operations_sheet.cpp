#include "features/operations/presentation/components/operations_sheet.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/presentation/components/operations_bottom_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/select_localized_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace nelvo {

OperationsSheet::OperationsSheet(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("operationsSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 16);
    outer->setSpacing(8);
    auto* header = new QHBoxLayout;
    title_ = NelvoText::label(title, NelvoTextStyle::titleLarge, this);
    title_->setObjectName(QStringLiteral("operationsSheetTitle"));
    keepStartAligned(title_);
    QFont bold = title_->font();
    bold.setWeight(QFont::Bold);
    title_->setFont(bold);
    header->addWidget(title_, 1);
    // Keeps the close button at the end when a sheet hides its title for a header of its own.
    header->addStretch(0);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("operationsSheetClose"));
    close->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                              QColor::fromRgba(NelvoTheme::current().tokens.textPrimary), QSize(20, 20)));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] { reject(); });
    header->addWidget(close);
    outer->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The sheet's own surface shows through the scrolling part.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { "
                       "background: transparent; }"));
    auto* body = new QWidget(scroll);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 8, 0);
    column_->setSpacing(12);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
}

QSize OperationsSheet::sizeHint() const {
    // As tall as the window lets it be.
    return QSize(680, 4000);
}

NelvoButton* OperationsSheet::addMainButton(const QString& label) {
    mainLabel_ = label;
    main_ = new NelvoButton(label, NelvoButtonVariant::primary, NelvoButtonSize::lg, this);
    main_->setObjectName(QStringLiteral("operationsSheetMainButton"));
    column_->addStretch(1);
    column_->addWidget(main_);
    return main_;
}

void OperationsSheet::setSaving(bool saving) {
    saving_ = saving;
    if (!main_) {
        return;
    }
    main_->setEnabled(!saving);
    main_->setText(saving ? localizationsOf(this).commonSaving() : mainLabel_);
}

void openOperationsSheet(QWidget* context, OperationsSheet* sheet, std::function<void()> onClosed) {
    // A part of the window, not a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    auto* layer = new OperationsBottomSheet(context->window(), sheet);
    auto finished = std::make_shared<bool>(false);
    QObject::connect(sheet, &QDialog::finished, layer,
                     [layer, finished, onClosed = std::move(onClosed)](int) {
                         *finished = true;
                         layer->close();
                         if (onClosed) {
                             onClosed();
                         }
                     });
    // Dismissed beside the sheet or by Escape: the sheet finishes as rejected, so its opener hears
    // of it as of any other close.
    QObject::connect(layer, &OperationsBottomSheet::closed, sheet, [sheet, finished] {
        if (!*finished) {
            sheet->reject();
        }
    });
}

void showOperationSheetError(QWidget* context, const QString& sentence) {
    if (QWidget* window = context ? context->window() : nullptr) {
        for (SnackBar* shown : window->findChildren<SnackBar*>()) {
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
    cancel->setOnPressed([dialog] { dialog->reject(); });
    buttons->addWidget(cancel);
    auto* confirm =
        new NelvoButton(t.commonDelete(), NelvoButtonVariant::danger, NelvoButtonSize::md, dialog);
    confirm->setObjectName(QStringLiteral("operationsDraftDeleteConfirmButton"));
    confirm->setOnPressed([dialog, onConfirmed = std::move(onConfirmed)] {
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
