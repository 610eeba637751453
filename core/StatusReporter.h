#pragma once
#include <string>

#include "core/ResultCodes.h"

struct ErrorMessage {
  ResultCode code;
  const char* message;
};

// The fixed table of messages, ended by an entry with code 0.
extern const ErrorMessage ErrorMessageTable[];

// A code as the alerts show it: four characters when every byte is
// printable, else in decimal.
std::string ResultCodeText(ResultCode code);

// The alert text for a code: its message (cut to 239 bytes at a whole
// character), a line break and the code as four characters or in decimal.
std::string ErrorAlertText(ResultCode code);

// Shows the alert for a code; 0 and "STOP" show nothing. A failure to hand
// the text to the host is thrown as the host error.
void ShowErrorAlert(ResultCode code);
