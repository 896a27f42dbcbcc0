// The system log: messages a program leaves for whoever looks after the machine.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Writes one formatted line (printf style) to the log. Here the log is the standard error stream,
// and the lines are also kept so that the process can read back what it logged.
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Every line logged so far in this process, oldest first.
std::vector<std::string> SystemLogLines();
void ClearSystemLog();

}  // namespace platform
