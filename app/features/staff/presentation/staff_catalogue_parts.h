#pragma once

#include <QFrame>
#include <QIcon>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

// Pieces the roles, permissions and activity screens and their sheets share.
namespace nelvo {

// A search field with a leading glyph and a clear button shown only while it holds text; every
// edit and the clear go to `onChanged` with the text as typed.
struct StaffSearchField {
    QLineEdit* edit = nullptr;
    QToolButton* clear = nullptr;
};
StaffSearchField staffSearchField(const QString& hint, const char* name, QWidget* parent,
                                  std::function<void(const QString&)> onChanged);

// A rounded filter pill: filled with the brand colour when selected.
QPushButton* staffFilterChip(const QString& label, bool selected, const char* name, QWidget* parent,
                             std::function<void()> onTap);

// Four metric cards: four columns from 1,200 points, two from 860, else one.
class StaffMetricsGrid final : public QWidget {
    Q_OBJECT
public:
    struct Metric {
        QString label;
        QString value;
        QIcon icon;
        QRgb colour = 0;
        bool highlighted = false;
    };
    StaffMetricsGrid(std::vector<Metric> metrics, QWidget* parent = nullptr);
    int columns() const { return columns_; }
    // The values shown, in order.
    std::vector<QString> values() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int columns);

    QGridLayout* grid_;
    std::vector<QWidget*> cards_;
    std::vector<QString> values_;
    int columns_ = 0;
};

// A borderless button in the brand colour.
QPushButton* staffTextButton(const QString& text, const char* name, QWidget* parent);

// A bordered panel with a bold title above its content.
QFrame* staffTitledPanel(const QString& title, const char* name, QWidget* parent);

}  // namespace nelvo
