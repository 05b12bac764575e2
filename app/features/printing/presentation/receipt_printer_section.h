#pragma once

#include "features/printing/domain/printing_settings.h"
#include "platform/raw_printing/raw_printer_port.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace nelvo {

class NelvoButton;
class NelvoDropdown;
class ProviderContainer;
class SegmentedChoice;

// The receipt printer card of the printing settings: the printer (Automatic, the installed ones,
// a configured one that is gone), the paper width and a test page. The printer lists are read
// when the section is made and again on Refresh printers only; each read blocks until the print
// system answers.
class ReceiptPrinterSection final : public QWidget {
    Q_OBJECT
public:
    ReceiptPrinterSection(ProviderContainer& container, std::function<void(QCoro::Task<void>)> save,
                          QWidget* parent = nullptr);

    // The settings the page shows; the test print uses these.
    void showSettings(const PrintingSettings& settings);
    void refreshPrinters();
    void printTestPage();

    NelvoDropdown* printerDropdown() const { return printers_; }
    SegmentedChoice* paperWidthChoice() const { return paperWidth_; }
    QLabel* helpLine() const { return help_; }

private:
    void showChoices();

    ProviderContainer& container_;
    std::shared_ptr<RawPrinterPort> port_;
    std::function<void(QCoro::Task<void>)> save_;
    PrintingSettings shown_ = PrintingSettings::defaults();
    QStringList installed_;
    std::optional<QString> defaultPrinter_;
    NelvoDropdown* printers_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QLabel* help_ = nullptr;
    SegmentedChoice* paperWidth_ = nullptr;
    NelvoButton* testPrint_ = nullptr;
};

}  // namespace nelvo
