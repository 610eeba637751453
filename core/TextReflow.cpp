#include "core/TextReflow.h"

#include <utility>

#include "sdk/Error.h"

ReflowHold::ReflowHold(ATE::IStory story) : story_(std::move(story)) {
  story_.SuspendReflow();
  held_ = true;
}

ReflowHold::~ReflowHold() {
  if (!held_) return;
  try {
    story_.ResumeReflow();
  } catch (const ai::Error&) {
    // Something else failed first and is on its way to the caller.
  }
}

void ReflowHold::End() {
  // A resume that failed is tried once more on the way out.
  story_.ResumeReflow();
  held_ = false;
}
