#pragma once

namespace nelvo::test {

// Makes SQLite's default file system one whose writes can be made to fail with SQLITE_FULL, as a
// full disk does, for every connection opened after the first call. Process-wide.
void installFailingWritesVfs();
// While on, every write to a database, journal or WAL file fails.
void setDiskFull(bool full);

}  // namespace nelvo::test
