#pragma once

// A SQLite file layer over the system's own that writes a commit's frames of the write-ahead log (each a
// 24-byte header and a page) with one system call instead of two a frame; every other file and call goes
// straight through. Frames are held only until the write of the commit frame's page, which returns the
// failure of the one write that takes them all, so no commit can become visible to another connection with
// part of it still held; frames written without a commit (a transaction spilling its cache) go out at the next
// other call on the file. The file is this process's alone while a connection has it open: another process
// trying to read it gets SQLITE_BUSY. The layer's name, for sqlite3_open_v2; registered on first use.
const char* LogFrameWritesVfs();
