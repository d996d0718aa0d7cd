#pragma once
// Opening help pages and web links in the user's default browser, through the launcher
// program "lnch.exe" beside the exe, which starts the command line left in "lnch.dat".
#include <optional>
#include <string>
#include <string_view>

#include "platform/help_browser.h"
#include "platform/launch_services.h"

namespace snapkin {

class FileAttributes;
struct Folders;

inline constexpr std::string_view kBrowserCommandKey = "http\\shell\\open\\command";
inline constexpr std::string_view kLaunchFileName = "lnch.dat";
inline constexpr std::string_view kLauncherName = "lnch.exe";

// The registered open command cut to the browser program: everything after the first ".exe"
// (in any letter case) goes, and so does one leading double quote. A command without
// ".exe" is kept whole.
std::string cutBrowserCommand(std::string command);

// The system's short form of `path`, or `path` itself when the system has none.
std::string ShortPath(LaunchServices& system, const std::string& path);

// The short path of the default browser; nothing when no browser is registered.
std::optional<std::string> findBrowser(LaunchServices& system);

// appFolder + "Help" + separator + the page number + ".htm".
std::string helpPagePath(const std::string& appFolder, int page);

class HelpLauncher : public HelpBrowser {
public:
    HelpLauncher(LaunchServices& system, FileAttributes& files, const Folders& folders)
        : system_(system), files_(files), folders_(folders) {}

    // ShowHelpPage: the browser with the page's short path.
    void showHelpPage(int page) override;
    // OpenWebPage: the browser with the address unchanged.
    void openWebPage(const std::string& target) override;

private:
    void launch(const std::string& commandLine);

    LaunchServices& system_;
    FileAttributes& files_;
    const Folders& folders_;
};

} // namespace snapkin
