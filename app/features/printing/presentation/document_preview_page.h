#pragma once

#include "features/printing/presentation/document_preview_controller.h"
#include "features/printing/presentation/document_preview_request.h"

#include <QCoroTask>
#include <QWidget>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace nelvo {

class ProviderContainer;

// A full-screen view of one document with Print, Share, Download and Copy.
class DocumentPreviewPage : public QWidget {
    Q_OBJECT
public:
    // Starts building the document at once.
    DocumentPreviewPage(DocumentPreviewRequest request, DocumentPreviewPorts ports,
                        QWidget* parent = nullptr);

    DocumentPreviewController& controller() { return *controller_; }

signals:
    void closeRequested();

private:
    void render();

    DocumentPreviewController* controller_;
    QProgressBar* busyBar_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* share_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* copy_ = nullptr;
    QStackedWidget* area_ = nullptr;
    QLabel* error_ = nullptr;
    QPdfView* view_ = nullptr;
    QPdfDocument* document_ = nullptr;
    QBuffer* buffer_ = nullptr;
    bool documentShown_ = false;
};

// The page's ports on the application's print and save dialogs (standing over `anchor`), the
// desktop, the clipboard and the notifications, with the texts of `anchor`'s language.
DocumentPreviewPorts documentPreviewPorts(QWidget* anchor, ProviderContainer& container);

// Opens the preview over the window of `context` and completes when it has closed.
QCoro::Task<void> showDocumentPreviewPage(QWidget* context, ProviderContainer& container,
                                          DocumentPreviewRequest request);

}  // namespace nelvo
