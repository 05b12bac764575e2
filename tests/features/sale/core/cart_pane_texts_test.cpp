// Long texts of the cart pane stay whole in a narrow pane: the title and the empty cart's hint
// chips take more lines instead of being cut.
#include "design_system/theme/theme_controller.h"
#include "features/sale/presentation/pages/pos_page_cart.h"
#include "l10n/locale_controller.h"

#include "shows_whole_text.h"

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(CartPaneTextsTest, ThePortugueseTitleAndHintChipsAreNotCut) {
    LocaleController locale(AppLocale::parse(u"pt"));
    locale.installForApplication();
    struct Case {
        const char* name;
        int width;
    };
    for (const Case c : {Case{"beside the header buttons", 300}, Case{"narrow empty card", 220}}) {
        SCOPED_TRACE(c.name);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* pane = new CartPane({}, &host);
        auto* empty = new CartEmptyState(&host);
        // The sale page gives the pane its width, whatever its texts would like.
        pane->setFixedWidth(c.width);
        empty->setFixedWidth(c.width);
        layout->addWidget(pane);
        layout->addWidget(empty);
        host.resize(c.width + 40, 1000);
        host.show();
        QApplication::processEvents();
        const QLabel* title = pane->findChild<QLabel*>(QStringLiteral("cartTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(test::showsWholeText(*title)) << title->text().toStdString();
        const QWidget* chips = empty->findChild<QWidget*>(QStringLiteral("emptyStateChips"));
        ASSERT_NE(chips, nullptr);
        for (const QLabel* label : chips->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_TRUE(test::showsWholeText(*label)) << label->text().toStdString();
            }
        }
    }
}

// The sale page gives the pane a height too: the empty card is as tall as its wrapped texts and
// chips need, and the pane scrolls when it does not fit, instead of cutting the card's last row.
TEST(CartPaneTextsTest, TheEmptyCardHoldsItsWholeContentInAShortPane) {
    struct Case {
        const char* language;
        int width;
    };
    for (const Case c :
         {Case{"pt", 320}, Case{"ny", 320}, Case{"fr", 320}, Case{"pt", 260}, Case{"en", 420}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.width));
        LocaleController locale(AppLocale::parse(QString::fromLatin1(c.language)));
        locale.installForApplication();
        // The application's look: its fonts and paddings are what the texts wrap in.
        ThemeController theme(qobject_cast<QApplication*>(QCoreApplication::instance()));
        theme.configure(ThemeMode::light, QString::fromLatin1(c.language), QStringLiteral("comfortable"),
                        1.0);
        theme.apply();
        const auto plainLook = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        CartPane pane({});
        pane.resize(c.width, 520);
        pane.show();
        QApplication::processEvents();
        const auto* card = pane.findChild<CartEmptyState*>();
        ASSERT_NE(card, nullptr);
        const QWidget* chips = card->findChild<QWidget*>(QStringLiteral("emptyStateChips"));
        ASSERT_NE(chips, nullptr);
        // The card's column of texts gets the height its texts need at the width it is given.
        const QWidget* column = card->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(column, nullptr);
        EXPECT_GE(column->height(), column->heightForWidth(column->width()))
            << column->width() << " of " << card->width();
        // ... and lays them out across that whole width, where that height was reckoned.
        EXPECT_EQ(chips->width(), column->layout()->contentsRect().width());
        const QRect inside = card->rect();
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QRect shown(label->mapTo(card, QPoint(0, 0)), label->size());
            EXPECT_TRUE(inside.contains(shown)) << label->text().toStdString();
            EXPECT_TRUE(test::showsWholeText(*label)) << label->text().toStdString();
        }
        for (const QWidget* chip : chips->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect shown(chip->mapTo(card, QPoint(0, 0)), chip->size());
            EXPECT_TRUE(inside.contains(shown));
            EXPECT_GE(chip->height(), chip->heightForWidth(chip->width()));
        }
    }
}

}  // namespace
}  // namespace nelvo
