/*
 * Times writing 10,000 rows through the plain SQLite C API into a new encrypted file, from opening
 * and keying it to closing it.
 */
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <string>

// The floor every table layer is measured against: SQLCipher itself, raw-keyed, one transaction.
static void BM_SqlcipherRawKeyedInsert10k(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        // Removing the previous file is kept out of the time.
        state.PauseTiming();
        const std::string path = (dir.path() + "/bench.sqlite").toStdString();
        std::remove(path.c_str());
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The key has to be set before any statement touches the file, as SQLCipher needs it to
        // read or create the first page.
        sqlite3_exec(db,
                     "PRAGMA key = \"x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'\";",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE t (id TEXT PRIMARY KEY, name TEXT, price REAL);",
                     nullptr, nullptr, nullptr);
        // Without this each insert would be a commit of its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?)", -1, &stmt, nullptr);
        for (int i = 0; i < 10000; ++i) {
            const std::string id = "product-" + std::to_string(i);
            // SQLITE_TRANSIENT makes SQLite copy the text, because id dies at the end of each
            // pass. The literal below lives on, so it needs no copy.
            sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, "Name", -1, SQLITE_STATIC);
            sqlite3_bind_double(stmt, 3, i * 0.01);
            sqlite3_step(stmt);
            // A stepped statement must be reset before new values can be bound.
            sqlite3_reset(stmt);
        }
        // Finalized before the close, since sqlite3_close refuses while a statement is still open.
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_SqlcipherRawKeyedInsert10k)->Unit(benchmark::kMillisecond);
