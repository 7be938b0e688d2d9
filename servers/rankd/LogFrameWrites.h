#pragma once

// A SQLite file layer over the system's own that writes each frame of the write-ahead log (its 24-byte header,
// then its page) with one system call instead of two; every other file and call goes straight through. The
// header is held only until the write of its page, which SQLite makes next, so no commit can become visible to
// another connection with part of a frame still held. The layer's name, for sqlite3_open_v2; registered on
// first use.
const char* LogFrameWritesVfs();
