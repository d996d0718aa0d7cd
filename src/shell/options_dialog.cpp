#include "shell/options_dialog.h"

#include "help/quick_help.h"
#include "platform/keys.h"
#include "platform/options_window.h"
#include "program.h"
#include "settings/option_checks.h"
#include "settings/presets_file.h"
#include "settings/settings_file.h"
#include "shell/options_layout.h"
#include "shell/sounds.h"
#include "snap/snapshot_archive.h"
#include "snap/snapshot_encryption.h"
#include "watch/key_guard.h"

namespace snapkin {

namespace {

constexpr int kLargeFontTwipsPerPixel = 12;
constexpr const char* kDeleteOlderTitle = "Keep older snapshots";
constexpr const char* kDeleteOlderQuestion =
    "Snapkin will keep no more older snapshots.\n\nDelete the older snapshots it has kept "
    "so far?";
constexpr const char* kEncryptTitle = "Encrypt stored snapshots";
constexpr const char* kDecryptQuestion =
    "Store your snapshots unencrypted again?\n\nAnyone who can open Snapkin's folder will be "
    "able to read them.";
constexpr const char* kCannotEncryptMessage =
    "Snapkin cannot encrypt its snapshots here: this Windows offers no AES-GCM encryption, or "
    "the key could not be saved in the Data folder. Your snapshots stay as they are.";

std::optional<int> optionIn(int value, int first, int last) {
    if (value < first || value > last) return std::nullopt;
    return value;
}

PictureId typePicture(const PictureStore& store, PresetType type) {
    switch (type) {
    case 2:
        return store[Face::YellowFrown];
    case 3:
        return store[Face::RedSmile];
    case 4:
        return store[Face::RedFrown];
    default:
        return store[Face::YellowSmile];
    }
}

// The dialog's one way to the help pages.
void showHelpPageOne(Program& program) {
    program.helpPage = 1;
    program.platform.help->showHelpPage(program.helpPage);
}

} // namespace

void OptionsDialog::load() {
    const PictureStore& store = program_.shell.pictures;
    if (program_.platform.desktop->screen().twipsPerPixelX == kLargeFontTwipsPerPixel)
        window_.setIcon(program_.platform.pictures->iconHandle(store[Face::YellowSmile]));

    const PresetRows rows = rowsForPresets(program_.presetList);
    for (int row = 0; row < kPresetRows; ++row) {
        const PresetRow& r = rows[static_cast<std::size_t>(row)];
        rowTypes_[static_cast<std::size_t>(row)] = r.type;
        window_.setTypePicture(row, r.picture == 0 ? std::nullopt
                                                   : std::optional(typePicture(store, r.picture)));
        window_.setNameText(row, r.name);
    }
    window_.centreOnScreen();

    const SettingsRecord& s = program_.settings;
    window_.selectOption(OptionGroup::Interval, intervalOptionFor(s.snapInterval));
    window_.selectOption(OptionGroup::Sound, optionIn(s.soundOn, 0, 1));
    window_.selectOption(OptionGroup::PlusMinus, optionIn(s.plusMinusModifier, 0, 2));
    window_.selectOption(OptionGroup::FunctionKey, optionIn(s.functionKey, 1, 12));
    // Read afresh at each load: the user may have changed the system's side meanwhile.
    for (const CheckRow& row : checkRows())
        window_.setCheck(row.check, optionCheckValue(program_, row.check));
}

void OptionsDialog::settingChanged() {
    saveSettings(program_);
}

void OptionsDialog::functionOptionMouseUp(int option) {
    window_.selectOption(OptionGroup::FunctionKey, option);
    window_.focusHoldfocus();
    program_.settings.functionKey = static_cast<std::int16_t>(option);
    settingChanged();
    registerFunctionKeys(program_); // the new key works before the dialog closes
}

void OptionsDialog::intervalOptionMouseUp(int option) {
    window_.selectOption(OptionGroup::Interval, option);
    window_.focusHoldfocus();
    program_.settings.snapInterval = snapIntervalForOption(option);
    settingChanged();
}

void OptionsDialog::plusMinusOptionMouseUp(int option) {
    window_.selectOption(OptionGroup::PlusMinus, option);
    window_.focusHoldfocus();
    program_.settings.plusMinusModifier = static_cast<std::int16_t>(option);
    settingChanged();
    publishKeyboardSettings(program_); // the keyboard hook reads the modifier
}

void OptionsDialog::soundOptionMouseUp(int option) {
    window_.selectOption(OptionGroup::Sound, option);
    window_.focusHoldfocus();
    program_.settings.soundOn = static_cast<std::int16_t>(option);
    settingChanged();
}

void OptionsDialog::checkMouseUp(OptionCheck check) {
    window_.focusHoldfocus();
    const bool wasOn = optionCheckValue(program_, check);
    if (check == OptionCheck::Encrypt) {
        encryptClicked(wasOn);
        window_.setCheck(check, optionCheckValue(program_, check));
        return;
    }
    const bool saved = setOptionCheck(program_, check, !wasOn);
    window_.setCheck(check, optionCheckValue(program_, check));
    if (check == OptionCheck::KeepOlder && wasOn && saved) askToDeleteOlderSnapshots();
}

void OptionsDialog::encryptClicked(bool wasOn) {
    MessageBoxes& messages = *program_.platform.messages;
    if (wasOn) {
        if (messages.askYesNo(kDecryptQuestion, kEncryptTitle))
            setSnapshotEncryption(program_, false);
    } else if (!setSnapshotEncryption(program_, true)) {
        messages.showMessage(kCannotEncryptMessage, kEncryptTitle);
    }
}

void OptionsDialog::askToDeleteOlderSnapshots() {
    const std::string folder = archiveFolder(program_);
    if (listArchive(folder).empty()) return;
    if (program_.platform.messages->askYesNo(kDeleteOlderQuestion, kDeleteOlderTitle))
        deleteArchive(folder);
}

void OptionsDialog::typePictureMouseUp(int row) {
    if (row < 0 || row >= kPresetRows || window_.nameText(row).empty()) return;
    PresetType& type = rowTypes_[static_cast<std::size_t>(row)];
    const std::optional<PresetType> next = toggledType(type);
    if (!next) return;
    type = *next;
    window_.setTypePicture(row, typePicture(program_.shell.pictures, type));
    // The toggle always sounds, whatever SoundOn says.
    playSound(program_, type == 2 ? kSoundOff : kSoundOn);
}

void OptionsDialog::namesGotFocus(int row) {
    if (window_.nameText(row).empty())
        window_.setTypePicture(row, program_.shell.pictures[Face::YellowSmile]);
}

void OptionsDialog::namesLostFocus(int row) {
    if (window_.nameText(row).empty()) window_.setTypePicture(row, std::nullopt);
}

void OptionsDialog::closeButtonMouseUp() {
    window_.focusHoldfocus();
    window_.close();
}

void OptionsDialog::keyUp(int keyCode) {
    if (keyCode == static_cast<int>(vk::F1)) showHelpPageOne(program_);
}

void OptionsDialog::unload() {
    std::array<std::string, kPresetRows> names;
    for (int row = 0; row < kPresetRows; ++row)
        names[static_cast<std::size_t>(row)] = window_.nameText(row);
    program_.presetList = presetsFromRows(names, rowTypes_, program_.presetList);
    savePresets(program_);
}

void OptionsDialog::mouseEnter(std::string_view description) {
    const auto help =
        optionsWindowHelp(description, [this](int row) { return window_.nameText(row); });
    if (help) window_.setHelp(help->title, help->body);
}

} // namespace snapkin
