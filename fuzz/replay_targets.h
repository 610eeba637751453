// The fuzz targets the replay program holds, each under its own name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct ReplayTarget {
  const char* name;
  int (*testOneInput)(const uint8_t* data, size_t size);
};

const std::vector<ReplayTarget>& ReplayTargets();
