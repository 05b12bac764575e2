#pragma once

#include <QFrame>
#include <QIcon>
#include <QString>

#include <functional>

class QLabel;

namespace nelvo {

// A row that opens another page: the leading icon, the title, the subtitle and a chevron. The
// whole row is the press target, by mouse or by Enter or Space once focused.
class SettingsLinkRow final : public QFrame {
    Q_OBJECT

public:
    SettingsLinkRow(const QIcon& icon, const QString& title, const QString& subtitle,
                    QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString title() const;
    QString subtitle() const;
    void setOnPressed(std::function<void()> onPressed) { onPressed_ = std::move(onPressed); }
    void press();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    std::function<void()> onPressed_;
};

}  // namespace nelvo
