#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "fake_launch_services.h"
#include "help/help_launcher.h"
#include "temp_folder.h"
#include "util/folders.h"

namespace snapkin {
namespace {

TEST(BrowserCommand, IsCutToTheProgramPath) {
    struct Case {
        const char* registered;
        const char* browser;
    };
    const Case cases[] = {
        {R"("C:\Program Files\Web\browser.exe" -osint -url "%1")",
         R"(C:\Program Files\Web\browser.exe)"},
        {R"(C:\WEB\BROWSER.EXE "%1")", R"(C:\WEB\BROWSER.EXE)"},
        {R"(C:\Web\Browser.Exe)", R"(C:\Web\Browser.Exe)"},
        {R"("C:\Tools\opener" %1)", R"(C:\Tools\opener" %1)"}, // no ".exe": kept whole
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutBrowserCommand(c.registered), c.browser) << c.registered;
}

struct HelpLauncherTest : ::testing::Test {
    fake::TempFolder folder;
    fake::FakeFileAttributes files;
    fake::FakeLaunchServices system;
    Folders folders = makeFolders(folder.path(), '/');
    HelpLauncher help{system, files, folders};

    const std::string browserLong = R"(C:\Program Files\Web\browser.exe)";
    const std::string launcherShort = "LNCH~1.EXE";

    HelpLauncherTest() {
        system.registry[std::string(kBrowserCommandKey)] = '"' + browserLong + R"(" -url "%1")";
        system.shortNames[browserLong] = R"(C:\PROGRA~1\Web\browser.exe)";
        system.shortNames[folder.path() + "lnch.exe"] = launcherShort;
    }
    std::string launchFile() const {
        Bytes b = folder.read("lnch.dat");
        return std::string(b.begin(), b.end());
    }
};

TEST_F(HelpLauncherTest, HelpPageGoesToTheBrowserAsShortPathsThroughTheLauncher) {
    system.shortNames[folder.path() + "Help/1.htm"] = R"(C:\APP\HELP\1.HTM)";
    help.showHelpPage(1);
    EXPECT_EQ(launchFile(), R"(C:\PROGRA~1\Web\browser.exe C:\APP\HELP\1.HTM)");
    EXPECT_EQ(system.started, std::vector<std::string>{'"' + launcherShort + '"'});
}

TEST_F(HelpLauncherTest, PathsWithoutShortFormsArePassedAsTheyAre) {
    system.shortNames.clear(); // a missing page, a browser path the system does not know
    help.showHelpPage(0);
    EXPECT_EQ(launchFile(), browserLong + " " + folder.path() + "Help/0.htm");
    EXPECT_EQ(system.started, std::vector<std::string>{'"' + folder.path() + "lnch.exe\""});
}

TEST_F(HelpLauncherTest, WebAddressIsPassedUnchanged) {
    help.openWebPage("http://www.example.test/Upgrades.htm?a=1");
    EXPECT_EQ(launchFile(),
              R"(C:\PROGRA~1\Web\browser.exe http://www.example.test/Upgrades.htm?a=1)");
    EXPECT_EQ(system.started.size(), 1u);
}

TEST_F(HelpLauncherTest, LaunchFileHoldsOnlyTheNewestCommand) {
    help.openWebPage("http://www.example.test/a/rather/long/address/upgrades.htm");
    help.openWebPage("http://x.test/");
    EXPECT_EQ(launchFile(), R"(C:\PROGRA~1\Web\browser.exe http://x.test/)");
}

TEST_F(HelpLauncherTest, NoRegisteredBrowserOpensNothing) {
    system.registry.clear();
    help.showHelpPage(1);
    help.openWebPage("http://x.test/");
    EXPECT_FALSE(folder.exists("lnch.dat"));
    EXPECT_TRUE(system.started.empty());
}

TEST_F(HelpLauncherTest, UnwritableLaunchFileDropsTheRequest) {
    folder.write("lnch.dat", {'o', 'l', 'd'});
    files.hidden.insert(folder.file("lnch.dat")); // the program's file opening refuses it
    help.showHelpPage(1);
    EXPECT_TRUE(system.started.empty());
}

} // namespace
} // namespace snapkin
