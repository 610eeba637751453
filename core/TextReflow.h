// A story's reflow held off while its text changes.
#pragma once
#include "sdk/ate/ATE.h"

// Resumed whatever is thrown meanwhile. End() resumes it and throws the
// host's failure: a story left unflowed is a failed change like any other,
// not one to pass over in a destructor (which still tries once more).
class ReflowHold {
 public:
  explicit ReflowHold(ATE::IStory story);
  ~ReflowHold();
  ReflowHold(const ReflowHold&) = delete;
  ReflowHold& operator=(const ReflowHold&) = delete;
  void End();

 private:
  ATE::IStory story_;
  bool held_ = false;
};
