#pragma once

#include "design_system/overlay/nelvo_sheet.h"

#include <functional>

namespace nelvo {

// The frame of the purchasing and transfer sheets: the application's sheet with a close button,
// as tall as the window allows. The sheet closes with done(); its opener learns of it however it
// closed.
class OperationsSheet : public NelvoSheet {
    Q_OBJECT
public:
    OperationsSheet(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    void setSaving(bool saving) { setBusy(saving); }
    bool saving() const { return busy(); }
};

// Shows `sheet` as a bottom sheet over the window of `context`; `onClosed` runs once it has closed,
// whatever closed it (done(), a press beside it, Escape).
void openOperationsSheet(QWidget* context, OperationsSheet* sheet, std::function<void()> onClosed = {});

// The snack bar of a sheet's refusal: the one showing is replaced.
void showOperationSheetError(QWidget* context, const QString& sentence);

}  // namespace nelvo

namespace nelvo {

// Asks whether to delete a local draft; `onConfirmed` runs only after the user confirms. Returns
// the question's dialog.
QDialog* confirmDraftDeletion(QWidget* context, std::function<void()> onConfirmed);

}  // namespace nelvo
