/*
 * Checks a push button at two levels: first the plain functions that work out its size, content,
 * colours and enabled state from flags, then real widgets built on those rules. The style tests
 * need no widget, so each flag combination goes straight in and the result is compared by value.
 * The widget tests run through loading, clicks and loss of the action, and check that height and
 * width hints agree with the metrics.
 */
#include "design_system/controls/nelvo_button.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_text_style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(NelvoButtonStyleTest, SizesAndContentRow) {
    // The first number is the height, the same 36, 48 and 56 that SizesSetTheHeight expects of
    // real buttons, so a change here has to be made there too.
    EXPECT_EQ(NelvoButtonMetrics::of(NelvoButtonSize::sm), (NelvoButtonMetrics{36, 12, 12, 15}));
    EXPECT_EQ(NelvoButtonMetrics::of(NelvoButtonSize::md), (NelvoButtonMetrics{48, 24, 14, 17}));
    EXPECT_EQ(NelvoButtonMetrics::of(NelvoButtonSize::lg), (NelvoButtonMetrics{56, 32, 15, 19}));
    EXPECT_EQ(nelvoButtonContent(true, true, true), (NelvoButtonContent{true, false, true, true}))
        << "loading shows the spinner instead of the icon";
    EXPECT_EQ(nelvoButtonContent(false, true, false), (NelvoButtonContent{false, true, false, false}))
        << "no gap after the icon without a label";
    // The label width of 100 is passed in but not counted, because this content has no label: the
    // icon's 17 is the whole width.
    EXPECT_EQ(nelvoButtonContent(false, true, false).width(100, 17), 17);
    // Icon 17, label 100 and a gap of 8 between them make 125.
    EXPECT_EQ(nelvoButtonContent(false, true, true).width(100, 17), 125);
    // The first flag says whether there is an action, the second whether the button is loading; an
    // action alone is not enough while loading.
    EXPECT_FALSE(nelvoButtonEnabled(false, false));
    EXPECT_FALSE(nelvoButtonEnabled(true, true));
    EXPECT_TRUE(nelvoButtonEnabled(true, false));
}

TEST(NelvoButtonStyleTest, VariantLooks) {
    const NelvoThemeTokens t = NelvoThemeTokens::resolve(Brightness::light);
    const NelvoButtonAppearance primary =
        nelvoButtonAppearance(NelvoButtonVariant::primary, true, false, true, t);
    EXPECT_TRUE(primary.gradient);
    EXPECT_EQ(primary.foreground, nelvo_colors::kWhite);
    EXPECT_DOUBLE_EQ(primary.opacity, 0.88);
    EXPECT_DOUBLE_EQ(nelvoButtonAppearance(NelvoButtonVariant::primary, true, true, false, t).opacity, 0.92);
    // Both interaction flags are set here, yet opacity stays 1.0: they lower it only on an enabled
    // button, to 0.88 or 0.92 above. A disabled primary button is shown by its paler text instead.
    const NelvoButtonAppearance off =
        nelvoButtonAppearance(NelvoButtonVariant::primary, false, true, true, t);
    EXPECT_DOUBLE_EQ(off.opacity, 1.0);
    EXPECT_EQ(off.foreground, withOpacity(nelvo_colors::kWhite, 0.6));
    EXPECT_EQ(nelvoButtonAppearance(NelvoButtonVariant::secondary, true, false, false, t).border,
              t.borderStrong);
    EXPECT_EQ(nelvoButtonAppearance(NelvoButtonVariant::secondary, false, false, false, t).border, t.border);
    EXPECT_EQ(nelvoButtonAppearance(NelvoButtonVariant::ghost, true, false, false, t).foreground, t.brand);
    EXPECT_EQ(nelvoButtonAppearance(NelvoButtonVariant::danger, false, false, false, t).background,
              withOpacity(nelvo_colors::kRed, 0.5));
    EXPECT_EQ(nelvoButtonSpinnerColor(NelvoButtonVariant::primary, t), nelvo_colors::kWhite);
    EXPECT_EQ(nelvoButtonSpinnerColor(NelvoButtonVariant::ghost, t), t.brand)
        << "a white spinner would vanish on a transparent button";
}

TEST(NelvoButtonTest, LoadingButtonIsNotClickableAndShowsTheForbiddenCursor) {
    int presses = 0;
    NelvoButton* button = NelvoButton::primary(
        "Save", nelvoIcon(NelvoIconName::check), [&] { ++presses; }, true);
    // The button is created without a parent, so nothing else deletes it; the counter its action
    // captures by reference is declared earlier and outlives it.
    std::unique_ptr<NelvoButton> owner(button);
    button->resize(200, 48);
    button->show();
    EXPECT_EQ(button->height(), 48);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(button->content().spinner);
    EXPECT_FALSE(button->content().icon);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 0);

    // The action given at creation is kept through loading, so ending the loading is enough to
    // make the button clickable again.
    button->setLoading(false);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);

    button->setOnPressed(nullptr);
    EXPECT_FALSE(button->isEnabled()) << "a button without an action is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(NelvoButtonTest, SizesSetTheHeight) {
    // Only the first entry names std::pair; the element type of the list is deduced from it, and
    // the braced entries after it convert to that type.
    for (auto [size, height] :
         {std::pair{NelvoButtonSize::sm, 36}, {NelvoButtonSize::md, 48}, {NelvoButtonSize::lg, 56}}) {
        NelvoButton button("Go", NelvoButtonVariant::secondary, size);
        button.setOnPressed([] {});
        EXPECT_EQ(button.sizeHint().height(), height);
        EXPECT_EQ(button.minimumHeight(), height);
        EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
}

TEST(NelvoButtonTest, LabelFitsUnelidedAtItsOwnSizeHint) {
    // Fractional advances of a real face: a hint rounded down would elide the label it was made for.
    for (const double pointSize : {13.0, 14.0, 15.5}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
        for (const char* text :
             {"Settings", "Security Center", "Passkeys & Devices", "Notifications", "Ok"}) {
            NelvoButton button(QString::fromUtf8(text), NelvoButtonVariant::secondary);
            const NelvoButtonMetrics m = NelvoButtonMetrics::of(NelvoButtonSize::md);
            const QFont label = nelvoFont(m.fontSize, 600, 0.2);
            // The hint covers the inset on both sides, so what is left for the text is the hint
            // less twice the inset.
            const int room = button.sizeHint().width() - 2 * m.horizontalInset;
            // elidedText returns its input unchanged only when it fits the given width, so
            // equality proves that the hint was wide enough.
            EXPECT_EQ(QFontMetrics(label).elidedText(button.text(), Qt::ElideRight, room), button.text())
                << text;
        }
    }
    QApplication::setFont(QFont());
}

}  // namespace
}  // namespace nelvo
