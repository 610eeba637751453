// What the fuzz targets share: the module started once per process in an
// in-process host (a throw-away profile, the plug-in folder beside the
// program), a checked assertion that stops the run, a reader of the input's
// bytes, the choice of one unit per input, and records made once.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "core/VexaGlobals.h"
#include "vexawin_control.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

// A property every input must keep; a break is a finding.
#define FUZZ_CHECK(condition)                                                         \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace vexafuzz {

class RunningModule {
 public:
  RunningModule() {
    namespace fs = std::filesystem;
    char exe[PATH_MAX] = {0};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // Targets write their input as a file for every input: in memory, where
    // the system has a memory file system, no input waits for a disk.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "vexa-fuzz-XXXXXX").string();
    profile_ = mkdtemp(pattern.data()) ? pattern : std::string();
    host::Options options;
    options.profileDir = profile_;
    options.pluginDir = n > 0 ? fs::path(exe).parent_path().string() : ".";
    options.echo = false;
    host_ = new host::Host(options);
    host_->UseModuleEntry(PluginMain);
    FUZZ_CHECK(host_->Startup() == 0 && gVexaGlobals != nullptr);
  }
  ~RunningModule() { Stop(); }
  RunningModule(const RunningModule&) = delete;
  RunningModule& operator=(const RunningModule&) = delete;
  static RunningModule& Get() {
    static RunningModule module;
    return module;
  }
  host::Host& host() { return *host_; }
  // Everything the input left in documents goes, so the next input starts alike.
  void CloseDocuments() {
    host::NotificationHold hold;
    while (host::Document* d = host::CurrentDocument()) host::CloseDocument(d);
  }

 private:
  void Stop() {
    if (host_ == nullptr) return;
    CloseDocuments();
    host_->Shutdown();
    delete host_;
    host_ = nullptr;
    std::error_code ec;
    if (!profile_.empty()) std::filesystem::remove_all(profile_, ec);
  }
  std::string profile_;
  host::Host* host_ = nullptr;
};

// Takes the input apart: small numbers from the front, the rest as text.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : p_(data), n_(size) {}
  uint8_t Byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  // Up to the next NUL byte (or the end), without it.
  std::string Field() {
    const void* nul = std::memchr(p_, 0, n_);
    const size_t len = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p_) : n_;
    std::string s(reinterpret_cast<const char*>(p_), len);
    p_ += len;
    n_ -= len;
    if (nul) Byte();
    return s;
  }
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(p_), n_);
    p_ += n_;
    n_ = 0;
    return s;
  }
  bool Empty() const { return n_ == 0; }
  // What is left, without a copy.
  const uint8_t* left() const { return p_; }
  size_t leftSize() const { return n_; }

 private:
  const uint8_t* p_;
  size_t n_;
};

// A file the readers open by its Windows path, written anew for every input
// (plain system calls on a descriptor kept open: a stream's setting up, or
// finding the file by its path, cost more than the writing).
class InputFile {
 public:
  explicit InputFile(std::string windowsPath) : windows_(std::move(windowsPath)) {
    RunningModule::Get();
    FUZZ_CHECK(VexaWin_ToLocalPath(windows_, local_));
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(local_).parent_path(), ec);
    fd_ = open(local_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd_ >= 0);
  }
  ~InputFile() { close(fd_); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  const char* path() const { return windows_.c_str(); }
  void Write(const void* data, size_t size) const {
    const char* p = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
      const ssize_t n = pwrite(fd_, p + done, size - done, static_cast<off_t>(done));
      FUZZ_CHECK(n > 0);
      done += static_cast<size_t>(n);
    }
    FUZZ_CHECK(ftruncate(fd_, static_cast<off_t>(size)) == 0);
  }
  void Write(const std::string& bytes) const { Write(bytes.data(), bytes.size()); }

 private:
  std::string windows_, local_;
  int fd_ = -1;
};

// The readers a target holds are its units. The fuzzer runs one unit per
// input, the one the selector byte picks, so that an input costs what one
// reader costs; the corpus replay runs every unit on every input, so that a
// regression input keeps every reader it ever met.
class Units {
 public:
  Units(uint8_t selector, int count) : selector_(selector), count_(count) {}
  bool Run(int unit) const {
#ifdef VEXA_FUZZ_REPLAY
    return unit >= 0 && unit < count_;
#else
    return count_ > 0 && selector_ % count_ == unit;
#endif
  }

 private:
  uint8_t selector_;
  int count_;
};

// A record zeroed and given its defaults once; every input starts from a copy
// of it in the same memory, instead of making and zeroing a record anew (the
// largest take about 200 KB: making them was most of an input's time). Large
// text fields, which readers fill with a terminated text, are copied back
// only as far as either text reaches.
template <typename T>
class RecordCopy {
 public:
  // A text field of the record: where it lies and its size.
  struct Text {
    const char* at;
    size_t size;
  };
  // texts(record) lists the large text fields, in the order they lie.
  template <typename Fill, typename Texts = std::vector<Text> (*)(const T*)>
  explicit RecordCopy(Fill fill, Texts texts = [](const T*) { return std::vector<Text>(); })
      : pristine_(new T), work_(new T) {
    std::memset(static_cast<void*>(pristine_.get()), 0, sizeof(T));
    fill(pristine_.get());
    std::memcpy(static_cast<void*>(work_.get()), pristine_.get(), sizeof(T));
    const char* base = reinterpret_cast<const char*>(pristine_.get());
    for (const Text& t : texts(pristine_.get())) spans_.push_back({static_cast<size_t>(t.at - base), t.size});
  }
  T* Fresh() {
    char* to = reinterpret_cast<char*>(work_.get());
    const char* from = reinterpret_cast<const char*>(pristine_.get());
    size_t at = 0;
    for (const Span& t : spans_) {
      std::memcpy(to + at, from + at, t.offset - at);
      const size_t used = std::max(strnlen(to + t.offset, t.size), strnlen(from + t.offset, t.size));
      std::memcpy(to + t.offset, from + t.offset, std::min(used + 1, t.size));
      at = t.offset + t.size;
    }
    std::memcpy(to + at, from + at, sizeof(T) - at);
    return work_.get();
  }

 private:
  struct Span {
    size_t offset, size;
  };
  std::unique_ptr<T> pristine_, work_;
  std::vector<Span> spans_;
};

// The record of a preset file (file may be null) with the defaults fill gives.
template <typename T>
RecordCopy<T> Records(const char* file, void (*fill)(T*)) {
  return RecordCopy<T>([&](T* r) {
    if (file != nullptr) std::strcpy(r->presetFileName, file);
    fill(r);
  });
}

// One record per kind of a family, each with its kind's defaults.
template <typename T, typename Kind>
class FamilyRecords {
 public:
  FamilyRecords(const std::vector<const Kind*>& kinds, void (*fill)(const Kind&, T*)) {
    for (const Kind* kind : kinds) records_.emplace_back([&](T* r) { fill(*kind, r); });
  }
  T* Fresh(size_t k) { return records_.at(k).Fresh(); }

 private:
  std::vector<RecordCopy<T>> records_;
};

}  // namespace vexafuzz
