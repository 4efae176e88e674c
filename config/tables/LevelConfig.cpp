/*
 * Supplies the table's instantiated members, which the header declares extern.
 */
#include "config/tables/LevelConfig.h"

template class ConfigTable<LevelConfig, LevelConfigItem>;
