#pragma once

#include "database/gate/locked_database_texts.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace nelvo {

// Asks before a locked database is moved aside; the reset button is enabled only while the user
// has ticked that unsynced sales will not be sent.
class ResetConfirmationDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ResetConfirmationDialog(const LockedDatabaseTexts& texts, QWidget* parent = nullptr);

    QCheckBox* understoodBox() const { return understood_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    QCheckBox* understood_;
    QPushButton* confirm_;
};

}  // namespace nelvo
