#pragma once
// Base of every piece of UI with behaviour: a component on a UI object that is set up, shown,
// hidden and torn down in a fixed order, finds its parts by path relative to its own object,
// wires buttons and toggles, holds sub-views and registers texts and images for localisation.
//
// Lifecycle, as the engine's hooks run it:
//   creation (Awake)     once: IsInit is set, then Init();
//   enable (OnEnable)    each time the object becomes active: AddMultiLanguage(), RegisterEvent();
//   start (Start)        once, before the first Update: sub-views get this view's uiName, the
//                        registered texts and images are localised, then ViewRefresh();
//   disable (OnDisable)  each time the object becomes inactive, and before destruction:
//                        UnregisterEvent();
//   end of life          when the object is destroyed: the sub-view list is emptied, OnClose().
// RegisterEvent and UnregisterEvent of a subclass must therefore be symmetric.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/NoComponentException.h"
#include "framework/core/NoNodeException.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace rkFW {

class IViewLanguage;

class ViewBase : public engine::Behaviour {
public:
    /// The UI unit the view belongs to; for a panel its resource path, which the panel hands to its
    /// sub-views when it starts.
    std::string uiName;

    /// The creation step has run.
    bool IsInit() const { return isInit; }
    /// The view's own rectangle, looked up on first use; null when its object has none.
    engine::ui::RectTransform* UIRect();
    /// The view's own scene object.
    engine::GameObject& UIObject() const { return gameObject(); }

    /// Activates the view's object.
    virtual void Show();
    /// Deactivates the view's object.
    virtual void Hide();

    /// Moves the view under `parent` as its last child, keeping its local position, rotation and
    /// scale (not its world placement).
    void SetParentAndReset(engine::Transform& parent);

    /// The node at relative path `n` ("Bg", "PlayBtn/Image"; "" is the view's own node), or null.
    engine::Transform* FindNode(const std::string& n) const;
    /// The object at relative path `n`; NoNodeException when there is none.
    engine::GameObject& FindObject(const std::string& n) const;
    /// The rectangle of the object at relative path `n`; NoNodeException or NoComponentException
    /// as Find.
    engine::ui::RectTransform& FindRect(const std::string& n) const;
    /// The component T of the object at relative path `n`. NoNodeException with the message
    /// n + " - Transform is not exsit!" when there is no such object; NoComponentException with
    /// the message "<T's class name>@" + n + " - Component is not exsit!" when it has no T.
    template <class T>
    T& Find(const std::string& n) const {
        T* found = RequireNode(n).gameObject().template GetComponent<T>();
        if (!found) throw NoComponentException(engine::SimpleTypeName<T>() + "@" + n + NoComponentException::errorMsg);
        return *found;
    }
    /// Attaches a new T to the object at relative path `n`; NoNodeException when there is none.
    template <class T>
    T& AddComponent(const std::string& n) const {
        return *RequireNode(n).gameObject().template AddComponent<T>();
    }
    /// The button at `n` (as Find), with `clickListener` added to its clicks when one is given.
    engine::ui::Button& FindButton(const std::string& n, engine::Delegate<void()> clickListener = {}) const;
    /// The toggle at `n` (as Find), with `valueChangeListener` added to its changes when given.
    engine::ui::Toggle& FindToggle(const std::string& n, engine::Delegate<void(bool)> valueChangeListener = {}) const;
    /// Makes `clickListener` the one click listener of `go`'s event relay, replacing any earlier.
    void AddClickListener(engine::GameObject& go, std::function<void(engine::GameObject&)> clickListener) const;

    /// AddSubView on the object at relative path `path` (NoNodeException when there is none).
    template <class T>
    T& AddSubView(const std::string& path) {
        return AddSubView<T>(FindObject(path));
    }
    /// Attaches a new view T to `go` and keeps it as a sub-view. On an active object the sub-view's
    /// creation and enable steps have run when this returns.
    template <class T>
    T& AddSubView(engine::GameObject& go) {
        T* view = go.AddComponent<T>();
        subViewList.emplace_back(view);
        return *view;
    }

    /// Registers `text` to be filled with the text of `languageKey` when the view starts; a later
    /// call for the same text replaces its key.
    void AddMultiLanguageText(engine::ui::Text& text, const std::string& languageKey);
    /// Registers `image` to be filled with the picture of `languageKey` when the view starts.
    void AddMultiLanguageImage(engine::ui::Image& image, const std::string& languageKey);
    /// Fills `text` with the text of `languageKey` now.
    void ImmediateMultiLanguageText(engine::ui::Text& text, const std::string& languageKey, bool fontChange) const;
    /// Fills `text` with the text of `languageKey`, "{0}" replaced by `arg1`, now (with the font).
    void ImmediateMultiLanguageTextFormat(engine::ui::Text& text, const std::string& languageKey,
                                          const std::string& arg1) const;
    /// The text of `languageKey` in the current language (the key itself without a language).
    std::string GetKeyText(const std::string& languageKey) const;

    /// Installs the localisation every view of the running application uses (null: none). Called by
    /// the localisation manager.
    static void SetLanguage(IViewLanguage* language);

protected:
    ViewBase() = default;

    void Awake() final;
    void OnEnable() final;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Finds the view's parts and adds its sub-views; runs once, from the creation step.
    virtual void Init() {}
    /// Registers texts and images for localisation; runs at every enable step.
    virtual void AddMultiLanguage() {}
    /// Brings the view up to date once it has started.
    virtual void ViewRefresh() {}
    /// Subscribes to events; runs whenever the view is shown.
    virtual void RegisterEvent() {}
    /// Undoes RegisterEvent; runs whenever the view is hidden.
    virtual void UnregisterEvent() {}
    /// Runs when the view ends.
    virtual void OnClose() {}

    /// The views added through AddSubView, in the order added.
    std::vector<engine::Ref<ViewBase>> subViewList;

private:
    engine::Transform& RequireNode(const std::string& n) const;

    engine::Ref<engine::ui::RectTransform> uiRect;
    bool isInit = false;
    std::vector<std::pair<engine::Ref<engine::ui::Text>, std::string>> dictText;
    std::vector<std::pair<engine::Ref<engine::ui::Image>, std::string>> dictImage;
};

}  // namespace rkFW
