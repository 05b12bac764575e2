#!/usr/bin/env python3
"""Generates the C++ message catalogue from the translator-edited files in app/l10n/catalogue/.

Inputs: schema.json (languages, and per key its argument kinds) and one <language>.json per
language (key -> text). Every key needs a text in every language.

Outputs into --out: app_localizations.h (the AppLocalizations class with one accessor per key and
the language subclasses), app_localizations.cpp (the accessors) and app_localizations_<lang>.cpp
(the texts of each language as constant tables).

The build stops with every fault found, each naming its file and key, when a text is missing, a
text uses an argument its key does not declare, a plural lacks "other", or a key is not a usable
C++ name.

Text syntax (see docs/localisation.md):
    {1}                                   the first argument
    {1, plural, zero {..} one {..} other {..}}   a plural choice on a count argument
    \\{  \\}  \\\\                         literal brace and backslash
"""

import argparse
import json
import os
import re
import sys

ARG_KINDS = ("text", "number", "real", "count")
PLURAL_FORMS = ("zero", "one", "other")

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm atomic_cancel atomic_commit atomic_noexcept auto bitand bitor bool
break case catch char char8_t char16_t char32_t class compl concept const consteval constexpr
constinit const_cast continue co_await co_return co_yield decltype default delete do double
dynamic_cast else enum explicit export extern false float for friend goto if inline int long
mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
reflexpr register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch synchronized template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while xor xor_eq final override import
module
""".split())

# Names the catalogue class already uses for itself; a key with one of them would clash.
RESERVED_MEMBERS = {
    "AppLocalizations", "localeName", "of", "delegate", "supportedLocales", "localizationsDelegates",
    "message", "formatMessage", "table_", "messageCount",
}

IDENTIFIER = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
LANGUAGE_CODE = re.compile(r"^[a-z]{2,3}$")
STANDALONE_ONE = re.compile(r"(?<![0-9])1(?![0-9])")


class CatalogueError(Exception):
    pass


class Problems:
    def __init__(self):
        self.items = []

    def add(self, path, key, message):
        where = os.path.abspath(path) if path else "<catalogue>"
        if key is None:
            self.items.append("%s: %s" % (where, message))
        else:
            self.items.append('%s: key "%s": %s' % (where, key, message))


# ---------------------------------------------------------------------------------------------
# Text syntax


class Literal:
    def __init__(self, text):
        self.text = text


class Argument:
    def __init__(self, number):
        self.number = number  # 1-based


class Plural:
    def __init__(self, number, forms):
        self.number = number  # 1-based
        self.forms = forms  # form name -> list of pieces


class TextParser:
    def __init__(self, text):
        self.text = text
        self.pos = 0

    def fail(self, message):
        raise CatalogueError("%s at character %d of %s" % (message, self.pos + 1, json.dumps(self.text, ensure_ascii=False)))

    def parse(self):
        pieces = self.pieces(nested=False, in_plural=False)
        if self.pos != len(self.text):
            self.fail('unmatched "}"')
        return pieces

    def pieces(self, nested, in_plural):
        out = []
        literal = []

        def flush():
            if literal:
                out.append(Literal("".join(literal)))
                literal.clear()

        while self.pos < len(self.text):
            c = self.text[self.pos]
            if c == "\\":
                if self.pos + 1 >= len(self.text) or self.text[self.pos + 1] not in "{}\\":
                    self.fail('"\\" must be followed by "{", "}" or "\\"')
                literal.append(self.text[self.pos + 1])
                self.pos += 2
            elif c == "{":
                flush()
                out.append(self.placeholder(in_plural))
            elif c == "}":
                if nested:
                    break
                self.fail('unmatched "}"')
            else:
                literal.append(c)
                self.pos += 1
        flush()
        return out

    def skip_spaces(self):
        while self.pos < len(self.text) and self.text[self.pos] in " \t\n":
            self.pos += 1

    def placeholder(self, in_plural):
        start = self.pos
        self.pos += 1
        m = re.compile(r"\s*([0-9]+)\s*").match(self.text, self.pos)
        if not m:
            self.pos = start
            self.fail('"{" must start an argument such as {1} (write \\{ for a literal brace)')
        number = int(m.group(1))
        self.pos = m.end()
        if self.pos < len(self.text) and self.text[self.pos] == "}":
            self.pos += 1
            return Argument(number)
        m = re.compile(r",\s*plural\s*,").match(self.text, self.pos)
        if not m:
            self.fail("expected } or , plural, after the argument number")
        if in_plural:
            self.fail("a plural choice cannot hold another plural choice")
        self.pos = m.end()
        forms = {}
        while True:
            self.skip_spaces()
            if self.pos < len(self.text) and self.text[self.pos] == "}":
                self.pos += 1
                break
            m = re.compile(r"([A-Za-z=0-9]+)\s*\{").match(self.text, self.pos)
            if not m:
                self.fail("expected a plural form (zero, one or other) followed by {")
            name = m.group(1)
            if name not in PLURAL_FORMS:
                self.fail('unknown plural form "%s" (only zero, one and other are used)' % name)
            if name in forms:
                self.fail('plural form "%s" given twice' % name)
            self.pos = m.end()
            forms[name] = self.pieces(nested=True, in_plural=True)
            if self.pos >= len(self.text) or self.text[self.pos] != "}":
                self.fail('plural form "%s" is not closed with }' % name)
            self.pos += 1
        if "other" not in forms:
            raise CatalogueError('the plural choice on {%d} lacks its "other" form' % number)
        return Plural(number, forms)


def arguments_used(pieces):
    used = set()
    for p in pieces:
        if isinstance(p, Argument):
            used.add(p.number)
        elif isinstance(p, Plural):
            used.add(p.number)
            for form in p.forms.values():
                used |= arguments_used(form)
    return used


def plural_arguments(pieces):
    return [p.number for p in pieces if isinstance(p, Plural)]


def count_one_forms(pieces):
    """A one form that writes the number 1 itself prints the count instead.

    French and Portuguese choose the one form for 0 as well as for 1; a literal "1" there would
    show "1 ..." for a count of 0. For the languages whose one form covers 1 alone the printed
    count is "1" anyway, so the rewrite changes nothing for them.
    """
    out = []
    for p in pieces:
        if isinstance(p, Plural) and "one" in p.forms:
            form = []
            for q in p.forms["one"]:
                if isinstance(q, Literal):
                    parts = STANDALONE_ONE.split(q.text)
                    for i, part in enumerate(parts):
                        if i > 0:
                            form.append(Argument(p.number))
                        if part:
                            form.append(Literal(part))
                else:
                    form.append(q)
            forms = dict(p.forms)
            forms["one"] = form
            out.append(Plural(p.number, forms))
        else:
            out.append(p)
    return out


def text_form(pieces):
    """The pieces back in catalogue syntax, for comments."""
    out = []
    for p in pieces:
        if isinstance(p, Literal):
            out.append(p.text.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}"))
        elif isinstance(p, Argument):
            out.append("{%d}" % p.number)
        else:
            forms = " ".join("%s {%s}" % (name, text_form(p.forms[name])) for name in PLURAL_FORMS if name in p.forms)
            out.append("{%d, plural, %s}" % (p.number, forms))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Reading the files


def load_json_object(path, problems):
    def no_duplicates(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                problems.add(path, key, "appears twice in the file")
            seen[key] = value
        return seen

    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=no_duplicates)
    except FileNotFoundError:
        problems.add(path, None, "file not found")
        return None
    except UnicodeDecodeError as e:
        problems.add(path, None, "not UTF-8: %s" % e)
        return None
    except json.JSONDecodeError as e:
        problems.add(path, None, "not valid JSON: %s" % e)
        return None
    if not isinstance(data, dict):
        problems.add(path, None, "must hold one JSON object")
        return None
    return data


def check_key_name(path, key, problems):
    if not IDENTIFIER.match(key):
        problems.add(path, key, "is not a valid C++ name (letters, digits and _, starting with a letter)")
    elif key in CPP_KEYWORDS:
        problems.add(path, key, "is a C++ keyword")
    elif key in RESERVED_MEMBERS:
        problems.add(path, key, "clashes with a member of AppLocalizations")
    elif "__" in key:
        problems.add(path, key, "holds a double underscore, which C++ reserves")
    else:
        return True
    return False


def load_schema(path, problems):
    data = load_json_object(path, problems)
    if data is None:
        return None
    for field in data:
        if field not in ("languages", "reference", "messages"):
            problems.add(path, None, 'unknown field "%s"' % field)
    languages = data.get("languages")
    if not isinstance(languages, list) or not languages or not all(isinstance(l, str) for l in languages):
        problems.add(path, None, '"languages" must be a non-empty list of language codes')
        return None
    for code in languages:
        if not LANGUAGE_CODE.match(code):
            problems.add(path, None, 'language code "%s" must be two or three lower-case letters' % code)
    if len(set(languages)) != len(languages):
        problems.add(path, None, '"languages" lists a code twice')
    reference = data.get("reference")
    if reference not in languages:
        problems.add(path, None, '"reference" must be one of the languages')
        return None
    messages = data.get("messages")
    if not isinstance(messages, dict):
        problems.add(path, None, '"messages" must be an object of keys')
        return None
    keys = []
    for key, entry in messages.items():
        if not check_key_name(path, key, problems):
            continue
        if not isinstance(entry, dict):
            problems.add(path, key, "must map to an object")
            continue
        for field in entry:
            if field not in ("args", "group"):
                problems.add(path, key, 'unknown field "%s"' % field)
        args = entry.get("args", [])
        if not isinstance(args, list) or not all(a in ARG_KINDS for a in args):
            problems.add(path, key, '"args" must be a list of %s' % ", ".join(ARG_KINDS))
            continue
        keys.append({"key": key, "args": args, "group": entry.get("group", "")})
    return {"languages": languages, "reference": reference, "keys": keys}


def check_text(path, entry, pieces, problems):
    key = entry["key"]
    args = entry["args"]
    ok = True
    for number in sorted(arguments_used(pieces)):
        if number < 1 or number > len(args):
            declared = "no arguments" if not args else "%d argument%s" % (len(args), "" if len(args) == 1 else "s")
            problems.add(path, key, "uses argument {%d} but the key declares %s" % (number, declared))
            ok = False
    for number in plural_arguments(pieces):
        if 1 <= number <= len(args) and args[number - 1] != "count":
            problems.add(path, key, "chooses a plural form on {%d}, which is a %s, not a count" % (number, args[number - 1]))
            ok = False
    if not pieces:
        problems.add(path, key, "has an empty text")
        ok = False
    return ok


def load_catalogue(directory, problems):
    schema_path = os.path.join(directory, "schema.json")
    schema = load_schema(schema_path, problems)
    if schema is None:
        return None
    known = {e["key"] for e in schema["keys"]}
    texts = {}
    for language in schema["languages"]:
        path = os.path.join(directory, language + ".json")
        data = load_json_object(path, problems)
        if data is None:
            continue
        for key in data:
            if key not in known:
                problems.add(path, key, "is not a key of the schema")
        parsed = {}
        for entry in schema["keys"]:
            key = entry["key"]
            if key not in data:
                problems.add(path, key, "has no text (every key needs a text in every language)")
                continue
            value = data[key]
            if not isinstance(value, str):
                problems.add(path, key, "must be a text")
                continue
            try:
                pieces = TextParser(value).parse()
            except CatalogueError as e:
                problems.add(path, key, str(e))
                continue
            if check_text(path, entry, pieces, problems):
                parsed[key] = count_one_forms(pieces)
        texts[language] = parsed
    schema["texts"] = texts
    return schema


# ---------------------------------------------------------------------------------------------
# Writing C++


def cpp_string(text):
    out = ['u"']
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\r":
            out.append("\\r")
        elif ch == "?":
            out.append("\\?")  # never part of a trigraph-like sequence
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    out.append('"')
    return "".join(out)


def cpp_bool(value):
    return "true" if value else "false"


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def class_suffix(language):
    return language[0].upper() + language[1:]


def comment_text(pieces):
    text = text_form(pieces).replace("\n", "\\n").replace("\r", "\\r")
    return '"' + text + '"'


def parameter_list(args):
    names = parameter_names(args)
    types = {"text": "const QString& ", "number": "qint64 ", "real": "double ", "count": "qint64 "}
    return ", ".join(types[a] + n for a, n in zip(args, names))


def parameter_names(args):
    if len(args) == 1:
        return [args[0]]
    return ["%s%d" % (a, i + 1) for i, a in enumerate(args)]


GENERATED_NOTE = "// Generated by app/l10n/generate_catalogue.py from app/l10n/catalogue/. Do not edit.\n"


def write_header(catalogue):
    keys = catalogue["keys"]
    reference = catalogue["reference"]
    lines = [GENERATED_NOTE, "#pragma once\n",
             "#include <QList>", "#include <QString>", "#include <QStringView>", "#include <QtGlobal>", "",
             "#include <initializer_list>", "#include <memory>", "",
             '#include "l10n/app_locale.h"', "",
             "class QObject;", "", "namespace nelvo {", "",
             "class AppLocalizationsDelegate;", "class LocalizationsDelegate;", "class MessageArg;", "",
             "namespace catalogue_detail {", "struct CatalogueTable;", "}", "",
             "// The message catalogue: one accessor per message key, each returning the finished text in the",
             "// catalogue's language. Instances never change after construction and may be shared freely.",
             "class AppLocalizations {",
             "public:",
             "    virtual ~AppLocalizations();",
             "    AppLocalizations(const AppLocalizations&) = delete;",
             "    AppLocalizations& operator=(const AppLocalizations&) = delete;",
             "",
             "    // The canonical form of the catalogue's language code; it chooses the plural rule.",
             "    const QString localeName;",
             "",
             "    // The catalogue of the nearest localisation scope above the context (a widget or other",
             "    // object), else of the application's scope; nullptr when none is installed.",
             "    static const AppLocalizations* of(const QObject* context);",
             "",
             "    // Loads the catalogue for a locale; the application's scope goes through it.",
             "    static const AppLocalizationsDelegate delegate;",
             "",
             "    // The supported locales, language codes only, in this order; the first is the default when",
             "    // there is no locale at all.",
             "    static const QList<AppLocale>& supportedLocales();",
             "",
             "    // The delegates a localisation scope needs: this catalogue's, then the toolkit's own texts.",
             "    static QList<const LocalizationsDelegate*> localizationsDelegates();",
             "",
             "    static constexpr int messageCount = %d;" % len(keys),
             ""]
    group = None
    for entry in keys:
        if entry["group"] != group:
            group = entry["group"]
            lines.append("    // %s" % group if group else "")
        pieces = catalogue["texts"].get(reference, {}).get(entry["key"], [])
        lines.append("    /// %s" % comment_text(pieces))
        lines.append("    QString %s(%s) const;" % (entry["key"], parameter_list(entry["args"])))
    lines += ["",
              "protected:",
              "    AppLocalizations(const QString& locale, const catalogue_detail::CatalogueTable& table);",
              "",
              "private:",
              "    QString message(int key) const;",
              "    QString formatMessage(int key, std::initializer_list<MessageArg> args) const;",
              "",
              "    const catalogue_detail::CatalogueTable* table_;",
              "};", ""]
    for language in catalogue["languages"]:
        name = "AppLocalizations" + class_suffix(language)
        lines += ["class %s final : public AppLocalizations {" % name,
                  "public:",
                  '    explicit %s(const QString& locale = QStringLiteral("%s"));' % (name, language),
                  "};", ""]
    lines += ["// A new catalogue for the locale's language; throws FrameworkError for an unsupported one.",
              "std::shared_ptr<const AppLocalizations> lookupAppLocalizations(const AppLocale& locale);", "",
              "namespace catalogue_detail {", "",
              "// The language codes of the catalogue, in the supported order.",
              "const QList<QString>& catalogueLanguageCodes();",
              "// A new catalogue for one of those codes (already canonical), or nullptr.",
              "std::shared_ptr<const AppLocalizations> createCatalogue(QStringView languageCode);", ""]
    for language in catalogue["languages"]:
        lines.append("extern const CatalogueTable kCatalogue%s;" % class_suffix(language))
    lines += ["", "}  // namespace catalogue_detail", "", "}  // namespace nelvo", ""]
    return "\n".join(lines)


def write_accessors(catalogue):
    lines = [GENERATED_NOTE, '#include "l10n/app_localizations.h"', "", '#include "l10n/message_arg.h"', "",
             "namespace nelvo {", ""]
    for index, entry in enumerate(catalogue["keys"]):
        args = entry["args"]
        if not args:
            lines.append("QString AppLocalizations::%s() const { return message(%d); }" % (entry["key"], index))
        else:
            names = parameter_names(args)
            lines.append("QString AppLocalizations::%s(%s) const { return formatMessage(%d, {%s}); }" % (
                entry["key"], parameter_list(args), index, ", ".join("MessageArg(%s)" % n for n in names)))
    lines.append("")
    for language in catalogue["languages"]:
        suffix = class_suffix(language)
        lines.append("AppLocalizations%s::AppLocalizations%s(const QString& locale)" % (suffix, suffix))
        lines.append("    : AppLocalizations(locale, catalogue_detail::kCatalogue%s) {}" % suffix)
    lines += ["", "namespace catalogue_detail {", "",
              "const QList<QString>& catalogueLanguageCodes() {",
              "    static const QList<QString> codes{%s};" % ", ".join('QStringLiteral("%s")' % l for l in catalogue["languages"]),
              "    return codes;", "}", "",
              "std::shared_ptr<const AppLocalizations> createCatalogue(QStringView languageCode) {"]
    for language in catalogue["languages"]:
        lines += ['    if (languageCode == u"%s") {' % language,
                  "        return std::make_shared<const AppLocalizations%s>();" % class_suffix(language),
                  "    }"]
    lines += ["    return nullptr;", "}", "", "}  // namespace catalogue_detail", "", "}  // namespace nelvo", ""]
    return "\n".join(lines)


class TableWriter:
    def __init__(self):
        self.pieces = []  # C++ initialisers
        self.plurals = []

    def add_pieces(self, pieces):
        """Appends the pieces (plural forms after them) and returns their span."""
        top = []
        for p in pieces:
            if isinstance(p, Literal):
                top.append("{Kind::Text, 0, %d, 0, %s}" % (utf16_length(p.text), cpp_string(p.text)))
            elif isinstance(p, Argument):
                top.append("{Kind::Argument, %d, 0, 0, nullptr}" % (p.number - 1))
            else:
                top.append(p)
        first = len(self.pieces)
        self.pieces.extend(top)
        for i, p in enumerate(top):
            if isinstance(p, Plural):
                spans = {}
                for name in PLURAL_FORMS:
                    spans[name] = self.add_pieces(p.forms[name]) if name in p.forms else (0, 0)
                index = len(self.plurals)
                self.plurals.append("{{%d, %d}, {%d, %d}, {%d, %d}, %s, %s}" % (
                    spans["zero"] + spans["one"] + spans["other"] + (cpp_bool("zero" in p.forms), cpp_bool("one" in p.forms))))
                self.pieces[first + i] = "{Kind::Plural, %d, 0, %d, nullptr}" % (p.number - 1, index)
        return (first, len(top))


def write_table(catalogue, language):
    writer = TableWriter()
    spans = []
    texts = catalogue["texts"].get(language, {})
    for entry in catalogue["keys"]:
        spans.append(writer.add_pieces(texts[entry["key"]]))
    suffix = class_suffix(language)
    # Only the table types: the class with its thousands of accessors is not needed here.
    lines = [GENERATED_NOTE, "#include <iterator>", "", '#include "l10n/catalogue_data.h"', "",
             "namespace nelvo::catalogue_detail {", ""]
    lines += ["extern const CatalogueTable kCatalogue%s;" % suffix, "", "namespace {", "", "using Kind = CataloguePiece::Kind;", ""]
    lines.append("constexpr CataloguePiece kPieces[] = {")
    if not writer.pieces:
        lines.append("    {Kind::Text, 0, 0, 0, u\"\"},")
    lines += ["    %s," % p for p in writer.pieces]
    lines += ["};", ""]
    lines.append("constexpr CatalogueSpan kMessages[] = {")
    lines += ["    {%d, %d},  // %s" % (s[0], s[1], e["key"]) for s, e in zip(spans, catalogue["keys"])]
    lines += ["};", ""]
    lines.append("constexpr CataloguePlural kPlurals[] = {")
    if not writer.plurals:
        lines.append("    {{0, 0}, {0, 0}, {0, 0}, false, false},")
    lines += ["    %s," % p for p in writer.plurals]
    lines += ["};", "", "}  // namespace", ""]
    lines += ['extern const CatalogueTable kCatalogue%s{u"%s", kPieces, kMessages, kPlurals, std::size(kMessages)};' % (
        suffix, language), "", "}  // namespace nelvo::catalogue_detail", ""]
    return "\n".join(lines)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--catalogue", required=True, help="folder with schema.json and the language files")
    parser.add_argument("--out", help="folder for the generated sources (omit to check only)")
    options = parser.parse_args(argv)

    problems = Problems()
    catalogue = load_catalogue(options.catalogue, problems)
    if problems.items or catalogue is None:
        for item in problems.items:
            print("error: " + item, file=sys.stderr)
        print("message catalogue: %d fault%s, nothing generated" % (len(problems.items), "" if len(problems.items) == 1 else "s"), file=sys.stderr)
        return 1
    if options.out:
        os.makedirs(options.out, exist_ok=True)
        write_if_changed(os.path.join(options.out, "app_localizations.h"), write_header(catalogue))
        write_if_changed(os.path.join(options.out, "app_localizations.cpp"), write_accessors(catalogue))
        for language in catalogue["languages"]:
            write_if_changed(os.path.join(options.out, "app_localizations_%s.cpp" % language), write_table(catalogue, language))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
