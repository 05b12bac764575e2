/*
 * Lets a barcode be entered by keyboard and returns it trimmed through a coroutine. Enter in the
 * field and the button share one submit path, which marks the sheet as submitted and accepts it.
 * The coroutine waits for the sheet to finish and only then reads the code from it, so the sheet
 * has to survive its own closing.
 */
#include "features/sale/presentation/widgets/manual_barcode_entry_sheet.h"

#include "design_system/overlay/in_window_dialog_layer.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

ManualBarcodeEntrySheet::ManualBarcodeEntrySheet(QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent), field_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("manualBarcodeEntrySheet"));
    const AppLocalizations& l10n = localizationsOf(parent);
    QVBoxLayout* layout = column();
    layout->setContentsMargins(20, 20, 20, 20);
    auto* title = new QLabel(l10n.posCorePoscamerascannerEnterBarcode(), this);
    title->setStyleSheet(QStringLiteral("font-weight:bold;font-size:16px;"));
    layout->addWidget(title);
    field_->setObjectName(QStringLiteral("manualBarcodeField"));
    field_->setPlaceholderText(l10n.posCorePoscamerascannerTypeOrPasteABarcodeValue());
    field_->addAction(QIcon::fromTheme(QStringLiteral("view-barcode")), QLineEdit::LeadingPosition);
    layout->addWidget(field_);
    auto* resolve = new QPushButton(l10n.posCorePoscamerascannerResolveBarcode(), this);
    resolve->setObjectName(QStringLiteral("resolveBarcodeButton"));
    resolve->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    // In a QDialog an auto-default button also reacts to Enter, which would submit a second time
    // beside returnPressed.
    resolve->setAutoDefault(false);
    layout->addWidget(resolve);
    const auto submit = [this] {
        // Set before accept(), so that code reacting to the sheet finishing already finds the flag
        // true.
        submitted_ = true;
        accept();
    };
    connect(field_, &QLineEdit::returnPressed, this, submit);
    connect(resolve, &QPushButton::clicked, this, submit);
    field_->setFocus();
}

std::optional<QString> ManualBarcodeEntrySheet::enteredCode() const {
    const QString code = field_->text().trimmed();
    // " 123 " submitted gives "123"; blanks alone, or text typed and then dismissed, give none.
    if (!submitted_ || code.isEmpty()) {
        return std::nullopt;
    }
    return code;
}

QCoro::Task<std::optional<QString>> showManualBarcodeEntrySheet(QWidget* parent) {
    QPointer<ManualBarcodeEntrySheet> sheet = new ManualBarcodeEntrySheet(parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    co_await showInWindowUntilFinished(parent, sheet.data(), InWindowPlacement::sheet());
    // Null if the sheet was destroyed during the wait, for example together with its parent.
    if (!sheet) {
        co_return std::nullopt;
    }
    co_return sheet->enteredCode();
}

}  // namespace nelvo
