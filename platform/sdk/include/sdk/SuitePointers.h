// One pointer per host suite, filled by the module's suite table at start-up.
#pragma once
#include "sdk/suites/Access.h"
#include "sdk/suites/Basic.h"
#include "sdk/suites/Blocks.h"
#include "sdk/suites/CharacterEncoding.h"
#include "sdk/suites/Context.h"
#include "sdk/suites/Document.h"
#include "sdk/suites/FilePath.h"
#include "sdk/suites/Folders.h"
#include "sdk/suites/Menu.h"
#include "sdk/suites/Notifier.h"
#include "sdk/suites/Plugins.h"
#include "sdk/suites/Preference.h"
#include "sdk/suites/Runtime.h"
#include "sdk/suites/UnicodeString.h"
#include "sdk/suites/User.h"

inline const SPAccessSuite* sSPAccess = nullptr;
inline const SPPluginsSuite* sSPPlugins = nullptr;
inline const SPBlocksSuite* sSPBlocks = nullptr;
inline const AINotifierSuite* sAINotifier = nullptr;
inline const AIMenuSuite* sAIMenu = nullptr;
inline const AIPreferenceSuite* sAIPreference = nullptr;
inline const AIContextSuite* sAIContext = nullptr;
inline const AIDocumentSuite* sAIDocument = nullptr;
inline const AIRuntimeSuite* sAIRuntime = nullptr;
inline const AIFoldersSuite* sAIFolders = nullptr;
inline const AIFilePathSuite* sAIFilePath = nullptr;
inline const AIUserSuite* sAIUser = nullptr;
inline const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
inline const AICharacterEncodingSuite* sAICharacterEncoding = nullptr;
