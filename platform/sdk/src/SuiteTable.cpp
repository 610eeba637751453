/*
 * Acquires every suite listed in the null-terminated gImportSuites table into its pointer through
 * the basic suite, and releases them again; acquired_ records whether the whole set is held.
 */
#include "sdk/SuiteTable.h"

#include "sdk/suites/Basic.h"

SPErr SuiteTable::AcquireAll(SPBasicSuite* basic) {
  if (basic == nullptr) return kBadParameterErr;
  for (ImportSuite* s = gImportSuites; s->name != nullptr; ++s) {
    SPErr err = basic->AcquireSuite(s->name, s->version, s->suite);
    // On a failure the suites acquired so far are released and nulled, so the table is all or
    // nothing and acquired_ stays false.
    if (err != kNoErr) {
      *s->suite = nullptr;
      for (ImportSuite* r = gImportSuites; r != s; ++r) {
        basic->ReleaseSuite(r->name, r->version);
        *r->suite = nullptr;
      }
      return err;
    }
  }
  acquired_ = true;
  return kNoErr;
}

void SuiteTable::ReleaseAll(SPBasicSuite* basic) {
  if (!acquired_) return;
  for (ImportSuite* s = gImportSuites; s->name != nullptr; ++s) {
    if (basic != nullptr && *s->suite != nullptr) basic->ReleaseSuite(s->name, s->version);
    *s->suite = nullptr;
  }
  acquired_ = false;
}
