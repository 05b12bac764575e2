#pragma once

#include <QString>

#include <optional>

namespace nelvo {

// Keeps the sale page from acting twice on one route action: the action it last acted on stays
// stored until the work it started is done.
class PosRouteActionGate {
public:
    static inline const QString kScanBarcode = QStringLiteral("scan_barcode");

    // True when `action` should open the scanner now.
    bool shouldOpenScanner(const std::optional<QString>& action);
    // The scanner the route opened has closed.
    void finished() { last_.reset(); }
    const std::optional<QString>& last() const { return last_; }

private:
    std::optional<QString> last_;
};

}  // namespace nelvo
