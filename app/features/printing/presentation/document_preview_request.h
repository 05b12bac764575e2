#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace nelvo {

// What a caller hands the preview page: the document is built by the caller's routine, once, when
// the page opens; the page never builds or prints a document on its own.
struct DocumentPreviewRequest {
    std::function<QCoro::Task<QByteArray>()> buildPdf{};
    // The title of the page and what Copy puts on the clipboard.
    QString documentNumber{};
    // The chip above the title.
    QString kindLabel{};
    // Without extension: the suggested name of a saved or shared copy and the print job's name.
    QString fileName{};
    // Under the title when not empty.
    QString subtitle{};
    // A second chip beside the kind.
    std::optional<QString> statusLabel{};
    // When given, Print first asks between this and A4.
    std::function<QCoro::Task<void>()> thermalPrintAction{};
    std::optional<QString> thermalPrintLabel{};
    std::optional<QString> a4PrintLabel{};
    // Started after a print or a share went through; not awaited.
    std::function<void()> onPrinted{};
    std::function<void()> onShared{};
};

}  // namespace nelvo
