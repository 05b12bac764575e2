#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/products/products.h"
#include "services/product_label_pdf.h"

#include <QCoroTask>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace nelvo {

class NelvoButton;
class NelvoDropdown;
class ProviderContainer;

// Barcode labels for one product: a barcode of the product, one of the three formats and the
// number of copies, then "Print now", which hands the labels to the system print dialog and closes
// the sheet once the dialog is done. A failed print keeps the sheet open with its choices (the
// printing service has already said so).
class ProductLabelPrintSheet final : public NelvoSheet {
    Q_OBJECT
public:
    ProductLabelPrintSheet(ProviderContainer& container, PosProduct product, QWidget* parent = nullptr);

    void printNow();

    const std::string& chosenBarcode() const { return chosenBarcode_; }
    ProductPrintFormat chosenFormat() const { return format_; }
    bool isPrinting() const { return printing_; }
    NelvoDropdown* barcodeField() const { return barcodes_; }
    NelvoDropdown* formatField() const { return formats_; }
    QLineEdit* copiesField() const { return copies_; }
    NelvoButton* printButton() const { return print_; }

private:
    void showState();

    ProviderContainer& container_;
    PosProduct product_;
    std::vector<PosBarcode> options_;
    std::string chosenBarcode_;
    ProductPrintFormat format_ = ProductPrintFormat::labelCompact;
    bool printing_ = false;
    NelvoDropdown* barcodes_ = nullptr;
    NelvoDropdown* formats_ = nullptr;
    QLineEdit* copies_ = nullptr;
    NelvoButton* print_ = nullptr;
};

// Opens the sheet from the bottom of `context`'s window; completes when it has closed.
QCoro::Task<void> showProductLabelPrintSheet(QWidget* context, ProviderContainer& container,
                                             PosProduct product);

}  // namespace nelvo
