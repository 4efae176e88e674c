#pragma once
// Views and panels of the framework UI tests: each writes its lifecycle steps to a journal as
// "<object name> <step>", so tests can check what ran, how often and in which order.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/PanelBase.h"
#include "framework/ui/ViewBase.h"

/// Every step the test views ran, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// The steps of the object named `object`, in order, without its name.
inline std::vector<std::string> StepsOf(const std::string& object) {
    std::vector<std::string> steps;
    const std::string prefix = object + " ";
    for (const std::string& line : Journal())
        if (line.rfind(prefix, 0) == 0) steps.push_back(line.substr(prefix.size()));
    return steps;
}

/// How often the object named `object` ran `step`.
inline int CountOf(const std::string& object, const std::string& step) {
    const std::vector<std::string> steps = StepsOf(object);
    return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

template <class Base>
class Journaled : public Base {
protected:
    void Note(const std::string& step) { Journal().push_back(this->gameObject().name() + " " + step); }
    void Init() override { Note("Init"); }
    void RegisterEvent() override { Note("RegisterEvent"); }
    void UnregisterEvent() override { Note("UnregisterEvent"); }
    void ViewRefresh() override { Note("ViewRefresh"); }
    void OnClose() override { Note("OnClose"); }
};

class JournalView : public Journaled<rkFW::ViewBase> {};

class JournalPanel : public Journaled<rkFW::PanelBase> {
public:
    void OnData(rkFW::PanelOpenEventArgs* args) override {
        Note("OnData");
        lastArgs = args;
    }
    rkFW::PanelOpenEventArgs* lastArgs = nullptr;
};

/// A panel class derived from another, to tell exact-class matches from subclass matches.
class DerivedJournalPanel : public JournalPanel {};

/// Object names of the demo panels' copies.
inline const std::string DemoCopy = "DemoPanel(Clone)";
inline const std::string ButtonCopy = "DemoButtonPanel(Clone)";
inline const std::string DemoPath = "UI/Demo/DemoPanel";
inline const std::string ButtonPath = "UI/Demo/DemoButtonPanel";
