#include "help/help_launcher.h"

#include "util/binary_file.h"
#include "util/folders.h"
#include "util/text_case.h"

namespace snapkin {

std::string cutBrowserCommand(std::string command) {
    const std::size_t exe = lowerCase(command).find(".exe");
    if (exe != std::string::npos) command.resize(exe + 4);
    if (!command.empty() && command.front() == '"') command.erase(0, 1);
    return command;
}

std::string ShortPath(LaunchServices& system, const std::string& path) {
    std::string shortForm = system.shortPathName(path);
    return shortForm.empty() ? path : shortForm;
}

std::optional<std::string> findBrowser(LaunchServices& system) {
    std::optional<std::string> command = system.classesRootDefault(std::string(kBrowserCommandKey));
    if (!command) return std::nullopt;
    return ShortPath(system, cutBrowserCommand(*command));
}

std::string helpPagePath(const std::string& appFolder, int page) {
    return appFolder + "Help" + kPathSeparator + std::to_string(page) + ".htm";
}

void HelpLauncher::showHelpPage(int page) {
    const std::optional<std::string> browser = findBrowser(system_);
    if (!browser) return;
    launch(*browser + ' ' + ShortPath(system_, helpPagePath(folders_.appFolder, page)));
}

void HelpLauncher::openWebPage(const std::string& target) {
    const std::optional<std::string> browser = findBrowser(system_);
    if (!browser) return;
    launch(*browser + ' ' + target);
}

void HelpLauncher::launch(const std::string& commandLine) {
    // Written anew each time: a longer earlier command must not leave its tail behind this
    // one. A folder that refuses the file drops the request quietly.
    const std::string dataPath = folders_.appFolder + std::string(kLaunchFileName);
    std::optional<BinaryFile> file = createFileAnew(files_, dataPath, FileHandle::Guarded);
    if (!file) return;
    const bool written = file->write(commandLine);
    if (!file->close() || !written) {
        deleteFile(dataPath);
        return;
    }
    // Quoted, so a folder without short names still starts the right program. A launcher
    // that cannot be started is no reason to bother the user.
    const std::string launcher =
        ShortPath(system_, folders_.appFolder + std::string(kLauncherName));
    system_.startProgram('"' + launcher + '"');
}

} // namespace snapkin
