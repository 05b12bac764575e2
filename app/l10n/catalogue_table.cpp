/*
 * Builds a message's text by walking its run of pieces in the generated tables. Both entry points
 * look up the span by key and, except for plain texts, hand it to appendSpan(), which copies
 * texts, formats arguments and calls itself on the chosen form of a plural. The key indexes the
 * message array directly, so it must be at least 0 and below messageCount.
 */
#include "l10n/catalogue_table.h"

#include "l10n/plural_rules.h"

namespace nelvo::catalogue_detail {

namespace {

struct Where {
    const CatalogueTable& table;
    QStringView localeName;
};

QString textOf(const CataloguePiece& piece) {
    // The tables live as long as the program; the text needs no copy.
    return QString::fromRawData(reinterpret_cast<const QChar*>(piece.text), piece.size);
}

void appendSpan(QString& out, const Where& where, CatalogueSpan span, std::span<const MessageArg> args) {
    for (std::uint32_t i = 0; i < span.count; ++i) {
        const CataloguePiece& piece = where.table.pieces[span.first + i];
        switch (piece.kind) {
            case CataloguePiece::Kind::Text:
                out.append(reinterpret_cast<const QChar*>(piece.text), piece.size);
                break;
            case CataloguePiece::Kind::Argument:
                // An index beyond the given arguments adds nothing; catalogueText() passes none,
                // so there an argument piece leaves no text.
                if (piece.argument < args.size()) {
                    args[piece.argument].appendTo(out);
                }
                break;
            case CataloguePiece::Kind::Plural: {
                const CataloguePlural& plural = where.table.plurals[piece.plural];
                // Only an integer argument carries a count; a text, a real or a missing argument
                // counts as 0.
                const qint64 count = piece.argument < args.size() ? args[piece.argument].integer() : 0;
                // The form's span points into the same pieces array and gets the full argument
                // list, so argument indexes mean the same inside a form.
                switch (choosePluralForm(where.localeName, count, plural.hasZero, plural.hasOne)) {
                    case PluralForm::Zero:
                        appendSpan(out, where, plural.zero, args);
                        break;
                    case PluralForm::One:
                        appendSpan(out, where, plural.one, args);
                        break;
                    case PluralForm::Other:
                        appendSpan(out, where, plural.other, args);
                        break;
                }
                break;
            }
        }
    }
}

}  // namespace

QString catalogueText(const CatalogueTable& table, QStringView localeName, int key) {
    const CatalogueSpan span = table.messages[key];
    // A message that is one text piece is returned over the table's own characters; an empty or
    // composed one is assembled below.
    if (span.count == 1 && table.pieces[span.first].kind == CataloguePiece::Kind::Text) {
        return textOf(table.pieces[span.first]);
    }
    QString out;
    appendSpan(out, {table, localeName}, span, {});
    return out;
}

QString catalogueFormat(const CatalogueTable& table, QStringView localeName, int key,
                        std::span<const MessageArg> args) {
    QString out;
    appendSpan(out, {table, localeName}, table.messages[key], args);
    return out;
}

}  // namespace nelvo::catalogue_detail
