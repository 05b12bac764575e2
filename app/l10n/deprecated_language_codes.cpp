/*
 * Replaces a deprecated language code by its preferred one through a binary search in a constant
 * table. The search is only right while the rows are in strict order, so the order is checked at
 * compile time and a misplaced row stops the build. No preferred code appears among the deprecated
 * ones, so one lookup is enough and replacing a result again leaves it unchanged.
 */
#include "l10n/deprecated_language_codes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nelvo {

namespace {

// Both views point at string literals, which live as long as the program.
struct Replacement {
    std::u16string_view deprecated;
    std::u16string_view preferred;
};

// Sorted by the deprecated code, for binary search.
constexpr std::array kReplacements = {
    Replacement{u"aam", u"aas"}, Replacement{u"adp", u"dz"},  Replacement{u"aue", u"ktz"},
    Replacement{u"ayx", u"nun"}, Replacement{u"bgm", u"bcg"}, Replacement{u"bjd", u"drl"},
    Replacement{u"ccq", u"rki"}, Replacement{u"cjr", u"mom"}, Replacement{u"cka", u"cmr"},
    Replacement{u"cmk", u"xch"}, Replacement{u"coy", u"pij"}, Replacement{u"cqu", u"quh"},
    Replacement{u"drh", u"khk"}, Replacement{u"drw", u"prs"}, Replacement{u"gav", u"dev"},
    Replacement{u"gfx", u"vaj"}, Replacement{u"ggn", u"gvr"}, Replacement{u"gti", u"nyc"},
    Replacement{u"guv", u"duz"}, Replacement{u"hrr", u"jal"}, Replacement{u"ibi", u"opa"},
    Replacement{u"ilw", u"gal"}, Replacement{u"in", u"id"},   Replacement{u"iw", u"he"},
    Replacement{u"jeg", u"oyb"}, Replacement{u"ji", u"yi"},   Replacement{u"jw", u"jv"},
    Replacement{u"kgc", u"tdf"}, Replacement{u"kgh", u"kml"}, Replacement{u"koj", u"kwv"},
    Replacement{u"krm", u"bmf"}, Replacement{u"ktr", u"dtp"}, Replacement{u"kvs", u"gdj"},
    Replacement{u"kwq", u"yam"}, Replacement{u"kxe", u"tvd"}, Replacement{u"kzj", u"dtp"},
    Replacement{u"kzt", u"dtp"}, Replacement{u"lii", u"raq"}, Replacement{u"lmm", u"rmx"},
    Replacement{u"meg", u"cir"}, Replacement{u"mo", u"ro"},   Replacement{u"mst", u"mry"},
    Replacement{u"mwj", u"vaj"}, Replacement{u"myt", u"mry"}, Replacement{u"nad", u"xny"},
    Replacement{u"ncp", u"kdz"}, Replacement{u"nnx", u"ngv"}, Replacement{u"nts", u"pij"},
    Replacement{u"oun", u"vaj"}, Replacement{u"pcr", u"adx"}, Replacement{u"pmc", u"huw"},
    Replacement{u"pmu", u"phr"}, Replacement{u"ppa", u"bfy"}, Replacement{u"ppr", u"lcq"},
    Replacement{u"pry", u"prt"}, Replacement{u"puz", u"pub"}, Replacement{u"sca", u"hle"},
    Replacement{u"skk", u"oyb"}, Replacement{u"tdu", u"dtp"}, Replacement{u"thc", u"tpo"},
    Replacement{u"thx", u"oyb"}, Replacement{u"tie", u"ras"}, Replacement{u"tkk", u"twm"},
    Replacement{u"tlw", u"weo"}, Replacement{u"tmp", u"tyj"}, Replacement{u"tne", u"kak"},
    Replacement{u"tnf", u"prs"}, Replacement{u"tsf", u"taj"}, Replacement{u"uok", u"ema"},
    Replacement{u"xba", u"cax"}, Replacement{u"xia", u"acn"}, Replacement{u"xkh", u"waw"},
    Replacement{u"xsj", u"suj"}, Replacement{u"ybd", u"rki"}, Replacement{u"yma", u"lrr"},
    Replacement{u"ymt", u"mtm"}, Replacement{u"yos", u"zom"}, Replacement{u"yuu", u"yug"},
};

// Comparing neighbours strictly rejects duplicates as well as wrong order: a second "iw" beside
// the first gives false. The comparison is the one the search uses.
constexpr bool sortedByDeprecated() {
    for (std::size_t i = 1; i < kReplacements.size(); ++i) {
        if (!(kReplacements[i - 1].deprecated < kReplacements[i].deprecated)) {
            return false;
        }
    }
    return true;
}
static_assert(sortedByDeprecated());
// Catches a row lost or added by accident; a deliberate change of the table has to change this
// number too.
static_assert(kReplacements.size() == 78);

}  // namespace

QString canonicalLanguageCode(QStringView code) {
    // The whole code is compared, case included, so "iw" matches while "IW" and "iw-IL" come back
    // unchanged.
    const std::u16string_view key(code.utf16(), static_cast<std::size_t>(code.size()));
    const auto it =
        std::lower_bound(kReplacements.begin(), kReplacements.end(), key,
                         [](const Replacement& r, std::u16string_view k) { return r.deprecated < k; });
    // The search gives the first row not below the key, which need not be equal: "en" lands on
    // "gav" and is returned as it came. "zu" lies above every row and gives end(), which must be
    // ruled out before the row is read.
    if (it != kReplacements.end() && it->deprecated == key) {
        return QString::fromUtf16(it->preferred.data(), static_cast<qsizetype>(it->preferred.size()));
    }
    return code.toString();
}

int deprecatedLanguageCodeCount() {
    return static_cast<int>(kReplacements.size());
}

}  // namespace nelvo
