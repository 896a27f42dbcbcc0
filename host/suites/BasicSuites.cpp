// "SP Basic Suite", "SP Access Suite", "SP Plug-ins Suite" and "SP Blocks Suite".
#include <cstdlib>
#include <cstring>

#include "SPAccess.h"
#include "SPBasic.h"
#include "SPBlocks.h"
#include "SPPlugins.h"
#include "SuiteChecks.h"
#include "kerbix/Memory.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {
namespace {

// Serves the four basic suites as tables of plain functions, which BasicSuiteRows hands over under
// their suite names. The entries check their arguments and pass the work on to the host reached
// through H(): its suite registry, its block memory or its plug-in reference. The Blocks functions
// forward to the Basic ones, so blocks from either table live in the same memory and can be freed
// through the other. Null names and texts are reported through Violation besides the returned
// value.
SPErr AcquireSuite(const char* name, int32_t version, const void** suite) {
  if (!name || !suite) {
    H().Violation("SP Basic Suite AcquireSuite: null argument");
    return kSPBadParameterError;
  }
  SPErr err = kSPNoError;
  *suite = H().Suites().Acquire(name, version, &err);
  return err;
}

SPErr ReleaseSuite(const char* name, int32_t version) {
  if (!name) {
    H().Violation("SP Basic Suite ReleaseSuite: null name");
    return kSPBadParameterError;
  }
  return H().Suites().Release(name, version);
}

ASBoolean IsEqual(const char* a, const char* b) {
  if (!a || !b) {
    H().Violation("SP Basic Suite IsEqual: null text");
    return false;
  }
  return std::strcmp(a, b) == 0;
}

// A null from the block memory is the one sign of failure, and the caller then finds null in
// *block as well as the error.
SPErr AllocateBlock(size_t size, void** block) {
  if (!Required(block, "AllocateBlock")) return kSPBadParameterError;
  *block = H().Blocks().AllocateBlock(size);
  return *block ? kSPNoError : kSPOutOfMemoryError;
}

SPErr FreeBlock(void* block) { return H().Blocks().FreeBlock(block, "FreeBlock") ? kSPNoError : kSPBadHandleError; }

SPErr ReallocateBlock(void* block, size_t size, void** newBlock) {
  if (!Required(newBlock, "ReallocateBlock")) return kSPBadParameterError;
  *newBlock = H().Blocks().ReallocateBlock(block, size, "ReallocateBlock");
  return *newBlock ? kSPNoError : kSPBadHandleError;
}

// Fills the last slot of the Basic table, so that a call through it is reported and answered with
// an error.
SPErr Undefined() {
  H().Violation("SP Basic Suite: undefined entry called");
  return kSPStubSuiteError;
}

const SPBasicSuite kBasic = {AcquireSuite, ReleaseSuite, IsEqual, AllocateBlock, FreeBlock, ReallocateBlock, Undefined};

SPErr GetPluginAccess(SPPluginRef plugin, SPAccessRef* access) {
  if (!Required(access, "GetPluginAccess")) return kSPBadParameterError;
  *access = nullptr;
  if (!H().Plugin().Check(plugin, "GetPluginAccess")) return kSPBadHandleError;
  *access = H().Plugin().AccessRecord();
  return kSPNoError;
}

const SPAccessSuite kAccess = {GetPluginAccess};

SPErr SetPluginName(SPPluginRef plugin, const char* name) {
  if (!H().Plugin().Check(plugin, "SetPluginName")) return kSPBadHandleError;
  if (!Required(name, "SetPluginName")) return kSPBadParameterError;
  H().Plugin().SetName(name);
  H().Log(std::string("setPluginName ") + name);
  return kSPNoError;
}

SPErr GetPluginName(SPPluginRef plugin, const char** name) {
  if (!H().Plugin().Check(plugin, "GetPluginName")) return kSPBadHandleError;
  if (!Required(name, "GetPluginName")) return kSPBadParameterError;
  *name = H().Plugin().Name().c_str();
  return kSPNoError;
}

SPErr GetPluginFilePath(SPPluginRef plugin, SPPlatformFileReference* file) {
  if (!H().Plugin().Check(plugin, "GetPluginFilePath")) return kSPBadHandleError;
  if (!Required(file, "GetPluginFilePath")) return kSPBadParameterError;
  const std::string& path = H().Plugin().BundlePath();
  // The path and its closing zero must both fit: a path of exactly sizeof file->path bytes is
  // already refused, and file is then left untouched.
  if (path.size() + 1 > sizeof file->path) return kSPBufferTooSmallError;
  std::memcpy(file->path, path.c_str(), path.size() + 1);
  return kSPNoError;
}

const SPPluginsSuite kPlugins = {SetPluginName, GetPluginName, GetPluginFilePath};

// The text argument is accepted and ignored; size and block go on unchanged.
SPErr BlocksAllocate(size_t size, const char*, void** block) { return AllocateBlock(size, block); }

SPErr BlocksReallocate(void* block, size_t size, const char*, void** newBlock) {
  return ReallocateBlock(block, size, newBlock);
}

// FreeBlock takes no text argument, so the Basic suite's function serves here directly.
const SPBlocksSuite kBlocks = {BlocksAllocate, FreeBlock, BlocksReallocate};

}  // namespace

std::vector<SuiteRow> BasicSuiteRows() {
  return {
      {kSPBasicSuite, &kBasic},
      {kSPAccessSuite, &kAccess},
      {kSPPluginsSuite, &kPlugins},
      {kSPBlocksSuite, &kBlocks},
  };
}

}  // namespace kerbix_host
