#include "engine/ui/internal/UIRenderer.h"
