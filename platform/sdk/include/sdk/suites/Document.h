#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kAIDocumentSuite = "AI Document Suite";
inline constexpr int32_t kAIDocumentSuiteVersion = 1;

// Ruler units: 1 inch, 2 centimetre, 3 point, 4 pica, 5 millimetre, 6 pixel, 7 Q.
struct AIDocumentSuite {
  SPErr (*GetCurrentDocument)(DocumentHandle* document);  // kNoDocumentErr without one
  SPErr (*GetRulerUnits)(int16_t* units);                 // of the front document
  // Recomposes the text whose layout changed; nothing else.
  SPErr (*RedrawDocument)(void);
  // The document option "align new objects to the pixel grid" (0 or 1).
  SPErr (*GetAlignToPixelGrid)(int32_t* on);
  SPErr (*SetAlignToPixelGrid)(int32_t on);
  // The text focus of the front document: whether a story has it (the user
  // is editing text), that story (a new reference), and its text selection:
  // the number of ranges and range i (a new reference; an empty range is the
  // caret). Without a focus the story and the ranges answer kNotFoundErr.
  SPErr (*HasTextFocus)(int32_t* has);
  SPErr (*GetTextFocus)(ATEStoryRef* story);
  SPErr (*CountTextSelectionRanges)(int32_t* count);
  SPErr (*GetTextSelectionRange)(int32_t index, ATETextRangeRef* range);

  // The front document's files. Its own file as a new path (kNotFoundErr
  // while it was never saved); its file format (null, with kNoErr, while it
  // was never saved); whether it has changes not saved, and marking it so.
  SPErr (*GetDocumentFileSpecification)(FilePathRef* path);
  SPErr (*GetDocumentFileFormat)(FileFormatHandle* format);
  SPErr (*GetDocumentModified)(int32_t* modified);
  SPErr (*SetDocumentModified)(int32_t modified);
  // Saves the document to its own file in its own format (kNotFoundErr while
  // it was never saved); the document is then unmodified.
  SPErr (*SaveDocument)(DocumentHandle document);
  // Writes a copy of the front document to path in the format of that name
  // (options as the format takes them); the document keeps its own file,
  // format and modified state. showDialogs 0 asks the user nothing.
  SPErr (*WriteDocument)(FilePathRef path, const char* formatName, int32_t options, int32_t showDialogs);
  // Lets the host catch up with drawing and idle work.
  SPErr (*RedrawDocumentAndIdle)(void);
};
