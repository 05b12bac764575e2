#pragma once

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace nelvo {

class AppLocalizations;

// The theme choice of the wizard: a label over three segments (system, light, dark) and the
// message of "theme_mode" below.
class RegistrationThemePicker final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationThemePicker(QWidget* parent = nullptr);

    void retranslate(const AppLocalizations& texts);
    void setMode(const std::string& mode);
    void setErrorText(const QString& error);
    QPushButton* segment(const std::string& mode) const;

signals:
    void chosen(const std::string& mode);

private:
    QLabel* label_;
    std::array<QPushButton*, 3> segments_{};
    QLabel* error_;
};

}  // namespace nelvo
