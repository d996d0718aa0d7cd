#include "viewer/snapshot_list.h"

#include <memory>

#include "clipstore/clipboard_image_file.h"
#include "program.h"
#include "snap/snapshot_store.h"
#include "util/binary_file.h"
#include "util/whole_file.h"
#include "viewer/fit_picture.h"
#include "viewer/picture_codecs.h"

namespace snapkin {

namespace {
constexpr int kRows = 30;

// The description file as a picture (a thumbnail's body loads with the description behind
// it); nothing for a text snapshot or a file that cannot be read.
std::shared_ptr<const Picture> loadPreviewPicture(const std::string& path) {
    const std::optional<Bytes> bytes = readWholeFile(path);
    std::optional<Picture> picture = bytes ? decodePictureFile(*bytes) : std::nullopt;
    if (!picture) return nullptr;
    return std::make_shared<const Picture>(std::move(*picture));
}

void clearSelection(Program& program) {
    PreviewPane& pane = *program.platform.preview;
    SnapshotRows& rows = *program.platform.rows;
    pane.setPictureBoxVisible(false);
    pane.setLabelCaption("");
    rows.resetColours();
    program.viewer.selectedRow = -1;
    rows.hideCopyButton();
}
} // namespace

std::string descriptionPreviewText(Program& program, const std::string& path) {
    // A file that exists but cannot be opened or read (locked, access denied) shows the same
    // message as a missing one, and the hover ends as for any other row.
    std::optional<BinaryFile> file =
        openBinaryFile(*program.platform.files, path, FileHandle::Guarded);
    if (!file) return kMissingDescriptionText;
    const std::int64_t length = file->length();
    if (length <= kDescriptionLength) return kMissingDescriptionText;
    const auto bodyLength = static_cast<std::size_t>(length - kDescriptionLength);
    const Bytes body = file->read(bodyLength);
    if (body.size() != bodyLength) return kMissingDescriptionText;
    return std::string(body.begin(), body.end());
}

void clipFrameMouseMove(Program& program, int row) {
    ViewerState& viewer = program.viewer;
    if (row < 0 || row >= kRows) return;
    if (viewer.selectionMade == 1 && viewer.selectedRow == row) return;
    if (row > program.snap.lastSlot) {
        clearSelection(program);
        return;
    }

    PreviewPane& pane = *program.platform.preview;
    pane.setPictureBoxVisible(false);
    const std::string path = program.folders.dataFolder + slotDescriptionName(row);
    if (std::shared_ptr<const Picture> picture = loadPreviewPicture(path)) {
        // Label1 keeps its old caption under the picture.
        setImagePicture(program, std::move(picture));
        FitPicture(program);
        pane.setPictureBoxVisible(true);
    } else {
        pane.setLabelCaption(descriptionPreviewText(program, path));
    }

    SnapshotRows& rows = *program.platform.rows;
    for (int i = 0; i < kRows; ++i) {
        if (i == row)
            rows.setLook(i, kSelectedRowWidthTwips, kHighlightText, kHighlight);
        else
            rows.setLook(i, kSelectedRowWidthTwips, kBlack, kWhite);
    }
    viewer.selectionMade = 1;
    viewer.selectedRow = static_cast<std::int16_t>(row);
    rows.showCopyButton(row, kCopyButtonLeftTwips);
}

void snapshotRowsRotated(Program& program) {
    program.viewer.selectedRow = -1;
}

void copyButtonMouseUp(Program& program) {
    program.platform.window->focusHoldfocus();
    const int row = program.viewer.selectedRow;
    if (row < 0 || row >= kRows) return;
    const std::string path = program.folders.dataFolder + slotImageName(row);
    if (!program.platform.files->plainSearchFinds(path)) return;
    Timers& timers = *program.platform.timers;
    timers.setEnabled(TimerId::Timer1, false);
    restoreClipboardFromFile(program, path, 1);
    timers.setEnabled(TimerId::Timer1, true);
    program.platform.window->setWindowState(WindowState::Minimized);
}

} // namespace snapkin
