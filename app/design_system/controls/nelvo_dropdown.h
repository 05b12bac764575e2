#pragma once

#include "design_system/controls/nelvo_dropdown_item.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace nelvo {

class DropdownOverlay;
class DropdownMenuSheet;

// The design system's labelled drop-down: a 56-high field showing the label and the chosen item,
// and a menu laid over the window below the field, or above it when little room is left below.
// Choosing an item reports its value; the caller passes the new value back with setValue.
class NelvoDropdown final : public QWidget {
    Q_OBJECT

public:
    explicit NelvoDropdown(QWidget* parent = nullptr);
    ~NelvoDropdown() override;

    void setLabel(const QString& label);
    const QString& label() const { return label_; }
    void setValue(const QVariant& value);
    const QVariant& value() const { return value_; }
    void setItems(const QList<NelvoDropdownItem>& items);
    const QList<NelvoDropdownItem>& items() const { return items_; }
    void setIcon(const QIcon& icon);
    void setOnChanged(std::function<void(const QVariant&)> onChanged) { onChanged_ = std::move(onChanged); }

    // The first item whose value equals the dropdown's value, or none.
    std::optional<int> selectedIndex() const;

    bool isOpen() const { return open_; }
    bool isHovered() const { return hovered_; }
    // Where the menu went when it last opened.
    bool opensUpward() const { return upward_; }
    // The open (or closing) menu, or null.
    DropdownMenuSheet* menu() const;

    void open();
    void close();
    void toggle();
    // Chooses a row of the open menu as a press on it does.
    void choose(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChosen(const QVariant& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void animateTo(double target);
    void onProgress(double progress);
    void removeOverlay();

    QString label_;
    QVariant value_;
    QList<NelvoDropdownItem> items_;
    QIcon icon_;
    std::function<void(const QVariant&)> onChanged_;
    bool open_ = false;
    bool hovered_ = false;
    bool upward_ = false;
    double progress_ = 0;
    QVariantAnimation* ctrl_;
    QPointer<DropdownOverlay> overlay_;
};

}  // namespace nelvo
