/*
 * Turns lifecycle callbacks into strings in a list that several components can share, so a test
 * can check their order across objects with one comparison.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace Zorva::Testing {

// Writes "<tag>.<callback>" into a shared journal for every lifecycle call.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { _journal.push_back(_tag + "." + what); }
    // Held by reference: the journal has to outlive the component, including OnDisable and
    // OnDestroy calls made while a runtime shuts down.
    std::vector<std::string>& _journal;
    std::string _tag;
};

} // namespace Zorva::Testing
