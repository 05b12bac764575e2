#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;

// The frame of the purchasing and transfer sheets: a bold title and a scrolling column, shown as
// the window's bottom sheet and as tall as the window allows. The sheet closes with done(); its
// opener learns of it however it closed.
class OperationsSheet : public QDialog {
    Q_OBJECT
public:
    OperationsSheet(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    QLabel* titleLabel() const { return title_; }
    QSize sizeHint() const override;

    // The main button at the foot of the column; while `saving` it is disabled and reads the
    // saving text.
    NelvoButton* addMainButton(const QString& label);
    void setSaving(bool saving);
    bool saving() const { return saving_; }

private:
    QLabel* title_;
    QVBoxLayout* column_;
    NelvoButton* main_ = nullptr;
    QString mainLabel_;
    bool saving_ = false;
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
