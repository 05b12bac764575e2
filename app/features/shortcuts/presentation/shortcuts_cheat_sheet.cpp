/*
 * Draws the shortcuts as an A4 PDF and hands it to the print dialog. printCheatSheet() gives the
 * dialog a callback that runs buildShortcutsCheatSheetPdf(), which collects the catalogue rows of
 * each category and feeds them to SheetPainter. The painter keeps one vertical position and moves
 * it down after each block, so the title has to come first and the sections in reading order.
 * Heights are measured with the fonts and widths used for drawing, so a page break is decided
 * before a row is painted.
 */
#include "features/shortcuts/presentation/shortcuts_cheat_sheet.h"

#include "design_system/fonts/nelvo_fonts.h"
#include "features/shortcuts/domain/shortcut_catalog.h"
#include "l10n/app_localizations.h"
#include "platform/printing/pdf_print_dialog.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <array>

namespace nelvo {

const Provider<std::shared_ptr<ShortcutsCheatSheetService>> shortcutsCheatSheetServiceProvider{
    "shortcutsCheatSheetServiceProvider",
    [](Ref& ref) { return std::make_shared<ShortcutsCheatSheetService>(ref.read(pdfPrintDialogProvider)); }};

namespace {

// Points: the writer runs at 72 dots per inch.
constexpr double kMargin = 40;
constexpr double kTitleGap = 12;
constexpr double kSectionGap = 8;
constexpr double kCellPadding = 5;
// Shares of the usable width; they add up to 1.00, so the cells fill the row box exactly. On A4,
// 595 - 2 * 40 = 515 points give columns of 154.5, 113.3 and 247.2.
constexpr std::array<double, 3> kColumnShares{0.30, 0.22, 0.48};

// The families are found by name, so registerNelvoFonts() has to run before text is measured or
// drawn.
QFont font(double points, bool bold, bool arabic) {
    QFont f(QString::fromLatin1(arabic ? "IBMPlexSansArabic" : "Inter"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

class SheetPainter {
public:
    // The painter must already be active on the writer, as its viewport gives the page size. On A4
    // the height is 842, so rows may reach down to 842 - 40 = 802.
    SheetPainter(QPdfWriter& writer, QPainter& painter, bool rightToLeftHeaders)
        : writer_(writer), painter_(painter), rtl_(rightToLeftHeaders) {
        width_ = painter.viewport().width() - 2 * kMargin;
        bottom_ = painter.viewport().height() - kMargin;
        y_ = kMargin;
    }

    void title(const QString& text) {
        const QFont f = font(22, true, rtl_);
        const double h = textHeight(text, f, width_);
        drawText(QRectF(kMargin, y_, width_, h), text, f, rtl_);
        y_ += h + kTitleGap;
    }

    // `rows` must not be empty, as its first row is measured for the page break. The name and rows
    // run left to right in Inter; only the header cells follow the interface language.
    void section(const QString& name, const std::array<QString, 3>& headers,
                 const std::vector<std::array<QString, 3>>& rows) {
        const QFont heading = font(14, true, false);
        const double headingHeight = textHeight(name, heading, width_) + 4;
        // A section heading never stands alone at the foot of a page.
        ensureRoom(headingHeight + rowHeight(headers, font(9.5, true, rtl_)) +
                   rowHeight(rows.front(), body()));
        drawText(QRectF(kMargin, y_, width_, headingHeight), name, heading, false);
        y_ += headingHeight;
        tableRow(headers, font(9.5, true, rtl_), true, rtl_);
        for (const auto& row : rows) {
            if (!fits(rowHeight(row, body()))) {
                newPage();
                tableRow(headers, font(9.5, true, rtl_), true, rtl_);
            }
            tableRow(row, body(), false, false);
        }
        y_ += kSectionGap;
    }

private:
    static QFont body() { return font(9.5, false, false); }

    double columnWidth(std::size_t i) const { return width_ * kColumnShares[i]; }

    // Measured against the painter's device, so point sizes come out at the writer's resolution
    // and not the screen's. The tall box lets wrapped text grow; only the width limits it.
    double textHeight(const QString& text, const QFont& f, double width) const {
        const QFontMetricsF metrics(f, painter_.device());
        return metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
    }

    double rowHeight(const std::array<QString, 3>& cells, const QFont& f) const {
        double h = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The wrap width has to match the padded cell in tableRow(), or the text would wrap
            // differently than measured: a 154.5 point column leaves 144.5.
            h = std::max(h, textHeight(cells[i], f, columnWidth(i) - 2 * kCellPadding));
        }
        return h + 2 * kCellPadding;
    }

    bool fits(double height) const { return y_ + height <= bottom_; }
    void ensureRoom(double height) {
        // At the top of a page a break would gain no room and leave an empty sheet behind.
        if (!fits(height) && y_ > kMargin) {
            newPage();
        }
    }
    void newPage() {
        writer_.newPage();
        y_ = kMargin;
    }

    void drawText(const QRectF& box, const QString& text, const QFont& f, bool rightToLeft) {
        painter_.setFont(f);
        painter_.setPen(QColor(0xFF080C1A));
        QTextOption option(rightToLeft ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        painter_.drawText(box, text, option);
    }

    // Cells keep their left to right column order in both languages; `rightToLeft` changes only
    // the text within them.
    void tableRow(const std::array<QString, 3>& cells, const QFont& f, bool header, bool rightToLeft) {
        const double h = rowHeight(cells, f);
        const QRectF rowBox(kMargin, y_, width_, h);
        if (header) {
            painter_.fillRect(rowBox, QColor(0xFFEBEEFF));
        }
        painter_.setPen(QPen(QColor(0xFFBBC5FF), 0.5));
        painter_.drawRect(rowBox);
        double x = kMargin;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QRectF cell(x, y_, columnWidth(i), h);
            if (i > 0) {
                // drawText() has left its own text colour in the painter, so the line pen is set
                // again for each divider.
                painter_.setPen(QPen(QColor(0xFFBBC5FF), 0.5));
                painter_.drawLine(cell.topLeft(), cell.bottomLeft());
            }
            drawText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), cells[i], f,
                     rightToLeft);
            x += columnWidth(i);
        }
        y_ += h;
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    bool rtl_;
    double width_ = 0;
    double bottom_ = 0;
    double y_ = 0;
};

}  // namespace

CheatSheetTexts CheatSheetTexts::from(const AppLocalizations& texts) {
    return CheatSheetTexts{texts.shortcutsCheatSheetTitle(), texts.shortcutsCheatSheetActionHeader(),
                           texts.shortcutsCheatSheetShortcutHeader(),
                           texts.shortcutsCheatSheetDescriptionHeader(),
                           texts.localeName == QLatin1String("ar")};
}

QByteArray buildShortcutsCheatSheetPdf(const UserShortcutsPreferences& prefs, const CheatSheetTexts& texts) {
    registerNelvoFonts();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, in reverse order of declaration,
        // which completes the PDF before `bytes` is returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        // Zero page margins let the viewport span the whole sheet; SheetPainter applies kMargin
        // itself, and a margin here would be added to it.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setTitle(QStringLiteral("Nelvo POS Keyboard Shortcuts"));
        writer.setCreator(QStringLiteral("Nelvo POS"));
        QPainter painter(&writer);
        SheetPainter sheet(writer, painter, texts.rightToLeft);
        sheet.title(texts.title);
        const std::array<QString, 3> headers{texts.actionHeader, texts.shortcutHeader,
                                             texts.descriptionHeader};
        for (const ShortcutCategory category : kShortcutCategories) {
            std::vector<std::array<QString, 3>> rows;
            for (const ShortcutActionDefinition& definition : shortcutDefinitions()) {
                if (definition.category == category) {
                    rows.push_back({definition.titleEn, definition.primaryBinding(prefs).plainText(),
                                    definition.descriptionEn});
                }
            }
            if (!rows.empty()) {
                sheet.section(shortcutCategoryName(category).toUpper(), headers, rows);
            }
        }
    }
    return bytes;
}

ShortcutsCheatSheetService::ShortcutsCheatSheetService(std::shared_ptr<PdfPrintDialog> dialog)
    : dialog_(std::move(dialog)) {}

QCoro::Task<void> ShortcutsCheatSheetService::printCheatSheet(QWidget* parent, UserShortcutsPreferences prefs,
                                                              CheatSheetTexts texts) {
    // The task can be suspended while the dialog is open, so it holds its own reference and
    // touches no member of the service after this line.
    auto dialog = dialog_;
    auto printing = dialog->printPdf(parent, texts.title,
                                     [prefs, texts] { return buildShortcutsCheatSheetPdf(prefs, texts); });
    co_await std::move(printing);
}

}  // namespace nelvo
