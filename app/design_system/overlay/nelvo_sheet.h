#pragma once

#include "design_system/overlay/in_window_placement.h"

#include <QDialog>
#include <QMargins>
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;

// The frame of every sheet of the application: a title (none when empty), an optional close
// button, a column that scrolls, and an optional main button at its foot with a busy state. It is
// shown like any other dialog, inside its window (`showInWindow`, awaited with
// `showInWindowUntilFinished`), so sheets stack like every layer: the newest on top, taking the
// keys and clicks; Escape closes it and the one beneath gets the keyboard back.
class NelvoSheet : public QDialog {
    Q_OBJECT
public:
    struct Look {
        bool closeButton = false;
        // A drag handle above the content, for a sheet without a title.
        bool handle = false;
        // False for content that scrolls itself (a list, a tab of its own).
        bool scrolls = true;
        QMargins margins{20, 16, 20, 16};
        int spacing = 12;

        // No title row, no handle, no scrolling: the sheet lays out its column itself.
        static Look plain(QMargins margins = {}, int spacing = 0) {
            return {false, false, false, margins, spacing};
        }
        // As plain, with the drag handle above the column.
        static Look plainWithHandle(QMargins margins = {0, 8, 0, 0}, int spacing = 0) {
            return {false, true, false, margins, spacing};
        }
    };

    explicit NelvoSheet(const QString& title, QWidget* parent = nullptr);
    NelvoSheet(const QString& title, Look look, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    // Where the sheet's content goes.
    QVBoxLayout* column() const { return column_; }

    // The main button at the foot of the column; while busy it is disabled and reads the saving
    // text.
    NelvoButton* addMainButton(const QString& label);
    NelvoButton* mainButton() const { return main_; }
    void setBusy(bool busy);
    bool busy() const { return busy_; }

    // While false, Escape and a press beside the sheet leave it open (its content is sending
    // something that must not be abandoned); finish() still closes it.
    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool isDismissible() const { return dismissible_; }
    // Closes the sheet as rejected, dismissible or not.
    void finish();
    void reject() override;

private:
    QLabel* title_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    NelvoButton* main_ = nullptr;
    QString mainLabel_;
    bool busy_ = false;
    bool dismissible_ = true;
};

// Shows `content`, a widget that lays itself out, on a sheet of its own at the foot of the window
// of `context`, at most `maxWidth` wide and as tall as it needs up to nine tenths of the window; a
// press beside it or Escape closes it. Returns the sheet, or nullptr without a window.
NelvoSheet* showContentSheet(QWidget* context, QWidget* content, int maxWidth = 760);

// A frameless area that scrolls vertically only, through which the surface beneath it shows, as a
// sheet's column scrolls; the caller sets its widget.
QScrollArea* sheetScrollArea(QWidget* parent);

// The sheet `widget` sits in, or none.
NelvoSheet* sheetHolding(QWidget* widget);

}  // namespace nelvo
