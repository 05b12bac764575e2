#pragma once

#include "design_system/overlay/nelvo_sheet.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QLineEdit;

namespace nelvo {

// The sheet where a cashier types or pastes a code the camera cannot read.
class ManualBarcodeEntrySheet final : public NelvoSheet {
    Q_OBJECT
public:
    explicit ManualBarcodeEntrySheet(QWidget* parent = nullptr);

    // The text trimmed; none when it is empty or the sheet was dismissed.
    std::optional<QString> enteredCode() const;

private:
    QLineEdit* field_;
    bool submitted_ = false;
};

// Shows the sheet over `parent` and waits for it: the trimmed code, or none.
QCoro::Task<std::optional<QString>> showManualBarcodeEntrySheet(QWidget* parent);

}  // namespace nelvo
