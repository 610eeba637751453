// Every host suite the module calls; start-up fails when one is missing.
#include "sdk/SuitePointers.h"
#include "sdk/SuiteTable.h"

// Pairs a suite name and version with the address of the global pointer that receives the acquired
// suite, cast to const void** so one entry type fits every suite.
#define VEXA_SUITE(name, version, pointer) {name, version, reinterpret_cast<const void**>(&pointer)}

// The all-null entry marks the end of the table, so a new suite goes above it, with its pointer
// declared alongside the others.
ImportSuite gImportSuites[] = {
    VEXA_SUITE(kSPAccessSuite, kSPAccessSuiteVersion, sSPAccess),
    VEXA_SUITE(kSPPluginsSuite, kSPPluginsSuiteVersion, sSPPlugins),
    VEXA_SUITE(kSPBlocksSuite, kSPBlocksSuiteVersion, sSPBlocks),
    VEXA_SUITE(kAINotifierSuite, kAINotifierSuiteVersion, sAINotifier),
    VEXA_SUITE(kAIMenuSuite, kAIMenuSuiteVersion, sAIMenu),
    VEXA_SUITE(kAIPreferenceSuite, kAIPreferenceSuiteVersion, sAIPreference),
    VEXA_SUITE(kAIContextSuite, kAIContextSuiteVersion, sAIContext),
    VEXA_SUITE(kAIDocumentSuite, kAIDocumentSuiteVersion, sAIDocument),
    VEXA_SUITE(kAIRuntimeSuite, kAIRuntimeSuiteVersion, sAIRuntime),
    VEXA_SUITE(kAIFoldersSuite, kAIFoldersSuiteVersion, sAIFolders),
    VEXA_SUITE(kAIFilePathSuite, kAIFilePathSuiteVersion, sAIFilePath),
    VEXA_SUITE(kAIUserSuite, kAIUserSuiteVersion, sAIUser),
    VEXA_SUITE(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, sAIUnicodeString),
    VEXA_SUITE(kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion, sAICharacterEncoding),
    {nullptr, 0, nullptr},
};
