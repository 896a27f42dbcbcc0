// Date and time formatting of the localisation library.
//
// A format is copied with these rules: a backslash makes the next character literal; "%%" gives
// "%"; "%" takes flags, width and precision from "+-0123456789." and then a letter:
//   D weekday name ("Date.WeekDays.<1-7>")   H hour 0-23       N day name ("Date.MonthDays.<n>")
//   O long month name ("Date.Months.Long.<n>") Q short month name ("Date.Months.Short.<n>")
//   Y year   a AM or PM   c century ("-c" and "+c": one less, one more)   d weekday, 1 Monday
//   h hour 1-12   m minute   n day   o month   s second   u 0   w week of the year   y year % 100
// Any other "%" is copied as it stands. Fields that depend on the month's place in the year (D, d,
// w) are empty for a month outside 1 to 12.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LocLibrary.h"

namespace {

constexpr size_t kSize = 8192;
constexpr int kMaxWidth = static_cast<int>(kSize) - 1;
constexpr const char* kLetters = "DHNOQYacdhmnosuwy";
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

char gDateTime[kSize];

bool ValidMonth(int month) { return month >= 1 && month <= 12; }

long long DayOfYear(int day, int month, int year) {
  long long d = static_cast<long long>(day) + kDaysBefore[month - 1];
  if (month > 2 && year % 100 % 4 == 0) ++d;
  return d;
}

long long FloorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// 1 Monday to 7 Sunday; every century but the 20th is taken for the 19th.
int Weekday(int day, int month, int year) {
  long long b = year % 100 + (year / 100 == 20 ? 61 : -39);
  long long sum = 365 * b + DayOfYear(day, month, year) + FloorDiv(b + 2, 4) + 5;
  return static_cast<int>((sum % 7 + 7) % 7) + 1;
}

int Week(int day, int month, int year) {
  long long j = Weekday(1, 1, year);
  if (j <= 4) j += 7;
  return static_cast<int>(FloorDiv(j + DayOfYear(day, month, year) - 2, 7));
}

// The printf conversion of the flags, width and precision given, for conversion.
std::string Spec(const std::string& flags, char conversion) {
  std::string spec = "%";
  size_t i = 0;
  while (i < flags.size() && (flags[i] == '+' || flags[i] == '-' || flags[i] == '0')) spec += flags[i++];
  auto number = [&]() {
    long value = 0;
    bool any = false;
    while (i < flags.size() && flags[i] >= '0' && flags[i] <= '9') {
      value = std::min<long>(value * 10 + (flags[i++] - '0'), kMaxWidth);
      any = true;
    }
    if (any) spec += std::to_string(value);
  };
  number();
  if (i < flags.size() && flags[i] == '.') {
    spec += flags[i++];
    number();
  }
  return spec + conversion;
}

void AppendNumber(std::string& out, const std::string& flags, long long value) {
  char field[kSize];
  std::snprintf(field, sizeof field, Spec(flags, 'd').c_str(), static_cast<int>(value));
  out += field;
}

void AppendText(std::string& out, const std::string& flags, const char* text) {
  char field[kSize];
  std::snprintf(field, sizeof field, Spec(flags, 's').c_str(), text);
  out += field;
}

// The translation of the key prefix followed by the number, or null.
char* Name(const char* prefix, int number) { return LOC_ExtLookup(nullptr, (prefix + std::to_string(number)).c_str()); }

void AppendName(std::string& out, const std::string& flags, char* name) {
  if (name) AppendText(out, flags, name);
  std::free(name);
}

const char* FormatFromKey(const char* key, int day, int month, int year, int hour, int minute, int second) {
  char* format = LOC_ExtLookup(nullptr, key);
  if (!format) return nullptr;
  const char* result = LOC_FormatDateTime(format, day, month, year, hour, minute, second);
  std::free(format);
  return result;
}

}  // namespace

const char* LOC_FormatDateTime(const char* format, int day, int month, int year, int hour, int minute, int second) {
  std::string out;
  for (const char* p = format ? format : ""; *p;) {
    if (*p == '\\') {
      if (*++p) out += *p++;
      continue;
    }
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    const char* q = p + 1;
    while (*q && std::strchr("+-0123456789.", *q)) ++q;
    if (!*q || !std::strchr(kLetters, *q)) {
      out += *p++;
      continue;
    }
    std::string flags(p + 1, q);
    char letter = *q;
    p = q + 1;
    bool monthOk = ValidMonth(month);
    switch (letter) {
      case 'D':
        if (monthOk) AppendName(out, flags, Name("Date.WeekDays.", Weekday(day, month, year)));
        break;
      case 'H': AppendNumber(out, flags, hour); break;
      case 'N':
        if (char* name = Name("Date.MonthDays.", day)) AppendName(out, flags, name);
        else AppendNumber(out, flags, day);
        break;
      case 'O': AppendName(out, flags, Name("Date.Months.Long.", month)); break;
      case 'Q': AppendName(out, flags, Name("Date.Months.Short.", month)); break;
      case 'Y': AppendNumber(out, flags, year); break;
      case 'a': AppendText(out, flags, hour < 12 ? "AM" : "PM"); break;
      case 'c': {
        int adjust = 0;
        if (!flags.empty() && (flags.back() == '-' || flags.back() == '+')) {
          adjust = flags.back() == '-' ? -1 : 1;
          flags.pop_back();
        }
        AppendNumber(out, flags, year / 100 + adjust);
        break;
      }
      case 'd':
        if (monthOk) AppendNumber(out, flags, Weekday(day, month, year));
        break;
      case 'h': AppendNumber(out, flags, (static_cast<long long>(hour) + 11) % 12 + 1); break;
      case 'm': AppendNumber(out, flags, minute); break;
      case 'n': AppendNumber(out, flags, day); break;
      case 'o': AppendNumber(out, flags, month); break;
      case 's': AppendNumber(out, flags, second); break;
      case 'u': AppendNumber(out, flags, 0); break;
      case 'w':
        if (monthOk) AppendNumber(out, flags, Week(day, month, year));
        break;
      case 'y': AppendNumber(out, flags, year % 100); break;
    }
  }
  std::strncpy(gDateTime, out.c_str(), kSize - 1);
  gDateTime[kSize - 1] = '\0';
  return gDateTime;
}

const char* LOC_DefaultShortDate(int day, int month, int year) {
  return FormatFromKey("Date.Formats.Short", day, month, year, 0, 0, 0);
}

const char* LOC_DefaultLongDate(int day, int month, int year) {
  return FormatFromKey("Date.Formats.Long", day, month, year, 0, 0, 0);
}

const char* LOC_DefaultShortTime(int hour, int minute, int second) {
  return FormatFromKey("Time.Formats.Short", 0, 0, 0, hour, minute, second);
}

const char* LOC_DefaultLongTime(int hour, int minute, int second) {
  return FormatFromKey("Time.Formats.Long", 0, 0, 0, hour, minute, second);
}

int LOC_DefaultParseDate(const char*, int* day, int* month, int* year) {
  if (day) *day = 1;
  if (month) *month = 1;
  if (year) *year = 1980;
  return 1;
}

int LOC_DefaultParseTime(const char*, int* hour, int* minute, int* second) {
  if (hour) *hour = 0;
  if (minute) *minute = 0;
  if (second) *second = 0;
  return 1;
}
