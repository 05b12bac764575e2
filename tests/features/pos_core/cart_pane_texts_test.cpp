// Long texts of the cart pane stay whole in a narrow pane: the title and the empty cart's hint
// chips take more lines instead of being cut.
#include "features/pos_core/presentation/pages/pos_page_cart.h"
#include "l10n/locale_controller.h"

#include "shows_whole_text.h"

#include <QApplication>
#include <QLabel>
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

}  // namespace
}  // namespace nelvo
