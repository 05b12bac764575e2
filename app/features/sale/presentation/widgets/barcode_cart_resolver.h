#pragma once

#include "features/barcodes/barcodes.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace nelvo {

class AppLocalizations;
class BarcodeCartPort;
struct PosBarcodeResolution;
struct PosUnit;

// The resolution's own unit, else the product's unit that the packaging level names.
std::optional<PosUnit> resolvedUnitForBarcode(const PosBarcodeResolution& resolution);

// Resolves one code and puts its product into the open cart. Reports at most one feedback, and the
// added line's key before it; nothing when the page closed meanwhile or no line was added.
QCoro::Task<void> resolvePosBarcodeIntoCart(BarcodeCartPort& port, const AppLocalizations& texts,
                                            std::function<void(const QString& lineKey)> onLineAdded,
                                            std::function<void(const CameraScannerFeedback&)> onFeedback,
                                            QString code);

// A text entered in the product search: when it is one of the store's codes it is a scan (its
// product goes into the cart, a code of several products is reported) and the answer is true;
// otherwise nothing is reported and the answer is false, leaving the text to the search.
QCoro::Task<bool> resolveSearchTextIntoCart(BarcodeCartPort& port, const AppLocalizations& texts,
                                            std::function<void(const CameraScannerFeedback&)> onFeedback,
                                            QString code);

// The sale screen's code handler: the scanner stays open after every code.
QCoro::Task<CaptureDecodeOutcome> resolveCapturedBarcodeIntoCart(BarcodeCartPort& port,
                                                                 const AppLocalizations& texts, QString code);

}  // namespace nelvo
