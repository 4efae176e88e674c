/*
 * Holds the single instantiation that the header's extern template declaration relies on.
 */
#include "config/tables/BaseConfig.h"

template class ConfigTable<BaseConfig, BaseConfigItem>;
