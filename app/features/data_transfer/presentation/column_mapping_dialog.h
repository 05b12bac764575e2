#pragma once

#include "features/data_transfer/data/data_transfer_remote_data_source.h"
#include "features/data_transfer/domain/import_preview.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace nelvo {

// Asks which field each column of the file holds. Opens with every column's current field (none:
// "Ignore"); "Preview again" stays disabled while two columns give the same field.
class ColumnMappingDialog final : public QDialog {
    Q_OBJECT

public:
    ColumnMappingDialog(std::vector<data_transfer::ImportColumn> columns, std::vector<std::string> fields,
                        QWidget* parent = nullptr);

    // Every column, in the file's order, with its chosen field.
    const ImportColumnMapping& mapping() const { return mapping_; }
    // As if the user picked `field` (none: "Ignore") for the column at `index`.
    void choose(int index, const std::optional<std::string>& field);
    bool hasDuplicateField() const;

    QComboBox* fieldChoice(int index) const { return choices_.at(static_cast<std::size_t>(index)); }
    QPushButton* previewAgainButton() const { return previewAgain_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void refreshDuplicateState();

    std::vector<std::string> fields_;
    ImportColumnMapping mapping_;
    std::vector<QComboBox*> choices_;
    QLabel* duplicate_ = nullptr;
    QPushButton* previewAgain_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace nelvo
