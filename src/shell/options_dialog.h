#pragma once
// The options dialog's handlers: the settings are saved at each click, the preset rows when
// the dialog unloads.
#include <array>
#include <string_view>

#include "platform/options_window.h"
#include "settings/options_model.h"

namespace snapkin {

struct Program;

class OptionsDialog {
public:
    OptionsDialog(Program& program, OptionsWindow& window) : program_(program), window_(window) {}

    void load();
    void functionOptionMouseUp(int option);  // 1 none, 2..12 F2..F12
    void intervalOptionMouseUp(int option);  // 0..4: 30 seconds to 4 minutes
    void plusMinusOptionMouseUp(int option); // 0 Shift, 1 Ctrl, 2 Alt
    void soundOptionMouseUp(int option);     // 0 No, 1 Yes
    // A click on a check box: its option switches and is saved at once, and the box shows
    // what was kept.
    void checkMouseUp(OptionCheck check);
    void typePictureMouseUp(int row);
    void namesGotFocus(int row);
    void namesLostFocus(int row);
    void closeButtonMouseUp();
    void keyUp(int keyCode);
    // The close box and "Close" alike: the rows become PresetList and are saved.
    void unload();
    // The mouse-enter notifier's report for a control of the dialog.
    void mouseEnter(std::string_view description);

    const std::array<PresetType, kPresetRows>& rowTypes() const { return rowTypes_; }

private:
    void settingChanged();
    // Ticking "Encrypt stored snapshots" seals the stored files from now on; unticking asks
    // first, then unseals them.
    void encryptClicked(bool wasOn);
    // Unticking "Keep older snapshots" asks whether the ones kept so far go too.
    void askToDeleteOlderSnapshots();

    Program& program_;
    OptionsWindow& window_;
    std::array<PresetType, kPresetRows> rowTypes_{};
};

} // namespace snapkin
