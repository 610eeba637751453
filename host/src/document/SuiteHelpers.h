// Small helpers shared by the document suites.
#pragma once
#include <cmath>
#include <cstring>
#include <string>

#include "Documents.h"
#include "document/Model.h"

namespace host {

// Key text for the call log: the handle's number.
inline std::string HandleKey(const void* h) { return std::to_string(reinterpret_cast<uintptr_t>(h)); }

inline bool Finite(double v) { return std::isfinite(v); }
inline bool Finite(const RealPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool Finite(const RealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

// Copies text with a terminator; kBufferTooShortErr (nothing written) when it does not fit.
inline SPErr CopyOut(const std::string& text, char* out, size_t capacity) {
  if (out == nullptr || text.size() + 1 > capacity) return kBufferTooShortErr;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return kNoErr;
}

// The container that "inside" orders mean with a null reference: the current layer's group.
inline Art* ResolveReference(ArtHandle reference, int16_t paintOrder, SPErr* err) {
  *err = kNoErr;
  if (reference == nullptr) {
    Document* d = CurrentDocument();
    if (d == nullptr) {
      *err = kNoDocumentErr;
      return nullptr;
    }
    if ((paintOrder != kPlaceInsideOnTop && paintOrder != kPlaceInsideOnBottom) || d->currentLayer == nullptr) {
      *err = kBadParameterErr;
      return nullptr;
    }
    return d->currentLayer->root;
  }
  Art* ref = FindArt(reference);
  if (ref == nullptr) *err = kInvalidHandleErr;
  return ref;
}

}  // namespace host
