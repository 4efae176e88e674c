#pragma once
// Handlers for the event bus tests: member functions of a recorder, so that handlers built anew
// for the same recorder and method compare equal, as the bus's removal relies on.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct EventRecorder {
    std::vector<std::string>* log = nullptr;
    std::string name;
    /// What Act() does after recording itself.
    std::function<void()> action;

    void Record() { log->push_back(name); }
    void Act() {
        log->push_back(name);
        if (action) action();
    }
    void Fail() {
        log->push_back(name);
        throw std::runtime_error(name + " failed");
    }
    void RecordInt(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void ActInt(int value) {
        RecordInt(value);
        if (action) action();
    }
    void FailInt(int value) {
        RecordInt(value);
        throw std::runtime_error(name + " failed");
    }
    void RecordText(std::string value) { log->push_back(name + ":" + value); }
};
