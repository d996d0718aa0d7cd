#pragma once
// The system's change signals, and the record of every call the program made to the fake
// system, so that a test sees what a tick asked.
#include <string>
#include <vector>

#include "platform/desktop_changes.h"

namespace snapkin::fake {

// Every question and order the program gave the fake system, by name, in order.
using SystemCalls = std::vector<std::string>;
inline void noteCall(SystemCalls* calls, const char* name) {
    if (calls) calls->push_back(name);
}

// By default the fake system signals nothing, so the program asks every question at every
// tick, as on a system without signals. A test that sets `signalling` gets the changes the fake
// desktop makes (a copy, a window brought to the front or renamed, a window opened) signalled
// for those kinds, except the kinds it `withholds`: their signals are lost on the way.
class FakeDesktopChanges : public DesktopChanges {
public:
    DesktopChangeSet takeChanges() override {
        const DesktopChangeSet changes = pending | DesktopChangeSet::all().without(signalling);
        pending = {};
        return changes;
    }
    void changed(DesktopChange kind) {
        if (signalling.has(kind) && !withholds.has(kind)) pending.add(kind);
    }

    DesktopChangeSet signalling;
    DesktopChangeSet withholds;
    DesktopChangeSet pending;
};

} // namespace snapkin::fake
