/*
 * Maps the control description reported when the pointer enters a control to a help title and
 * body. parseControlDescription splits the description into a lower-cased name and an index.
 * mainWindowHelp and optionsWindowHelp then compare that name against fixed names. For indexed
 * controls they also check the index and ask the caller's RowText callback for that row's text.
 * Bodies are built from paragraphs joined with CR LF pairs, and an empty result tells the caller
 * to leave the pane as it is.
 */
#include "help/quick_help.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "settings/options_model.h"
#include "util/text_case.h"

namespace snapkin {

namespace {

// Only ClipFrame indices 0 to 29 get an entry.
constexpr int kClipFrameRows = 30;

// What follows a paragraph in a body: an empty line, nothing, or one line break.
enum class After { EmptyLine, End, Line };

struct Paragraph {
    std::string_view text;
    // The default is EmptyLine, so a paragraph given as bare text is followed by a blank line,
    // even when it is the last one.
    After after = After::EmptyLine;
};

// Joins the paragraphs in order. For example, {{"A"}, {"B", After::End}} gives "A\r\n\r\nB", while
// {{"A"}} alone gives "A\r\n\r\n".
std::string body(std::initializer_list<Paragraph> paragraphs) {
    std::string out;
    for (const Paragraph& p : paragraphs) {
        out += p.text;
        // After::End adds nothing, so it is used on a final paragraph to end the body without a
        // trailing break.
        if (p.after == After::EmptyLine) out += "\r\n\r\n";
        if (p.after == After::Line) out += "\r\n";
    }
    return out;
}

// Reads the leading decimal number of `text` as the forms' Val does: blanks skipped, an
// optional sign, digits with an optional fraction; anything else ends it (nothing read is 0).
double leadingNumber(std::string_view text) {
    // Only accepted characters are collected, so strtod never sees trailing text. For example, "
    // -3.7x" gives "-3.7", and "1.2.3" stops at the second point, giving 1.2.
    std::string digits;
    std::size_t i = 0;
    // Only spaces and tabs are skipped; any other leading character ends the number at once.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // At most one sign is taken, and only before the first digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    // When nothing usable was collected (an empty string, or a lone "-"), strtod converts nothing
    // and returns 0.
    return std::strtod(digits.c_str(), nullptr);
}

// Both windows show this same entry for helpframe and helplabel.
HelpText quickHelpEntry() {
    return {"Snapkin Quick help", body({{"Shows help for the item that the mouse is over."}})};
}

bool inRows(int index, int rows) {
    // Any negative index fails this check, including the -1 that parseControlDescription gives for
    // far-off numbers.
    return index >= 0 && index < rows;
}

// The comparison is exact. Names from parseControlDescription are already lower-cased, so every
// listed name must be written in lower case.
bool named(const std::string& name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

} // namespace

ControlDescription parseControlDescription(std::string_view description) {
    const std::size_t open = description.find('(');
    // If the description does not end with ")" or has no "(", the whole text becomes the name with
    // index 0: "CopyButton" gives {"copybutton", 0} and "Names(7" gives {"names(7", 0}. Because
    // the last character is ")" and not "(", the first "(" always lies before it, so the length
    // below is never negative.
    if (description.empty() || description.back() != ')' || open == std::string_view::npos)
        return {lowerCase(std::string(description)), 0};
    // The text between the first "(" and the final ")": "Names(7)" gives "7". For "A(b(1))" it
    // gives "b(1)", which reads as 0.
    const std::string_view number = description.substr(open + 1, description.size() - open - 2);
    // Whole numbers only: rounded half to even, and far-off values name no control.
    const double value = std::nearbyint(leadingNumber(number));
    // A magnitude of 1e9 or more becomes -1 before the cast, which keeps the cast within int
    // range; "Names(12345678901)" therefore gives index -1, which no row accepts.
    const int index = std::fabs(value) < 1e9 ? static_cast<int>(value) : -1;
    return {lowerCase(std::string(description.substr(0, open))), index};
}

std::optional<HelpText> mainWindowHelp(std::string_view description,
                                       const RowText& clipFrameCaption) {
    // An empty description is answered before parsing, so it never turns into a control named "".
    if (description.empty()) return std::nullopt;
    const ControlDescription c = parseControlDescription(description);
    if (c.name == "copybutton")
        return HelpText{"Copy Button",
                        body({{"Puts the snapshot on the Windows clipboard ready for you to paste "
                               "it back into your program."}})};
    if (c.name == "disablebtn")
        return HelpText{
            "Disable Snapkin",
            body({{"Because Snapkin monitors the Windows clipboard, it can cause very large copy "
                   "operations to be slow."},
                  {"This would only happen if you are copying large numbers of records in a "
                   "database."},
                  {"If this happens, you can disable Snapkin here without actually closing it "
                   "down."}})};
    if (c.name == "mainmenu") {
        // Only indices 0 to 3 of MainMenu have entries; any other index, including -1, leaves the
        // pane unchanged.
        switch (c.index) {
        case 0:
            return HelpText{"Options", body({{"Displays the options window."}})};
        case 1:
            return HelpText{
                "Find",
                body({{"Finds a snapshot by its words, among the 30 listed here and the older "
                       "ones Snapkin keeps, and puts it back on the clipboard or saves it as "
                       "text."},
                      {"Type a few words; the newest snapshots holding all of them come first.",
                       After::End}})};
        case 2:
            return HelpText{"Upgrades",
                            body({{"Snapkin upgrades are free."},
                                  {"Shows the version you are currently running plus a link to "
                                   "the Tolvane software upgrades web page.",
                                   After::End}})};
        case 3:
            return HelpText{"Help", body({{"Snapkin help files in HTML format."}})};
        default:
            return std::nullopt;
        }
    }
    // Three control names share the viewer entry, and their index is ignored.
    if (named(c.name, {"picture1", "label1", "image1"}))
        return HelpText{
            "Snapshot Viewer",
            body({{"For snapshots taken with the primary method, shows an extract from the "
                   "snapshot that the mouse is over."},
                  {"The extract starts with the line containing the symbol (!) which denotes the "
                   "place you were working when the snapshot was taken."},
                  {"For snapshots taken with the alterative method, shows the first 1000 "
                   "characters",
                   After::End}})};
    if (named(c.name, {"helpframe", "helplabel"})) return quickHelpEntry();
    if (c.name == "clipframe") {
        // Checking the range first means the callback is only ever called with rows 0 to 29.
        if (!inRows(c.index, kClipFrameRows)) return std::nullopt;
        // An empty caption gets the short list text, and any other caption gets the full
        // explanation.
        if (clipFrameCaption(c.index).empty())
            return HelpText{"Snapshot list", body({{"Snapshots appear here in time order."}})};
        return HelpText{
            "Snapshot list",
            body({{"Shows the time of a snapshot and the program or window it was taken from."},
                  {"Click the \"Copy to Clipboard\" button to put it on the Windows clipboard "
                   "ready to paste back into your program."},
                  {"If the snapshot was taken with the primary snap method, then, after pasting "
                   "it back, you can find the place you were working by searching for the "
                   "Snapkin marker (!).",
                   After::End}})};
    }
    // Names with no entry return nothing, so the pane keeps its text.
    return std::nullopt;
}

std::optional<HelpText> optionsWindowHelp(std::string_view description, const RowText& namesText) {
    if (description.empty()) return std::nullopt;
    const ControlDescription c = parseControlDescription(description);
    // TypePicture is the only indexed control in the options window; every entry below ignores the
    // parsed index.
    if (c.name == "typepicture") {
        // The || stops at a failed range check, so namesText is only asked for rows inside
        // kPresetRows, and an empty Names row gives no entry.
        if (!inRows(c.index, kPresetRows) || namesText(c.index).empty()) return std::nullopt;
        return HelpText{"Icons",
                        body({{"YELLOW:   Auto-snap on - Manual snap function key active"},
                              {"WHITE:   Manual snap function key active - Auto-snap off."},
                              {"Click to change.", After::End}})};
    }
    if (named(c.name, {"soundframe", "soundlabel", "soundoption"}))
        return HelpText{
            "Sound Option",
            body({{"Snapkin always sounds when it snaps your work."},
                  {"You can choose whether or not Snapkin sounds when the icon changes."},
                  {"You can customize the sounds Snapkin uses by overwriting the files "
                   "SnapkinOn.wav, SnapkinOff.wav and SnapkinSnap.wav in the Snapkin folder with "
                   "your own .wav files.."}})};
    if (named(c.name, {"namesframe", "names"}))
        return HelpText{
            "Program Pre-Settings",
            body({{"You can have Snapkin automatically select auto-snap on for any given program "
                   "or window."},
                  {"To add a program, enter the program name as it appears on its window "
                   "caption."},
                  {"Most editing programs display a file name or URL in the window caption in "
                   "addition to their name."},
                  {"If the filename or URL comes before the program name, precede the name you "
                   "enter with a space."},
                  {"If the filename or URL comes after the program name, include a space after "
                   "the name you enter."},
                  {"When you first install Snapkin, five programs are already entered - Note that "
                   "WordPerfect has a trailing space and the others have leading spaces."},
                  {"There are also three window titles,Re:, Write Email and New Message. These "
                   "turn auto-snap on when you are composing mail in Outlook Express or AOL. If "
                   "you use a different email program, add the window caption for its compose "
                   "email window."},
                  {"To remove a program from the list, delete its name.", After::End}})};
    if (named(c.name, {"plusminusframe", "plusminusoption"}))
        return HelpText{
            "Auto-Snap turn on and turn off",
            body({{"You can turn auto-snap on or off for any particular window while working in "
                   "it by using the plus and minus keys combined with either Ctrl, Shift or "
                   "Alt."},
                  {"Please choose either the Ctrl, Shift or Alt combination."},
                  {"As with the function key, you should choose the combination that you do not "
                   "normally use in any other program."}})};
    // The After::Line breaks keep each key combination on the line directly above the effect it
    // describes, with no blank line between them.
    if (named(c.name, {"functionframe", "functionoption"}))
        return HelpText{
            "Snapkin Function Key",
            body({{"The function key you choose here will become the dedicated Snapkin function "
                   "key. Please choose a key that you do not normally use in any other program."},
                  {"Usage:-"},
                  {"KEY:", After::Line},
                  {"Takes a snapshot"},
                  {"Ctrl + KEY or ALT + KEY:", After::Line},
                  {"Takes a snapshot using the alternative method."},
                  {"The alternative method is used to snap simple text boxes in which the primary "
                   "snap method does not work."},
                  {"This method only snaps up to 100 lines and leaves the cursor at the end of the "
                   "text. Its main use is for snapping Web form input boxes before hitting the "
                   "submit key. You then have a copy of your text just in case the submit fails "
                   "and the text box is cleared.",
                   After::End}})};
    // The help pane's own controls show the same entry as in the main window.
    if (named(c.name, {"helpframe", "helplabel"})) return quickHelpEntry();
    if (named(c.name, {"intervalframe", "intervaloption"}))
        return HelpText{"Auto-Snap time interval",
                        body({{"Select the time interval at which Snapkin should take snapshots "
                               "of your work when auto-snap is on."}})};
    // Each check box below has a single entry under its own name, with no index condition.
    if (c.name == "startwithwindowscheck")
        return HelpText{
            "Start with Windows",
            body({{"Tick this box and Windows starts Snapkin each time you log on, so your work "
                   "is protected from the start of the day."},
                  {"Snapkin adds itself to the programs Windows starts for you. Untick the box to "
                   "take it off that list again."},
                  {"If you move the Snapkin folder, tick the box again so that Windows finds "
                   "Snapkin in its new place.",
                   After::End}})};
    if (c.name == "quietcheck")
        return HelpText{
            "Quiet snapshots",
            body({{"Tick this box and Snapkin reads the text of Notepad, of other plain text "
                   "boxes and of Scintilla editors such as SciTE and Notepad++ directly, without "
                   "typing into them and without using the clipboard. The snapshot is the same, "
                   "with (!) at the cursor, but your keyboard is never held up and nothing "
                   "flickers."},
                  {"Other editors, such as word processors and web pages, are still snapped "
                   "with keystrokes as before."},
                  {"Untick the box to snap every editor with keystrokes.", After::End}})};
    if (c.name == "snapbeforelosscheck")
        return HelpText{
            "Snapshot before text is lost",
            body({{"Tick this box and Snapkin takes a snapshot at the moments text is most often "
                   "lost: when an editor you watch asks whether to save your changes, before you "
                   "answer, and when Windows shuts down, restarts or signs you out."},
                  {"Snapkin reads the text directly, as quiet snapshots do, so nothing is typed "
                   "into the question or the closing editor. This works for Notepad, other plain "
                   "text boxes and Scintilla editors; other editors get no snapshot at these "
                   "moments."},
                  {"Untick the box to take snapshots only on the function key and on the "
                   "auto-snap timer.",
                   After::End}})};
    if (c.name == "keepoldercheck")
        return HelpText{
            "Keep older snapshots",
            body({{"Snapkin lists your last 30 snapshots. With this box ticked, a snapshot that "
                   "drops off the list is kept in the Archive folder beside them, up to 500 "
                   "snapshots or 200 MB; beyond that the oldest go."},
                  {"Press Find in the main window to look for a snapshot by its words, in the "
                   "list and in the Archive alike."},
                  {"Untick the box to keep no more; Snapkin asks whether to delete the ones it "
                   "has kept so far.",
                   After::End}})};
    if (c.name == "encryptcheck")
        return HelpText{
            "Encrypt stored snapshots",
            body({{"Tick this box and Snapkin encrypts every snapshot it stores, the older ones "
                   "and the backup of your clipboard too, so that only you, signed in to this "
                   "computer, can read them. No password is asked: Windows keeps the key for "
                   "your account."},
                  {"Another account, another computer or a copy of the folder cannot read them. "
                   "To move your snapshots to another computer, untick the box first."},
                  {"Untick the box to store them unencrypted again; Snapkin asks first.",
                   After::End}})};
    // An unknown name leaves the options pane unchanged.
    return std::nullopt;
}

} // namespace snapkin
