/*
 * Translates a small fixed set of English preference messages, using the English text itself as
 * the lookup key. Validation results pass through an optional first, where an absent text becomes
 * the general invalid-binding message, and then take the same lookup. Whatever finds no match, be
 * it the text or the language, ends as the English input.
 */
#include "features/shortcuts/domain/shortcut_messages.h"

#include "features/shortcuts/domain/shortcut_catalog.h"

#include <array>

namespace nelvo {

namespace {

// The key refers to the shared message constant instead of copying it, so rewording the constant
// keeps its row matching. The translations are UTF-8 bytes that become a QString only when a row
// is chosen.
struct Translations {
    const QString& english;
    const char* arabic;
    const char* french;
    const char* chichewa;
    const char* portuguese;
};

const std::array<Translations, 5>& table() {
    static const std::array<Translations, 5> rows{{
        {kShortcutConflictMessage, "تم اكتشاف تعارض في الاختصار.", "Un conflit de raccourci a ete detecte.",
         "Papezeka kusamvana kwa shortcut.", "Foi detectado um conflito de atalho."},
        {kExpectedJsonObjectMessage, "كان من المتوقع وجود كائن JSON.", "Un objet JSON etait attendu.",
         "Chinthu cha JSON chinkayembekezeredwa.", "Era esperado um objeto JSON."},
        {kModifierOnlyMessage, "لا يمكن تعيين مفاتيح التعديل وحدها.",
         "Les touches de modification ne peuvent pas etre assignees seules.",
         "Makiyi osintha sangathe kupatsidwa okha.",
         "As teclas modificadoras nao podem ser atribuidas sozinhas."},
        {kNeedsModifierMessage, "استخدم مفتاح تعديل واحدا على الاقل او اختر مفتاحا منفردا مدعوما.",
         "Utilisez au moins une touche de modification ou choisissez une touche simple prise en charge.",
         "Gwiritsani ntchito kiyi umodzi wosintha kapena sankhani kiyi imodzi yovomerezeka.",
         "Use pelo menos uma tecla modificadora ou escolha uma tecla unica suportada."},
        {kInvalidBindingMessage, "ربط الاختصار غير صالح.", "Le raccourci est invalide.",
         "Shortcut iyi ndi yosavomerezeka.", "O atalho e invalido."},
    }};
    return rows;
}

}  // namespace

// Both comparisons are exact: a language code such as "pt_BR" or "FR" matches no branch and gives
// English.
QString localizedShortcutMessage(const QString& english, std::string_view languageCode) {
    for (const Translations& row : table()) {
        if (row.english != english) {
            continue;
        }
        if (languageCode == "ar") {
            return QString::fromUtf8(row.arabic);
        }
        if (languageCode == "fr") {
            return QString::fromUtf8(row.french);
        }
        if (languageCode == "ny") {
            return QString::fromUtf8(row.chichewa);
        }
        if (languageCode == "pt") {
            return QString::fromUtf8(row.portuguese);
        }
        return english;
    }
    return english;
}

// Only an absent text is replaced. A present but empty one matches no row and comes back empty.
QString localizedValidationMessage(const std::optional<QString>& english, std::string_view languageCode) {
    return localizedShortcutMessage(english.value_or(kInvalidBindingMessage), languageCode);
}

}  // namespace nelvo
