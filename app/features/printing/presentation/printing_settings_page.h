#pragma once

#include "features/printing/domain/printing_settings.h"

#include <QWidget>

namespace nelvo {

class ProviderContainer;
class ReceiptPrinterSection;
class Router;
class SegmentedChoice;
class SettingSwitch;

// "/settings/printing": the receipt printer, automatic printing after checkout and the way to the
// document reference settings. Shows the printing preferences as they change; every control
// writes one of them.
class PrintingSettingsPage final : public QWidget {
    Q_OBJECT
public:
    PrintingSettingsPage(ProviderContainer& container, Router* router, QWidget* parent = nullptr);

    ReceiptPrinterSection* receiptPrinterSection() const { return section_; }
    SettingSwitch* autoPrintSwitch() const { return autoPrint_; }
    SegmentedChoice* autoPrintFormatChoice() const { return format_; }
    QWidget* autoPrintFormatArea() const { return formatArea_; }

private:
    void showSettings(const PrintingSettings& settings);

    ReceiptPrinterSection* section_ = nullptr;
    SettingSwitch* autoPrint_ = nullptr;
    QWidget* formatArea_ = nullptr;
    SegmentedChoice* format_ = nullptr;
};

}  // namespace nelvo
