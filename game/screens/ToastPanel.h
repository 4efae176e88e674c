#pragma once
// A short notice over the game: one line of text on the top layer for a few seconds, drawn only
// (nothing of it takes the pointer, so the game under it plays on as if it were not there).
#include <string>

#include "engine/core/Routine.h"
#include "framework/ui/PanelBase.h"

class ToastPanel : public rkFW::PanelBase {
public:
    /// Where the panel object lies in the resource store.
    static constexpr const char* uiPath = "UI/Toast/ToastPanel";
    /// Seconds of real time a notice stays (a paused game does not hold it).
    static constexpr float showSeconds = 2.5f;

    /// Shows the text of `languageKey` with each "{0}" replaced by `argument`. A notice already up
    /// (or on its way) takes the new text and stays its full time again. Nothing is shown (false)
    /// when no UI root is there to show it on, as in a game scene started on its own.
    static bool Show(const std::string& languageKey, const std::string& argument);

    /// Takes the notice Show passes and starts its time.
    void OnData(rkFW::PanelOpenEventArgs* args) override;

private:
    engine::Routine CloseWhenShown();

    engine::Coroutine closing;
};
