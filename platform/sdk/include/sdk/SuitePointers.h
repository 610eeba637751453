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
#include "sdk/suites/Panel.h"
#include "sdk/suites/PanelFlyoutMenu.h"
#include "sdk/suites/URL.h"
#include "sdk/suites/ATECharFeatures.h"
#include "sdk/suites/ATEFont.h"
#include "sdk/suites/ATEParaFeatures.h"
#include "sdk/suites/ATEStory.h"
#include "sdk/suites/ATETextFrame.h"
#include "sdk/suites/ATETextLine.h"
#include "sdk/suites/ATETextRange.h"
#include "sdk/suites/Art.h"
#include "sdk/suites/DocumentView.h"
#include "sdk/suites/Expand.h"
#include "sdk/suites/Font.h"
#include "sdk/suites/Layer.h"
#include "sdk/suites/MatchingArt.h"
#include "sdk/suites/MdMemory.h"
#include "sdk/suites/Path.h"
#include "sdk/suites/PathStyle.h"
#include "sdk/suites/Placed.h"
#include "sdk/suites/Raster.h"
#include "sdk/suites/RealMath.h"
#include "sdk/suites/Tag.h"
#include "sdk/suites/TextFrame.h"
#include "sdk/suites/TransformArt.h"
#include "sdk/suites/Undo.h"
#include "sdk/suites/DocumentList.h"
#include "sdk/suites/FileFormat.h"

// Each pointer is an inline variable, so every source file that includes this header shares one
// definition instead of keeping its own copy. All 42 start null and stay null until start-up
// acquisition fills them; calling through one before a successful acquisition dereferences null.
// They point to const because the module reads a suite's function table and never writes to it.
// The types come from the suite headers included above, one header per suite. sSPBasic, the basic
// suite of the host call in progress, is declared in SuiteTable.h and is not one of these.
inline const SPAccessSuite* sSPAccess = nullptr;
inline const SPPluginsSuite* sSPPlugins = nullptr;
inline const SPBlocksSuite* sSPBlocks = nullptr;
// The AI-prefixed pointers from here on hold the host application's own suites and follow the same
// rule: null until acquired, read-only afterwards.
inline const AINotifierSuite* sAINotifier = nullptr;
inline const AIMenuSuite* sAIMenu = nullptr;
inline const AIPreferenceSuite* sAIPreference = nullptr;
inline const AIContextSuite* sAIContext = nullptr;
inline const AIDocumentSuite* sAIDocument = nullptr;
inline const AIRuntimeSuite* sAIRuntime = nullptr;
inline const AIFoldersSuite* sAIFolders = nullptr;
inline const AIFilePathSuite* sAIFilePath = nullptr;
inline const AIUserSuite* sAIUser = nullptr;
inline const AIPanelSuite* sAIPanel = nullptr;
inline const AIPanelFlyoutMenuSuite* sAIPanelFlyoutMenu = nullptr;
inline const AIURLSuite* sAIURL = nullptr;
inline const AIUnicodeStringSuite* sAIUnicodeString = nullptr;
inline const AICharacterEncodingSuite* sAICharacterEncoding = nullptr;
inline const AIDocumentViewSuite* sAIDocumentView = nullptr;
inline const AILayerSuite* sAILayer = nullptr;
inline const AIArtSuite* sAIArt = nullptr;
inline const AIPathSuite* sAIPath = nullptr;
inline const AIPathStyleSuite* sAIPathStyle = nullptr;
inline const AIPlacedSuite* sAIPlaced = nullptr;
inline const AIRasterSuite* sAIRaster = nullptr;
inline const AIMatchingArtSuite* sAIMatchingArt = nullptr;
inline const AIMdMemorySuite* sAIMdMemory = nullptr;
inline const AITagSuite* sAITag = nullptr;
inline const AITextFrameSuite* sAITextFrame = nullptr;
inline const AIFontSuite* sAIFont = nullptr;
inline const AITransformArtSuite* sAITransformArt = nullptr;
inline const AIExpandSuite* sAIExpand = nullptr;
inline const AIRealMathSuite* sAIRealMath = nullptr;
inline const AIUndoSuite* sAIUndo = nullptr;
inline const AIDocumentListSuite* sAIDocumentList = nullptr;
inline const AIFileFormatSuite* sAIFileFormat = nullptr;
// The seven ATE-prefixed pointers hold the text-engine suites; Error.h throws ai::Error from
// text-engine calls, and each host-callback boundary turns it back into a result code.
inline const ATEStorySuite* sATEStory = nullptr;
inline const ATETextRangeSuite* sATETextRange = nullptr;
inline const ATECharFeaturesSuite* sATECharFeatures = nullptr;
inline const ATEParaFeaturesSuite* sATEParaFeatures = nullptr;
inline const ATETextFrameSuite* sATETextFrame = nullptr;
inline const ATETextLineSuite* sATETextLine = nullptr;
inline const ATEFontSuite* sATEFont = nullptr;
