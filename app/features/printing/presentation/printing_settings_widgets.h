#pragma once

#include <QCoroTask>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace nelvo {

// The parts the printing and checkout settings pages are made of.

// A tinted banner with an icon that says what the page is for.
QWidget* settingsIntroBanner(const QString& text, const QIcon& icon, QWidget* parent = nullptr);

// Starts a change of the printing preferences. A failed write has already put the stored value
// back on the page; the error notification says the change did not stick.
void saveSettingShowingFailure(QWidget* page, QCoro::Task<void> change);

// The theme's hairline between the groups of a section (a plain frame line takes the text colour).
QWidget* settingsDivider(QWidget* parent);

// A scrolling page: the bold title, then a column that callers fill. `column` receives it.
QWidget* settingsPageScaffold(QWidget* page, const QString& title, QVBoxLayout** column);

// A switch with its title and an explaining line; reports every toggle by the user.
class SettingSwitch final : public QWidget {
    Q_OBJECT
public:
    SettingSwitch(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Shows a value without reporting it.
    void setChecked(bool on);
    bool isChecked() const;
    QCheckBox* box() const { return box_; }
    void setOnToggled(std::function<void(bool)> onToggled) { onToggled_ = std::move(onToggled); }

private:
    QCheckBox* box_;
    std::function<void(bool)> onToggled_;
};

// A row of exclusive segments, one of them selected; reports the index the user picks.
class SegmentedChoice final : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        QIcon icon;
        QString objectName;
    };
    explicit SegmentedChoice(const std::vector<Segment>& segments, QWidget* parent = nullptr);

    // Shows a selection without reporting it.
    void setSelected(int index);
    int selected() const;
    QAbstractButton* segment(int index) const;
    void setOnChosen(std::function<void(int)> onChosen) { onChosen_ = std::move(onChosen); }

private:
    QButtonGroup* group_;
    std::function<void(int)> onChosen_;
};

}  // namespace nelvo
