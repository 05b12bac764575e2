#pragma once

#include <QObject>

class QLineEdit;

namespace nelvo {

// Selects the whole text of a line edit each time it gains focus (also when it is empty), so
// typing replaces a prefilled value. Losing focus changes nothing. Lives as long as the editor.
class SelectAllFocusNode final : public QObject {
    Q_OBJECT

public:
    explicit SelectAllFocusNode(QLineEdit* editor);
    ~SelectAllFocusNode() override;

    QLineEdit* editor() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* editor_;
};

}  // namespace nelvo
