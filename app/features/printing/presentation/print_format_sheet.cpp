/*
 * Offers two flat buttons in a bottom sheet and turns the press into an optional format, which the
 * awaiting caller gets when the sheet closes.
 */
#include "features/printing/presentation/print_format_sheet.h"

#include "design_system/overlay/in_window_dialog_layer.h"

#include <QCoroSignal>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

PrintFormatSheet::PrintFormatSheet(const QString& thermalLabel, const QString& a4Label, QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle({16, 8, 16, 16}, 4), parent) {
    setObjectName(QStringLiteral("printFormatSheet"));
    QVBoxLayout* layout = column();
    const auto entry = [this, layout](const QString& name, const QString& text, PreviewPrintFormat format) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align:left;padding:12px;"));
        // The format is stored before accept() closes the sheet, because the waiting coroutine
        // reads chosen() afterwards; closing without a press leaves it empty.
        connect(button, &QPushButton::clicked, this, [this, format] {
            chosen_ = format;
            accept();
        });
        layout->addWidget(button);
    };
    entry(QStringLiteral("printFormatThermal"), thermalLabel, PreviewPrintFormat::thermal);
    entry(QStringLiteral("printFormatA4"), a4Label, PreviewPrintFormat::a4);
}

QCoro::Task<std::optional<PreviewPrintFormat>> choosePrintFormat(QWidget* parent, QString thermalLabel,
                                                                 QString a4Label) {
    if (!parent) {
        co_return std::nullopt;
    }
    // The sheet belongs to the window, which may delete it during the wait. The QPointer then
    // turns null, and the answer is nullopt instead of a read from a deleted sheet.
    QPointer<PrintFormatSheet> sheet = new PrintFormatSheet(thermalLabel, a4Label, parent->window());
    co_await showInWindowUntilFinished(parent, sheet.data(), InWindowPlacement::sheet(480));
    co_return sheet ? sheet->chosen() : std::nullopt;
}

}  // namespace nelvo
