/*
 * Shows one notice at a time, whatever state its panel is in. Show either refills the open panel,
 * rewrites the notice of a panel still loading, or opens a new one; OnData then sets the text and
 * restarts the closing timer.
 */
#include "game/screens/ToastPanel.h"

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"

namespace {

struct ToastNotice : rkFW::PanelOpenEventArgs {
    ToastNotice(std::string key, std::string with) : languageKey(std::move(key)), argument(std::move(with)) {}
    std::string languageKey;
    std::string argument;
};

/// The notice of a panel whose object is still loading, so that a later one replaces its text.
struct LoadingNotice {
    // Being weak, it does not keep a notice alive once the opening that owns it has let go.
    std::weak_ptr<ToastNotice> notice;
};

}  // namespace

bool ToastPanel::Show(const std::string& languageKey, const std::string& argument) {
    if (!engine::FindObjectOfType<rkFW::UIManager>()) return false;
    rkFW::UIManager& ui = rkFW::UIManager::Instance();
    if (auto* shown = dynamic_cast<ToastPanel*>(ui.GetExistPanel(uiPath))) {
        // A local notice is enough here, because OnData reads the texts during the call and its
        // coroutine keeps no pointer to them.
        ToastNotice notice(languageKey, argument);
        shown->OnData(&notice);
        return true;
    }
    std::weak_ptr<ToastNotice>& loading = engine::EngineContext::Current().Get<LoadingNotice>().notice;
    if (ui.IsExistPanel(uiPath)) {
        // The shared notice is changed in place, so the pending opening delivers the newer text to
        // OnData.
        if (const std::shared_ptr<ToastNotice> notice = loading.lock()) *notice = ToastNotice(languageKey, argument);
        return true;
    }
    const auto notice = std::make_shared<ToastNotice>(languageKey, argument);
    loading = notice;
    ui.ShowPanel<ToastPanel>(uiPath, rkFW::EUILayer::Top, rkFW::EUIDestroy::Close, rkFW::EUIArrange::Stack, notice);
    return true;
}

void ToastPanel::OnData(rkFW::PanelOpenEventArgs* args) {
    const auto* notice = dynamic_cast<const ToastNotice*>(args);
    // Null or foreign arguments leave both the text and the running timer as they are.
    if (!notice) return;
    ImmediateMultiLanguageTextFormat(Find<engine::ui::Text>("Bg/Text"), notice->languageKey, notice->argument);
    // The old timer has to stop first, or it would close the new notice early. A notice at 0 s
    // followed by another at 2 s closes at 4.5 s, not at 2.5 s.
    if (closing) StopCoroutine(closing);
    closing = StartCoroutine(CloseWhenShown());
}

engine::Routine ToastPanel::CloseWhenShown() {
    co_await engine::WaitForSecondsRealtime(showSeconds);
    Close();
}
