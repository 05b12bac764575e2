#pragma once

#include <QColor>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace nelvo {

class WrapLayout;

// The tones that carry meaning on barcode cards.
enum class BarcodeTone { good, warning, muted };

struct BarcodeToneColors {
    QColor background;
    QColor text;
};
BarcodeToneColors statusPillColors(BarcodeTone tone);
BarcodeToneColors softChipColors(BarcodeTone tone);

// A fully rounded label: the larger status pill, or the smaller soft chip.
class BarcodeBadge final : public QLabel {
    Q_OBJECT
public:
    enum class Kind { statusPill, softChip };
    BarcodeBadge(const QString& text, BarcodeTone tone, Kind kind, QWidget* parent = nullptr);
    BarcodeTone tone() const { return tone_; }
    Kind kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarcodeTone tone_;
    Kind kind_;
};

// The rounded, bordered frame every barcode card draws, with its content in one column.
class BarcodeCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeCardFrame(QWidget* parent = nullptr);
    QVBoxLayout* column() const { return column_; }

protected:
    void paintEvent(QPaintEvent* event) override;

    // Shared building blocks of the cards.
    QLabel* addText(const QString& text, bool title, bool muted);
    WrapLayout* addChipRow();
    void addHeader(const QString& title, const QStringList& subtitles, QWidget* trailing);
    void addActions(const QList<QWidget*>& actions);

private:
    QVBoxLayout* column_;
};

// The look of the barcode screens' choice chips (checkable buttons marked "barcodeChip"), for a
// page's own style sheet: outlined, filled in the brand's soft colour while selected.
QString barcodeChipStyleSheet();

// A plain-text label (outside text is never read as markup).
QLabel* barcodePlainLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace nelvo
