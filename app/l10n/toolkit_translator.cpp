/*
 * Answers Qt's text lookups from a two-level hash read out of a JSON resource, and hands what the
 * hash lacks to the translator it owns. tableFor builds the hash beforehand; translate only reads
 * it.
 */
#include "l10n/toolkit_translator.h"

#include "core/json/json_text.h"

#include <QFile>

namespace nelvo {

ToolkitTranslator::ToolkitTranslator(Table table, std::unique_ptr<QTranslator> shipped)
    : table_(std::move(table)), shipped_(std::move(shipped)) {}

ToolkitTranslator::~ToolkitTranslator() = default;

ToolkitTranslator::Table ToolkitTranslator::tableFor(const QString& languageCode) {
    Table table;
    QFile file(QStringLiteral(":/l10n/toolkit/%1.json").arg(languageCode));
    // A language without a resource gets an empty table, and so does a resource that is not a JSON
    // object, so the caller need not handle an error.
    if (!file.open(QIODevice::ReadOnly)) {
        return table;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<Json> parsed =
        tryParseJson(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!parsed || !parsed->is_object()) {
        return table;
    }
    // The shape is context, then source text, then text. An entry of the wrong type is skipped
    // alone and the rest still loads.
    for (const auto& [context, texts] : parsed->items()) {
        if (!texts.is_object()) {
            continue;
        }
        QHash<QString, QString>& row = table[QString::fromStdString(context)];
        for (const auto& [source, text] : texts.items()) {
            if (text.is_string()) {
                row.insert(QString::fromStdString(source), QString::fromStdString(text.get<std::string>()));
            }
        }
    }
    return table;
}

QString ToolkitTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                     int n) const {
    // The table ignores disambiguation and n, so one entry serves every meaning and plural form of
    // a source text within its context.
    const auto row = table_.constFind(QString::fromUtf8(context));
    if (row != table_.cend()) {
        const auto text = row->constFind(QString::fromUtf8(sourceText));
        if (text != row->cend()) {
            return *text;
        }
    }
    // A null string tells Qt that there is no translation, and it then shows the source text.
    return shipped_ ? shipped_->translate(context, sourceText, disambiguation, n) : QString();
}

// QTranslator's own version looks only at data loaded into itself, which this class does not use,
// so both layers are asked here.
bool ToolkitTranslator::isEmpty() const {
    return table_.isEmpty() && (!shipped_ || shipped_->isEmpty());
}

}  // namespace nelvo
