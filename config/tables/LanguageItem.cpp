/*
 * Copies every field into a new item the caller owns.
 */
#include "config/tables/LanguageItem.h"

std::unique_ptr<LanguageItem> LanguageItem::Clone() const { return std::make_unique<LanguageItem>(*this); }
