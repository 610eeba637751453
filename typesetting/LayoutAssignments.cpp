// The Layout mode's assignments: writing, removing and showing the
// "QLT_kwdrp_Assign_L" tags of the selected template objects.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ArtTags.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LayoutCtrlr.h"
#include "typesetting/LayoutViewController.h"

namespace {

// Returned by ShowSelectionAssignment while no data file path is set; the panel is then left
// untouched.
constexpr ResultCode kResultNoDataFile = FourCC("!rDB");
// The shown text keeps this many bytes of a value.
constexpr size_t kShownMax = 31;
// A value with its fit part.
constexpr size_t kValueCapacity = kAssignValueMax + 1;

// The selected objects the assignments consider, in document order; a
// container with selected members counts as selected.
class SelectedObjects {
 public:
  // Asks the host for selected text frames, placed images, raster images and groups, then drops
  // the layer groups in place. On a host failure count is 0 and result holds the failure, and the
  // destructor still frees any list.
  SelectedObjects() {
    const MatchingArtSpec specs[4] = {{kTextFrameArt, kArtSelected, kArtSelected},
                                      {kPlacedArt, kArtSelected, kArtSelected},
                                      {kRasterArt, kArtSelected, kArtSelected},
                                      {kGroupArt, kArtSelected, kArtSelected}};
    result = sAIMatchingArt->GetMatchingArt(specs, 4, &list, &count);
    if (result != kNoErr) count = 0;
    // A layer's own group holds the selection but is no template object: it
    // would make every single object count as two.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
      int32_t layerGroup = 0;
      // When the layer-group query itself fails, the entry is kept.
      if (sAIArt->IsArtLayerGroup(list[i], &layerGroup) == kNoErr && layerGroup) continue;
      // Compacts in place: kept never passes i, so no unread entry is overwritten. Example: [layer
      // group, A, B] becomes [A, B] with count 2.
      list[kept++] = list[i];
    }
    count = kept;
  }
  // The list handle is owned here and disposed once; copying is deleted so that no second object
  // disposes it again.
  ~SelectedObjects() {
    if (list != nullptr) sAIMdMemory->MdMemoryDisposeHandle(list);
  }
  SelectedObjects(const SelectedObjects&) = delete;
  SelectedObjects& operator=(const SelectedObjects&) = delete;

  ArtHandle* list = nullptr;
  int32_t count = 0;
  ResultCode result = 0;
};

// The barcode role of art: 1 with the role read into role, 0 without one,
// or the host's failure.
ResultCode ReadRole(ArtHandle art, char* role, size_t capacity, bool* has) {
  *has = false;
  // Cleared first so that a caller ignoring has still sees an empty role when the tag is missing.
  role[0] = '\0';
  const ResultCode r = sAITag->GetStringTag(art, kBarcodeRoleTagKey, role, capacity, nullptr);
  // A missing tag is no failure: 0 with has false.
  if (r == kTagNotFoundErr) return 0;
  if (r != 0) return r;
  *has = true;
  return 0;
}

// A text frame's value: the shared value and, with auto-adjust on, its own fit part.
ResultCode WriteFrameValue(ArtHandle frame, const char* value) {
  // The frame's own copy, cut to kAssignValueMax bytes by snprintf, takes the fit part, so the
  // caller's value stays unchanged for the next frame.
  char own[kValueCapacity];
  std::snprintf(own, sizeof own, "%s", value);
  // Reads the global that AssignField sets just before assigning.
  if (gVexaGlobals->layoutTextAutoAdjust)
    if (ResultCode r = AppendTextFitSpec(frame, own, sizeof own)) return r;
  return sAITag->SetStringTag(frame, kLayoutAssignTag, own);
}

// How many entries of the selection list lie inside a barcode group: its
// text frames and sub-groups, at every depth.
ResultCode CountMemberEntries(ArtHandle group, int32_t* count) {
  *count = 0;
  ArtHandle first = nullptr;
  if (ResultCode r = sAIArt->GetArtFirstChild(group, &first)) return r;
  // A group with no children reports 0 members and no failure.
  if (first == nullptr) return 0;
  return CountTextFramesRecursive(count, first);
}

}  // namespace

// Runs under ScopedAppContext; an ai::Error from it or from any step is swallowed, so the panel
// may go unrefreshed.
void LayoutCtrlr::AssignField(int32_t fieldIndex, int16_t comboIndex, int32_t autoAdjust) {
  try {
    ScopedAppContext context;
    // Combo indexes 0 to 3 give that kind; anything else, such as the reset's -1, means removal.
    const int16_t kind = ComboIndexToAssignKind(comboIndex);
    if (kind < 0) {
      RemoveAssignments();
    } else {
      // Stored before assigning: WriteFrameValue reads it for each frame, and PrepareMergeGlobals
      // later copies it into textAutoAdjust.
      gVexaGlobals->layoutTextAutoAdjust = autoAdjust;
      AssignToSelection(kind, fieldIndex);
    }
    // Runs after both set and reset, so the panel matches the new tags.
    ShowSelectionAssignment();
  } catch (const ai::Error&) {
    // Without the application context nothing could be changed.
  }
}

void LayoutCtrlr::AssignToSelection(int16_t kind, int32_t fieldIndex) {
  SelectedObjects selected;
  // An empty selection or a failed query changes nothing and shows no alert.
  if (selected.result != 0 || selected.count == 0) return;
  ResultCode r = 0;
  if (kind == kAssignPageNumberFixed || kind == kAssignPageNumberOddEven)
    r = AssignPageNumber(selected.list, selected.count, kind);
  else
    r = AssignFieldNumber(selected.list, selected.count, fieldIndex + 1, kind);
  // Only the first failure is shown; the objects before it keep their new tags.
  if (r != 0) ShowErrorAlert(r);
}

ResultCode LayoutCtrlr::AssignPageNumber(const ArtHandle* list, int32_t count, int16_t kind) {
  const char* value = kind == kAssignPageNumberFixed ? "<N1>" : kind == kAssignPageNumberOddEven ? "<N2>" : nullptr;
  // Any other kind returns without touching the list.
  if (value == nullptr) return 0;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    // Every listed object loses its assignment tags first, so images and groups end up unassigned.
    if (ResultCode r = RemoveAssignTags(art)) return r;
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    // Barcode text frames and objects that are not text frames get no value.
    if (type != kTextFrameArt || IsBarcodeArt(art)) continue;
    if (ResultCode r = WriteFrameValue(art, value)) return r;
  }
  return 0;
}

ResultCode LayoutCtrlr::AssignFieldNumber(const ArtHandle* list, int32_t count, int32_t fieldNumber, int16_t kind) {
  char value[kValueCapacity];
  // Example: the header kind with fieldNumber 3 gives "<HD>3"; any other kind gives "3".
  std::snprintf(value, sizeof value, "%s%ld", kind == kAssignHeaderField ? "<HD>" : "", static_cast<long>(fieldNumber));
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    if (ResultCode r = RemoveAssignTags(art)) return r;
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    if (type == kGroupArt) {
      char role[kTagTextMax + 1];
      bool has = false;
      if (ResultCode r = ReadRole(art, role, sizeof role, &has)) return r;
      // Only a group whose role equals kBarcodeRoleParent is assigned; other groups stay stripped,
      // and their member frames are handled as separate list entries.
      if (!has || std::strcmp(role, kBarcodeRoleParent) != 0) continue;
      // A barcode group's value gets no fit part, unlike a text frame's.
      if (ResultCode r = sAITag->SetStringTag(art, kLayoutAssignTag, value)) return r;
    } else if (type == kTextFrameArt) {
      if (IsBarcodeArt(art)) continue;
      if (ResultCode r = WriteFrameValue(art, value)) return r;
    } else if (type == kPlacedArt || type == kRasterArt) {
      // Images take the plain value; other art types only lose their tags.
      if (ResultCode r = sAITag->SetStringTag(art, kLayoutAssignTag, value)) return r;
    }
  }
  return 0;
}

void LayoutCtrlr::RemoveAssignments() {
  SelectedObjects selected;
  if (selected.result != 0) return;
  bool asked = false;
  for (int32_t i = 0; i < selected.count; ++i) {
    const ArtHandle art = selected.list[i];
    // Only whether the tag reads matters here, so the buffer is small.
    char value[8];
    const ResultCode r = sAITag->GetStringTag(art, kLayoutAssignTag, value, sizeof value, nullptr);
    // Objects without a readable tag never prompt, so a selection without assignments asks
    // nothing.
    if (r != kNoErr) continue;
    // asked keeps the confirmation's state across the loop; a refusal stops before this object and
    // leaves the rest tagged.
    if (!ConfirmRemovingAssignments(selected.count, &asked)) return;
    // A failed removal stops the loop; later objects keep their tags.
    if (sAITag->RemoveTag(art, kLayoutAssignTag) != kNoErr) return;
  }
}

ResultCode LayoutCtrlr::ShowSelectionAssignment() {
  if (!HasDataFile()) return kResultNoDataFile;
  VexaGlobals* g = gVexaGlobals;
  // The flag suppresses exactly one sync and is cleared here; RunAllPages also clears it.
  if (g->skipNextSelectionSync) {
    g->skipNextSelectionSync = 0;
    return 0;
  }
  SelectedObjects selected;
  if (selected.result != 0) return selected.result;

  char shown[kShownMax + 1] = "";
  // -1 means no kind seen yet; 0 marks an unassigned object.
  int16_t kind = -1;
  int32_t counted = 0;
  // needText: a parsed value lets FormatAssignInfo write the text. ranToEnd turns false when a
  // mismatch or a read failure stops the loop.
  bool needText = false, ranToEnd = true;
  ResultCode failure = 0;
  ArtInfo scratch;
  ResetArtInfo(&scratch);
  AssignSpec spec = scratch.spec;
  // -1 marks that no value with a field number was parsed; the final text checks it.
  spec.fieldNumber = -1;

  // From the second counted object on, a value unlike the shown one turns the text into "?" and
  // ends the loop. Example: "3" then "4" shows "?".
  auto differs = [&](const char* value) {
    if (counted >= 1 && std::strcmp(value, shown) != 0) {
      std::strcpy(shown, "?");
      needText = false;
      ranToEnd = false;
      return true;
    }
    return false;
  };

  // After a barcode group, the member entries that follow it in the list are skipped, so the group
  // counts once.
  int32_t skip = 0;
  for (int32_t i = 0; i < selected.count; ++i) {
    if (skip > 0) {
      --skip;
      continue;
    }
    const ArtHandle art = selected.list[i];
    int16_t type = kUnknownArt;
    if (sAIArt->GetArtType(art, &type) != kNoErr) continue;
    const bool barcodeGroup = type == kGroupArt && IsBarcodeArt(art);
    if (type == kGroupArt) {
      // Plain groups are passed over; their selected members are listed and counted one by one.
      if (!barcodeGroup) continue;
      int32_t members = 0;
      // If counting fails, nothing is skipped and the members are read on their own.
      if (CountMemberEntries(art, &members) == 0 && members > 0) skip = members;
    } else if (type != kTextFrameArt && type != kPlacedArt && type != kRasterArt) {
      continue;
    }

    char value[kAssignValueMax + 1] = "";
    const ResultCode r = sAITag->GetStringTag(art, kLayoutAssignTag, value, sizeof value, nullptr);
    // A tag of another type under our key is no assignment of ours.
    const bool noTag = r == kTagNotFoundErr || r == kBadParameterErr;
    // A real read failure clears the text and stops the loop; it is returned after the panel is
    // updated.
    if (r != kNoErr && !noTag) {
      shown[0] = '\0';
      failure = r;
      ranToEnd = false;
      break;
    }
    if (noTag) {
      // An unassigned barcode group counts but never changes the shown value, so it cannot produce
      // "?".
      if (barcodeGroup) {
        ++counted;
        kind = 0;
        continue;
      }
      // Unassigned objects compare as "...", so mixing them with assigned ones shows "?".
      std::strcpy(value, "...");
      kind = 0;
    } else if (value[0] != '\0') {
      needText = true;
      spec.textFrameKind = -1;
      // Only text frames report a frame type; other objects parse with -1.
      if (type == kTextFrameArt) {
        int16_t frameType = -1;
        if (sAITextFrame->GetFrameType(art, &frameType) == kNoErr) spec.textFrameKind = frameType;
      }
      value[WholeUtf8Prefix(value, std::strlen(value))] = '\0';
      ParseAssignValue(value, &spec);
      // Kinds must agree, the unassigned 0 included: an unassigned object followed by a header
      // field (kind 1) gives "?" and kind -1.
      if (kind != -1 && kind != spec.assignKind) {
        std::strcpy(shown, "?");
        needText = false;
        kind = -1;
        ranToEnd = false;
        break;
      }
      kind = spec.assignKind;
    }
    // Values compare as far as the shown text keeps them.
    value[WholeUtf8Prefix(value, std::min(std::strlen(value), kShownMax))] = '\0';
    // Example: two values that share their first 31 bytes count as equal.
    if (differs(value)) break;
    std::strcpy(shown, value);
    ++counted;
  }

  char text[kAssignInfoCapacity];
  std::snprintf(text, sizeof text, "%s", shown);
  // Only a loop that ran to the end gets a derived text; otherwise the text stays "?" or empty.
  if (ranToEnd) {
    if (shown[0] == '\0') {
      // Counted objects with nothing shown, such as only unassigned barcode groups, show "...";
      // with none counted the text stays empty.
      if (counted > 0) std::strcpy(text, "...");
    } else if (spec.fieldNumber < 0) {
      // A value from which no field number was parsed shows "...".
      std::strcpy(text, "...");
    } else {
      kind = spec.assignKind;
    }
    // FormatAssignInfo replaces the text whenever a value was parsed.
    if (needText) FormatAssignInfo(&spec, text, sizeof text);
  }
  // The field number goes back to zero-based (3 gives 2; none parsed gives -2). The flags are 1
  // when any object counted and when kind is -1, 0 or 1. AssignKindToComboIndex maps kinds 1 to 3
  // to themselves and the rest to 0.
  if (view != nullptr)
    static_cast<LayoutViewController*>(view)->ShowAssignment(static_cast<int16_t>(spec.fieldNumber - 1), text,
                                                              counted > 0 ? 1 : 0, kind < 2 ? 1 : 0,
                                                              AssignKindToComboIndex(kind));
  return failure;
}
