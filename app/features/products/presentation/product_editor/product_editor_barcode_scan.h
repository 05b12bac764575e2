#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace nelvo {

struct CaptureDecodeOutcome;
class ProviderContainer;

// What the camera hands the product editor: one code in single mode (the scanner then closes), or
// every distinct code in bulk mode, each press confirmed with the scan sound, repeats included.
class ProductBarcodeScanCollector {
public:
    ProductBarcodeScanCollector(bool bulk, std::function<void()> playSound,
                                std::function<QString(qint64 count)> countMessage);

    CaptureDecodeOutcome accept(const QString& code);
    const std::vector<std::string>& codes() const { return codes_; }

private:
    bool bulk_;
    std::function<void()> playSound_;
    std::function<QString(qint64)> countMessage_;
    std::vector<std::string> codes_;
};

// The camera scanner over `context`'s window for the product editor; the codes once it closes.
QCoro::Task<std::vector<std::string>> showProductBarcodeScannerDialog(QWidget* context,
                                                                      ProviderContainer* container,
                                                                      bool bulk);

}  // namespace nelvo
