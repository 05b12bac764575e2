#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace nelvo {

class NelvoButton;
class ProviderContainer;

// Pasted shortcut JSON replaces the user's preferences. Text that does not import keeps the dialog
// open and saves nothing.
class ShortcutsImportDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ShortcutsImportDialog(ProviderContainer* container, QWidget* parent = nullptr);

    QPlainTextEdit* textField() const { return text_; }
    NelvoButton* importButton() const { return import_; }

private:
    void importText();

    ProviderContainer* container_;
    QPlainTextEdit* text_;
    NelvoButton* import_;
};

}  // namespace nelvo
