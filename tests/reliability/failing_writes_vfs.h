#pragma once

namespace nelvo::test {

// Makes SQLite's default file system one whose writes can be made to fail with SQLITE_FULL, as a
// full disk does, for every connection opened after the first call. Process-wide.
void installFailingWritesVfs();
// While on, every write to a database, journal or WAL file fails.
void setDiskFull(bool full);
// From now on counts the writes to those files; the write numbered `killAt` (from 1; 0 never)
// kills the process with SIGKILL before it reaches the file, wherever the application stands.
void countWrites(long long killAt);
long long writesCounted();

}  // namespace nelvo::test
