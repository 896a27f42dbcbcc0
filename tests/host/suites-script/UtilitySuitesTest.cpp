// The host suites behind the host utilities: preferences by kind, data filters, colour
// conversions, folders and the scripted user's file answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "AIColorConversion.h"
#include "AIDataFilter.h"
#include "AIFilePath.h"
#include "AIFolders.h"
#include "AIPreference.h"
#include "AIUnicodeString.h"
#include "AcquireSuite.h"
#include "ProcessState.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"

namespace {

using kerbix_host::Host;

// Checks the exact error codes and stored results of the host's utility suites, with a Host of its
// own for each test. Bad values, missing entries and files that can't be opened return an error
// and leave the violation count alone, while certain misuses, such as null arguments or calls in
// the wrong order, raise it too. Out arguments are filled beforehand with values that a correct
// call must replace or a refused call must keep. The data filter tests share a fixture that
// supplies a small file, and the folder tests also look at the process environment, which the host
// changes.
TEST(PreferenceSuite, IntegersAndTextsByKind) {
  Host host;
  auto* prefs = Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, 1007);
  int32_t units = 0;
  for (const char* name : {"rulerType", "text/units", "strokeUnits"}) {
    ASSERT_EQ(prefs->GetIntegerPreference(nullptr, name, &units), 0) << name;
    EXPECT_EQ(units, 2) << name;
  }
  ASSERT_EQ(prefs->PutIntegerPreference("Orbane Kerbix", "Copies", -7), 0);
  int32_t copies = 0;
  ASSERT_EQ(prefs->GetIntegerPreference("Orbane Kerbix", "Copies", &copies), 0);
  EXPECT_EQ(copies, -7);
  AIReal real = 0;
  ASSERT_EQ(prefs->GetRealPreference("Orbane Kerbix", "Copies", &real), 0);
  EXPECT_EQ(real, -7);
  ASSERT_EQ(prefs->PutRealPreference("Orbane Kerbix", "Scale", 1.5), 0);
  // The kinds convert one way only: the integer -7 reads as a real, but the real 1.5 is refused as
  // an integer and copies keeps -7.
  EXPECT_EQ(prefs->GetIntegerPreference("Orbane Kerbix", "Scale", &copies), kSPBadParameterError);
  EXPECT_EQ(copies, -7);

  ASSERT_EQ(prefs->PutStringPreference("Orbane Kerbix", "Folder", "/tmp/print"), 0);
  char text[16] = "unchanged";
  ASSERT_EQ(prefs->GetStringPreference("Orbane Kerbix", "Folder", text, sizeof text), 0);
  EXPECT_STREQ(text, "/tmp/print");
  // The path has 10 characters and needs 11 bytes with its closing zero, so this buffer is one
  // short and must keep its old text.
  char small[10] = "unchanged";
  EXPECT_EQ(prefs->GetStringPreference("Orbane Kerbix", "Folder", small, sizeof small), kSPBufferTooSmallError);
  EXPECT_STREQ(small, "unchanged");
  EXPECT_EQ(prefs->GetStringPreference("Orbane Kerbix", "Missing", text, sizeof text), kSPNotFoundError);
  EXPECT_EQ(prefs->GetStringPreference("Orbane Kerbix", "Copies", text, sizeof text), kSPBadParameterError);
  EXPECT_EQ(host.Violations(), 0);
  EXPECT_EQ(prefs->PutStringPreference("Orbane Kerbix", "Folder", nullptr), kSPBadParameterError);
  EXPECT_EQ(host.Violations(), 1);
}

// Gives each test a fresh host, the two suites it needs and a ten-byte file on disk, so violation
// counts and read positions never carry over.
class DataFilterSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    filters = Acquire<AIDataFilterSuite>(host, kAIDataFilterSuite, 1011);
    paths = Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A name of this process's own: other runs of the suite on the machine remove theirs.
    file = std::filesystem::temp_directory_path() / ("kerbix-filter-" + std::to_string(getpid()) + "-" + name);
    std::ofstream(file, std::ios::binary) << "0123456789";
  }
  void TearDown() override { std::filesystem::remove(file); }
  // Makes an unlinked reader for a path. The path reference is deleted before the filter is used,
  // so the filter can't depend on it later. Creation succeeds even for a path that doesn't exist,
  // because the file is only opened on linking.
  AIDataFilter* Filter(const std::string& path) {
    AIFilePathRef ref = nullptr;
    paths->NewFilePath(&ref);
    paths->SetFromUTF8(ref, path.c_str());
    AIDataFilter* filter = nullptr;
    EXPECT_EQ(filters->NewFileDataFilter(ref, "read", 0, 0, &filter), 0);
    paths->DeleteFilePath(ref);
    return filter;
  }
  Host host;
  const AIDataFilterSuite* filters = nullptr;
  const AIFilePathSuite* paths = nullptr;
  std::filesystem::path file;
};

// The count goes in as the room available and comes back as the bytes read. With 8 bytes of room,
// the ten-byte file arrives as 8, then 2, then 0; the end of the file is a success with a count of
// 0, not an error.
TEST_F(DataFilterSuite, ReadsALinkedFileInPieces) {
  AIDataFilter* filter = Filter(file.string());
  ASSERT_EQ(filters->LinkDataFilter(nullptr, filter), 0);
  char store[8];
  size_t count = sizeof store;
  ASSERT_EQ(filters->ReadDataFilter(filter, store, &count), 0);
  EXPECT_EQ(std::string(store, count), "01234567");
  // The last call may have lowered count, so it is set back to the full room before each read.
  count = sizeof store;
  ASSERT_EQ(filters->ReadDataFilter(filter, store, &count), 0);
  EXPECT_EQ(std::string(store, count), "89");
  count = sizeof store;
  ASSERT_EQ(filters->ReadDataFilter(filter, store, &count), 0);
  EXPECT_EQ(count, 0u);
  // Unlinking hands back the filter this one was linked to. That was none, so next must change
  // from filter to null.
  AIDataFilter* next = filter;
  ASSERT_EQ(filters->UnlinkDataFilter(filter, &next), 0);
  EXPECT_EQ(next, nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

// A filter must be linked once, read, then unlinked once, which also disposes of it. Reading too
// early, linking twice and unlinking twice each add one violation.
TEST_F(DataFilterSuite, MisusesAreRefused) {
  AIDataFilter* filter = Filter(file.string());
  char store[4];
  size_t count = sizeof store;
  EXPECT_NE(filters->ReadDataFilter(filter, store, &count), 0);  // not linked yet
  EXPECT_EQ(host.Violations(), 1);
  ASSERT_EQ(filters->LinkDataFilter(nullptr, filter), 0);
  EXPECT_NE(filters->LinkDataFilter(nullptr, filter), 0);  // twice
  ASSERT_EQ(filters->UnlinkDataFilter(filter, nullptr), 0);
  EXPECT_NE(filters->UnlinkDataFilter(filter, nullptr), 0);  // disposed
  EXPECT_EQ(host.Violations(), 3);

  // A missing file and a folder both fail at the link, not at creation. These are faults of the
  // path rather than misuses, so the count stays at 3.
  AIDataFilter* missing = Filter(file.string() + "-missing");
  EXPECT_EQ(filters->LinkDataFilter(nullptr, missing), kAICantOpenFileError);
  AIDataFilter* folder = Filter(file.parent_path().string());
  EXPECT_EQ(filters->LinkDataFilter(nullptr, folder), kAICantOpenFileError);
  EXPECT_EQ(host.Violations(), 3);
  AIFilePathRef ref = nullptr;
  paths->NewFilePath(&ref);
  AIDataFilter* writer = nullptr;
  EXPECT_EQ(filters->NewFileDataFilter(ref, "write", 0, 0, &writer), kSPBadParameterError);
  EXPECT_EQ(writer, nullptr);
}

// Each row can be worked by hand. CMYK to RGB multiplies: red is (1 - 0.5) * (1 - 0.5) = 0.25. RGB
// to CMYK takes black as 1 - 0.8 = 0.2, then cyan as (0.8 - 0.2) / 0.8 = 0.75. Pure black would
// divide by zero there, so its other inks are expected to be 0. Results outside 0 to 1 are clamped
// and reported as out of gamut: 1.5 becomes 1 and -1 becomes 0.
TEST(ColorConversionSuite, TheDocumentedFormulas) {
  Host host;
  auto* conversion = Acquire<AIColorConversionSuite>(host, kAIColorConversionSuite, 1010);
  struct Case {
    const char* what;
    AIColorConversionSpaceValue from;
    std::vector<float> in;
    AIColorConversionSpaceValue to;
    std::vector<float> out;
    bool inGamut;
  };
  const Case cases[] = {
      {"grey to RGB", kAIGrayColorSpace, {0.3f}, kAIRGBColorSpace, {0.3f, 0.3f, 0.3f}, true},
      {"RGB to grey", kAIRGBColorSpace, {1, 0, 0}, kAIGrayColorSpace, {0.2126f}, true},
      {"grey to CMYK", kAIGrayColorSpace, {0.25f}, kAICMYKColorSpace, {0, 0, 0, 0.75f}, true},
      {"CMYK to RGB", kAICMYKColorSpace, {0.5f, 0, 1, 0.5f}, kAIRGBColorSpace, {0.25f, 0.5f, 0}, true},
      {"RGB to CMYK", kAIRGBColorSpace, {0.2f, 0.4f, 0.8f}, kAICMYKColorSpace, {0.75f, 0.5f, 0, 0.2f}, true},
      {"black to CMYK", kAIRGBColorSpace, {0, 0, 0}, kAICMYKColorSpace, {0, 0, 0, 1}, true},
      {"white to Lab", kAIRGBColorSpace, {1, 1, 1}, kAILabColorSpace, {100, 0, 0}, true},
      {"Lab 50 to RGB", kAILabColorSpace, {50, 0, 0}, kAIRGBColorSpace, {0.466327f, 0.466327f, 0.466327f}, true},
      {"a Lab colour no screen shows", kAILabColorSpace, {50, 127, -128}, kAIRGBColorSpace, {0.718232f, 0, 1}, false},
      {"values beyond the range", kAIRGBColorSpace, {1.5f, -1, 0.5f}, kAIRGBColorSpace, {1, 0, 0.5f}, false},
  };
  for (const Case& c : cases) {
    float out[4] = {-9, -9, -9, -9};
    // Starts as the opposite of the expected answer, so the row fails if the call doesn't write
    // the flag.
    AIBoolean inGamut = !c.inGamut;
    ASSERT_EQ(conversion->ConvertSampleColor(c.from, c.in.data(), c.to, out, kAIColorConvertDefaultOptions, &inGamut), 0)
        << c.what;
    for (size_t i = 0; i < c.out.size(); ++i) EXPECT_NEAR(out[i], c.out[i], 2e-3) << c.what << " " << i;
    EXPECT_EQ(inGamut != 0, c.inGamut) << c.what;
  }
  float in[3] = {0, 0, 0}, out[4];
  // An unknown colour space and an unsupported option are refused as bad parameters, without
  // counting as violations.
  EXPECT_EQ(conversion->ConvertSampleColor(3, in, kAIRGBColorSpace, out, 0, nullptr), kSPBadParameterError);
  EXPECT_EQ(conversion->ConvertSampleColor(kAIRGBColorSpace, in, kAIRGBColorSpace, out, 1, nullptr), kSPBadParameterError);
  EXPECT_EQ(host.Violations(), 0);
}

// Components are counted from zero, so the NaN in the green place is reported as component 1.
// Nothing is written to out.
TEST(ColorConversionSuite, AComponentThatIsNotANumberIsAViolation) {
  Host host;
  auto* conversion = Acquire<AIColorConversionSuite>(host, kAIColorConversionSuite, 1010);
  float in[3] = {0, std::nanf(""), 0}, out[4] = {-9, -9, -9, -9};
  EXPECT_EQ(conversion->ConvertSampleColor(kAIRGBColorSpace, in, kAIGrayColorSpace, out, 0, nullptr), kSPBadParameterError);
  EXPECT_EQ(out[0], -9);
  ASSERT_EQ(host.Violations(), 1);
  EXPECT_NE(host.ViolationTexts()[0].find("ConvertSampleColor: component 1 is not finite"), std::string::npos)
      << host.ViolationTexts()[0];
}

// Two kinds of null are misuses: no place for the new string, and no text although the length is
// 2.
TEST(UnicodeStringSuite, NoPlaceForTheNewStringIsAViolation) {
  Host host;
  auto* strings = Suite<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite);
  const uint16_t wide[] = {'a', 'b'};
  struct Case {
    const char* violation;
    // Held as a function so that the call runs inside the loop, where the count must rise by
    // exactly one per row.
    std::function<AIErr()> call;
  };
  const Case cases[] = {
      {"InitializeUTF8: null argument", [&] { return strings->InitializeUTF8(nullptr, "ab", 2); }},
      {"InitializeUTF16: null argument", [&] { return strings->InitializeUTF16(nullptr, wide, 2); }},
      {"InitializeUTF8: null text of length 2", [&] {
         AIUnicodeStringRef made = nullptr;
         return strings->InitializeUTF8(&made, nullptr, 2);
       }},
      {"InitializeUTF16: null text of length 2", [&] {
         AIUnicodeStringRef made = nullptr;
         return strings->InitializeUTF16(&made, nullptr, 2);
       }},
  };
  int violations = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.violation);
    EXPECT_EQ(c.call(), kSPBadParameterError);
    ASSERT_EQ(host.Violations(), ++violations);
    EXPECT_NE(host.ViolationTexts().back().find(c.violation), std::string::npos) << host.ViolationTexts().back();
  }
  // An empty text with no characters is a string, and no misuse.
  AIUnicodeStringRef empty = nullptr;
  EXPECT_EQ(strings->InitializeUTF8(&empty, nullptr, 0), kSPNoError);
  EXPECT_EQ(host.Violations(), violations);
}

TEST(FoldersSuite, TheSharedUserDataFolderIsTheHostsAndTheSystemsOne) {
  Host host;
  auto* folders = Acquire<AIFoldersSuite>(host, kAIFoldersSuite, 1005);
  auto* paths = Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001);
  // mkdtemp replaces the six X characters in place, so after the call pattern holds the real
  // folder's path.
  char pattern[] = "/tmp/kerbix-shared-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  // Setting the folder also exports it to the environment, so the suite and any code reading the
  // variable get the same path.
  host.Configure().SetSharedFolder(pattern);
  EXPECT_STREQ(getenv("KERBIX_SHARED_FOLDER"), pattern);
  AIFilePathRef ref = nullptr;
  paths->NewFilePath(&ref);
  ASSERT_EQ(folders->FindFolder(kAISharedUserDataFolderType, false, ref), 0);
  char text[64];
  ASSERT_EQ(paths->GetFullPathUTF8(ref, text, sizeof text, nullptr), 0);
  EXPECT_STREQ(text, pattern);
  // Removes the folder only if it is empty, which holds as the test puts nothing in it.
  std::filesystem::remove(pattern);
  EXPECT_EQ(folders->GetFileName(kAIPrefFileType, ref), kSPNotFoundError);
  EXPECT_EQ(host.Violations(), 0);
}

// A host takes its first shared folder from the environment, so the variable is set before the
// host is built. The inner block ends the host's life before the last check, because the old value
// comes back when the host is destroyed.
TEST(FoldersSuite, TheHostPutsBackTheSettingItFound) {
  kerbix_test::ScopedProcessState keep;
  setenv("KERBIX_SHARED_FOLDER", "/tmp/before", 1);
  {
    Host host;
    EXPECT_EQ(host.Setup().sharedFolder, "/tmp/before");
    host.Configure().SetSharedFolder("/tmp/during");
  }
  EXPECT_STREQ(getenv("KERBIX_SHARED_FOLDER"), "/tmp/before");
}

}  // namespace
