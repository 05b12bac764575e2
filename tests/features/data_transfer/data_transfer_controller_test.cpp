/*
 * Checks dataTransferColumnsToMap, which turns a failed preview into a request for a column
 * mapping or into nothing. A helper builds the 422 failure; one test varies its error list and the
 * other reads the resulting answer. Both work on plain values, so no page or service is involved.
 */
#include "features/data_transfer/presentation/controllers/data_transfer_controller.h"

#include "core/errors/nelvo_api_exception.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

NelvoApiException refusal(FieldErrors errors) {
    NelvoApiException::Details details;
    details.message = QStringLiteral("Map the columns of the file.");
    details.statusCode = 422;
    details.errors = std::move(errors);
    return NelvoApiException(std::move(details));
}

TEST(DataTransferColumnsToMapTest, OnlyARefusalNamingColumnsAndFieldsAsksForAMapping) {
    const QStringList columns{QStringLiteral("Nome"), QStringLiteral("Preço")};
    const QStringList fields{QStringLiteral("name"), QStringLiteral("price")};
    struct Case {
        const char* name;
        FieldErrors errors;
        bool asks;
    };
    // Both lists must be there and the columns must not be empty; their order does not matter, as
    // the first two rows show.
    const Case cases[] = {
        {"columns and fields",
         {{QStringLiteral("columns"), columns}, {QStringLiteral("fields"), fields}},
         true},
        {"fields first", {{QStringLiteral("fields"), fields}, {QStringLiteral("columns"), columns}}, true},
        {"no columns", {{QStringLiteral("fields"), fields}}, false},
        {"empty columns", {{QStringLiteral("columns"), {}}, {QStringLiteral("fields"), fields}}, false},
        {"no fields", {{QStringLiteral("columns"), columns}}, false},
        {"another field's error", {{QStringLiteral("file"), {QStringLiteral("too large")}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dataTransferColumnsToMap(refusal(c.errors), std::nullopt).has_value(), c.asks);
    }
}

TEST(DataTransferColumnsToMapTest, EachColumnKeepsTheFieldTheLastMappingGaveIt) {
    const NelvoApiException failure =
        refusal({{QStringLiteral("columns"),
                  {QStringLiteral("Nome"), QStringLiteral("Preço"), QStringLiteral("Notas")}},
                 {QStringLiteral("fields"), {QStringLiteral("name"), QStringLiteral("price")}}});
    // Each entry takes a different path: Nome is carried over, Notas was sent as ignored and stays
    // without a field, and Gone is dropped because the failure does not list it. Preço is absent
    // here, so it gets no field either.
    const ImportColumnMapping sent{{"Nome", std::string("name")}, {"Notas", std::nullopt}, {"Gone", "price"}};

    const std::optional<DataTransferColumnsToMap> ask = dataTransferColumnsToMap(failure, sent);
    ASSERT_TRUE(ask);
    // Fatal on a mismatch, since the lines after it index up to 2.
    ASSERT_EQ(ask->columns.size(), 3u);
    EXPECT_EQ(ask->columns[0].column, "Nome");
    EXPECT_EQ(ask->columns[0].field, std::optional<std::string>("name"));
    EXPECT_EQ(ask->columns[1].column, "Preço");
    EXPECT_EQ(ask->columns[1].field, std::nullopt);
    EXPECT_EQ(ask->columns[2].field, std::nullopt);
    EXPECT_EQ(ask->fields, (std::vector<std::string>{"name", "price"}));
}

}  // namespace
}  // namespace nelvo
