#pragma once

#include <QWidget>

class QGridLayout;

namespace nelvo {

// One or two fields: two stand side by side as equal halves when the row is wide enough, else one
// above the other; one field always spans the row.
class RegistrationFieldRow final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationFieldRow(QWidget* first, QWidget* second = nullptr, QWidget* parent = nullptr);

    bool sideBySide() const { return sideBySide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QGridLayout* grid_;
    QWidget* first_;
    QWidget* second_;
    bool sideBySide_ = false;
};

}  // namespace nelvo
