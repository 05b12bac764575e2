#pragma once

#include "design_system/controls/nelvo_dropdown_item.h"
#include "design_system/overlay/nelvo_sheet.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class BarcodeResponsiveGrid;
class NelvoDropdown;
class NelvoInputFrame;

// "This field is required." for an absent or blank value, else nothing.
std::optional<QString> barcodeRequired(const AppLocalizations& texts, const QString& value);

// A labelled drop-down with the message line the form shows under it after a failed Save.
class BarcodeSheetDropdown final : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>()>;
    BarcodeSheetDropdown(const QString& label, QList<NelvoDropdownItem> items, const QVariant& value,
                         std::function<void(const QVariant&)> onChanged, Validator validator = {},
                         QWidget* parent = nullptr);
    NelvoDropdown* dropdown() const { return dropdown_; }
    void setValue(const QVariant& value);
    // Shows the validator's message (or clears it); true when there is none.
    bool validate();
    QString errorText() const;

private:
    NelvoDropdown* dropdown_;
    QLabel* error_;
    Validator validator_;
};

// The frame of every barcode sheet: the application's sheet with the form in its scrolling column,
// the Cancel and Save row at its foot. Only a Save that validates closes it with a result.
class BarcodeSheet : public NelvoSheet {
    Q_OBJECT
public:
    BarcodeSheet(const QString& title, QWidget* parent);

    // Validates every field, showing their messages; on success closes with a result.
    void save();
    bool saved() const { return saved_; }
    QWidget* content() const;

protected:
    virtual bool validate() = 0;
    const AppLocalizations& texts() const;
    QVBoxLayout* form() const { return column(); }
    BarcodeResponsiveGrid* addGrid();
    void addSubmitRow();
    // A one-line text field bound to `value`.
    NelvoInputFrame* addTextField(QLayout* into, const QString& objectName, const QString& label,
                                  QString* value);
    // A switch row bound to `flag`.
    QCheckBox* addSwitch(const QString& objectName, const QString& label, bool* flag);
    QLabel* addNotice(const QString& text);
    void keepKeyboardRoom();

private:
    bool saved_ = false;
};

template <class Values>
QList<NelvoDropdownItem> barcodeDropdownItems(const Values& values,
                                              const std::function<QString(std::string_view)>& label) {
    QList<NelvoDropdownItem> items;
    for (const auto& value : values) {
        const std::string wire(value);
        items.append({QString::fromStdString(wire), label(wire), {}});
    }
    return items;
}

// Opens the sheet over the window of `context` as a modal sheet rising from its foot, as tall as its
// form needs and at most the window, and waits for it. True when it was saved.
QCoro::Task<bool> runBarcodeSheet(QWidget* context, QPointer<BarcodeSheet> sheet);

}  // namespace nelvo
