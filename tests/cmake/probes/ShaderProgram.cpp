#include "engine/render/internal/ShaderProgram.h"
