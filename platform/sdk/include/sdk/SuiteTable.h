// The fixed table of host suites a module acquires at start-up.
#pragma once
#include "sdk/Types.h"

struct ImportSuite {
  const char* name;
  int32_t version;
  const void** suite;  // where the acquired function table goes
};

// Defined by the module: every suite it calls, ended by an entry with a null name.
extern ImportSuite gImportSuites[];

// The basic suite of the host call in progress.
inline SPBasicSuite* sSPBasic = nullptr;

class SuiteTable {
 public:
  // Acquires every suite of gImportSuites; the first one missing fails the
  // whole acquisition and releases what was acquired.
  SPErr AcquireAll(SPBasicSuite* basic);
  void ReleaseAll(SPBasicSuite* basic);
  bool Acquired() const { return acquired_; }

 private:
  bool acquired_ = false;
};
