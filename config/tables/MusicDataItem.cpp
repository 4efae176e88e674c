/*
 * Makes an independent copy of a row on the heap.
 */
#include "config/tables/MusicDataItem.h"

std::unique_ptr<MusicDataItem> MusicDataItem::Clone() const { return std::make_unique<MusicDataItem>(*this); }
