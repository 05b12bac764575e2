/*
 * Tests the catalogue of shortcut actions and the binding value it is built on. The catalogue
 * supplies definitions by id, merges a user's overrides into the default bindings, looks for
 * conflicts between actions and judges whether a binding is acceptable. The binding tests cover
 * its stored JSON form and the text shown to the user. Bindings compare by value, so expected
 * results are written with makeBinding, whose flags are off unless named.
 */
#include "features/shortcuts/domain/shortcut_catalog.h"

#include "core/json/json_decode_error.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <set>

namespace nelvo {
namespace {

namespace keys = shortcut_keys;

// Preferences with a single override, so whatever conflict a test finds comes from that one
// change. The id is not checked here, which lets a test pass one that the catalogue lacks.
UserShortcutsPreferences withOverride(const std::string& id, ShortcutBinding binding) {
    UserShortcutsPreferences prefs;
    prefs.overrides[id] = binding;
    return prefs;
}

TEST(ShortcutCatalog, HoldsFortySevenUniqueActionsWithPageSearchesBetweenTheFixedRows) {
    const auto& all = shortcutDefinitions();
    // A fatal check, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(all.size(), 47u);
    std::set<std::string> ids;
    for (const auto& d : all) {
        // The insert reports false for an id already in the set, so a duplicate is named in the
        // failure.
        EXPECT_TRUE(ids.insert(d.id).second) << d.id;
    }
    // The page searches run from index 19 to 31, thirteen rows, with the general focus action just
    // before and the clear action just after. Adding a page moves the later indexes.
    EXPECT_EQ(all[18].id, "search.focus.current");
    EXPECT_EQ(all[19].id, "search.focus.page.pos");
    EXPECT_EQ(all[31].id, "search.focus.page.barcode-manager");
    EXPECT_EQ(all[32].id, "search.clear.current");
    EXPECT_EQ(all.back().id, "documents.editor.cancel");
    const ShortcutActionDefinition& staff = ShortcutCatalog::definitionFor("search.focus.page.staff");
    EXPECT_EQ(staff.defaultBinding, makeBinding('f', {.primary = true}));
    ASSERT_EQ(staff.alternativeBindings.size(), 1u);
    EXPECT_EQ(staff.alternativeBindings[0], makeBinding(keys::kSlash));
    EXPECT_EQ(staff.contexts, std::set<std::string>{"page:staff"});
}

TEST(ShortcutCatalog, DefaultsHaveNoConflicts) {
    EXPECT_TRUE(ShortcutCatalog::detectConflicts({}).empty());
}

TEST(ShortcutCatalog, AnOverrideThatMeetsAGlobalBindingConflictsBothWays) {
    // The sale page's action and the global search share Ctrl+K. The result is keyed by action id,
    // and each of the two lists the other, so one clash gives two entries.
    const auto conflicts =
        ShortcutCatalog::detectConflicts(withOverride("pos.new_order", makeBinding('k', {.primary = true})));
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts.at("pos.new_order"), std::vector<ShortcutConflict>{{"search.global"}});
    EXPECT_EQ(conflicts.at("search.global"), std::vector<ShortcutConflict>{{"pos.new_order"}});
}

// Two actions conflict when their primary bindings are equal and their contexts can be active
// together. The last case uses Ctrl+K, which belongs to the global search, yet stays quiet because
// its id is unknown.
TEST(ShortcutCatalog, AlternativeBindingsAndDisjointPagesNeverConflict) {
    // Minus is an alternative of "pos.quantity_decrease" on the same page.
    EXPECT_TRUE(
        ShortcutCatalog::detectConflicts(withOverride("pos.add_product", makeBinding(keys::kMinus))).empty());
    // Ctrl+N on the products page shares no context with the sale page's new order.
    EXPECT_TRUE(
        ShortcutCatalog::detectConflicts(withOverride("products.new", makeBinding('n', {.primary = true})))
            .empty());
    // Overrides of ids outside the catalogue take part in nothing.
    EXPECT_TRUE(
        ShortcutCatalog::detectConflicts(withOverride("gone.action", makeBinding('k', {.primary = true})))
            .empty());
}

TEST(ShortcutCatalog, AnOverrideReplacesOnlyThePrimaryBinding) {
    const auto prefs = withOverride("pos.checkout", makeBinding('j', {.primary = true}));
    // The override comes first in the list and the default's alternatives follow, so Ctrl with the
    // numpad's Enter still works after the change.
    EXPECT_EQ(ShortcutCatalog::bindingsFor("pos.checkout", prefs),
              (std::vector<ShortcutBinding>{makeBinding('j', {.primary = true}),
                                            makeBinding(keys::kNumpadEnter, {.primary = true})}));
    // Asking for an unknown id is treated as a programming error and throws, unlike an unknown id
    // among the overrides, which is ignored.
    EXPECT_THROW(ShortcutCatalog::definitionFor("nope"), std::logic_error);
}

TEST(ShortcutCatalog, ValidatesBindings) {
    struct Case {
        const char* name;
        ShortcutBinding binding;
        bool valid;
        QString message;
    };
    // A letter needs a modifier, and Shift is enough. Function keys and the slash may stand alone.
    // A modifier key as the main key is refused even when flags are set, with a message of its
    // own.
    const Case cases[] = {
        {"K alone", makeBinding('k'), false, kNeedsModifierMessage},
        {"F5 alone", makeBinding(keys::fKey(5)), true, {}},
        {"Slash alone", makeBinding(keys::kSlash), true, {}},
        {"Shift+A", makeBinding('a', {.shift = true}), true, {}},
        {"Left Ctrl with flags", makeBinding(keys::kControlLeft, {.primary = true, .shift = true}), false,
         kModifierOnlyMessage},
        {"Either Shift alone", makeBinding(keys::kShift), false, kModifierOnlyMessage},
    };
    for (const Case& c : cases) {
        const ShortcutValidationResult result = ShortcutCatalog::validateBinding(c.binding);
        EXPECT_EQ(result.isValid, c.valid) << c.name;
        // Reads a missing message as an empty string, so the valid rows can leave theirs blank.
        EXPECT_EQ(result.message.value_or(QString()), c.message) << c.name;
    }
}

TEST(ShortcutCatalog, TitlesOfTheInlineTranslationMapFollowTheCatalogueInEveryLanguage) {
    const ShortcutActionDefinition& settings = ShortcutCatalog::definitionFor("nav.settings");
    const ShortcutActionDefinition& back = ShortcutCatalog::definitionFor("nav.back");
    struct Case {
        const ShortcutActionDefinition* action;
        const char* language;
        const char* title;
    };
    // The title is looked up for the language and falls back to English, both for an unknown
    // language, "xx", and for an action without a French entry.
    for (const Case& c : {
             Case{&settings, "fr", "Paramètres"},
             Case{&settings, "pt", "Definições"},
             Case{&settings, "ar", "الإعدادات"},
             Case{&settings, "xx", "Settings"},
             Case{&back, "fr", "Back"},  // not in the map: the English literal
             Case{&back, "ar", "رجوع"},
         }) {
        SCOPED_TRACE(std::string(c.action->id) + " " + c.language);
        EXPECT_EQ(c.action->title(c.language), QString::fromUtf8(c.title));
    }
    // Descriptions fall back to the English text in the same way.
    EXPECT_EQ(back.description("ny"), back.descriptionEn);
}

TEST(ShortcutBinding, JsonFormKeepsThePublishedKeyIds) {
    // Compares the written text, so the member names and their order count as well as the values.
    // A changed key id would no longer match what users have stored.
    EXPECT_EQ(makeBinding(keys::kF11).toJson().dump(),
              R"({"logical_key_id":4294969355,"primary_modifier":false,"alt":false,"shift":false})");
    struct Case {
        const char* json;
        ShortcutBinding expected;
    };
    // Reading is lenient in places: a missing id becomes 0, a fraction is cut off so that 107.9 is
    // 107, and a flag that is not a real boolean, such as "true" or 1, counts as off.
    const Case cases[] = {
        {R"({"logical_key_id":107,"primary_modifier":true})", makeBinding('k', {.primary = true})},
        {R"({"logical_key_id":107,"alt":"true","shift":1})", makeBinding('k')},
        {R"({"primary_modifier":true})", makeBinding(0, {.primary = true})},
        {R"({"logical_key_id":107.9})", makeBinding('k')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortcutBinding::fromJson(Json::parse(c.json)), c.expected) << c.json;
    }
    // A key id of another kind, or past 64 bits (which once wrapped round to another key), fails.
    for (const Json& id : {Json("107"), Json(UINT64_MAX), Json(1e19), Json::array()}) {
        // Both large numbers exceed the greatest signed 64-bit value, about 9.22e18, so they are
        // refused rather than converted. A string is refused even when it holds digits.
        EXPECT_THROW(ShortcutBinding::fromJson(Json{{"logical_key_id", id}}), JsonDecodeError) << id.dump();
    }
}

// The primary flag is written as "Ctrl", and modifiers come before the key. Numpad keys read like
// their main counterparts, so two different bindings can share a label; compare bindings, not
// labels, to tell them apart. An id without a known name reads "Key".
TEST(ShortcutBinding, LabelsReadTheSameOnEveryPlatform) {
    struct Case {
        ShortcutBinding binding;
        const char* text;
    };
    const Case cases[] = {
        {makeBinding('n', {.primary = true, .shift = true}), "Ctrl + Shift + N"},
        {makeBinding(keys::kNumpadEnter, {.primary = true}), "Ctrl + Enter"},
        {makeBinding(keys::kEnter, {.primary = true}), "Ctrl + Enter"},
        {makeBinding(keys::kNumpadSubtract), "-"},
        {makeBinding(keys::kMinus), "-"},
        {makeBinding(keys::kArrowLeft, {.alt = true}), "Alt + Left"},
        {makeBinding(keys::kComma, {.primary = true}), "Ctrl + ,"},
        {makeBinding(keys::kEscape), "Esc"},
        {makeBinding(keys::fKey(5)), "F5"},
        {makeBinding(0x5000000000), "Key"},
        {makeBinding(0), "Key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.binding.plainText(), QString::fromLatin1(c.text));
    }
}

}  // namespace
}  // namespace nelvo
