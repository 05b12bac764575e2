#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLayout;
class QWidget;

namespace nelvo {
class NelvoInputFrame;
class TextController;
}  // namespace nelvo

namespace nelvo::catalog_import_ui {

inline constexpr QRgb kToneGood = 0xFF187D79;
inline constexpr QRgb kToneWait = 0xFFB3741F;
inline constexpr QRgb kToneStop = 0xFFB1452F;

QString colorName(QRgb rgb);
QString alpha(QRgb rgb, double opacity);
QString lowered(const std::string& word);
// The trimmed text, or none when nothing is left.
std::optional<QString> shown(const std::optional<std::string>& text);

// A rounded label in `tone` on the same tone, faint, outlined in it.
QLabel* pill(const QString& text, QRgb tone, QWidget* parent);
// The sheet's status pill: bold text in `tone` on the tone at 12 %, no outline.
QLabel* statusPill(const QString& text, QRgb tone, QWidget* parent);
// A plain chip: the text in the surface's muted colour inside a thin divider-coloured outline.
QLabel* chip(const QString& text, QWidget* parent);
// Small text in the surface's muted colour.
QLabel* muted(const QString& text, QWidget* parent);
// A label in a fixed-width column with its value beside it.
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent);

// A labelled text field that shows `text` and writes what is typed into it.
NelvoInputFrame* textField(const char* objectName, const QString& label, TextController* text,
                           QWidget* parent);
// The import screens' own buttons: filled in the primary colour, or its faint tint.
QString buttonStyle(bool filled);
// `items` in a column of their own, centred both ways in it.
QWidget* centred(QWidget* parent, const std::vector<QWidget*>& items);
// A centred label that wraps.
QLabel* wrapped(const QString& text, QWidget* parent);

}  // namespace nelvo::catalog_import_ui
