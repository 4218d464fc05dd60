/*
 * Checks what the device service reports about the machine and the window. The parsers for locales
 * and for the text of the proc files get fixed input, so their results do not depend on the host.
 * The service itself runs inside a test app: it reads real figures first, then values pinned
 * through Overrides(), which take their place. Screen tests change the window size and the
 * requested orientation and read back what the device makes of both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/device/device.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// The encoding after '.' and the modifier after '@' do not change the language. For Chinese the
// region or script decides: CN, SG or none is simplified, while TW, HK or Hant is traditional. An
// empty, C or POSIX locale counts as English, but a language without a number of its own is
// Unknown.
TEST(SystemLanguage, LocalesMapToTheDeviceNumbering) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_CN.GB18030", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_Hant_TW", SystemLanguage::ChineseTraditional},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"en_US.UTF-8", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"sw_KE", SystemLanguage::Unknown},
        {"tlh", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_STREQ(LanguageName(SystemLanguage::French), "French");
    EXPECT_STREQ(LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // A number outside the enumeration still gets a name.
    EXPECT_STREQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

// Sets the locale variables for one case and puts the old values back.
class LocaleEnvironment {
public:
    // Variables that the case does not name are removed, so that the locale of the machine running
    // the test cannot leak in.
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // Copied to a string, because the pointer from getenv may not outlive the setenv or
            // unsetenv below. A variable that was not set gets no entry, which tells the
            // destructor to unset it again.
            if (old) saved_[name] = old;
            auto it = values.find(name);
            if (it != values.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~LocaleEnvironment() {
        for (const char* name : kNames) {
            auto it = saved_.find(name);
            if (it != saved_.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    // Both loops go over these names alone; a case that sets another variable would have no
    // effect.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::map<std::string, std::string> saved_;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE can then replace the result with
// the first of its list, so "ja:en" gives Japanese over an English LANG.
TEST(SystemLanguage, EnvironmentFollowsTheCLibraryOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        SystemLanguage language;
    };
    const Case cases[] = {
        {{{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Russian},
        {{{"LC_MESSAGES", "it_IT"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Italian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, SystemLanguage::Japanese},
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, SystemLanguage::English},  // LANGUAGE is ignored under C
        {{}, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        // Lives for one round, so the old environment is back before the next case is set.
        LocaleEnvironment env(c.env);
        EXPECT_EQ(LanguageFromEnvironment(), c.language);
    }
}

TEST(Device, ParsesProcFixtures) {
    const char* cpuinfo =
        "processor\t: 0\ncpu MHz\t\t: 2399.998\nflags\t\t: fpu\n\nprocessor\t: 1\ncpu MHz\t\t: 3600.4\n";
    // The fraction is dropped: 3600.4 reads as 3600. Text without the wanted line gives 0.
    EXPECT_EQ(Device::ParseCpuInfoMHz(cpuinfo), 3600);
    EXPECT_EQ(Device::ParseCpuInfoMHz("processor : 0\n"), 0);
    // From kB to MB by 1024, rounded down: 8039212 / 1024 is 7850.8.
    EXPECT_EQ(Device::ParseMemInfoMB("MemTotal:        8039212 kB\nMemFree:  1 kB\n"), 7850);
    EXPECT_EQ(Device::ParseMemInfoMB("garbage"), 0);

    // The layout of /proc/net/route, with tabs between columns and numbers in hex. A default route
    // has zero as both destination and mask; flag 1 means the route is up and flag 2 that it uses
    // a gateway.
    const char* header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    std::string lanDefault =
        std::string(header) + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Differs from the route above in the interface name alone, and that makes it a carrier
    // network.
    std::string wwanDefault =
        std::string(header) + "wwan0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Up, but it leads just to the local subnet, so it does not count as a connection.
    std::string subnetOnly =
        std::string(header) + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    // Flags 0002 lack the up bit, so this default route must be passed over.
    std::string downDefault =
        std::string(header) + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    // The IPv6 table has no header line and names the interface last. Its wlan0 default route is
    // enough on its own when the IPv4 table is empty.
    std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fe800000000000000000000000000001 00000400 00000001 00000000 00000003 wlan0\n"
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";
    EXPECT_EQ(Device::ParseRoutes(lanDefault, ""), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::ParseRoutes(wwanDefault, ""), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Device::ParseRoutes(subnetOnly, ""), NetworkReachability::NotReachable);
    EXPECT_EQ(Device::ParseRoutes(downDefault, ""), NetworkReachability::NotReachable);
    EXPECT_EQ(Device::ParseRoutes(header, v6Default), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::ParseRoutes("", ""), NetworkReachability::NotReachable);
}

TEST(Device, MachineFiguresAreReadAndCanBePinned) {
    TestApp app;
    Device& device = app.App().Service<Device>();
    // The host's figures are unknown, so these are just lower bounds. The frequency may be 0,
    // which is also what the parser gives when no MHz line is found.
    EXPECT_GE(device.ProcessorCount(), 1);
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_GE(device.ProcessorFrequencyMHz(), 0);

    // From here the pinned values must win over what was read above.
    device.Overrides().processorFrequencyMHz = 2500;
    device.Overrides().processorCount = 5;
    device.Overrides().systemMemoryMB = 5121;
    device.Overrides().language = SystemLanguage::Thai;
    device.Overrides().reachability = NetworkReachability::NotReachable;
    EXPECT_EQ(device.ProcessorFrequencyMHz(), 2500);
    EXPECT_EQ(device.ProcessorCount(), 5);
    EXPECT_EQ(device.SystemMemoryMB(), 5121);
    EXPECT_EQ(device.Language(), SystemLanguage::Thai);
    EXPECT_EQ(device.Reachability(), NetworkReachability::NotReachable);

    EXPECT_EQ(device.AppVersion(), "5.0.0.0001");
    EXPECT_FALSE(device.Identifier().empty());
    // The data and cache folders follow the app's own data folder.
    EXPECT_EQ(device.DataPath(), app.DataDir());
    EXPECT_EQ(device.CachePath(), app.DataDir() + "/cache");
}

TEST(Device, ScreenOrientationFollowsTheWindow) {
    TestApp app;  // 720 x 1280
    Device& device = Device::Current();
    EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 720, 1280}));
    EXPECT_EQ(device.CurrentResolution().width, 720);

    struct Case {
        int w, h;
        ScreenOrientation orientation;
    };
    // Landscape needs a width greater than the height: 800 x 800 is still portrait, as is 799 x
    // 800.
    for (auto c :
         {Case{1280, 720, ScreenOrientation::LandscapeLeft}, Case{800, 800, ScreenOrientation::Portrait},
          Case{799, 800, ScreenOrientation::Portrait}}) {
        app.App().SetScreenSize(c.w, c.h);
        app.StepFrames(1);
        EXPECT_EQ(device.Orientation(), c.orientation) << c.w << "x" << c.h;
    }

    // A fixed orientation turns a window that is the other way round; auto-rotation leaves it.
    app.App().SetScreenSize(1280, 720);
    // The window stays 1280 x 720, but the device swaps the sides to fit the request and reports a
    // width of 720. No frame has to pass before the new width is seen.
    device.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(device.ScreenWidth(), 720);
    EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
    device.SetOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(device.ScreenWidth(), 1280);
    device.SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(device.ScreenWidth(), 1280);
    // The request is kept apart from Orientation(), which reports the way the screen is now.
    EXPECT_EQ(device.RequestedOrientation(), ScreenOrientation::AutoRotation);

    device.Overrides().safeArea = Rect{0, 40, 1280, 640};
    EXPECT_EQ(device.SafeArea(), (Rect{0, 40, 1280, 640}));
}

// Three levels, so 0 to 2 are valid: 7 becomes 2 and -1 becomes 0.
TEST(Device, QualityLevelsAreClampedWithAWarning) {
    TestApp app;
    Device& device = Device::Current();
    EXPECT_EQ(device.QualityLevelCount(), 3);
    device.SetQualityLevel(1);
    EXPECT_EQ(device.QualityLevel(), 1);
    // Has to come before the calls that are out of range, which do log this warning.
    EXPECT_FALSE(app.Logs().Contains(LogLevel::Warning, "Quality level"));
    device.SetQualityLevel(7);
    EXPECT_EQ(device.QualityLevel(), 2);
    device.SetQualityLevel(-1);
    EXPECT_EQ(device.QualityLevel(), 0);
    // Counts every warning of the app, so one from anywhere else would fail this too.
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 2);
}

}  // namespace
