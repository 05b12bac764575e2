#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;

namespace nelvo {

// A small figure tile: the icon and label, the value as the caller formatted it, and a caption.
class SecurityQuickStat final : public QWidget {
    Q_OBJECT

public:
    SecurityQuickStat(const QString& label, const QString& value, const QString& caption, const QIcon& icon,
                      QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString label() const;
    QString value() const;
    QString caption() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
    QLabel* value_;
    QLabel* caption_;
};

}  // namespace nelvo
