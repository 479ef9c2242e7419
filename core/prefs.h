#pragma once
// The preferences object: one mv::mvPrefs, reached through mv::gPrefs, created by the main object when the
// plug-in is enabled and deleted at shut-down. The preferences file, its keys, the Preferences dialog and
// the document settings dictionary fill these operations in; here they hold the life-cycle entry points.

namespace mv {

class mvBasePrefs {
public:
    mvBasePrefs();
    virtual ~mvBasePrefs();
    mvBasePrefs(const mvBasePrefs&) = delete;
    mvBasePrefs& operator=(const mvBasePrefs&) = delete;

    bool firstRun = false;  // the preferences file did not exist at start-up
};

class mvPrefs : public mvBasePrefs {
public:
    mvPrefs();
    ~mvPrefs() override;

    // Opens the preferences file, loads it, adds the preferences item, starts the start-up timers.
    void startup();
    // Builds the Preferences dialog.
    void postStartup();
    // Flushes the preferences file and closes the dialogs the preferences own.
    void preShutdown();
    void shutdown();
    // Reads every key into its working copy in gGlobals.
    void loadPrefs();
    // Writes every working copy back to the file and the document settings dictionary.
    void savePrefs();
    void readDocumentData();
    void writeDocumentData();
};

extern mvPrefs* gPrefs;

}  // namespace mv
