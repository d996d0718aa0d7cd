#pragma once
// The main window's preview pane: the picture box Picture1 with the image Image1 inside it, and
// the label Label1 beneath it that shows text previews.
#include <memory>
#include <optional>
#include <string>

#include "platform/picture.h"

namespace snapkin {

// Image1 as the core keeps it. Place and size are in twips inside Picture1; with stretching
// off the size is the picture's natural size, with stretching on the picture is drawn at it.
struct ImageControl {
    std::shared_ptr<const Picture> picture;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool stretch = false;
    bool visible = true;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
    bool operator==(const TwipsSize&) const = default;
};

class PreviewPane {
public:
    virtual ~PreviewPane() = default;
    // Redraws Image1 as the record says: nothing while it is hidden or holds no picture.
    virtual void showImage(const ImageControl& image) = 0;
    virtual void setPictureBoxVisible(bool visible) = 0; // Picture1
    // Picture1's size inside its border; nothing when it cannot be read.
    virtual std::optional<TwipsSize> pictureBoxInnerSize() = 0;
    virtual TwipsSize pictureBoxOuterSize() = 0;
    // Label1's caption, UTF-8 text whose CR LF pairs break lines.
    virtual void setLabelCaption(const std::string& text) = 0;
};

// Modal message boxes with a single OK button.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void showMessage(const std::string& text, const std::string& title) = 0;
    // A question with the buttons "Yes" and "No"; true for "Yes".
    virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
};

} // namespace snapkin
