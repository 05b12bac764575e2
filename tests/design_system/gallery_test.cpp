// Renders every design-system component in light, dark and Arabic (right to left) and saves the
// pictures under <build>/gallery/ for people to look at.
#include "design_system/controls/date_picker_field.h"
#include "design_system/controls/dropdown_menu_sheet.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/brand_images.h"
#include "design_system/display/gradient_accent_line.h"
#include "design_system/display/gradient_border_box.h"
#include "design_system/display/gradient_icon.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/metric_card.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/theme_controller.h"
#include "features/notifications/presentation/notification_host.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "fixed_clock.h"
#include "l10n/locale_controller.h"
#include "manual_timers.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace nelvo {
namespace {

// The captions of one language. The two functions below fill this aggregate by position, so their
// strings must follow the order of the members. Swapping two strings still compiles and puts
// captions in the wrong place, and leaving one out shifts those after it and leaves the last
// member empty.
struct GalleryTexts {
    QString title, buttons, save, cancel, remove, more, fields, amount, quantity, date, mode, automatic,
        manual, offline, autoDescription, chips, synced, pending, failed, review, brand, metrics, sales,
        stock, customers, empty, emptyTitle, emptyMessage, add, refresh, loading, disabled, notes;
};

// The order is that of GalleryTexts: the fifth string, "Delete", becomes remove and the last one
// becomes notes.
GalleryTexts englishTexts() {
    return {"Design system",
            "Buttons",
            "Save",
            "Cancel",
            "Delete",
            "More",
            "Fields",
            "Amount",
            "Quantity",
            "Expiry date",
            "Sync mode",
            "Automatic",
            "Manual",
            "Offline",
            "Sync in the background",
            "Chips",
            "Synced",
            "3 pending",
            "Failed",
            "Needs review",
            "Brand",
            "Metrics",
            "Today's sales",
            "Low stock",
            "Customers",
            "Empty state",
            "No pending operations",
            "Everything on this device has reached the server.",
            "New sale",
            "Refresh",
            "Saving",
            "Disabled",
            "Notes"};
}

// Must stay in step with englishTexts(), string by string. The pending caption is written with an
// Arabic-Indic digit, so the picture also shows how such digits are drawn.
GalleryTexts arabicTexts() {
    return {"نظام التصميم",
            "الأزرار",
            "حفظ",
            "إلغاء",
            "حذف",
            "المزيد",
            "الحقول",
            "المبلغ",
            "الكمية",
            "تاريخ الانتهاء",
            "وضع المزامنة",
            "تلقائي",
            "يدوي",
            "دون اتصال",
            "المزامنة في الخلفية",
            "الشارات",
            "تمت المزامنة",
            "٣ معلقة",
            "فشل",
            "بحاجة لمراجعة",
            "العلامة",
            "المؤشرات",
            "مبيعات اليوم",
            "مخزون منخفض",
            "العملاء",
            "حالة فارغة",
            "لا توجد عمليات معلقة",
            "وصلت كل البيانات على هذا الجهاز إلى الخادم.",
            "بيع جديد",
            "تحديث",
            "جارٍ الحفظ",
            "معطل",
            "ملاحظات"};
}

QLabel* heading(const QString& text, QWidget* parent) {
    return NelvoText::label(text, NelvoTextStyle::titleSmall, parent);
}

// One page holding every component.
class Gallery final : public QWidget {
public:
    // Builds the page in two columns that are filled separately and then placed in the grid. The
    // texts are read during construction only: none of the button callbacks capture them, so the
    // caller may pass a temporary.
    Gallery(const GalleryTexts& t, const QString& languageCode) {
        setObjectName("gallery");
        // A subclass of QWidget does not paint a style sheet background by itself; this attribute
        // makes it do so.
        setAttribute(Qt::WA_StyledBackground);
        setAutoFillBackground(true);
        // The same starting size for each variant makes the saved pictures easy to compare side by
        // side.
        resize(1280, 940);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(28, 24, 28, 24);
        grid->setHorizontalSpacing(28);
        grid->setVerticalSpacing(14);

        // Column 1: brand, buttons, fields.
        auto* left = new QVBoxLayout;
        left->setSpacing(10);
        auto* brandRow = new QHBoxLayout;
        brandRow->addWidget(new BrandMarkIcon(40, this));
        brandRow->addSpacing(8);
        // The language code goes to the wordmark as well, since the artwork for "ar" differs from
        // the one for other languages.
        brandRow->addWidget(new BrandWordmark(languageCode, 30, this));
        // The stretch pushes the sparkle icon to the far end of the row, which is the left end in
        // a right-to-left layout.
        brandRow->addStretch(1);
        brandRow->addWidget(new GradientIcon(nelvoIcon(NelvoIconName::sparkle), 24, this));
        left->addLayout(brandRow);
        left->addWidget(new GradientAccentLine(3, 2, this));
        left->addWidget(NelvoText::label(t.title, NelvoTextStyle::headlineSmall, this));

        left->addWidget(heading(t.buttons, this));
        auto* variants = new QHBoxLayout;
        variants->setSpacing(8);
        auto add = [&](QHBoxLayout* row, NelvoButton* b) { row->addWidget(b); };
        auto* primary = NelvoButton::primary(
            t.save, nelvoIcon(NelvoIconName::check), [] {}, false, this);
        add(variants, primary);
        auto* secondary = new NelvoButton(t.cancel, NelvoButtonVariant::secondary, NelvoButtonSize::md, this);
        // The callback does nothing, as nobody presses a button here. It sets this sample apart
        // from the one captioned as disabled, which is given no callback.
        secondary->setOnPressed([] {});
        add(variants, secondary);
        auto* ghost = new NelvoButton(t.more, NelvoButtonVariant::ghost, NelvoButtonSize::md, this);
        ghost->setOnPressed([] {});
        add(variants, ghost);
        auto* danger = new NelvoButton(t.remove, NelvoButtonVariant::danger, NelvoButtonSize::md, this);
        danger->setIcon(nelvoIcon(NelvoIconName::close));
        danger->setOnPressed([] {});
        add(variants, danger);
        left->addLayout(variants);
        auto* states = new QHBoxLayout;
        states->setSpacing(8);
        auto* small = new NelvoButton(t.add, NelvoButtonVariant::primary, NelvoButtonSize::sm, this);
        small->setIcon(nelvoIcon(NelvoIconName::add));
        small->setOnPressed([] {});
        add(states, small);
        // The fourth argument switches on the loading state, which is false for the first primary
        // button above. The secondary button after it reaches the same state through setLoading().
        add(states, NelvoButton::primary(
                        t.loading, {}, [] {}, true, this));
        auto* loadingSecondary =
            new NelvoButton(t.loading, NelvoButtonVariant::secondary, NelvoButtonSize::md, this);
        loadingSecondary->setOnPressed([] {});
        loadingSecondary->setLoading(true);
        add(states, loadingSecondary);
        // No callback is set here on purpose; adding one would take away what makes this the
        // disabled sample.
        add(states, new NelvoButton(t.disabled, NelvoButtonVariant::primary, NelvoButtonSize::md, this));
        left->addLayout(states);
        auto* large = new NelvoButton(t.save, NelvoButtonVariant::primary, NelvoButtonSize::lg, this);
        large->setIcon(nelvoIcon(NelvoIconName::cart));
        large->setOnPressed([] {});
        left->addWidget(large);

        left->addWidget(heading(t.fields, this));
        // Seven whole digits and three decimals let the picture show two group marks and a full
        // fraction. The controller is a child of the page, so it lasts as long as the page does.
        amount_ = new TextController("1234567.891", this);
        auto* amountField = new FormattedNumberField(amount_, this);
        amountField->setLabel(t.amount);
        // Three places match the three decimals of 1234567.891.
        amountField->setDecimalPlaces(3);
        amountField->setPrefixIcon(nelvoIcon(NelvoIconName::receipt));
        left->addWidget(amountField);
        quantity_ = new TextController("0.5", this);
        auto* quantityField = new FormattedNumberField(quantity_, this);
        quantityField->setLabel(t.quantity);
        quantityField->setRequired(true);
        quantityField->setMinValue(1);
        // 0.5 is below the minimum of 1, so this call puts the error message on the frame. Without
        // it the picture would lack a field in its error state, as nobody edits the field here.
        quantityField->validate();
        left->addWidget(quantityField);
        auto* date = new DatePickerField(this);
        date->setLabel(t.date);
        date->setValue(QDate(2025, 3, 1));
        left->addWidget(date);
        // A bare frame without an editor of its own, to show the label together with the
        // supporting text.
        auto* notes = new NelvoInputFrame(this);
        notes->setLabel(t.notes);
        notes->setSupportingText(t.autoDescription);
        left->addWidget(notes);
        dropdown_ = new NelvoDropdown(this);
        dropdown_->setLabel(t.mode);
        dropdown_->setIcon(nelvoIcon(NelvoIconName::sync));
        // Each item is a value, a caption and an optional description. The value is what
        // setValue() is matched against, so "auto" below selects the first item.
        dropdown_->setItems(
            {{"auto", t.automatic, t.autoDescription}, {"manual", t.manual, {}}, {"offline", t.offline, {}}});
        dropdown_->setValue("auto");
        left->addWidget(dropdown_);
        // Has no items and no value, which shows how the field looks when nothing is selected.
        auto* emptyDropdown = new NelvoDropdown(this);
        emptyDropdown->setLabel(t.mode);
        emptyDropdown->setIcon(nelvoIcon(NelvoIconName::sync));
        left->addWidget(emptyDropdown);
        // Takes up the spare height, so the controls keep together at the top and are not spread
        // over the column.
        left->addStretch(1);
        grid->addLayout(left, 0, 0);

        // Column 2: chips, metrics, empty state.
        auto* right = new QVBoxLayout;
        right->setSpacing(10);
        right->addWidget(heading(t.chips, this));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(8);
        chips->addWidget(
            new InsightChip(t.review, InsightChipVariant::subtle, nelvoIcon(NelvoIconName::info), this));
        chips->addWidget(
            new InsightChip(t.title, InsightChipVariant::gradient, nelvoIcon(NelvoIconName::sparkle), this));
        chips->addWidget(new InsightChip(t.synced, InsightChipVariant::success,
                                         nelvoIcon(NelvoIconName::checkCircle), this));
        chips->addWidget(
            new InsightChip(t.pending, InsightChipVariant::warning, nelvoIcon(NelvoIconName::sync), this));
        // An empty icon, so that one chip in the row is drawn with text alone.
        chips->addWidget(new InsightChip(t.failed, InsightChipVariant::error, QIcon(), this));
        chips->addStretch(1);
        right->addLayout(chips);
        auto* boxRow = new QHBoxLayout;
        boxRow->addWidget(
            new GradientBorderBox(NelvoText::label(t.brand, NelvoTextStyle::labelMedium), this));
        boxRow->addStretch(1);
        right->addLayout(boxRow);

        right->addWidget(heading(t.metrics, this));
        auto* metrics = new QHBoxLayout;
        metrics->setSpacing(12);
        // The three cards differ on purpose: this one has a rising trend and a caption, the next a
        // falling trend in the highlighted variant, and the last a flat line without a trend in
        // the gradient variant.
        auto* sales =
            new MetricCard(t.sales, "MWK 1,284,500", nelvoIcon(NelvoIconName::trendingUp), 0xFF2F5BFF, this);
        sales->setTrend(MetricTrend{"12.5%", true});
        sales->setSparkline({4, 6, 5, 8, 7, 10, 12});
        sales->setCaption(QStringLiteral("vs. yesterday"));
        metrics->addWidget(sales);
        auto* stock = new MetricCard(t.stock, "18", nelvoIcon(NelvoIconName::box), 0xFFF59E0B, this);
        stock->setTrend(MetricTrend{"4%", false});
        stock->setSparkline({9, 8, 8, 6, 7, 5});
        stock->setVariant(MetricCardVariant::highlighted);
        metrics->addWidget(stock);
        auto* customers =
            new MetricCard(t.customers, "342", nelvoIcon(NelvoIconName::people), 0xFFA24BFF, this);
        // Equal values exercise the flat line, drawn at half height. As no trend is set, the line
        // takes the card's icon colour and not green or red.
        customers->setSparkline({3, 3, 3});
        customers->setVariant(MetricCardVariant::gradient);
        metrics->addWidget(customers);
        right->addLayout(metrics);

        right->addWidget(heading(t.empty, this));
        auto* emptyCard = new QFrame(this);
        // A style sheet rule can select on a dynamic property. It is set before the frame is first
        // shown, because a later change would not restyle the frame by itself.
        emptyCard->setProperty("nelvoRole", QStringLiteral("card"));
        auto* emptyLayout = new QVBoxLayout(emptyCard);
        // Both actions have a label and a callback, as a button is left out when either is
        // missing.
        emptyLayout->addWidget(new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.emptyTitle,
                                                   t.emptyMessage, {t.add, [] {}, {}}, {t.refresh, [] {}, {}},
                                                   emptyCard));
        right->addWidget(emptyCard);
        right->addStretch(1);
        grid->addLayout(right, 0, 1);
        // The columns share the width 5 to 6. Margins of 56 and a gap of 28 leave 1280 - 84 =
        // 1196, so about 544 and 652 as far as the minimum widths of the contents allow.
        grid->setColumnStretch(0, 5);
        grid->setColumnStretch(1, 6);
    }

    // Gives the test access to the filled dropdown, whose menu it opens for the second picture.
    NelvoDropdown* dropdown() const { return dropdown_; }

private:
    TextController* amount_;
    TextController* quantity_;
    NelvoDropdown* dropdown_;
};

// The folder sits beside the one that holds the test binary: a binary in build/tests writes to
// build/gallery. mkpath() creates missing parents and also succeeds when the folder is already
// there.
QString galleryDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

// qWait() keeps the event loop running, unlike a plain sleep, so animation timers go on firing
// during the wait.
void settle() {
    // Let animations (label floats, menu fade) finish before the picture is taken.
    QTest::qWait(300);
}

// One rendering of the page. The name becomes part of the picture's file name, so two variants
// must not share one.
struct Variant {
    const char* name;
    ThemeMode mode;
    const char* language;
};

// For each variant the theme and locale are installed first, then the page is built, and two
// pictures are saved: the whole page with its notifications, and a close-up of the open dropdown.
// Whether the pictures look right is left to people; the test fails only when something cannot be
// shown, opened or saved.
TEST(GalleryTest, RendersEveryComponentInLightDarkAndArabic) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ThemeController theme(app);
    const Variant variants[] = {{"light", ThemeMode::light, "en"},
                                {"dark", ThemeMode::dark, "en"},
                                {"arabic-rtl", ThemeMode::light, "ar"},
                                {"arabic-rtl-dark", ThemeMode::dark, "ar"}};
    const QString dir = galleryDir();
    for (const Variant& v : variants) {
        const bool arabic = QLatin1String(v.language) == QLatin1String("ar");
        // Mode and language are both set before apply(), and the page is built afterwards, so its
        // widgets start out in the final theme.
        theme.setMode(v.mode);
        theme.setLanguageCode(QString::fromLatin1(v.language));
        theme.apply();
        LocaleController locale(AppLocale::parse(QString::fromLatin1(v.language)));
        locale.installForApplication();
        // Numbers and dates formatted through the default QLocale follow the variant too. This is
        // process-wide and is put back after the loop.
        QLocale::setDefault(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt)
                                   : QLocale(QLocale::English, QLocale::UnitedStates));

        test::FixedClock clock;
        test::ManualTimers timers;
        // Counts up to give the notifications the ids "1" and "2". The queue's lambda refers to
        // it, so it is declared first and outlives the queue.
        int next = 0;
        NotificationQueueController queue([&] { return QString::number(++next); }, clock);
        {
            // The inner block destroys the page and the host while the queue, timers, clock and
            // locale they work with still exist.
            Gallery gallery(arabic ? arabicTexts() : englishTexts(), QString::fromLatin1(v.language));
            // The host lives on the stack although the page is its parent. Being declared after
            // the page, it is destroyed first and leaves the page's list of children; in the
            // opposite order the page would try to delete it.
            NotificationHost host(&gallery, &queue, timers.factory(), clock);
            // Both notifications are queued before the page is shown, so they are there when the
            // first picture is taken. This one is a plain success, the next a high priority error
            // with an action button.
            queue.show(arabic ? "نجاح" : "Success", arabic ? "تم حفظ المنتج" : "Product saved",
                       NotificationType::success, NotificationPriority::normal);
            queue.show(arabic ? "فشلت المزامنة" : "Sync failed",
                       arabic ? "لم تتم مقاطعة شاشتك الحالية."
                              : "Sync failed. Your current screen was not interrupted.",
                       NotificationType::error, NotificationPriority::high, {},
                       NotificationAction{arabic ? "إعادة المحاولة" : "Retry", [] {}});
            gallery.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
            settle();
            const QImage page = gallery.grab().toImage();
            ASSERT_FALSE(page.isNull());
            // Gives names such as components-dark.png; a later run replaces the pictures of an
            // earlier one.
            ASSERT_TRUE(page.save(dir + QStringLiteral("/components-%1.png").arg(QLatin1String(v.name))));

            // Clears the notifications so that they do not lie over the dropdown in the second
            // picture.
            queue.dismissAll();
            gallery.dropdown()->open();
            settle();
            // Stops here if the menu did not open, since its geometry is read through this pointer
            // next.
            ASSERT_NE(gallery.dropdown()->menu(), nullptr);
            // The union covers the field and its menu whether the menu opened above or below. The
            // margin is 24 on three sides and 32 at the bottom.
            const QRect area = gallery.dropdown()
                                   ->geometry()
                                   .united(gallery.dropdown()->menu()->geometry())
                                   .adjusted(-24, -24, 24, 32);
            ASSERT_TRUE(gallery.grab(area).save(
                dir + QStringLiteral("/dropdown-open-%1.png").arg(QLatin1String(v.name))));
            gallery.dropdown()->close();
        }
    }
    // All of this is process-wide state. The last variant is dark Arabic, so without these lines
    // later tests would run from right to left in a dark theme and format with an Arabic locale.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QLocale::setDefault(QLocale::c());
    // The empty style sheet and the default palette remove what the theme put on the application;
    // the current theme is set back to light English separately below.
    app->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
    setCurrentNelvoTheme(buildNelvoTheme(Brightness::light, "en"));
}

}  // namespace
}  // namespace nelvo
