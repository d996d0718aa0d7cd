#pragma once
// The options dialog as a test sees it: which options are pressed, the rows' texts and
// pictures, the help pane, and what the dialog was told to do.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/options_window.h"
#include "settings/options_model.h"

namespace snapkin::fake {

class FakeOptionsWindow : public OptionsWindow {
public:
    void selectOption(OptionGroup group, std::optional<int> option) override {
        pressed[group] = option;
    }
    void setCheck(OptionCheck check, bool on) override { checked[check] = on; }
    void setNameText(int row, const std::string& text) override { names.at(index(row)) = text; }
    std::string nameText(int row) override { return names.at(index(row)); }
    void setTypePicture(int row, std::optional<PictureId> picture) override {
        pictures.at(index(row)) = picture;
    }
    void setIcon(std::uint32_t iconHandle) override { icon = iconHandle; }
    void centreOnScreen() override { ++centred; }
    void focusHoldfocus() override { ++holdfocus; }
    void close() override {
        ++closes;
        if (onClose) onClose();
    }
    void setHelp(const std::string& t, const std::string& b) override {
        title = t;
        body = b;
    }

    std::map<OptionGroup, std::optional<int>> pressed;
    std::map<OptionCheck, bool> checked; // what each check box shows
    std::array<std::string, kPresetRows> names;
    std::array<std::optional<PictureId>, kPresetRows> pictures;
    std::uint32_t icon = 0;
    int centred = 0;
    int holdfocus = 0;
    int closes = 0;
    std::function<void()> onClose; // the unload handler, as the real window runs it
    std::string title, body;

private:
    static std::size_t index(int row) { return static_cast<std::size_t>(row); }
};

} // namespace snapkin::fake
