/*
 * Builds the fixed list of keyboard actions and answers questions about it against a user's
 * overrides. The list is put together once, on first use, from the leading actions, one generated
 * action per searchable page and the trailing actions; the id index then points into that list.
 * Lookups by id go through the index, while conflict detection walks the list itself. Nothing here
 * changes the preferences passed in: an override is looked up at each call, so the shared
 * definitions stay the same for every user.
 */
#include "features/shortcuts/domain/shortcut_catalog.h"

#include <stdexcept>

namespace nelvo {

namespace keys = shortcut_keys;

namespace {

using Category = ShortcutCategory;

// Takes a key id, so it serves both named keys such as kComma and plain character literals, where
// 'h' converts to its code 0x68. Letters are given in lower case; the label code upper-cases them
// for display.
ShortcutBinding ctrl(keys::KeyId key) {
    return makeBinding(key, {.primary = true});
}
// Takes a letter rather than a key id and converts it through keys::character. Shift is recorded
// as a flag, so the letter stays in lower case: U'n' is displayed as "Ctrl + Shift + N".
ShortcutBinding ctrlShift(char32_t letter) {
    return makeBinding(keys::character(letter), {.primary = true, .shift = true});
}
ShortcutBinding alt(keys::KeyId key) {
    return makeBinding(key, {.alt = true});
}
// Meant for keys on the single-key allowlist; validateBinding would refuse any other key without a
// modifier.
ShortcutBinding plain(keys::KeyId key) {
    return makeBinding(key);
}

// The default context set of action(); each call that omits the argument gets its own copy. It is
// set up during the program's static initialization, so the catalogue should first be requested
// after that.
const std::set<std::string> kGlobal{"global"};

// The four texts are positional and share one type, in the order English title, English
// description, Arabic title, Arabic description; a swapped pair would compile and show the wrong
// text. The fields below are in a different order, which designated initializers keep apart. To
// set a late argument such as `customizable`, a caller must also spell out the contexts and
// alternatives before it.
ShortcutActionDefinition action(std::string id, Category category, ShortcutBinding binding,
                                const char* titleEn, const char* descriptionEn, const char* titleAr,
                                const char* descriptionAr, std::set<std::string> contexts = kGlobal,
                                std::vector<ShortcutBinding> alternatives = {}, bool customizable = true,
                                bool allowInTextInput = false) {
    // fromUtf8 needs the literals to be UTF-8, which matters for the Arabic texts.
    return ShortcutActionDefinition{.id = std::move(id),
                                    .category = category,
                                    .titleEn = QString::fromUtf8(titleEn),
                                    .titleAr = QString::fromUtf8(titleAr),
                                    .descriptionEn = QString::fromUtf8(descriptionEn),
                                    .descriptionAr = QString::fromUtf8(descriptionAr),
                                    .defaultBinding = binding,
                                    .alternativeBindings = std::move(alternatives),
                                    .customizable = customizable,
                                    .contexts = std::move(contexts),
                                    .allowInTextInput = allowInTextInput};
}

// Derives both ids from the page id, so "products" gives the context "page:products" and an action
// id made of kPageSearchActionPrefix followed by "products". The context has to match the spelling
// used in trailingActions, or a clash between a page's search and its other actions would go
// unnoticed. The texts come in the same order as for action().
PageSearchPreferences pageSearch(const char* pageId, const char* titleEn, const char* descriptionEn,
                                 const char* titleAr, const char* descriptionAr) {
    return PageSearchPreferences{.pageId = pageId,
                                 .contextId = std::string("page:") + pageId,
                                 .actionId = std::string(kPageSearchActionPrefix) + pageId,
                                 .titleEn = QString::fromUtf8(titleEn),
                                 .titleAr = QString::fromUtf8(titleAr),
                                 .descriptionEn = QString::fromUtf8(descriptionEn),
                                 .descriptionAr = QString::fromUtf8(descriptionAr)};
}

// Every page search has the same default, Ctrl+F, with "/" as an alternative. That is no conflict,
// because each definition carries only the context of its own page. The user can override Ctrl+F
// page by page; "/" stays in place beside the override.
ShortcutActionDefinition pageSearchDefinition(const PageSearchPreferences& page) {
    return ShortcutActionDefinition{.id = page.actionId,
                                    .category = Category::pageSearch,
                                    .titleEn = page.titleEn,
                                    .titleAr = page.titleAr,
                                    .descriptionEn = page.descriptionEn,
                                    .descriptionAr = page.descriptionAr,
                                    .defaultBinding = ctrl(keys::character(U'f')),
                                    .alternativeBindings = {plain(keys::kSlash)},
                                    .customizable = true,
                                    .contexts = {page.contextId},
                                    .allowInTextInput = false};
}

// All of these but the last use the global context, so their primary bindings clash with an equal
// primary binding anywhere in the catalogue; a new default here must be checked against every
// other action. "view.refresh" names kGlobal only to reach the alternatives argument, where it
// adds F5 to Ctrl+R. "search.focus.current" is the one action in the catalogue that is not
// customizable, and it has a context that no other definition uses, so only a global action can
// conflict with it.
std::vector<ShortcutActionDefinition> leadingActions() {
    return {
        action("help.open", Category::global, ctrl('h'), "Open shortcuts help",
               "Show the keyboard shortcuts manager.", "فتح دليل الاختصارات",
               "عرض مدير اختصارات لوحة المفاتيح."),
        action("search.global", Category::global, ctrl('k'), "Open global search",
               "Open the advanced search command palette.", "فتح البحث العام", "فتح لوحة البحث المتقدم."),
        action("alerts.open", Category::alerts, ctrlShift(U'n'), "Open alerts", "Jump to the alerts center.",
               "فتح التنبيهات", "الانتقال إلى مركز التنبيهات."),
        action("theme.toggle", Category::global, ctrlShift(U't'), "Toggle theme",
               "Switch between light and dark appearance.", "تبديل السمة",
               "التبديل بين السمة الفاتحة والداكنة."),
        action("profile.open", Category::profile, ctrlShift(U'u'), "Open profile",
               "Open the current user profile actions.", "فتح الملف الشخصي",
               "فتح إجراءات ملف المستخدم الحالي."),
        action("settings.open", Category::global, ctrl(keys::kComma), "Open settings",
               "Navigate to settings.", "فتح الإعدادات", "الانتقال إلى الإعدادات."),
        action("view.refresh", Category::global, ctrl('r'), "Refresh current view",
               "Refresh the active workspace.", "تحديث العرض الحالي", "تحديث مساحة العمل النشطة.", kGlobal,
               {plain(keys::fKey(5))}),
        action("fullscreen.toggle", Category::global, plain(keys::kF11), "Toggle fullscreen",
               "Enter or leave fullscreen mode.", "تبديل ملء الشاشة", "الدخول إلى ملء الشاشة أو الخروج منه."),
        action("nav.dashboard", Category::navigation, alt('1'), "Dashboard", "Navigate to dashboard.",
               "لوحة المعلومات", "الانتقال إلى لوحة المعلومات."),
        action("nav.pos", Category::navigation, alt('2'), "Point of sale", "Open the POS workspace.",
               "نقطة البيع", "فتح مساحة نقطة البيع."),
        action("nav.products", Category::navigation, alt('3'), "Products", "Open store products.", "المنتجات",
               "فتح منتجات المتجر."),
        action("nav.customers", Category::navigation, alt('4'), "Customers", "Open customers workspace.",
               "العملاء", "فتح مساحة العملاء."),
        action("nav.invoices", Category::navigation, alt('5'), "Documents", "Open commercial documents.",
               "المستندات", "فتح المستندات التجارية."),
        action("nav.inventory", Category::navigation, alt('6'), "Inventory", "Open inventory operations.",
               "المخزون", "فتح عمليات المخزون."),
        action("nav.reports", Category::navigation, alt('7'), "Reports", "Open reports.", "التقارير",
               "فتح التقارير."),
        action("nav.settings", Category::navigation, alt('8'), "Settings", "Open settings.", "الإعدادات",
               "فتح الإعدادات."),
        action("nav.back", Category::navigation, alt(keys::kArrowLeft), "Back",
               "Navigate backward through route history.", "رجوع", "الرجوع في سجل التنقل."),
        action("nav.forward", Category::navigation, alt(keys::kArrowRight), "Forward",
               "Navigate forward through route history.", "التالي", "التقدم في سجل التنقل."),
        action("search.focus.current", Category::search, plain(keys::kSlash), "Focus current search (legacy)",
               "Legacy search focus action kept for compatibility.", "تركيز بحث الصفحة (قديم)",
               "إجراء بحث قديم محفوظ للتوافق.", {"legacy:page-search"}, {}, false),
    };
}

// These actions are tied to pages or to the document editor, so the same keys may serve twice.
// Escape clears a page search and also cancels the editor, and Ctrl+Enter completes an order and
// also saves a document; their context sets have no member in common. In the entries that end in
// `{}, true, true`, the values mean no alternatives, customizable, and allowed in text input, the
// last because they act while the cursor is in a field.
std::vector<ShortcutActionDefinition> trailingActions() {
    // Shared by all the point-of-sale actions, so any two of them with equal primary bindings are
    // in conflict.
    const std::set<std::string> pos{"page:pos"};
    // The editor is a context of its own, apart from "page:documents", so a key may mean one thing
    // on the page and another in the editor.
    const std::set<std::string> editor{"sheet:document-editor"};
    return {
        action("search.clear.current", Category::search, plain(keys::kEscape), "Clear current search",
               "Clear the current page search field.", "مسح بحث الصفحة", "مسح حقل البحث في الصفحة الحالية.",
               {"page:pos", "page:products", "page:customers", "page:documents", "page:inventory",
                "page:suppliers", "page:purchases", "page:staff", "page:transfers"},
               {}, true, true),
        action("search.clear.filters", Category::search, ctrlShift(U'x'), "Clear filters",
               "Clear active screen filters.", "مسح الفلاتر", "مسح فلاتر الشاشة النشطة.",
               {"page:pos", "page:products", "page:documents", "page:inventory", "page:purchases",
                "page:suppliers", "page:transfers"}),
        action("pos.new_order", Category::pos, ctrl('n'), "New order",
               "Start a fresh order by clearing the active cart.", "طلب جديد",
               "بدء طلب جديد عبر تفريغ السلة الحالية.", pos),
        action("pos.add_product", Category::pos, ctrl('a'), "Add product",
               "Focus the POS product search field.", "إضافة منتج", "تركيز حقل بحث المنتجات في نقطة البيع.",
               pos),
        action("pos.remove_line", Category::pos, plain(keys::kDelete), "Remove selected item",
               "Remove the selected cart line.", "إزالة العنصر المحدد", "إزالة سطر السلة المحدد.", pos),
        action("pos.quantity_increase", Category::pos, plain(keys::kArrowUp), "Increase quantity",
               "Increase the selected cart line quantity.", "زيادة الكمية", "زيادة كمية سطر السلة المحدد.",
               pos, {makeBinding(keys::kEquals, {.shift = true}), plain(keys::kNumpadAdd)}),
        action("pos.quantity_decrease", Category::pos, plain(keys::kArrowDown), "Decrease quantity",
               "Decrease the selected cart line quantity.", "تقليل الكمية", "تقليل كمية سطر السلة المحدد.",
               pos, {plain(keys::kMinus), plain(keys::kNumpadSubtract)}),
        action("pos.customer_select", Category::pos, ctrlShift(U's'), "Select customer",
               "Open the customer picker for the active cart.", "اختيار العميل",
               "فتح منتقي العملاء للسلة الحالية.", pos),
        action("pos.checkout", Category::pos, ctrl(keys::kEnter), "Complete order",
               "Open checkout for the current cart.", "إتمام الطلب", "فتح شاشة الدفع للسلة الحالية.", pos,
               {ctrl(keys::kNumpadEnter)}),
        action("products.new", Category::products, ctrlShift(U'a'), "New product",
               "Create a new store product.", "منتج جديد", "إنشاء منتج جديد للمتجر.", {"page:products"}),
        action("products.import", Category::products, ctrlShift(U'i'), "Import catalog",
               "Import products from the central catalog.", "استيراد الكتالوج",
               "استيراد المنتجات من الكتالوج المركزي.", {"page:products"}),
        action("customers.new", Category::customers, ctrlShift(U'c'), "New customer",
               "Create a new customer.", "عميل جديد", "إنشاء عميل جديد.", {"page:customers"}),
        action("documents.new", Category::documents, ctrlShift(U'd'), "New document",
               "Create a new commercial document.", "مستند جديد", "إنشاء مستند تجاري جديد.",
               {"page:documents"}),
        action("documents.editor.save", Category::documents, ctrl(keys::kEnter), "Save document",
               "Save the current document draft or update.", "حفظ المستند",
               "حفظ مسودة المستند الحالي أو تحديثها.", editor, {}, true, true),
        action("documents.editor.cancel", Category::documents, plain(keys::kEscape),
               "Cancel document editing", "Close the document editor without saving.", "إلغاء تحرير المستند",
               "إغلاق محرر المستند دون حفظ.", editor, {}, true, true),
    };
}

// Decides whether two actions could be active together. Global matches everything, even a context
// that appears nowhere else; otherwise one shared entry is enough. For example, {"page:pos",
// "page:products"} overlaps {"page:products"} but not {"sheet:document-editor"}.
bool contextsOverlap(const ShortcutActionDefinition& a, const ShortcutActionDefinition& b) {
    if (a.contexts.count("global") || b.contexts.count("global")) {
        return true;
    }
    // Walking one set is enough, since a shared context is in both. An empty set overlaps only a
    // global one.
    for (const std::string& context : a.contexts) {
        if (b.contexts.count(context)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A new entry here is all it takes to give a page its search action, because shortcutDefinitions
// turns each entry into a definition. The page id becomes part of the action id under which an
// override is stored, so renaming one detaches the overrides users have already saved.
const std::vector<PageSearchPreferences>& pageSearchPreferences() {
    static const std::vector<PageSearchPreferences> pages{
        pageSearch("pos", "Focus POS search", "Focus the POS product search field.", "تركيز بحث نقطة البيع",
                   "تركيز حقل بحث المنتجات في نقطة البيع."),
        pageSearch("products", "Focus products search", "Focus the products page search field.",
                   "تركيز بحث المنتجات", "تركيز حقل البحث في صفحة المنتجات."),
        pageSearch("customers", "Focus customers search", "Focus the customers page search field.",
                   "تركيز بحث العملاء", "تركيز حقل البحث في صفحة العملاء."),
        pageSearch("staff", "Focus staff search", "Focus the staff page search field.", "تركيز بحث الموظفين",
                   "تركيز حقل البحث في صفحة الموظفين."),
        pageSearch("documents", "Focus orders search", "Focus the commercial documents search field.",
                   "تركيز بحث الطلبات", "تركيز حقل البحث في المستندات التجارية."),
        pageSearch("inventory", "Focus inventory search", "Focus the inventory page search field.",
                   "تركيز بحث المخزون", "تركيز حقل البحث في صفحة المخزون."),
        pageSearch("suppliers", "Focus suppliers search", "Focus the suppliers page search field.",
                   "تركيز بحث الموردين", "تركيز حقل البحث في صفحة الموردين."),
        pageSearch("purchases", "Focus purchases search", "Focus the purchases page search field.",
                   "تركيز بحث المشتريات", "تركيز حقل البحث في صفحة المشتريات."),
        pageSearch("transfers", "Focus transfers search", "Focus the transfers page search field.",
                   "تركيز بحث التحويلات", "تركيز حقل البحث في صفحة التحويلات."),
        pageSearch("branches", "Focus branches search", "Focus the branches page search field.",
                   "تركيز بحث الفروع", "تركيز حقل البحث في صفحة الفروع."),
        pageSearch("tax-profiles", "Focus tax profiles search", "Focus the tax profiles page search field.",
                   "تركيز بحث الأنظمة الضريبية", "تركيز حقل البحث في صفحة الأنظمة الضريبية."),
        pageSearch("exchange-rates", "Focus exchange rates search",
                   "Focus the exchange rates page search field.", "تركيز بحث أسعار الصرف",
                   "تركيز حقل البحث في صفحة أسعار الصرف."),
        pageSearch("barcode-manager", "Focus barcode manager search",
                   "Focus the barcode manager search field.", "تركيز بحث مدير الباركود",
                   "تركيز حقل البحث في مدير الباركود."),
    };
    return pages;
}

// The order is leading actions, page searches, trailing actions, and detectConflicts reports in
// that order. The vector must not change once built, because shortcutDefinitionsById keeps
// pointers to its elements.
const std::vector<ShortcutActionDefinition>& shortcutDefinitions() {
    // The lambda runs once, on the first call, and the language makes concurrent first callers
    // wait for it to finish.
    static const std::vector<ShortcutActionDefinition> definitions = [] {
        std::vector<ShortcutActionDefinition> all = leadingActions();
        for (const PageSearchPreferences& page : pageSearchPreferences()) {
            all.push_back(pageSearchDefinition(page));
        }
        // The loop keeps the returned temporary vector alive to its end, so its elements can be
        // moved out instead of copied.
        for (ShortcutActionDefinition& definition : trailingActions()) {
            all.push_back(std::move(definition));
        }
        return all;
    }();
    return definitions;
}

// The pointers stay valid because they refer to the static vector, not to a copy. Ids have to be
// unique: emplace keeps the first definition of a repeated id, so a later one would be in the list
// but out of reach by id.
const std::unordered_map<std::string, const ShortcutActionDefinition*>& shortcutDefinitionsById() {
    static const std::unordered_map<std::string, const ShortcutActionDefinition*> byId = [] {
        std::unordered_map<std::string, const ShortcutActionDefinition*> out;
        for (const ShortcutActionDefinition& definition : shortcutDefinitions()) {
            out.emplace(definition.id, &definition);
        }
        return out;
    }();
    return byId;
}

namespace ShortcutCatalog {

// An unknown id is treated as a programming error and throws, so ids that come from stored data
// should be looked up in shortcutDefinitionsById instead. The returned reference lasts as long as
// the catalogue.
const ShortcutActionDefinition& definitionFor(const std::string& actionId) {
    const auto& byId = shortcutDefinitionsById();
    const auto it = byId.find(actionId);
    if (it == byId.end()) {
        throw std::logic_error("Unknown shortcut action: " + actionId);
    }
    return *it->second;
}

// Gives one binding, the override if there is one, and throws for an unknown id just as
// definitionFor does.
ShortcutBinding primaryBindingFor(const std::string& actionId, const UserShortcutsPreferences& prefs) {
    return definitionFor(actionId).primaryBinding(prefs);
}

// An override replaces only the first entry. With "view.refresh" moved to Ctrl+Shift+R, the result
// is Ctrl+Shift+R followed by F5.
std::vector<ShortcutBinding> bindingsFor(const std::string& actionId, const UserShortcutsPreferences& prefs) {
    return definitionFor(actionId).bindings(prefs);
}

// Checks a binding on its own, without looking at other actions; clashes are left to
// detectConflicts. On success the message is empty.
ShortcutValidationResult validateBinding(const ShortcutBinding& binding) {
    // This test has to come first: Ctrl held with Shift as the key has a flag set and would pass
    // the next test although it has no real key.
    if (binding.isModifierOnly()) {
        return {false, kModifierOnlyMessage};
    }
    // Any one of the three flags is enough. Without them N is refused, while F5 or Delete passes
    // through the allowlist.
    if (!binding.primary && !binding.alt && !binding.shift && !binding.allowsSingleKeyAssignment()) {
        return {false, kNeedsModifierMessage};
    }
    return {true, std::nullopt};
}

// Compares primary bindings only, so a clash with an alternative such as F5 is not reported.
// Overrides for ids outside the catalogue have no effect, since only the definitions are walked.
// If a user moves "pos.new_order" to Ctrl+K, it and "search.global" each list the other, because
// the latter is global.
ShortcutConflicts detectConflicts(const UserShortcutsPreferences& prefs) {
    const auto& definitions = shortcutDefinitions();
    // Resolved once per definition and kept at the same index as the definition, so the pair loop
    // below does not repeat the override lookup.
    std::vector<ShortcutBinding> primaries;
    primaries.reserve(definitions.size());
    for (const ShortcutActionDefinition& definition : definitions) {
        primaries.push_back(definition.primaryBinding(prefs));
    }
    ShortcutConflicts conflicts;
    for (std::size_t a = 0; a < definitions.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares an action with itself; 47
        // definitions make 1081 pairs.
        for (std::size_t b = a + 1; b < definitions.size(); ++b) {
            if (primaries[a] == primaries[b] && contextsOverlap(definitions[a], definitions[b])) {
                // Recorded under both ids, so either action can be looked up directly. Three
                // actions on one key in a shared context get two entries each, while an action
                // without a conflict has no key in the result.
                conflicts[definitions[a].id].push_back({definitions[b].id});
                conflicts[definitions[b].id].push_back({definitions[a].id});
            }
        }
    }
    return conflicts;
}

}  // namespace ShortcutCatalog

}  // namespace nelvo
