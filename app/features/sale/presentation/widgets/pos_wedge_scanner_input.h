#pragma once

#include "features/sale/domain/scanner/keyboard_wedge_detector.h"
#include "features/sale/presentation/controllers/pos_product_entry_flow.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace nelvo {

struct CameraScannerFeedback;
class PosScannerCartAdapter;
class ProviderContainer;

struct PosWedgeScannerInputs {
    ProviderContainer* container = nullptr;
    // Choices of a product that needs them before a scanned code can add it.
    ProductConfigurator configureProduct{};
    // Milliseconds of a steady clock; tells a scanner's burst from typing.
    std::function<std::int64_t()> nowMs{};
    std::function<void(const QString& title, const QString& message)> showErrorNotice{};
    std::function<void(const QString& title, const QString& message)> showSuccessNotice{};
    std::function<void(std::exception_ptr)> reportError{};
};

// The sale page's keyboard-wedge scanner: a burst of keys ended by Enter, typed anywhere on the
// page but into a text field, is a code that goes into the open cart; a notice stands in for the
// camera scanner's banner. A code that lands in the search field is offered through
// `scanSearchText`.
class PosWedgeScannerInput final : public QObject {
    Q_OBJECT
public:
    // Watches the application's key presses while it lives; `inputs.container` must be set.
    PosWedgeScannerInput(PosWedgeScannerInputs inputs, QWidget* page);
    ~PosWedgeScannerInput() override;

    // True when `code` is one of the store's codes and went into the cart; other text is left to
    // the search.
    QCoro::Task<bool> scanSearchText(QString code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QObject* watched, const QKeyEvent& key);
    void resolveCode(QString code);
    void showFeedback(const CameraScannerFeedback& feedback);

    PosWedgeScannerInputs inputs_;
    QWidget* page_;
    KeyboardWedgeDetector wedge_;
    // Shared with every code still resolving, so one that ends after the page finds it alive.
    std::shared_ptr<PosScannerCartAdapter> scanner_;
};

}  // namespace nelvo
