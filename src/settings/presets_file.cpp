#include "settings/presets_file.h"

#include "program.h"
#include "util/binary_file.h"
#include "util/file_replacement.h"

namespace snapkin {

namespace {

constexpr char kEmptyListByte = 'X';

std::string presetsPath(const Program& p) {
    return p.folders.dataFolder + kPresetsFileName;
}

// A trailing blank is stored as NUL so that the loader's blank-stripping keeps it. Names
// longer than the field (the options dialog allows none) are cut to it.
std::string encodeName(const std::string& name) {
    std::string field = name.substr(0, kPresetNameBytes);
    if (!name.empty() && name.back() == ' ' && name.size() <= kPresetNameBytes) field.back() = '\0';
    field.resize(kPresetNameBytes, ' ');
    return field;
}

std::string decodeName(std::string field) {
    while (!field.empty() && field.back() == ' ')
        field.pop_back();
    if (!field.empty() && field.back() == '\0') field.back() = ' ';
    return field;
}

} // namespace

PresetList defaultPresets() {
    return {{" Notepad", 1},     {" Wordpad", 1}, {" Microsoft Word", 1}, {"Corel WordPerfect ", 1},
            {" Dreamweaver", 1}, {"Re: ", 1},     {"Write Email", 1},     {"New Message", 1}};
}

Bytes encodePresets(const PresetList& list) {
    Bytes out;
    if (list.empty()) {
        out.push_back(static_cast<std::uint8_t>(kEmptyListByte));
        return out;
    }
    for (const PresetEntry& e : list) {
        putText(out, encodeName(e.name));
        putI16(out, e.type);
    }
    return out;
}

PresetList decodePresets(std::span<const std::uint8_t> file) {
    PresetList list;
    if (file.size() <= 1) return list;
    // The record count is the length over 52 rounded half to even. That is never below the
    // number of whole records, and a record the file holds only in part is dropped, so
    // exactly the whole records load.
    const std::size_t count = file.size() / kPresetRecordBytes;
    ByteReader r(file);
    for (std::size_t i = 0; i < count; ++i) {
        PresetEntry e;
        e.name = decodeName(r.text(kPresetNameBytes));
        e.type = r.i16();
        list.push_back(std::move(e));
    }
    return list;
}

void loadPresets(Program& program) {
    auto file = openBinaryFile(*program.platform.files, presetsPath(program), FileHandle::Guarded);
    if (!file) {
        // The watcher still needs something to match; the unreadable file is left alone.
        program.presetList = defaultPresets();
        return;
    }
    std::int64_t length = file->length();
    if (length == 0) {
        file->close();
        program.presetList = defaultPresets();
        savePresets(program);
        return;
    }
    Bytes bytes = file->read(static_cast<std::size_t>(length));
    file->close();
    program.presetList = decodePresets(bytes);
}

bool savePresets(Program& program) {
    // Written whole or not at all: a kill halfway must not bring the default presets back.
    const Bytes bytes = encodePresets(program.presetList);
    return replaceFile(*program.platform.files, presetsPath(program), FileHandle::Guarded,
                       [&](BinaryFile& file) { return file.write(bytes); });
}

} // namespace snapkin
