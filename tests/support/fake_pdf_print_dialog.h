#pragma once

#include "platform/printing/pdf_print_dialog.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace nelvo::test {

// A print dialog that answers as the test says and keeps what it was asked to print.
class FakePdfPrintDialog final : public PdfPrintDialog {
public:
    QCoro::Task<bool> printPdf(QWidget*, QString documentName, PdfBuilder buildPdf) override {
        names.push_back(documentName);
        if (cancel) {
            co_return false;
        }
        printed.push_back(buildPdf());
        co_return true;
    }
    bool cancel = false;
    std::vector<QString> names;
    std::vector<QByteArray> printed;
};

}  // namespace nelvo::test
