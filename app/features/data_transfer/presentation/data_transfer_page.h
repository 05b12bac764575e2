#pragma once

#include "features/data_transfer/data/data_transfer_remote_data_source.h"
#include "features/data_transfer/domain/import_preview.h"
#include "platform/files/open_file_dialog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QScrollArea>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace nelvo {

class ColumnMappingDialog;
class DataTransferController;
class NelvoButton;
class ProviderContainer;

// "/data-transfer": CSV import of products, customers or suppliers in three steps (choose a file,
// read the service's preview, apply it), the CSV template of each type and the ZIP export of all
// business data. The chosen file and the preview live only as long as the page.
class DataTransferPage final : public QScrollArea {
    Q_OBJECT

public:
    explicit DataTransferPage(ProviderContainer* container, QWidget* parent = nullptr);

    const std::string& importType() const;
    const std::optional<data_transfer::ImportPreview>& preview() const;
    bool isBusy() const { return busy_; }

    // The user's actions, as the page's controls start them.
    void chooseType(const std::string& type);
    void chooseFile();
    void applyPreview();
    void downloadTemplate();
    void exportAll();
    void mapColumns();

    // The mapping dialog while it is open.
    ColumnMappingDialog* columnMappingDialog() const { return mappingDialog_; }
    NelvoButton* applyButton() const { return apply_; }

    // The text a failed action reports.
    static QString messageOf(std::exception_ptr error);

protected:
    void changeEvent(QEvent* event) override;

private:
    using Action = std::function<QCoro::Task<void>()>;
    // Busy while `action` runs; its failure is reported, never thrown.
    QCoro::Task<void> guarded(Action action);
    void startGuardedAction(Action action, const char* what);

    QCoro::Task<void> runPreview(std::optional<ImportColumnMapping> mapping);
    QCoro::Task<void> chooseColumns(std::vector<data_transfer::ImportColumn> columns,
                                    std::vector<std::string> fields);
    // The chosen path, or none when the user cancelled.
    QCoro::Task<std::optional<QString>> save(QByteArray bytes, QString suggestedName, QString extension);

    void setBusy(bool busy);
    void build();
    void buildPreview();
    void refreshEnabled();

    ProviderContainer* container_;
    DataTransferController* controller_;
    bool busy_ = false;

    QProgressBar* progress_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QWidget* previewSection_ = nullptr;
    QVBoxLayout* previewColumn_ = nullptr;
    NelvoButton* apply_ = nullptr;
    QPointer<ColumnMappingDialog> mappingDialog_;
    std::vector<QAbstractButton*> controls_;
};

}  // namespace nelvo
