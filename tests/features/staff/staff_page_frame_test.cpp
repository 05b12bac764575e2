/*
 * Checks that a StaffPageFrame shows either the content or the denied widget as its mayView
 * callback decides, and that renderSoon() postpones renders and merges them. The decision comes
 * from a flag at namespace level, so a test sets it before it renders. Counters raised by the
 * frame's callbacks tell how many renders took place and which way they went.
 */
#include "features/staff/presentation/staff_page_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

namespace nelvo {
namespace {

bool allowed = true;
bool mayViewForTest(SessionRef) {
    return allowed;
}

// The child widgets belong to page and are deleted with it. The order of the members matters: the
// frame's initializer uses page, denied and content, which must exist by then.
struct FramedPage {
    QWidget page;
    QWidget* denied = new QWidget(&page);
    QWidget* content = new QWidget(&page);
    int shown = 0;
    int deniedShown = 0;
    StaffPageFrame* frame = new StaffPageFrame(&page, nullptr,
                                               {.mayView = mayViewForTest,
                                                .denied = denied,
                                                .content = content,
                                                .shownDenied = [this] { ++deniedShown; },
                                                .show = [this](const auto&) { ++shown; }});
};

TEST(StaffPageFrame, TheGateShowsTheContentOnlyWithTheRight) {
    struct Case {
        bool allowed;
        bool contentShown;
        int shown;
        int deniedShown;
    };
    for (const Case& c : {Case{true, true, 1, 0}, Case{false, false, 0, 1}}) {
        allowed = c.allowed;
        FramedPage framed;
        framed.frame->render();
        // The page is never shown, so isVisible() would be false for both widgets; isHidden()
        // tells what was set on the widget itself.
        EXPECT_EQ(!framed.content->isHidden(), c.contentShown) << c.allowed;
        EXPECT_EQ(!framed.denied->isHidden(), !c.contentShown) << c.allowed;
        EXPECT_EQ(framed.shown, c.shown) << c.allowed;
        EXPECT_EQ(framed.deniedShown, c.deniedShown) << c.allowed;
    }
    // The loop ends with the flag false, and it outlives the test.
    allowed = true;
}

TEST(StaffPageFrame, ManyChangesBeforeTheNextTurnRenderOnce) {
    allowed = true;
    FramedPage framed;
    framed.frame->renderSoon();
    framed.frame->renderSoon();
    framed.frame->renderSoon();
    EXPECT_EQ(framed.shown, 0) << "nothing renders in the middle of the change";
    QCoreApplication::processEvents();
    EXPECT_EQ(framed.shown, 1);
    framed.frame->renderSoon();
    QCoreApplication::processEvents();
    EXPECT_EQ(framed.shown, 2) << "a later change renders again";
}

TEST(StaffPageFrame, ARenderAskedForByAPageThatWentDoesNothing) {
    allowed = true;
    auto framed = std::make_unique<FramedPage>();
    // Counted in a local, because the counters inside framed are gone when the result is checked.
    int shown = 0;
    StaffPageFrame* frame = new StaffPageFrame(&framed->page, nullptr,
                                               {.mayView = mayViewForTest,
                                                .denied = framed->denied,
                                                .content = framed->content,
                                                .show = [&shown](const auto&) { ++shown; }});
    frame->renderSoon();
    framed.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace nelvo
