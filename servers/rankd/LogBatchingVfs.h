#pragma once

// The name of a SQLite file system over the default one that hands a transaction's log (-wal) writes to the
// kernel as one write when the transaction commits, instead of two writes per changed page. Everything
// else, locking included, is the default's. Frames are in the file before the commit returns and before
// the log's index shows them to other connections, so what is acknowledged survives a kill as before.
const char* LogBatchingVfsName();
