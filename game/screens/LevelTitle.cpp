/*
 * Puts the level index from LevelModel, as decimal text, into the "level_title" format of the
 * given view.
 */
#include "game/screens/LevelTitle.h"

#include <string>

#include "framework/ui/ViewBase.h"
#include "game/play/LevelModel.h"

void LevelTitle::Show(const rkFW::ViewBase& view, engine::ui::Text& text) {
    view.ImmediateMultiLanguageTextFormat(text, "level_title", std::to_string(LevelModel::Instance().LevelIndex()));
}
