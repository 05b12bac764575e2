#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace nelvo {

// While the lock is up, every other window of the application (a dialog, a sheet in a window of
// its own, one that opens meanwhile) shows a plain cover over its content. The lock layer already
// keeps their input away; nothing in them is touched, so what was typed there is still there after
// the unlock. Windows opened from the lock screen itself stay uncovered.
class LockedWindowsCover final : public QObject {
    Q_OBJECT

public:
    // A child of `lockLayer`; the covers go with it.
    explicit LockedWindowsCover(QWidget* lockLayer);
    ~LockedWindowsCover() override;

    // The windows covered now.
    std::vector<QWidget*> coveredWindows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shouldCover(const QWidget* window) const;
    void cover(QWidget* window);

    QPointer<QWidget> layer_;
    std::vector<QPointer<QWidget>> covers_;
};

}  // namespace nelvo
