#pragma once

#include "features/printing/presentation/document_preview_request.h"
#include "platform/files/save_file_dialog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace nelvo {

enum class PreviewPrintFormat { thermal, a4 };

// Everything outside the page that its actions reach.
struct DocumentPreviewPorts {
    // True when the document went to the printer.
    std::function<QCoro::Task<bool>(QString jobName, QByteArray pdf)> printPdf{};
    std::function<QCoro::Task<std::optional<QString>>(SaveFileRequest)> chooseSavePath{};
    std::function<void(const QString& path, const QByteArray& bytes)> writeFile{};
    // True when the document was handed over.
    std::function<QCoro::Task<bool>(QByteArray pdf, QString fileName)> share{};
    std::function<void(const QString& text)> copyText{};
    // Between the two labelled entries; none when the user closed the choice without picking.
    std::function<QCoro::Task<std::optional<PreviewPrintFormat>>(QString thermalLabel, QString a4Label)>
        chooseFormat{};
    std::function<void(std::exception_ptr)> reportError{};
    std::function<void()> reportCopied{};
    std::function<void(const QString& path)> reportSaved{};
    // The save dialog's title.
    QString downloadTitle{};
};

// The state and actions of one preview page. The document is built once; printing, sharing and
// saving run one at a time (a second start while one runs is ignored). Nothing is reported once
// the controller is gone, so a page closed during a print leaves no notification behind.
class DocumentPreviewController : public QObject {
    Q_OBJECT
public:
    DocumentPreviewController(DocumentPreviewRequest request, DocumentPreviewPorts ports,
                              QObject* parent = nullptr);

    const DocumentPreviewRequest& request() const { return request_; }
    bool loading() const { return loading_; }
    const std::optional<QByteArray>& bytes() const { return bytes_; }
    std::exception_ptr buildError() const { return buildError_; }
    bool busy() const { return busy_; }
    bool canUseDocument() const { return bytes_.has_value() && !busy_; }
    bool canCopy() const { return !busy_; }

    // Starts the one build of the document.
    void load();
    void print();
    void share();
    void download();
    void copyNumber();

signals:
    void changed();

private:
    // Runs `action` unless one runs already; reports its failure while the controller lives.
    void runBusy(std::function<QCoro::Task<void>()> action);

    DocumentPreviewRequest request_;
    DocumentPreviewPorts ports_;
    bool loading_ = false;
    bool started_ = false;
    std::optional<QByteArray> bytes_;
    std::exception_ptr buildError_;
    bool busy_ = false;
};

}  // namespace nelvo
