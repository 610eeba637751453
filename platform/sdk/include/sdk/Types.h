// Basic types shared by the host and the module: result codes, opaque handles
// and the message record that every host call carries.
#pragma once
#include <cstddef>
#include <cstdint>

using SPErr = int32_t;

// A four-character code: its bytes, read from the high byte, spell its name.
constexpr SPErr FourCC(const char (&s)[5]) {
  return static_cast<SPErr>((static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                            static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

constexpr SPErr kNoErr = 0;
constexpr SPErr kOutOfMemoryErr = -108;
constexpr SPErr kUnhandledMsgErr = FourCC("!MSG");
constexpr SPErr kBadParameterErr = FourCC("PARM");
constexpr SPErr kSuiteNotFoundErr = FourCC("!Sut");
constexpr SPErr kNoDocumentErr = FourCC("DOC?");
constexpr SPErr kTagNotFoundErr = FourCC("TGNF");
constexpr SPErr kTagRefusedErr = FourCC("TGDT");
constexpr SPErr kBufferTooShortErr = FourCC("Shrt");
constexpr SPErr kUnmappableErr = FourCC("!Map");
constexpr SPErr kDialogCancelledErr = FourCC("ccFg");
constexpr SPErr kInvalidUtf8Err = FourCC("!U8 ");
constexpr SPErr kNotFoundErr = FourCC("!fnd");
constexpr SPErr kInvalidHandleErr = FourCC("!hnd");
constexpr SPErr kInjectedErr = FourCC("FAIL");

// Opaque host objects; the module only passes them back.
struct SPPluginOpaque;        using SPPluginRef = SPPluginOpaque*;
struct SPAccessOpaque;        using SPAccessRef = SPAccessOpaque*;
struct NotifierOpaque;        using NotifierHandle = NotifierOpaque*;
struct MenuItemOpaque;        using MenuItemHandle = MenuItemOpaque*;
struct AppContextOpaque;      using AppContextHandle = AppContextOpaque*;
struct DocumentOpaque;        using DocumentHandle = DocumentOpaque*;
struct CursorManagerOpaque;   using CursorManagerHandle = CursorManagerOpaque*;
struct HostStringOpaque;      using HostStringRef = HostStringOpaque*;
struct FilePathOpaque;        using FilePathRef = FilePathOpaque*;
struct FileFormatOpaque;      using FileFormatHandle = FileFormatOpaque*;
struct DocumentMarkOpaque;    using DocumentMarkHandle = DocumentMarkOpaque*;

struct SPBasicSuite;

// The record that comes with every call of the module's entry point.
struct PluginMessage {
  SPBasicSuite* basic;     // valid for the duration of the call
  SPPluginRef pluginRef;   // this plug-in, passed back to the host where asked
  void* globals;           // per-plug-in slot the host keeps between calls
  // "AI Notifier" calls
  NotifierHandle notifier;
  const char* notifierType;
  void* notifyData;
  // "AI Menu" calls
  MenuItemHandle menuItem;
};

// Callers and selectors of the host's messages.
inline constexpr const char* kSPInterfaceCaller = "SP Interface";
inline constexpr const char* kSPStartupSelector = "Startup";
inline constexpr const char* kSPShutdownSelector = "Shutdown";
inline constexpr const char* kSPAccessCaller = "SP Access";
inline constexpr const char* kSPReloadSelector = "Reload";
inline constexpr const char* kSPUnloadSelector = "Unload";
inline constexpr const char* kNotifierCaller = "AI Notifier";
inline constexpr const char* kNotifySelector = "AI Notify";
inline constexpr const char* kMenuCaller = "AI Menu";
inline constexpr const char* kMenuGoSelector = "AI Go";
inline constexpr const char* kMenuUpdateSelector = "AI Update";

// Notifier types.
inline constexpr const char* kAppStartedNotifier = "AI Application Started Notifier";
inline constexpr const char* kAppShutdownNotifier = "AI Application Shutdown Notifier";
inline constexpr const char* kArtSelectionChangedNotifier = "AI Art Selection Changed Notifier";
inline constexpr const char* kDocumentOpenedNotifier = "AI Document Opened Notifier";
inline constexpr const char* kDocumentChangedNotifier = "AI Document Changed Notifier";
inline constexpr const char* kRulerUnitsChangedNotifier = "AI Document Ruler Unit Changed Notifier";
inline constexpr const char* kFontListChangedNotifier = "AI Font List Changed Notifier";

using PluginMainProc = SPErr (*)(const char* caller, const char* selector, void* message);
