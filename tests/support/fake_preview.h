#pragma once
// The preview pane and message boxes as the core drives them: the fake keeps what the views
// would show, so a test reads Image1, Picture1 and Label1 as a user would see them.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/preview_pane.h"

namespace snapkin::fake {

class FakePreviewPane : public PreviewPane {
public:
    void showImage(const ImageControl& image) override {
        shown = image;
        ++redraws;
    }
    void setPictureBoxVisible(bool visible) override { pictureBoxVisible = visible; }
    std::optional<TwipsSize> pictureBoxInnerSize() override {
        if (innerSizeFails) return std::nullopt;
        return inner;
    }
    TwipsSize pictureBoxOuterSize() override { return outer; }
    void setLabelCaption(const std::string& text) override {
        label = text;
        ++labelSets;
    }

    ImageControl shown; // Image1 as last drawn
    int redraws = 0;
    bool pictureBoxVisible = false;
    std::string label;
    int labelSets = 0;
    // Picture1 is 3648 x 3684 with a one-pixel border at 15 twips per pixel.
    TwipsSize inner{3618, 3654};
    TwipsSize outer{3648, 3684};
    bool innerSizeFails = false;
};

class FakeMessageBoxes : public MessageBoxes {
public:
    void showMessage(const std::string& text, const std::string& title) override {
        shown.emplace_back(text, title);
    }
    bool askYesNo(const std::string& text, const std::string& title) override {
        asked.emplace_back(text, title);
        return answerYes;
    }
    std::vector<std::pair<std::string, std::string>> asked; // text, title
    bool answerYes = false;
    std::vector<std::pair<std::string, std::string>> shown; // text, title
};

} // namespace snapkin::fake
