/*
 * Provides the one explicit instantiation of this table's shared code.
 */
#include "config/tables/MusicData.h"

template class ConfigTable<MusicData, MusicDataItem>;
