/*
 * Clones by copy construction; the caller owns the new item.
 */
#include "config/tables/BaseConfigItem.h"

std::unique_ptr<BaseConfigItem> BaseConfigItem::Clone() const { return std::make_unique<BaseConfigItem>(*this); }
