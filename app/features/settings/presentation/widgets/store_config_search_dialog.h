#pragma once

#include "features/settings/presentation/store_config_options.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QListWidget;

namespace nelvo {

class NelvoInputFrame;

// A searchable list of fixed options: every keystroke filters, a row closes the dialog with its
// code, the close button or Escape without one.
class StoreConfigSearchDialog final : public QDialog {
    Q_OBJECT

public:
    StoreConfigSearchDialog(const QString& title, const QString& searchHint,
                            std::vector<StoreConfigOption> options, const QString& current,
                            QWidget* parent = nullptr);

    // The code of the row chosen, once accepted.
    const std::optional<QString>& chosen() const { return chosen_; }
    NelvoInputFrame* searchField() const { return search_; }
    QListWidget* results() const { return results_; }
    QLabel* noResults() const { return noResults_; }
    // Chooses the shown row at `row` as a press on it does.
    void chooseRow(int row);

private:
    void filter(const QString& query);

    std::vector<StoreConfigOption> options_;
    std::vector<StoreConfigOption> shown_;
    QString current_;
    std::optional<QString> chosen_;
    NelvoInputFrame* search_;
    QListWidget* results_;
    QLabel* noResults_;
};

}  // namespace nelvo
