// What a typesetting run left out of its pages without stopping: a barcode
// whose record value is no data for its kind, an image file that is not
// there or that the host would not place. The run driver starts a report
// before every run and tells it once at the end, however the run ended; the
// fillers note what they leave out where they leave it, against the page and
// record the run is at. Every mode shares this one report.
#pragma once
#include <cstdint>
#include <string>

#include "core/ResultCodes.h"

// Entries told one by one; the rest are counted.
inline constexpr size_t kLeftOutShown = 8;
// The most bytes of a value or an image name an entry shows (whole characters).
inline constexpr size_t kLeftOutNameBytes = 60;

// Forgets what an earlier run noted.
void StartLeftOutReport();
// Where the next notes belong: page (the page number of an all-pages run,
// -1 outside one) and record (from 1; 0 when there is none).
void SetLeftOutPlace(int32_t page, int32_t record);
// A barcode of kind (BarcodeKind) not made from value; an empty value is
// left out by design and not noted.
void NoteLeftOutBarcode(const char* value, int16_t kind);
// An image the record names (name as the record gives it) that is not
// there (missing), or that the host refused to place with hostCode.
void NoteLeftOutImage(const char* name, bool missing, ResultCode hostCode);
// How many things the report holds (told and counted).
int64_t LeftOutCount();
// The report's text (UTF-8, without the module's mark); empty when nothing
// was left out.
std::string LeftOutReportText();
// Tells the report in one alert and starts it anew. With doneText (the
// run's own closing words) that alert says doneText first, and says it
// alone when nothing was left out. A host that cannot show the alert is
// thrown as the host error.
void TellLeftOut(const char* doneText = nullptr);
