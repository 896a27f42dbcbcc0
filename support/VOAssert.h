// Assertions of the support library: a broken invariant stops the program with a line on the
// standard error stream naming the condition, the source file and the line, as
// "Assertion failed: <condition>, file <file>, line <line>".
#pragma once

// Writes the line and aborts.
[[noreturn]] void VO_AssertFailed(const char* condition, const char* file, int line);

// Stops when condition is false; file and line name the place in the messages users report.
#define VO_ASSERT(condition, file, line) ((condition) ? (void)0 : VO_AssertFailed(#condition, file, line))
