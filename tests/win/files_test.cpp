// Windows paths served from local folders, the wide-path file functions and
// their fault injection.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "vexawin_control.h"
#include "windows.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

void WriteAll(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vexawin_files_XXXXXX";
    ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
    root_ = pattern;
    for (const char* folder : {"c", "plugin", "d"}) fs::create_directory(root_ / folder);
    VexaWin_ClearMounts();
    VexaWin_AddMount("C:\\", (root_ / "c").c_str());
    VexaWin_AddMount("C:\\Program Files\\VEXA4\\", (root_ / "plugin").c_str());
    VexaWin_AddMount("D:\\", (root_ / "d/").c_str());
  }
  void TearDown() override {
    VexaWin_FailWriteAt(0);
    VexaWin_FailRenameAt(0);
    VexaWin_FailDeleteAt(0);
    VexaWin_ClearMounts();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The local path of a Windows path, relative to root_; "-" when unmapped.
  std::string Local(const std::string& windowsPath) {
    std::string local;
    if (!VexaWin_ToLocalPath(windowsPath, local)) return "-";
    const std::string prefix = root_.string() + "/";
    return local.compare(0, prefix.size(), prefix) == 0 ? local.substr(prefix.size()) : "outside:" + local;
  }

  fs::path root_;
};

TEST_F(Files, WindowsPathsMapByLongestPrefixIgnoringAsciiCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\a.txt", "c/a.txt"},
      {"c:\\a.txt", "c/a.txt"},
      {"C:\\", "c"},
      {"C:\\PROGRAM FILES\\vexa4\\x.txt", "plugin/x.txt"},
      {"C:\\Program Files\\VEXA4", "plugin"},
      {"C:\\Program Files\\VEXA4x\\y", "c/Program Files/VEXA4x/y"},  // whole names only
      {"C:\\Program Files\\Other\\x", "c/Program Files/Other/x"},
      {"C:/Users/test/f.txt", "c/Users/test/f.txt"},
      {"C:\\a\\\\.\\b\\..\\c.txt", "c/a/c.txt"},
      {"C:\\Program Files\\VEXA4\\..\\secret.txt", "c/Program Files/secret.txt"},
      {"D:\\data\\\xE6\x97\xA5\xE6\x9C\xAC.txt", "d/data/\xE6\x97\xA5\xE6\x9C\xAC.txt"},
      {"C:\\..\\etc\\passwd", "-"},  // climbs above the drive
      {"C:\\a\\..\\..\\b", "-"},
      {"D:\\..\\c\\a.txt", "-"},
      {"\\\\server\\share\\f.txt", "-"},  // UNC
      {"//server/share/f.txt", "-"},
      {"\\\\.\\C:\\f.txt", "-"},  // device paths
      {"\\\\?\\C:\\f.txt", "-"},
      {"\\Users\\f.txt", "-"},  // no drive
      {"relative\\f.txt", "-"},
      {"C:f.txt", "-"},  // drive-relative
      {"C:", "-"},
      {"E:\\f.txt", "-"},  // no mount
      {"C:\\a<b.txt", "-"},
      {"C:\\file.txt:stream", "-"},
      {"", "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Local(c.first), c.second) << c.first;
}

TEST_F(Files, LocalPathsMapBackToTheirWindowsPath) {
  const std::pair<std::string, const char*> cases[] = {
      {"c/x/y.txt", "C:\\x\\y.txt"},
      {"c", "C:\\"},
      {"plugin/p.txt", "C:\\Program Files\\VEXA4\\p.txt"},
      {"c/../plugin/./p.txt", "C:\\Program Files\\VEXA4\\p.txt"},
      {"d/a b/c.txt", "D:\\a b\\c.txt"},
      {"c/Program Files/VEXA4/f.txt", "-"},  // that Windows path is the plug-in mount's
      {"c/back\\slash", "-"},
      {"elsewhere/f.txt", "-"},
  };
  for (const auto& c : cases) {
    std::string windows;
    const bool mapped = VexaWin_ToWindowsPath((root_ / c.first).string(), windows);
    EXPECT_EQ(mapped ? windows : "-", c.second) << c.first;
  }
  std::string windows;
  EXPECT_FALSE(VexaWin_ToWindowsPath("relative/f.txt", windows));
}

// Mapped before the change as well: a path once mapped (narrow or wide) is
// not kept past a change of the mounts.
TEST_F(Files, AddingAMountAgainReplacesItsFolder) {
  WriteAll(root_ / "c/a.txt", "c");
  WriteAll(root_ / "d/a.txt", "d");
  auto readWide = [] {
    FILE* f = _wfopen(u"C:\\a.txt", u"rb");
    if (f == nullptr) return std::string("-");
    char c = 0;
    const size_t n = std::fread(&c, 1, 1, f);
    std::fclose(f);
    return std::string(n, c);
  };
  EXPECT_EQ(Local("C:\\a.txt"), "c/a.txt");
  EXPECT_EQ(readWide(), "c");
  VexaWin_AddMount("c:\\", (root_ / "d").c_str());
  EXPECT_EQ(Local("C:\\a.txt"), "d/a.txt");
  EXPECT_EQ(readWide(), "d");
  VexaWin_ClearMounts();
  EXPECT_EQ(Local("C:\\a.txt"), "-");
  EXPECT_EQ(readWide(), "-");
}

TEST_F(Files, OpenWritesReadsAndAppendsInEachMode) {
  FILE* f = _wfopen(u"C:\\data.bin", u"wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fwrite("abc\n", 1, 4, f), 4u);
  EXPECT_EQ(std::fclose(f), 0);
  f = _wfopen(u"C:\\data.bin", u"ab");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fputs("de", f), 1);
  std::fclose(f);
  EXPECT_EQ(ReadAll(root_ / "c/data.bin"), "abc\nde");  // text and binary alike: no CR added

  f = _wfopen(u"c:\\data.bin", u"rb");
  ASSERT_NE(f, nullptr);
  char buffer[16] = {};
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer, f), 6u);
  EXPECT_EQ(std::fseek(f, 2, SEEK_SET), 0);
  EXPECT_EQ(std::fgetc(f), 'c');
  std::fclose(f);

  f = _wfopen(u"C:\\data.bin", u"r+b");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fseek(f, 1, SEEK_SET), 0);
  EXPECT_EQ(std::fputc('B', f), 'B');
  EXPECT_EQ(std::ftell(f), 2);
  std::fclose(f);
  EXPECT_EQ(ReadAll(root_ / "c/data.bin"), "aBc\nde");

  f = _wfopen(u"C:\\data.bin", u"wb+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fputs("xyz", f), 1);
  std::rewind(f);
  EXPECT_EQ(std::fgets(buffer, sizeof buffer, f), buffer);
  EXPECT_STREQ(buffer, "xyz");
  std::fclose(f);
}

TEST_F(Files, OpenAcceptsOnlyTheRunTimeModes) {
  WriteAll(root_ / "c/f.txt", "x");
  for (const char16_t* mode : {u"r", u"rb", u"rt", u"r+", u"rb+", u"r+b", u"w", u"wb", u"wb+", u"w+b",
                               u"a", u"ab", u"a+", u"ab+", u"wt"}) {
    FILE* f = _wfopen(u"C:\\f.txt", mode);
    EXPECT_NE(f, nullptr) << std::u16string(mode).size();
    if (f != nullptr) std::fclose(f);
  }
  const std::u16string longMode = u"r" + std::u16string(80, u'b');
  for (const std::u16string& mode : {std::u16string(), std::u16string(u"x"), std::u16string(u"rw"),
                                     std::u16string(u"rbb"), std::u16string(u"r++"),
                                     std::u16string(u"rbt"), longMode}) {
    errno = 0;
    EXPECT_EQ(_wfopen(u"C:\\f.txt", mode.c_str()), nullptr);
    EXPECT_EQ(errno, EINVAL);
  }
}

TEST_F(Files, OpenFailuresSetErrno) {
  fs::create_directory(root_ / "c/folder");
  WriteAll(root_ / "c/file.txt", "x");
  const std::pair<const char16_t*, int> cases[] = {
      {u"C:\\missing.txt", ENOENT},
      {u"C:\\no\\such\\dir\\f.txt", ENOENT},
      {u"C:\\file.txt\\inside.txt", ENOENT},
      {u"C:\\folder", EACCES},
      {u"\\\\server\\share\\f.txt", ENOENT},
      {u"E:\\f.txt", ENOENT},
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_EQ(_wfopen(c.first, u"rb"), nullptr);
    EXPECT_EQ(errno, c.second);
  }
  errno = 0;
  EXPECT_EQ(_wfopen(u"C:\\folder", u"wb"), nullptr);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(_wfopen(u"C:\\no\\such\\dir\\f.txt", u"wb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Files, RenameMovesButNeverReplaces) {
  WriteAll(root_ / "c/a.txt", "A");
  WriteAll(root_ / "c/b.txt", "B");
  errno = 0;
  EXPECT_EQ(_wrename(u"C:\\a.txt", u"C:\\b.txt"), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadAll(root_ / "c/a.txt"), "A");
  EXPECT_EQ(ReadAll(root_ / "c/b.txt"), "B");

  EXPECT_EQ(_wrename(u"C:\\a.txt", u"D:\\moved.txt"), 0);
  EXPECT_FALSE(fs::exists(root_ / "c/a.txt"));
  EXPECT_EQ(ReadAll(root_ / "d/moved.txt"), "A");

  errno = 0;
  EXPECT_EQ(_wrename(u"C:\\a.txt", u"C:\\c.txt"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wrename(u"C:\\b.txt", u"\\\\server\\b.txt"), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Files, MakeDirectoryReportsErrno) {
  EXPECT_EQ(_wmkdir(u"C:\\new"), 0);
  EXPECT_TRUE(fs::is_directory(root_ / "c/new"));
  errno = 0;
  EXPECT_EQ(_wmkdir(u"C:\\new"), -1);
  EXPECT_EQ(errno, EEXIST);
  errno = 0;
  EXPECT_EQ(_wmkdir(u"C:\\missing\\new"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wmkdir(u"\\\\?\\C:\\x"), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Files, DeleteReportsWhatWasMissing) {
  WriteAll(root_ / "c/a.txt", "A");
  WriteAll(root_ / "c/b.txt", "B");
  fs::create_directory(root_ / "c/folder");
  EXPECT_EQ(_wremove(u"C:\\a.txt"), 0);
  EXPECT_FALSE(fs::exists(root_ / "c/a.txt"));
  errno = 0;
  EXPECT_EQ(_wremove(u"C:\\a.txt"), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(_wremove(u"C:\\folder"), -1);
  EXPECT_EQ(errno, EACCES);

  EXPECT_TRUE(DeleteFileW(u"C:\\b.txt"));
  const std::pair<const char16_t*, DWORD> failures[] = {
      {u"C:\\b.txt", ERROR_FILE_NOT_FOUND},
      {u"C:\\nowhere\\b.txt", ERROR_PATH_NOT_FOUND},
      {u"C:\\folder", ERROR_ACCESS_DENIED},
      {u"\\\\server\\share\\b.txt", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : failures) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(DeleteFileW(c.first));
    EXPECT_EQ(GetLastError(), c.second);
  }
  EXPECT_TRUE(fs::is_directory(root_ / "c/folder"));
}

TEST_F(Files, CopyOverwritesUnlessAskedNotTo) {
  WriteAll(root_ / "c/src.txt", "new");
  WriteAll(root_ / "d/dst.txt", "older and longer");
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(CopyFileW(u"C:\\src.txt", u"D:\\dst.txt", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(ReadAll(root_ / "d/dst.txt"), "older and longer");

  EXPECT_TRUE(CopyFileW(u"C:\\src.txt", u"D:\\dst.txt", FALSE));
  EXPECT_EQ(ReadAll(root_ / "d/dst.txt"), "new");
  EXPECT_TRUE(CopyFileW(u"C:\\src.txt", u"D:\\fresh.txt", TRUE));
  EXPECT_EQ(ReadAll(root_ / "d/fresh.txt"), "new");

  const std::string big(200000, 'z');
  WriteAll(root_ / "c/big.bin", big);
  EXPECT_TRUE(CopyFileW(u"C:\\big.bin", u"C:\\big copy.bin", FALSE));
  EXPECT_EQ(ReadAll(root_ / "c/big copy.bin"), big);

  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(CopyFileW(u"C:\\missing.txt", u"D:\\x.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(fs::exists(root_ / "d/x.txt"));
  // Copying a file onto itself must not empty it.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(CopyFileW(u"C:\\src.txt", u"c:\\.\\src.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(ReadAll(root_ / "c/src.txt"), "new");
}

TEST_F(Files, AttributesTellFilesFromFolders) {
  WriteAll(root_ / "c/f.txt", "x");
  EXPECT_EQ(GetFileAttributesW(u"C:\\f.txt"), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributesW(u"C:\\"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(u"C:\\Program Files\\VEXA4"), FILE_ATTRIBUTE_DIRECTORY);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetFileAttributesW(u"C:\\missing.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesW(u"\\\\server\\f.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST(PathIsRelative, FollowsThePlatformRule) {
  const std::pair<const char16_t*, BOOL> cases[] = {
      {u"C:\\data\\list.txt", FALSE},
      {u"c:", FALSE},
      {u"C:list.txt", FALSE},
      {u"\\data\\list.txt", FALSE},
      {u"\\\\server\\share", FALSE},
      {u"list.txt", TRUE},
      {u"img\\photo.jpg", TRUE},
      {u"..\\photo.jpg", TRUE},
      {u"~\\photo.jpg", TRUE},
      {u"/data/list.txt", TRUE},
      {u"", TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(PathIsRelativeW(c.first), c.second) << std::u16string(c.first).size();
  EXPECT_EQ(PathIsRelativeW(nullptr), TRUE);
}

// A short write shows in fwrite's count and the stream's error flag; the
// injection fires once, on the n-th write counted over all streams.
TEST_F(Files, InjectedShortWriteIsReportedByFwrite) {
  FILE* other = _wfopen(u"C:\\other.txt", u"wb");
  FILE* f = _wfopen(u"C:\\short.txt", u"wb");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(other, nullptr);
  VexaWin_FailWriteAt(3);
  EXPECT_EQ(std::fwrite("first", 1, 5, f), 5u);
  EXPECT_EQ(std::fwrite("elsewhere", 1, 9, other), 9u);
  EXPECT_EQ(std::fwrite("0123456789", 1, 10, f), 5u);
  EXPECT_TRUE(std::ferror(f));
  std::clearerr(f);
  EXPECT_EQ(std::fwrite("last", 1, 4, f), 4u);
  std::fclose(f);
  std::fclose(other);
  EXPECT_EQ(ReadAll(root_ / "c/short.txt"), "first01234last");

  f = _wfopen(u"C:\\printed.txt", u"wb");
  ASSERT_NE(f, nullptr);
  VexaWin_FailWriteAt(1);
  EXPECT_LT(std::fprintf(f, "key=%d\n", 12345), 0);
  std::fclose(f);

  VexaWin_FailWriteAt(1);
  VexaWin_FailWriteAt(0);
  f = _wfopen(u"C:\\whole.txt", u"wb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fwrite("whole", 1, 5, f), 5u);
  std::fclose(f);
}

TEST_F(Files, InjectedRenameAndDeleteFailuresLeaveFilesAlone) {
  WriteAll(root_ / "c/a.txt", "A");
  WriteAll(root_ / "c/b.txt", "B");
  VexaWin_FailRenameAt(2);
  EXPECT_EQ(_wrename(u"C:\\a.txt", u"C:\\a2.txt"), 0);
  errno = 0;
  EXPECT_EQ(_wrename(u"C:\\a2.txt", u"C:\\a3.txt"), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(ReadAll(root_ / "c/a2.txt"), "A");
  EXPECT_EQ(_wrename(u"C:\\a2.txt", u"C:\\a3.txt"), 0);

  // _wremove and DeleteFileW share one count.
  VexaWin_FailDeleteAt(2);
  EXPECT_EQ(_wremove(u"C:\\a3.txt"), 0);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(DeleteFileW(u"C:\\b.txt"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::exists(root_ / "c/b.txt"));
  VexaWin_FailDeleteAt(1);
  errno = 0;
  EXPECT_EQ(_wremove(u"C:\\b.txt"), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_TRUE(DeleteFileW(u"C:\\b.txt"));
}

TEST_F(Files, OverlongPathsFailWithoutHarm) {
  const std::u16string longName = u"C:\\" + std::u16string(5000, u'n') + u".txt";
  errno = 0;
  EXPECT_EQ(_wfopen(longName.c_str(), u"wb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  std::u16string deep = u"C:";
  for (int i = 0; i < 400; ++i) deep += u"\\d";
  EXPECT_EQ(_wfopen(deep.c_str(), u"rb"), nullptr);
  EXPECT_FALSE(DeleteFileW(longName.c_str()));
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath("C:\\" + std::string(5000, 'n'), local));
}

TEST_F(Files, PathsHoldingLoneSurrogatesNameNothing) {
  const char16_t path[] = {u'C', u':', u'\\', 0xD800, u'.', u't', u'x', u't', 0};
  errno = 0;
  EXPECT_EQ(_wfopen(path, u"wb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
