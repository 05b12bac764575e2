// The range sheet's calendar speaks the screens' language: month names, day names and the first
// day of the week, also when the language changes while the sheet is open.
#include "features/sale/presentation/pages/pos_page_history_widgets.h"
#include "l10n/locale_controller.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

struct CalendarTexts {
    QString month;
    QString firstDayHeader;
    Qt::DayOfWeek firstDay = Qt::Monday;
};

CalendarTexts textsOf(const QCalendarWidget& calendar) {
    CalendarTexts texts;
    if (const auto* button = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))) {
        texts.month = button->text();
    }
    if (const auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"))) {
        // The first row of the grid holds the names of the days, the first day of the week first.
        texts.firstDayHeader = view->model()->index(0, 0).data().toString();
    }
    texts.firstDay = calendar.firstDayOfWeek();
    return texts;
}

struct LanguageCase {
    const char* language;
    const char* december;
    const char* firstDayHeader;
    Qt::DayOfWeek firstDay;
};

const LanguageCase kCases[] = {
    {"en", "December", "Sun", Qt::Sunday},
    {"fr", "décembre", "lun.", Qt::Monday},
    {"pt", "dezembro", "dom.", Qt::Sunday},
    {"ar", "ديسمبر", "السبت", Qt::Saturday},
    // The toolkit has no Chichewa: its calendar reads as English, like dates elsewhere.
    {"ny", "December", "Sun", Qt::Sunday},
};

const QDate kToday(2026, 12, 29);

TEST(HistoryRangeCalendarLanguageTest, TheCalendarReadsInTheScreensLanguage) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.language);
        LocaleController locale(AppLocale::parse(QString::fromLatin1(c.language)));
        locale.installForApplication();
        HistoryDateRangeSheet sheet({kToday.addDays(-6), kToday}, QDate(2020, 1, 1), kToday, kToday, {});
        sheet.show();
        const CalendarTexts texts = textsOf(*sheet.calendar());
        EXPECT_EQ(texts.month, QString::fromUtf8(c.december));
        EXPECT_EQ(texts.firstDayHeader, QString::fromUtf8(c.firstDayHeader));
        EXPECT_EQ(texts.firstDay, c.firstDay);
    }
}

TEST(HistoryRangeCalendarLanguageTest, AnOpenCalendarFollowsALanguageChangeAtOnce) {
    LocaleController locale(AppLocale::parse(u"en"));
    locale.installForApplication();
    HistoryDateRangeSheet sheet({kToday.addDays(-6), kToday}, QDate(2020, 1, 1), kToday, kToday, {});
    sheet.show();
    ASSERT_EQ(textsOf(*sheet.calendar()).month, u"December");

    locale.setUserLocale(AppLocale::parse(u"fr"));
    const CalendarTexts french = textsOf(*sheet.calendar());
    EXPECT_EQ(french.month, u"décembre");
    EXPECT_EQ(french.firstDay, Qt::Monday);
    EXPECT_EQ(french.firstDayHeader, u"lun.");
}

// In a sheet about as wide as the sale page gives it, every quick preset shows its whole label in
// every language; the chips take a second row when they do not fit in one.
TEST(HistoryRangeCalendarLanguageTest, ThePresetChipsShowTheirWholeLabels) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.language);
        LocaleController locale(AppLocale::parse(QString::fromLatin1(c.language)));
        locale.installForApplication();
        HistoryDateRangeSheet sheet({kToday.addDays(-6), kToday}, QDate(2020, 1, 1), kToday, kToday, {});
        // The window's sheet frame gives the sheet its width, whatever its rows would like.
        sheet.setFixedWidth(420);
        sheet.resize(420, 760);
        sheet.show();
        QApplication::processEvents();
        const auto chips =
            sheet.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^historyPreset")));
        ASSERT_EQ(chips.size(), 5);
        for (const QPushButton* chip : chips) {
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
            EXPECT_TRUE(sheet.rect().contains(QRect(chip->mapTo(&sheet, QPoint(0, 0)), chip->size())))
                << chip->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace nelvo
