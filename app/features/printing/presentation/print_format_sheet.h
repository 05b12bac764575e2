#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/printing/presentation/document_preview_controller.h"

#include <QCoroTask>

#include <optional>

namespace nelvo {

// The choice between a thermal receipt and an A4 sheet, at the bottom of the window.
class PrintFormatSheet : public NelvoSheet {
    Q_OBJECT
public:
    PrintFormatSheet(const QString& thermalLabel, const QString& a4Label, QWidget* parent = nullptr);
    std::optional<PreviewPrintFormat> chosen() const { return chosen_; }

private:
    std::optional<PreviewPrintFormat> chosen_;
};

// Shows the sheet over `parent` (labels of the preview's request) and waits for the answer; none
// when it was dismissed or `parent` is gone.
QCoro::Task<std::optional<PreviewPrintFormat>> choosePrintFormat(QWidget* parent, QString thermalLabel,
                                                                 QString a4Label);

}  // namespace nelvo
