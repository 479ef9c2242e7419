// What may lie in the preferences file's place besides the file: a link to a device, a FIFO, a file of
// gigabytes, a link to somebody else's file, a link to nothing, or a link the user made to a preferences file
// kept elsewhere. Each start ends (nothing waits on a FIFO or reads a device until memory runs out); the user
// is told what lay there; nothing of a file elsewhere is copied into the preferences folder; a link to a
// preferences file is read and written through.

#include "prefs_fixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace prefstest;
namespace fs = std::filesystem;

const std::string kLoading = "Quorvane: There was an error loading the preferences file. Please report this as a bug.";

class PrefsFileKinds : public PrefsHostTest {
protected:
    // Every regular file of the preferences folder and its bytes: what the plug-in wrote or kept there.
    std::vector<std::string> regularFileTexts() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(prefsFolder()))
            if (fs::is_regular_file(fs::symlink_status(e.path()))) out.push_back(readFile(e.path()));
        return out;
    }
    fs::path outside() const { return appData / "elsewhere"; }
};

TEST_F(PrefsFileKinds, WhatLiesInTheFilesPlaceIsToldAndSetAside) {
    const std::string secret = "ssh-ed25519 AAAA secret of somebody else\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> put;  // puts it at the file's path
        const char* told;
        fs::file_type keptAs;  // what "Preferences.unreadable" is afterwards
    };
    const Case cases[] = {
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "is a device, not a file",
         fs::file_type::symlink},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a file",
         fs::file_type::fifo},
        {"a link to a FIFO",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo((outside() / "fifo").c_str(), 0600), 0);
             fs::create_symlink(outside() / "fifo", p);
         },
         "is a FIFO, not a file", fs::file_type::symlink},
        {"a file beyond the bound",
         [](const fs::path& p) {
             writeFile(p, "qor-preferences 1\n" + std::string(4u << 20, '#') + "\nreal \"snapDist\" 7\n");
         },
         "is larger than 4,194,304 bytes", fs::file_type::regular},
        {"a link to somebody else's file",
         [&](const fs::path& p) {
             writeFile(outside() / "id_ed25519.pub", secret);
             fs::create_symlink(outside() / "id_ed25519.pub", p);
         },
         "not a preferences file", fs::file_type::symlink},
        {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(outside() / "gone", p); },
         "is a link to nothing", fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(prefsFolder());
        fs::remove_all(outside());
        fs::create_directories(prefsFolder());
        fs::create_directories(outside());
        hostState().alerts.clear();
        c.put(prefsFile());

        mv::mvPrefs& p = startRun();
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].rfind(kLoading, 0), 0u) << alerts()[0];
        EXPECT_NE(alerts()[0].find(c.told), std::string::npos) << alerts()[0];
        EXPECT_NE(alerts()[0].find("The file was kept as \"" + prefsFile().string() + ".unreadable\""), std::string::npos)
            << alerts()[0];
        EXPECT_EQ(globals->snapDist, 3) << "every setting starts from its default";
        EXPECT_TRUE(p.canWritePrefsFile()) << "the place is free for a file of the plug-in's own";
        EXPECT_EQ(fs::symlink_status(prefsFile().string() + ".unreadable").type(), c.keptAs);
        globals->snapDist = 5;
        endRun();

        // A file of the plug-in's own now, and the next start reads it without a word.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(prefsFile())));
        hostState().alerts.clear();
        startRun();
        EXPECT_TRUE(alerts().empty()) << alerts().front();
        EXPECT_EQ(globals->snapDist, 5);
        endRun();
        for (const std::string& text : regularFileTexts()) EXPECT_EQ(text.find("secret"), std::string::npos);
        if (fs::exists(outside() / "id_ed25519.pub")) {
            EXPECT_EQ(readFile(outside() / "id_ed25519.pub"), secret);
        }
    }
}

// A link the user made to a preferences file kept elsewhere (a folder of settings they keep in step): read
// through, and every save writes the file it names; the link stays.
TEST_F(PrefsFileKinds, ALinkToAPreferencesFileIsReadAndWrittenThrough) {
    const fs::path kept = appData / "dotfiles" / "quorvane-preferences";
    writeFile(kept, "qor-preferences 1\nreal \"snapDist\" 7\n");
    fs::create_directories(prefsFolder());
    fs::create_symlink(kept, prefsFile());

    mv::mvPrefs& p = startRun();
    EXPECT_TRUE(alerts().empty()) << alerts().front();
    EXPECT_EQ(globals->snapDist, 7);
    EXPECT_TRUE(p.canWritePrefsFile());
    globals->snapDist = 9;
    p.savePrefs();
    EXPECT_TRUE(fs::is_symlink(prefsFile()));
    EXPECT_NE(readFile(kept).find("real \"snapDist\" 9\n"), std::string::npos) << readFile(kept);
    endRun();
    EXPECT_TRUE(fs::is_symlink(prefsFile()));
    EXPECT_FALSE(fs::exists(prefsFolder() / "Preferences.unreadable"));

    startRun();
    EXPECT_EQ(globals->snapDist, 9);
    EXPECT_TRUE(alerts().empty());
}

// A linked file that reads, save for one line, keeps its link: the lines a save drops are kept beside it.
TEST_F(PrefsFileKinds, ALinkToAPreferencesFileWithABadLineStaysALink) {
    const fs::path kept = appData / "dotfiles" / "quorvane-preferences";
    const std::string text = "qor-preferences 1\nreal \"snapDist\" 7\nbool \"useRefPts\" yes\n";
    writeFile(kept, text);
    fs::create_directories(prefsFolder());
    fs::create_symlink(kept, prefsFile());

    mv::mvPrefs& p = startRun();
    EXPECT_EQ(globals->snapDist, 7);
    EXPECT_TRUE(fs::is_symlink(prefsFile()));
    EXPECT_EQ(readFile(prefsFolder() / "Preferences.unreadable"), text);
    globals->snapDist = 9;
    p.savePrefs();
    EXPECT_TRUE(fs::is_symlink(prefsFile()));
    EXPECT_NE(readFile(kept).find("real \"snapDist\" 9\n"), std::string::npos) << readFile(kept);
    endRun();
}

// A preferences file a text editor saved: a byte-order mark before its first line, lines ended by CR LF, or
// both. It reads as written, without a word; written back, it holds its settings (without the mark).
TEST_F(PrefsFileKinds, AFileATextEditorSavedReadsAsWritten) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBFqor-preferences 1\nreal \"snapDist\" 7\nint \"extrudeFillMode\" 3\n"},
        {"a byte-order mark before a comment", "\xEF\xBB\xBF# mine\nqor-preferences 1\nreal \"snapDist\" 7\nint \"extrudeFillMode\" 3\n"},
        {"lines ended by CR LF", "qor-preferences 1\r\nreal \"snapDist\" 7\r\nint \"extrudeFillMode\" 3\r\n"},
        {"both", "\xEF\xBB\xBFqor-preferences 1\r\nreal \"snapDist\" 7\r\nint \"extrudeFillMode\" 3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(prefsFolder());
        writeFile(prefsFile(), c.text);
        hostState().alerts.clear();
        startRun();
        EXPECT_TRUE(alerts().empty()) << alerts().front();
        EXPECT_TRUE(gGlobals.startupMessages.empty()) << gGlobals.startupMessages.front();
        EXPECT_EQ(globals->snapDist, 7);
        EXPECT_EQ(globals->extrudeFillMode, 3);
        endRun();
        EXPECT_FALSE(fs::exists(prefsFolder() / "Preferences.unreadable"));
        const std::string written = readFile(prefsFile());
        EXPECT_EQ(written.rfind("qor-preferences 1\n", 0), 0u) << written;
        EXPECT_NE(written.find("real \"snapDist\" 7\n"), std::string::npos) << written;
        EXPECT_NE(written.find("int \"extrudeFillMode\" 3\n"), std::string::npos) << written;
    }
}

}  // namespace
