// Block allocator: every block carries its debug name; live blocks are listed
// after shutdown and double frees are reported.
#include <cstdlib>
#include <cstring>
#include <map>

#include "Host.h"
#include "sdk/suites/Blocks.h"

namespace host {
namespace {

struct BlockInfo {
  std::string name;
  size_t size;
  uint64_t serial;
};

struct BlockState {
  std::map<void*, BlockInfo> live;
  uint64_t serial = 0;
  // The host takes back what a module left behind when it goes (a failed
  // start-up leaks by design; the report has already listed it).
  ~BlockState() {
    for (auto& b : live) std::free(b.first);
  }
};

BlockState& State() { return Host::Get().State<BlockState>(); }

// New blocks are filled with a pattern so that code relying on zeroed memory fails.
constexpr unsigned char kFreshPattern = 0xCD;

SPErr AllocateBlock(size_t size, const char* debugName, void** block) {
  if (block == nullptr) return kBadParameterErr;
  *block = nullptr;
  HOST_ENTER("Blocks.AllocateBlock", debugName ? debugName : "");
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return kOutOfMemoryErr;
  std::memset(p, kFreshPattern, size);
  State().live[p] = BlockInfo{debugName ? debugName : "", size, ++State().serial};
  *block = p;
  return kNoErr;
}

SPErr FreeBlock(void* block) {
  HOST_ENTER("Blocks.FreeBlock", "");
  if (block == nullptr) return kNoErr;
  auto it = State().live.find(block);
  if (it == State().live.end()) {
    Host::Get().Fail("free of a block that is not allocated (double free?)");
    return kBadParameterErr;
  }
  State().live.erase(it);
  std::free(block);
  return kNoErr;
}

SPErr ReallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
  if (newBlock == nullptr) return kBadParameterErr;
  HOST_ENTER("Blocks.ReallocateBlock", debugName ? debugName : "");
  if (block == nullptr) return AllocateBlock(newSize, debugName, newBlock);
  auto it = State().live.find(block);
  if (it == State().live.end()) {
    Host::Get().Fail("reallocation of a block that is not allocated");
    return kBadParameterErr;
  }
  void* p = std::malloc(newSize == 0 ? 1 : newSize);
  if (p == nullptr) return kOutOfMemoryErr;
  const size_t keep = it->second.size < newSize ? it->second.size : newSize;
  std::memcpy(p, block, keep);
  if (newSize > keep) std::memset(static_cast<char*>(p) + keep, kFreshPattern, newSize - keep);
  BlockInfo info = it->second;
  info.size = newSize;
  if (debugName) info.name = debugName;
  State().live.erase(it);
  std::free(block);
  State().live[p] = info;
  *newBlock = p;
  return kNoErr;
}

SPBlocksSuite gSuite = {AllocateBlock, FreeBlock, ReallocateBlock};

void Register(Host& h) {
  h.RegisterSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &gSuite, {"AllocateBlock", "FreeBlock", "ReallocateBlock"});
  h.AddLiveReporter([](std::vector<std::string>& out) {
    std::map<uint64_t, std::string> ordered;
    for (auto& b : State().live)
      ordered[b.second.serial] = "block \"" + b.second.name + "\" (" + std::to_string(b.second.size) + " bytes)";
    for (auto& o : ordered) out.push_back(o.second);
  });
}

SuiteRegistration gRegistration("Blocks", Register);

}  // namespace
}  // namespace host
