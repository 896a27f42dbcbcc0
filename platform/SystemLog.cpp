/*
 * Formats each message outside the lock, then stores and prints it under one mutex, so the kept
 * lines and the error stream have the same order.
 */
#include "SystemLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& Lock() {
  // Made on first use, so logging works even during static initialisation.
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

void SystemLog(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up an argument list, so the copy is spent on it and args stays whole for the
  // real write.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  std::lock_guard<std::mutex> guard(Lock());
  Lines().push_back(line);
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> SystemLogLines() {
  std::lock_guard<std::mutex> guard(Lock());
  return Lines();
}

void ClearSystemLog() {
  std::lock_guard<std::mutex> guard(Lock());
  Lines().clear();
}

}  // namespace platform
