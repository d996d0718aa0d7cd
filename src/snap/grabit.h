#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace snapkin {

struct Program;

// The source named in a snapshot's description and the text that decides the Notepad keys.
struct SnapSource {
    std::string name;
    std::string testString;
    int captionIndex = -1; // the WindowCaptions entry the name comes from; -1 for a preset
    bool notepad() const { return testString.find("notepad") != std::string::npos; }
};

// Action 2 (the function key) names the foreground window; an auto-snap names the first
// preset found in the window captions, else the first toggle entry equal to one; nothing
// when none matches. Reads the captions GetCaps left in WindowCaptions.
std::optional<SnapSource> chooseSnapSource(const Program& program, std::int16_t action);

// "HH:MM - source", cut or padded to 50; an auto-snap raises the source's first letter.
std::string snapDescription(const std::string& timeOfDay, const std::string& sourceName,
                            std::int16_t action);

// The description as the row shows it, in UTF-8: a caption with the caption as the system
// gives it in Unicode, a preset's name as the description file has it.
std::string rowDescription(Program& program, const SnapSource& source,
                           const std::string& description);

// The primary snap method: snapshots the foreground editor with the caret marker. Action 2
// is the function key, anything else an auto-snap.
void grabit(Program& program, std::int16_t action);

// The alternative snap method, for simple text boxes: no marker, a block of lines from 100 lines
// above the caret selected and copied, the caret left at its end. Snaps whatever window is in
// front.
void grabit2(Program& program);

} // namespace snapkin
