/*
 * Clones through the implicit copy constructor, strings included.
 */
#include "config/tables/LevelConfigItem.h"

std::unique_ptr<LevelConfigItem> LevelConfigItem::Clone() const { return std::make_unique<LevelConfigItem>(*this); }
