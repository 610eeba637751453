// Handles and codes of the host's document model: art, layers, views, fonts.
#pragma once
#include <cstdint>

struct ArtOpaque;
using ArtHandle = ArtOpaque*;
struct LayerOpaque;
using LayerHandle = LayerOpaque*;
struct DocumentViewOpaque;
using DocumentViewHandle = DocumentViewOpaque*;
struct FontKeyOpaque;
using FontKey = FontKeyOpaque*;

// Art types. kAnyArt is only a query value.
constexpr int16_t kAnyArt = 0;
constexpr int16_t kGroupArt = 1;
constexpr int16_t kPathArt = 2;
constexpr int16_t kCompoundPathArt = 3;
constexpr int16_t kPlacedArt = 5;
constexpr int16_t kRasterArt = 6;
constexpr int16_t kTextFrameArt = 12;
constexpr int16_t kUnknownArt = 99;

// Where new, duplicated or moved art goes, relative to a reference art.
// The first child of a container is its frontmost one.
constexpr int16_t kPlaceAbove = 1;           // directly in front of the reference
constexpr int16_t kPlaceBelow = 2;           // directly behind the reference
constexpr int16_t kPlaceInsideOnTop = 3;     // frontmost child of the reference container
constexpr int16_t kPlaceInsideOnBottom = 4;  // backmost child of the reference container

// User attributes of an art (bit masks).
constexpr int32_t kArtSelected = 0x01;
constexpr int32_t kArtLocked = 0x02;
constexpr int32_t kArtHidden = 0x04;
constexpr int32_t kArtGuide = 0x08;  // paths only
