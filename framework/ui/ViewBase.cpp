/*
 * Gives views their life cycle, node lookup and localisation. Awake runs Init once, OnEnable calls
 * AddMultiLanguage and registers events, and Start translates the texts and images listed so far
 * before ViewRefresh. OnDisable unregisters the events and OnDestroy ends with OnClose. The
 * localisation is held per engine context and may be null, in which case views keep their texts
 * and images as they are.
 */
#include "framework/ui/ViewBase.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/IViewLanguage.h"

namespace {

/// The localisation installed for one engine context.
struct InstalledLanguage {
    rkFW::IViewLanguage* language = nullptr;
};

rkFW::IViewLanguage* Language() { return engine::EngineContext::Current().Get<InstalledLanguage>().language; }

}  // namespace

namespace rkFW {

engine::ui::RectTransform* ViewBase::UIRect() {
    // Looked up on first use and then kept; while none is found, each call searches again.
    if (!uiRect) uiRect = GetComponent<engine::ui::RectTransform>();
    return uiRect.get();
}

void ViewBase::Show() { gameObject().SetActive(true); }

void ViewBase::Hide() { gameObject().SetActive(false); }

void ViewBase::SetParentAndReset(engine::Transform& parent) {
    transform().SetParent(&parent, false);
    // Being the last sibling is what places a newly shown panel over the others of its layer.
    transform().SetAsLastSibling();
}

engine::Transform* ViewBase::FindNode(const std::string& n) const {
    // The engine's path lookup finds children only; the empty path names the view's own node.
    if (n.empty()) return &transform();
    return transform().Find(n);
}

// Turns a failed lookup into an exception that carries the path, which lets FindObject return a
// reference.
engine::Transform& ViewBase::RequireNode(const std::string& n) const {
    engine::Transform* node = FindNode(n);
    if (!node) throw NoNodeException(n + NoNodeException::errorMsg);
    return *node;
}

engine::GameObject& ViewBase::FindObject(const std::string& n) const { return RequireNode(n).gameObject(); }

engine::ui::RectTransform& ViewBase::FindRect(const std::string& n) const { return Find<engine::ui::RectTransform>(n); }

engine::ui::Button& ViewBase::FindButton(const std::string& n, engine::Delegate<void()> clickListener) const {
    auto& button = Find<engine::ui::Button>(n);
    // An empty delegate is skipped, so a button can be fetched without listening to it. A listener
    // is added to those already present, so fetching twice with one adds it twice.
    if (clickListener) button.onClick += std::move(clickListener);
    return button;
}

engine::ui::Toggle& ViewBase::FindToggle(const std::string& n, engine::Delegate<void(bool)> valueChangeListener) const {
    auto& toggle = Find<engine::ui::Toggle>(n);
    if (valueChangeListener) toggle.onValueChanged += std::move(valueChangeListener);
    return toggle;
}

void ViewBase::AddClickListener(engine::GameObject& go, std::function<void(engine::GameObject&)> clickListener) const {
    // Assignment replaces the object's earlier click listener, unlike FindButton, which adds to
    // them.
    EventTriggerListener::Get(go).onClick = std::move(clickListener);
}

// Keeps one entry per text, matched by address. OnEnable calls AddMultiLanguage at each
// activation, so registering a text again has to replace its key and not lengthen the list.
void ViewBase::AddMultiLanguageText(engine::ui::Text& text, const std::string& languageKey) {
    auto same = std::find_if(dictText.begin(), dictText.end(), [&](const auto& entry) { return entry.first == &text; });
    if (same != dictText.end()) {
        same->second = languageKey;
    } else {
        dictText.emplace_back(&text, languageKey);
    }
}

void ViewBase::AddMultiLanguageImage(engine::ui::Image& image, const std::string& languageKey) {
    auto same =
        std::find_if(dictImage.begin(), dictImage.end(), [&](const auto& entry) { return entry.first == &image; });
    if (same != dictImage.end()) {
        same->second = languageKey;
    } else {
        dictImage.emplace_back(&image, languageKey);
    }
}

void ViewBase::ImmediateMultiLanguageText(engine::ui::Text& text, const std::string& languageKey,
                                          bool fontChange) const {
    if (IViewLanguage* language = Language()) language->SetText(text, languageKey, fontChange);
}

void ViewBase::ImmediateMultiLanguageTextFormat(engine::ui::Text& text, const std::string& languageKey,
                                                const std::string& arg1) const {
    if (IViewLanguage* language = Language()) language->SetTextForamt(text, languageKey, arg1, true);
}

std::string ViewBase::GetKeyText(const std::string& languageKey) const {
    IViewLanguage* language = Language();
    // Without a localisation the key itself is returned, so the caller still has something to
    // display.
    return language ? language->GetText(languageKey) : languageKey;
}

void ViewBase::SetLanguage(IViewLanguage* installed) {
    engine::EngineContext::Current().Get<InstalledLanguage>().language = installed;
}

void ViewBase::Awake() {
    // A repeated call must neither run Init twice nor empty the lists that have been filled since.
    if (isInit) return;
    isInit = true;
    // The lists are emptied before Init, so whatever Init adds to them is kept.
    dictText.clear();
    dictImage.clear();
    subViewList.clear();
    Init();
}

void ViewBase::OnEnable() {
    AddMultiLanguage();
    RegisterEvent();
}

void ViewBase::Start() {
    // Sub-views take over this view's uiName because SetImage needs it along with each image's
    // key.
    for (const auto& subView : subViewList)
        if (subView) subView->uiName = uiName;
    if (IViewLanguage* language = Language()) {
        // A listed text or image may have been destroyed since it was added, so each is checked
        // first.
        for (const auto& [text, key] : dictText)
            if (text) language->SetText(*text, key, true);
        for (const auto& [image, key] : dictImage)
            if (image) language->SetImage(uiName, *image, key, true);
    }
    ViewRefresh();
}

// Pairs with OnEnable, so hiding and showing a view again does not pile up registrations.
void ViewBase::OnDisable() { UnregisterEvent(); }

void ViewBase::OnDestroy() {
    // The list is emptied first, so OnClose can no longer reach sub-views through it.
    subViewList.clear();
    OnClose();
}

}  // namespace rkFW
