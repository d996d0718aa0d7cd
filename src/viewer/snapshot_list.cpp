/*
 * Drives the 30 snapshot rows: hovering a row previews its slot and highlights it, and the copy
 * button puts the row's stored snapshot back on the clipboard. The hovered row lives in
 * program.viewer as selectedRow and selectionMade; clearSelection sets the row to -1, which
 * copyButtonMouseUp then refuses. A slot's description file is first tried as a picture and fitted
 * into the picture box; failing that, the label shows its text, taken from the image's Unicode
 * extract when there is one and otherwise from the description body in the code page.
 * restoreStoredSnapshot is shared with callers that pass an image path directly.
 */
#include "viewer/snapshot_list.h"

#include <memory>

#include "clipstore/clipboard_image_file.h"
#include "picture/fit_picture.h"
#include "picture/picture_codecs.h"
#include "program.h"
#include "snap/snapshot_store.h"
#include "snap/unicode_extract.h"
#include "util/binary_file.h"
#include "util/whole_file.h"

namespace snapkin {

namespace {
// The row count is fixed; hover and copy ignore any row outside 0 to 29.
constexpr int kRows = 30;

// The description file as a picture (a thumbnail's body loads with the description behind
// it); nothing for a text snapshot or a file that cannot be read.
std::shared_ptr<const Picture> loadPreviewPicture(const std::string& path) {
    // Reading through BinaryFile lets a sealed description decode as a picture too.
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
    // selectedRow -1 makes a later copy-button press return without restoring anything.
    rows.resetColours();
    program.viewer.selectedRow = -1;
    rows.hideCopyButton();
}
} // namespace

namespace {
// The body before the 50-character description; nothing for a file that is missing, too short
// or cannot be opened or read (locked, access denied): the hover then ends as for any row.
std::optional<std::string> descriptionBody(Program& program, const std::string& path) {
    std::optional<BinaryFile> file =
        openBinaryFile(*program.platform.files, path, FileHandle::Guarded);
    if (!file) return std::nullopt;
    const std::int64_t length = file->length();
    // A file of exactly the description's length has no body; with kDescriptionLength 50, 1050
    // bytes give a 1000-byte body.
    if (length <= kDescriptionLength) return std::nullopt;
    const auto bodyLength = static_cast<std::size_t>(length - kDescriptionLength);
    const Bytes body = file->read(bodyLength);
    // A short read counts as failure rather than a cut body.
    if (body.size() != bodyLength) return std::nullopt;
    return std::string(body.begin(), body.end());
}
} // namespace

std::string descriptionPreviewText(Program& program, const std::string& path) {
    return descriptionBody(program, path).value_or(kMissingDescriptionText);
}

std::string slotPreviewText(Program& program, int slot) {
    const std::optional<std::string> body =
        descriptionBody(program, program.folders.dataFolder + slotDescriptionName(slot));
    // A slot without its description is damaged, whatever its image holds.
    if (!body) return kMissingDescriptionText;
    // Without slot text the Marked rule is used for the extract.
    const std::optional<SlotText> text = slotText(program, slot);
    if (std::optional<std::string> extract =
            unicodeExtractOfFile(program.folders.dataFolder + slotImageName(slot),
                                 text ? text->rule : ExtractRule::Marked))
        return *extract;
    // Only when no extract comes from the image is the body shown, converted from the system code
    // page.
    return program.platform.codePage->toUtf8(*body);
}

void clipFrameMouseMove(Program& program, int row) {
    ViewerState& viewer = program.viewer;
    if (row < 0 || row >= kRows) return;
    // Hovering the row already shown repaints nothing.
    if (viewer.selectionMade == 1 && viewer.selectedRow == row) return;
    // Rows past the last filled slot clear the selection instead of previewing.
    if (row > program.snap.lastSlot) {
        clearSelection(program);
        return;
    }

    PreviewPane& pane = *program.platform.preview;
    // Hidden first so the last picture does not stay over the new label text.
    pane.setPictureBoxVisible(false);
    const std::string path = program.folders.dataFolder + slotDescriptionName(row);
    if (std::shared_ptr<const Picture> picture = loadPreviewPicture(path)) {
        // Label1 keeps its old caption under the picture.
        setImagePicture(program, std::move(picture));
        FitPicture(program);
        pane.setPictureBoxVisible(true);
    } else {
        pane.setLabelCaption(slotPreviewText(program, row));
    }

    SnapshotRows& rows = *program.platform.rows;
    // Every row is repainted, so the previous highlight goes.
    for (int i = 0; i < kRows; ++i) {
        if (i == row)
            rows.setLook(i, kSelectedRowWidthTwips, kHighlightText, kHighlight);
        else
            rows.setLook(i, kSelectedRowWidthTwips, kBlack, kWhite);
    }
    viewer.selectionMade = 1;
    // Fits in 16 bits: row was checked to lie in 0 to 29 above.
    viewer.selectedRow = static_cast<std::int16_t>(row);
    rows.showCopyButton(row, kCopyButtonLeftTwips);
}

void copyButtonMouseUp(Program& program) {
    program.platform.window->focusHoldfocus();
    const int row = program.viewer.selectedRow;
    if (row < 0 || row >= kRows) return;
    // If the image is not found the window stays as it is; only a restore that ran minimises it.
    if (!restoreStoredSnapshot(program, program.folders.dataFolder + slotImageName(row))) return;
    program.platform.window->setWindowState(WindowState::Minimized);
}

bool restoreStoredSnapshot(Program& program, const std::string& imagePath) {
    // Nothing is restored, and Timer1 is left alone, when the search does not find the image.
    if (!program.platform.files->plainSearchFinds(imagePath)) return false;
    Timers& timers = *program.platform.timers;
    // Timer1 is off only while the clipboard is restored from the file and on again right after.
    timers.setEnabled(TimerId::Timer1, false);
    restoreClipboardFromFile(program, imagePath, 1);
    timers.setEnabled(TimerId::Timer1, true);
    return true;
}

} // namespace snapkin
