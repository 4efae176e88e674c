/*
 * Instantiates the table code here once, for all includers of the header.
 */
#include "config/tables/Language.h"

template class ConfigTable<Language, LanguageItem>;
