#pragma once

#include "core/format/format_context.h"
#include "core/state/async_value.h"
#include "core/time/one_shot_timer.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/presentation/widgets/camera_scanner_session.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace nelvo {

class CameraPreviewView;
class ScannerCartActions;
class ScannerCartPanel;

// What an opener gives the scanner page.
struct CameraScannerPageInputs {
    QString title{};
    QString subtitle{};
    bool showCartPanel = false;
    CameraScannerSession::CodeHandler onCodeCaptured{};
};

// What the page runs on: the cameras, the stored orientation, and, with the cart panel, the cart's
// actions and formatting.
struct CameraScannerPageServices {
    std::shared_ptr<CameraPlatform> cameras{};
    PreferencesStore* preferences = nullptr;
    ScannerCartActions* cartActions = nullptr;
    FormatContext format{};
    OneShotTimerFactory timers{};
    CameraScannerSession::ErrorSink reportError{};
};

// The full-screen camera scanner: live preview with a scan window, one photo decoded per press of
// "Capture & decode", typed codes, camera switch, rotate and flip, banners, and optionally the open
// cart underneath.
class PosCameraCaptureScannerPage final : public QWidget {
    Q_OBJECT
public:
    PosCameraCaptureScannerPage(CameraScannerPageInputs inputs, CameraScannerPageServices services,
                                QWidget* parent = nullptr);
    ~PosCameraCaptureScannerPage() override;

    CameraScannerSession& session() { return *session_; }
    void setCart(const AsyncValue<PosCart>& cart);
    // Opens the manual entry sheet and hands its code to the handler.
    void openManualEntry();

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void placeChildren();

    CameraScannerPageInputs inputs_;
    CameraScannerPageServices services_;
    CameraScannerSession* session_;
    bool started_ = false;
    CameraPreviewView* preview_;
    QLabel* progress_;
    QWidget* stateCard_;
    QLabel* stateTitle_;
    QLabel* stateMessage_;
    QPushButton* stateButton_;
    QWidget* topBar_;
    QLabel* pillTitle_;
    QLabel* pillSubtitle_;
    QToolButton* switchButton_;
    QToolButton* rotateButton_;
    QToolButton* flipButton_;
    QWidget* banner_;
    QLabel* bannerIcon_;
    QLabel* bannerTitle_;
    QLabel* bannerMessage_;
    ScannerCartPanel* cartPanel_ = nullptr;
    QPushButton* captureButton_;
};

}  // namespace nelvo
