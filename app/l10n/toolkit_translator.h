#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

#include <memory>

namespace nelvo {

// The toolkit's texts for one language: the application's own table first, then the translation
// Qt ships. The table holds what Qt's files lack or say in another variety of the language (Qt's
// Portuguese is Brazilian, the application's European), keyed by Qt's context and English source
// text, so it keeps working when Qt is upgraded; a text it does not know falls through to Qt.
class ToolkitTranslator final : public QTranslator {
public:
    // context -> source text -> text.
    using Table = QHash<QString, QHash<QString, QString>>;

    ToolkitTranslator(Table table, std::unique_ptr<QTranslator> shipped);
    ~ToolkitTranslator() override;

    // The application's table of a language ("pt"); empty when it has none.
    static Table tableFor(const QString& languageCode);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    Table table_;
    std::unique_ptr<QTranslator> shipped_;
};

}  // namespace nelvo
