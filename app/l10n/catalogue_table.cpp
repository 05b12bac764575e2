#include "l10n/catalogue_table.h"

#include "l10n/plural_rules.h"

namespace nelvo::catalogue_detail {

namespace {

struct Resolved {
    const CatalogueTable* table;
    CatalogueSpan span;
    QStringView localeName;
};

Resolved resolve(const CatalogueTable& table, QStringView localeName, int key) {
    const CatalogueTable* current = &table;
    QStringView name = localeName;
    while (true) {
        const CatalogueSpan span = current->messages[key];
        if (span.count > 0 || current->fallback == nullptr) {
            return {current, span, name};
        }
        current = current->fallback;
        name = current->languageCode;
    }
}

QString textOf(const CataloguePiece& piece) {
    // The tables live as long as the program; the text needs no copy.
    return QString::fromRawData(reinterpret_cast<const QChar*>(piece.text), piece.size);
}

void appendSpan(QString& out, const Resolved& where, CatalogueSpan span, std::span<const MessageArg> args) {
    for (std::uint32_t i = 0; i < span.count; ++i) {
        const CataloguePiece& piece = where.table->pieces[span.first + i];
        switch (piece.kind) {
            case CataloguePiece::Kind::Text:
                out.append(reinterpret_cast<const QChar*>(piece.text), piece.size);
                break;
            case CataloguePiece::Kind::Argument:
                if (piece.argument < args.size()) {
                    args[piece.argument].appendTo(out);
                }
                break;
            case CataloguePiece::Kind::Plural: {
                const CataloguePlural& plural = where.table->plurals[piece.plural];
                const qint64 count = piece.argument < args.size() ? args[piece.argument].integer() : 0;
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
    const Resolved where = resolve(table, localeName, key);
    if (where.span.count == 1 && where.table->pieces[where.span.first].kind == CataloguePiece::Kind::Text) {
        return textOf(where.table->pieces[where.span.first]);
    }
    QString out;
    appendSpan(out, where, where.span, {});
    return out;
}

QString catalogueFormat(const CatalogueTable& table, QStringView localeName, int key,
                        std::span<const MessageArg> args) {
    const Resolved where = resolve(table, localeName, key);
    QString out;
    appendSpan(out, where, where.span, args);
    return out;
}

}  // namespace nelvo::catalogue_detail
