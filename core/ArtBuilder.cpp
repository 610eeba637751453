#include "core/ArtBuilder.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/ArtTags.h"
#include "core/BarcodeKinds.h"
#include "core/TextReflow.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "sdk/ate/ATE.h"

namespace {

// Most UTF-16 units one text item puts into a frame.
constexpr size_t kMaxTextUnits = 66558;
constexpr double kBarMiterLimit = 4;

bool IsTwoDKind(int16_t kind) {
  const BarcodeIdentity* identity = IdentityOfKind(kind);
  return identity != nullptr && (identity->drawing & kKindTwoD) != 0;
}

bool UsablePointCount(int32_t n) { return n >= 1 && n <= 4; }

void Segments(const PathInfo& path, int32_t n, PathSegment* out) {
  for (int32_t k = 0; k < n; ++k) {
    const RealPoint p = path.points[k].p;
    out[k] = PathSegment{p, p, p, 1};
  }
}

HostColor Gray(double gray) {
  HostColor c{};
  c.kind = kColorGray;
  c.gray = gray;
  c.matrix = RealMatrix{1, 0, 0, 1, 0, 0};
  return c;
}

// The stroke every bar and frame is drawn with.
void SetStroke(PathStyle& style, const HostColor& color, double width) {
  style.strokePaint = 1;
  style.stroke.color = color;
  style.stroke.overprint = 0;
  style.stroke.width = width;
  style.stroke.dash.count = 0;
  style.stroke.dash.offset = 0;
  style.stroke.cap = kButtCap;
  style.stroke.join = kMiterJoin;
  style.stroke.miterLimit = kBarMiterLimit;
}

// A new path inside-on-top of the container (of a new sub-group of it when
// the path opens one) with the path's points and closed flag.
ResultCode NewPathArt(const PathInfo& path, ArtHandle* container, int32_t n, ArtHandle* art) {
  PathSegment segments[4];
  Segments(path, n, segments);
  if (path.groupMode == 1) {
    ArtHandle sub = nullptr;
    if (ResultCode r = sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, *container, &sub)) return r;
    *container = sub;
  }
  if (ResultCode r = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, *container, art)) return r;
  if (ResultCode r = sAIPath->SetPathSegments(*art, 0, n, segments)) return r;
  return sAIPath->SetPathClosed(*art, path.closed ? 1 : 0);
}

// A copy of lastArt directly above it, holding the path's first n points.
ResultCode DuplicateWithPoints(const PathInfo& path, ArtHandle lastArt, int32_t n, ArtHandle* copy) {
  if (lastArt == nullptr) return kResultBadData;
  PathSegment segments[4];
  Segments(path, n, segments);
  if (ResultCode r = sAIArt->DuplicateArt(lastArt, kPlaceAbove, lastArt, copy)) return r;
  if (ResultCode r = sAIPath->SetPathSegmentCount(*copy, n)) return r;
  return sAIPath->SetPathSegments(*copy, 0, n, segments);
}

ResultCode TagRole(ArtHandle art, const char* role) { return sAITag->SetStringTag(art, kBarcodeRoleTagKey, role); }

// The selection a panel build clears, kept to be given back when the build
// fails afterwards: the old barcode must stay selected, or the panel would
// make a second one next time instead of regenerating it.
struct SavedSelection {
  bool taken = false;
  std::vector<std::pair<ArtHandle, int32_t>> arts;  // each selected entry and its own flag
};

ResultCode TakeSelection(SavedSelection* saved) {
  ArtHandle* list = nullptr;
  int32_t count = 0;
  ResultCode status = sAIMatchingArt->GetSelectedArt(&list, &count);
  try {
    for (int32_t i = 0; status == 0 && i < count; ++i) {
      int32_t own = 0;
      status = sAIArt->GetArtUserAttr(list[i], kArtSelected, &own);
      if (status == 0) saved->arts.emplace_back(list[i], own);
    }
  } catch (const std::bad_alloc&) {
    status = kOutOfMemoryErr;
  }
  sAIMdMemory->MdMemoryDisposeHandle(list);
  saved->taken = status == 0;
  return status;
}

// Containers are listed before their members, so setting each entry's own
// flag in order gives every listed object its flag back. Best effort: the
// build's own failure is what the caller reports.
void RestoreSelection(const SavedSelection& saved) {
  if (!saved.taken) return;
  sAIArt->DeselectAll();
  for (const auto& entry : saved.arts) sAIArt->SetArtUserAttr(entry.first, kArtSelected, entry.second);
}

// Everything of the build after the group exists; its failure makes the
// caller dispose of the group.
ResultCode FillBarcodeGroup(ArtHandle group, ArtHandle replacedArt, BarcodeGeometry& geometry,
                            int32_t transparentBackground, int32_t showText, int32_t outlineText,
                            int32_t fromDataMerge, SavedSelection* selection) {
  VexaGlobals* g = gVexaGlobals;
  const int16_t kind = g->barcodeKind;
  if (ResultCode r = WriteBarcodeTags(group, kind, fromDataMerge)) return r;
  if (replacedArt != nullptr)
    if (ResultCode r = CopyAssignTags(replacedArt, group)) return r;

  ArtHandle container = group;
  ArtHandle lastArt = nullptr;
  int run = 0;
  const bool twoD = IsTwoDKind(kind);
  for (int32_t i = 0; i < geometry.pathCount && geometry.paths != nullptr; ++i) {
    const PathInfo& path = geometry.paths[i];
    if (path.groupMode == 0 || path.groupMode == 1) {
      container = group;
      run = 0;
    }
    const ArtHandle before = lastArt;
    ResultCode r = 0;
    if (twoD) {
      if (run < 2) {
        r = CreateColoredPolygonArt(path, &container, run == 0, !transparentBackground, &lastArt);
        ++run;
      } else {
        r = DuplicateModuleArt(path, &lastArt, path.pointCount);
      }
    } else if (i < 2) {
      if (path.pointCount <= 4)
        r = CreatePolygonArt(path, &container, i == 0 && !transparentBackground, &lastArt, path.pointCount);
    } else if (path.pointCount <= 2) {
      r = DuplicateBarArt(path, &lastArt, path.pointCount);
    }
    if (r != 0) return r;
    if (lastArt == before) {
      // No object: a location element is required; any other path is left out.
      if (i == 0) return kResultBadData;
      continue;
    }
    if (i == 0) {
      if (ResultCode t = TagRole(lastArt, kBarcodeRoleLoc)) return t;
      if (!fromDataMerge) {
        if (ResultCode t = TakeSelection(selection)) return t;
        if (ResultCode t = sAIArt->DeselectAll()) return t;
      }
      if (ResultCode t = sAIArt->SetArtUserAttr(lastArt, kArtSelected, kArtSelected)) return t;
    } else if (ResultCode t = TagRole(lastArt, kBarcodeRoleElement)) {
      return t;
    }
    if (container != group)
      if (ResultCode t = TagRole(container, kBarcodeRoleElement)) return t;
  }

  std::vector<ArtHandle> madeTexts;
  if (showText && geometry.texts != nullptr && geometry.textCount > 0) {
    try {
      if (outlineText) madeTexts.assign(static_cast<size_t>(geometry.textCount), nullptr);
    } catch (const std::bad_alloc&) {
      return kOutOfMemoryErr;
    }
    for (int32_t t = 0; t < geometry.textCount; ++t) {
      const TextInfo& text = geometry.texts[t];
      if (text.text[0] == 0) continue;
      if (text.groupMode == 0 || text.groupMode == 1) container = group;
      ArtHandle textArt = nullptr;
      if (ResultCode r = CreateTextArt(text, &container, &textArt)) return r;
      const bool isLoc = t == 0 && geometry.pathCount == 0;
      if (ResultCode r = TagRole(textArt, isLoc ? kBarcodeRoleLoc : kBarcodeRoleElement)) return r;
      if (text.groupMode == 1)
        if (ResultCode r = TagRole(container, kBarcodeRoleElement)) return r;
      if (outlineText) madeTexts[static_cast<size_t>(t)] = textArt;
    }
  }

  if (replacedArt == nullptr && g->replacedBarcodeArt != nullptr) {
    int32_t valid = 0;
    if (sAIArt->ValidArt(g->replacedBarcodeArt, &valid) == 0 && valid)
      if (ResultCode r = sAIArt->DisposeArt(g->replacedBarcodeArt)) return r;
  }
  if (showText && outlineText)
    for (ArtHandle text : madeTexts)
      if (text != nullptr) sAIExpand->Expand(text, kExpandText, 1);  // outlines are a nicety: failures pass
  return 0;
}

}  // namespace

namespace {
bool* gBuildChanged = nullptr;
}  // namespace

BuildChangeWatch::BuildChangeWatch(bool* changed) : previous_(gBuildChanged) { gBuildChanged = changed; }
BuildChangeWatch::~BuildChangeWatch() { gBuildChanged = previous_; }

ResultCode BuildBarcodeArt(ArtHandle replacedArt, BarcodeGeometry& geometry, int32_t transparentBackground,
                           int32_t showText, int32_t outlineText, int32_t fromDataMerge) {
  LayerHandle layer = nullptr;
  if (replacedArt != nullptr) {
    if (ResultCode r = sAIArt->GetArtLayer(replacedArt, &layer)) return r;
  } else {
    if (ResultCode r = sAILayer->GetCurrentLayer(&layer)) return r;
    int32_t visible = 0, editable = 0;
    if (ResultCode r = sAILayer->GetLayerVisible(layer, &visible)) return r;
    if (ResultCode r = sAILayer->GetLayerEditable(layer, &editable)) return r;
    if (!visible || !editable) return kResultLayerLocked;
  }
  ArtHandle layerGroup = nullptr;
  if (ResultCode r = sAILayer->GetFirstArtOfLayer(layer, &layerGroup)) return r;
  ArtHandle group = nullptr;
  if (gBuildChanged != nullptr) *gBuildChanged = true;
  if (ResultCode r = sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, layerGroup, &group)) return r;

  SavedSelection selection;
  const ResultCode r = FillBarcodeGroup(group, replacedArt, geometry, transparentBackground, showText, outlineText,
                                        fromDataMerge, &selection);
  if (r != 0) {
    // A half-built barcode would be taken for a valid one: it goes again.
    sAIArt->DisposeArt(group);
    RestoreSelection(selection);
    return r;
  }
  gVexaGlobals->replacedBarcodeArt = group;
  return 0;
}

ResultCode CreatePolygonArt(const PathInfo& path, ArtHandle* container, int32_t filled, ArtHandle* lastArt,
                            int32_t pointCount) {
  if (!UsablePointCount(pointCount)) return 0;
  ArtHandle art = nullptr;
  if (ResultCode r = NewPathArt(path, container, pointCount, &art)) return r;
  PathStyle style{};
  if (ResultCode r = sAIPathStyle->GetCurrentPathStyle(&style)) return r;
  style.fillPaint = filled ? 1 : 0;
  if (filled) {
    style.fill.color = Gray(0);
    style.fill.overprint = 0;
  }
  if (path.strokeWidth > 0)
    SetStroke(style, Gray(1), path.strokeWidth);
  else
    style.strokePaint = 0;
  style.clip = 0;
  if (ResultCode r = sAIPathStyle->SetPathStyle(art, &style)) return r;
  *lastArt = art;
  return 0;
}

ResultCode DuplicateBarArt(const PathInfo& path, ArtHandle* lastArt, int32_t pointCount) {
  if (!UsablePointCount(pointCount)) return 0;
  ArtHandle copy = nullptr;
  if (ResultCode r = DuplicateWithPoints(path, *lastArt, pointCount < 2 ? pointCount : 2, &copy)) return r;
  PathStyle style{};
  if (ResultCode r = sAIPathStyle->GetPathStyle(copy, &style)) return r;
  // Each bar is stroked by its own width: a bar narrowed away must not take
  // the others' stroke with it.
  if (path.strokeWidth > 0) {
    if (style.strokePaint)
      style.stroke.width = path.strokeWidth;
    else
      SetStroke(style, Gray(1), path.strokeWidth);
  } else {
    style.strokePaint = 0;
  }
  if (ResultCode r = sAIPathStyle->SetPathStyle(copy, &style)) return r;
  *lastArt = copy;
  return 0;
}

ResultCode CreateColoredPolygonArt(const PathInfo& path, ArtHandle* container, int32_t firstOfRun, int32_t opaque,
                                   ArtHandle* lastArt) {
  if (!UsablePointCount(path.pointCount)) return 0;
  ArtHandle art = nullptr;
  if (ResultCode r = NewPathArt(path, container, path.pointCount, &art)) return r;
  PathStyle style{};
  if (ResultCode r = sAIPathStyle->GetCurrentPathStyle(&style)) return r;
  style.fillPaint = firstOfRun && !opaque ? 0 : 1;
  if (style.fillPaint) {
    style.fill.color = path.color;
    style.fill.overprint = 0;
  }
  if (path.strokeWidth > 0)
    SetStroke(style, path.color, path.strokeWidth);
  else
    style.strokePaint = 0;
  style.clip = 0;
  if (ResultCode r = sAIPathStyle->SetPathStyle(art, &style)) return r;
  *lastArt = art;
  return 0;
}

ResultCode DuplicateModuleArt(const PathInfo& path, ArtHandle* lastArt, int32_t pointCount) {
  if (!UsablePointCount(pointCount)) return 0;
  ArtHandle copy = nullptr;
  if (ResultCode r = DuplicateWithPoints(path, *lastArt, pointCount, &copy)) return r;
  *lastArt = copy;
  return 0;
}

ResultCode CreateTextArt(const TextInfo& text, ArtHandle* container, ArtHandle* textArt) {
  try {
    if (text.groupMode == 1) {
      ArtHandle sub = nullptr;
      ThrowIfError(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, *container, &sub));
      *container = sub;
    }
    ArtHandle art = nullptr;
    ThrowIfError(sAITextFrame->NewPointText(kPlaceInsideOnTop, *container, kHorizontalText, RealPoint{0, 0}, &art));
    ATETextRangeRef rangeRef = nullptr;
    ThrowIfError(sAITextFrame->GetATETextRange(art, &rangeRef));
    ATE::ITextRange range(rangeRef);
    {
      ReflowHold hold(range.GetStory());
      const std::string utf8(reinterpret_cast<const char*>(text.text + 1), text.text[0]);
      const std::u16string wide = HostString(utf8).Utf16();
      size_t units = wide.size() < kMaxTextUnits ? wide.size() : kMaxTextUnits;
      if (units < wide.size() && units > 0 && wide[units - 1] >= 0xD800 && wide[units - 1] <= 0xDBFF) --units;
      char16_t* buffer = gVexaGlobals->wideTextBuffer;
      std::memcpy(buffer, wide.data(), units * sizeof(char16_t));
      buffer[units] = u'\0';
      range.InsertAfter(buffer, static_cast<int32_t>(units));

      ATE::IParaFeatures paragraph;
      paragraph.SetJustification(static_cast<ATE::ParagraphJustification>(text.justification));
      range.SetLocalParaFeatures(paragraph);

      FontKey key = nullptr;
      ThrowIfError(sAIFont->IndexFontList(text.fontIndex, &key));
      ATEFontRef fontRef = nullptr;
      ThrowIfError(sAIFont->FontKeyToATEFont(key, &fontRef));
      const ATE::IFont font(fontRef);
      ATE::ICharFeatures features;
      features.SetFont(font);
      features.SetFontSize(text.size);
      features.SetHorizontalScale(text.horizontalScale / 100);
      features.SetVerticalScale(1);
      if (text.leading == 0) {
        features.SetAutoLeading(true);
      } else {
        features.SetAutoLeading(false);
        features.SetLeading(text.leading);
      }
      // Truncated towards zero; values beyond any tracking the engine takes stay refused.
      const double tracking = std::trunc(text.tracking);
      features.SetTracking(!(tracking <= 1e6) ? 1000000 : tracking < -1e6 ? -1000000 : static_cast<int32_t>(tracking));
      range.SetLocalCharFeatures(features);
      hold.End();
    }
    const RealMatrix m{text.transform.a, text.transform.b, text.transform.c, text.transform.d, text.x, text.y};
    ThrowIfError(sAITransformArt->TransformArt(art, &m, 1, kTransformObjects));
    *textArt = art;
    return 0;
  } catch (const ai::Error& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}
