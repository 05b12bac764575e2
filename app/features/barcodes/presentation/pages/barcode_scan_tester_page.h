#pragma once

#include "core/state/state.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class NelvoDropdown;
class NelvoInputFrame;

// Checks a scanner (or typed codes) against the same local-first resolution the sale screen uses,
// with the service as an optional fallback, and shows everything the resolution found.
class BarcodeScanTesterPage final : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeScanTesterPage(ProviderContainer* container, QWidget* parent = nullptr);

    NelvoInputFrame* field() const { return field_; }
    // Resolves the field's text (Enter, the Resolve chip or a scanner's line break).
    void resolve();
    void clear();
    // The four option chips: auto-submit, remote fallback, keep focus, log.
    QPushButton* option(std::size_t index) const { return options_[index]; }
    QWidget* resultView() const { return result_; }

protected:
    // A scanner types into whatever has the focus: the field has it as soon as the page shows.
    void showEvent(QShowEvent* event) override;

private:
    void storeChanged();
    void scannerInput(const QString& text);
    void renderOptions();
    void renderResult(const AsyncValue<std::optional<PosBarcodeResolution>>& state);

    ProviderContainer* container_;
    QStackedWidget* root_ = nullptr;
    NelvoInputFrame* field_ = nullptr;
    NelvoDropdown* purpose_ = nullptr;
    std::array<QPushButton*, 4> options_{};
    QLabel* storeLine_ = nullptr;
    QLabel* branchLine_ = nullptr;
    QVBoxLayout* resultColumn_ = nullptr;
    QWidget* result_ = nullptr;
    bool writingBack_ = false;
};

}  // namespace nelvo
