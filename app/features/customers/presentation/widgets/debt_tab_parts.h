#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

namespace nelvo {

// A card of the debt tabs: an icon, a title, an optional trailing text, then its content.
class DebtSectionCard final : public QFrame {
    Q_OBJECT
public:
    DebtSectionCard(const QIcon& icon, const QString& title, QWidget* parent = nullptr);
    QVBoxLayout* content() const { return content_; }
    void setTrailing(const QString& text, const QColor& color);
    // Removes and deletes every child of the content.
    void clearContent();

private:
    QVBoxLayout* content_;
    QLabel* trailing_;
};

// A figure tile: an icon in a tinted square, a label, a bold value (in `valueColor` when valid)
// and an optional subtitle.
class DebtMetricTile final : public QFrame {
    Q_OBJECT
public:
    DebtMetricTile(const QIcon& icon, const QColor& tone, const QString& label, QWidget* parent = nullptr);
    void setValue(const QString& value, const QColor& valueColor = {});
    void setSubtitle(const QString& subtitle, const QColor& color = {});
    void setIcon(const QIcon& icon);
    QString valueText() const;
    QString subtitleText() const;

private:
    QLabel* icon_;
    QLabel* value_;
    QLabel* subtitle_;
    QColor tone_;
};

// A coloured dot, a label and, when given, trailing texts: the row of legends and ageing rows.
QWidget* debtDotRow(const QColor& color, const QString& label, const QString& trailing,
                    const QString& amount = {}, const QColor& amountColor = {}, QWidget* parent = nullptr);

}  // namespace nelvo
