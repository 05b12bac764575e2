#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

class QVBoxLayout;

namespace nelvo {

// A modal sheet rising from the foot of its window, as the operations screens open their detail
// and operation sheets: a drag handle, then the sheet's own content. It may take the window's
// whole height (at most 1080 wide) and closes with Escape, except while it is held open (a
// request it started is running).
class InventoryBottomSheet : public QDialog {
    Q_OBJECT
public:
    explicit InventoryBottomSheet(QWidget* parent);
    // Where the content goes, under the drag handle.
    QVBoxLayout* body() const { return body_; }
    // While false, Escape, the window's close and reject() leave the sheet open.
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool isDismissible() const { return dismissible_; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QVBoxLayout* body_;
    bool dismissible_ = true;
};

// Places the sheet over the window of `context` (the share of the window's height, or as tall as it
// asks when the share is 0; at most the window), shows it and waits until it closes; its result.
QCoro::Task<int> runInventoryBottomSheet(QWidget* context, QPointer<InventoryBottomSheet> sheet,
                                         double heightShare = 0);

}  // namespace nelvo
